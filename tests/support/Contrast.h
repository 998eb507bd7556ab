#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <utility>

// How well text stands out from what it is drawn on, as a reader at arm's length sees it.
namespace Contrast {

// The WCAG contrast ratio of two colours (1 to 21; 4.5 reads well).
inline double ratio(const QColor& a, const QColor& b)
{
    const auto lum = [](const QColor& c) {
        const auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// An area as drawn: its fill (the pixel `fillInset` in from its top left corner) and the pixel
// that stands out most from it, `scanInset` or more in from its edges: the text.
inline std::pair<QColor, QColor> drawn(const QImage& image, const QRect& area, int fillInset = 3, int scanInset = 1)
{
    const QColor fill = image.pixelColor(area.left() + fillInset, area.top() + fillInset);
    QColor text = fill;
    for (int y = area.top() + scanInset; y <= area.bottom() - scanInset; ++y)
        for (int x = area.left() + scanInset; x <= area.right() - scanInset; ++x)
            if (const QColor c = image.pixelColor(x, y); ratio(c, fill) > ratio(text, fill))
                text = c;
    return {fill, text};
}

} // namespace Contrast
