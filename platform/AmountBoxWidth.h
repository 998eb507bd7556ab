#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

// The width at which a box shows the largest amount it takes (ten whole digits) whole, in the
// skin's type: a box that scrolls shows the operator the start of another figure.
inline int wholeAmountBoxWidth(QLineEdit* box)
{
    box->ensurePolished();
    QStyleOptionFrame frame;
    frame.initFrom(box);
    const int text = box->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99"));
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(text + 8, 0), box).width();
}
