#pragma once

#include <QLabel>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Drawn
    {
        int px = 0;
        bool wrapped = false;
    };
    Drawn layoutText() const;
};
