#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

// A label whose type shrinks, never grows, so that its whole text fits the room its layout gives
// it: a long amount never widens the window past the screen, and never loses a digit. Its font
// is the largest size it draws at. Where one line would need type smaller than the least
// readable size and the label is tall enough, the text breaks at its blanks instead.
class FittingLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Below this the text rather wraps, where there is room for more lines: the grids' 9 pt.
    static constexpr int LeastReadablePx = 12;

    QSize minimumSizeHint() const override;
    // The pixel size the text is drawn at in the current size of the label.
    int drawnPixelSize() const;
    // Whether it is drawn broken at its blanks over several lines.
    bool drawnWrapped() const;
    // The labels drawn in one type, the largest in which each of them fits: a column of figures
    // never shows one figure large beside another small.
    static void shareType(const QList<FittingLabel*>& labels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Drawn
    {
        int px = 0;
        bool wrapped = false;
    };
    Drawn layoutText() const;
    Drawn ownLayout() const;
    // The label's own layout as last worked out, for the text, room and type it was worked out
    // for: every label of a group works out the others' at each paint.
    struct OwnLayout
    {
        QString text;
        QRect room;
        QFont font;
        int alignment = 0;
        Drawn drawn;
    };
    mutable std::optional<OwnLayout> m_own;
    Drawn fitted(const QRect& room, const QString& shown) const;

    struct Group
    {
        QList<QPointer<FittingLabel>> labels;
        int drawnPx = 0; // what the group was last drawn in; 0 before any of them was drawn
    };
    std::shared_ptr<Group> m_group;
};
