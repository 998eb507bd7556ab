#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>

// A check box or radio button whose caption breaks over lines at its blanks where its row is
// narrower than the caption: the whole text in sight beside the indicator, never cut. The
// property "wrapsCaption" tells what draws it.
namespace WrappingOptions {
// The indicator and the gap after it.
int indicatorRoom(const QAbstractButton* button, bool radio);
int heightFor(const QAbstractButton* button, bool radio, int width, int least);
int longestWord(const QAbstractButton* button);
void paint(QAbstractButton* button, QStyleOptionButton& option, bool radio);
} // namespace WrappingOptions

template <class Button> class WrappingOption : public Button
{
    static constexpr bool Radio = std::is_same_v<Button, QRadioButton>;

public:
    explicit WrappingOption(const QString& text, QWidget* parent = nullptr) : Button(text, parent)
    {
        this->setProperty("wrapsCaption", true);
        // As wide as its row gives it, as high as its lines need.
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Minimum);
        p.setHeightForWidth(true);
        this->setSizePolicy(p);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return WrappingOptions::heightFor(this, Radio, width, Button::sizeHint().height());
    }
    QSize minimumSizeHint() const override
    {
        return {WrappingOptions::indicatorRoom(this, Radio) + WrappingOptions::longestWord(this),
                Button::minimumSizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton option;
        this->initStyleOption(&option);
        WrappingOptions::paint(this, option, Radio);
    }
};
