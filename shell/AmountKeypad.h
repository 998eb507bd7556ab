#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

// The frame of the till's and the counter's amount keypads (the discount pad, the split keypad):
// a window of its own above its opener, whose digit keys "0"-"9", "," and "SİL" type into the box
// the keypad says receives.
class AmountKeypad : public QWidget
{
    Q_OBJECT
public slots:
    void Label426Click(); // 1
    void Label1Click();   // 2
    void Label2Click();   // 3
    void Label4Click();   // 4
    void Label5Click();   // 5
    void Label6Click();   // 6
    void Label8Click();   // 7
    void Label9Click();   // 8
    void Label10Click();  // 9
    void Label13Click();  // 0
    void Label12Click();  // ,
    void Label14Click();  // SİL

protected:
    // A top-level window: a child would be disabled along with the opener it disables. It goes
    // with `owner`.
    AmountKeypad(QWidget* owner, const QString& formName, const QString& caption);

    // The box the digit keys type into.
    virtual QLineEdit* receiving() const = 0;

    // Where the twelve keys stand, in design units: rows of three from `origin`, `pitch` apart.
    struct KeyGrid
    {
        QPoint origin;
        QSize pitch;
        QSize key;
    };
    // The digit keys, in the keypads' order (1 2 3 / 4 5 6 / 7 8 9 / , 0 SİL); `scaled` turns
    // design units into the screen's.
    void addDigitKeys(const KeyGrid& grid, const std::function<int(int)>& scaled, const QString& styleSheet);

    // A box the operator reads but does not type in: disabled, yet in the text colour, not greyed.
    static void showReadOnly(QLineEdit* box);
    // The keypads' box type in pixels, at most `largestPx`: small enough for a box `boxWidth`
    // wide to show the largest amount whole, a remainder's minus sign included.
    static int wholeAmountPx(int boxWidth, int largestPx);

private:
    void append(QChar key);
};
