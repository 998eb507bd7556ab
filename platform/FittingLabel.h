#pragma once

#include <QLabel>

// A one-line label whose type shrinks, never grows, so that its whole text fits the width its
// layout gives it: a long amount never widens the window past the screen. Its font is the
// largest size it draws at.
class FittingLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    // The pixel size the text is drawn at in the current width.
    int drawnPixelSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
