#include "FittingLabel.h"

#include "Touch.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyle>

QSize FittingLabel::minimumSizeHint() const
{
    // The height of the full type; the width is whatever the layout can spare.
    const QSize full = QLabel::minimumSizeHint();
    return {std::min(full.width(), fontMetrics().averageCharWidth() * 4), full.height()};
}

int FittingLabel::drawnPixelSize() const
{
    return Touch::fittingPixelSize(font(), text(), contentsRect().width(), QFontInfo(font()).pixelSize());
}

void FittingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont f = font();
    f.setPixelSize(drawnPixelSize());
    painter.setFont(f);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}
