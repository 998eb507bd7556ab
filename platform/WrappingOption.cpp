/*
 * Measures and paints a button whose caption breaks over lines. Measuring and painting take the
 * same indicator room off the width and use the same flags, so the painted lines break where the
 * reckoned height expects them.
 */
#include "WrappingOption.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace WrappingOptions {

namespace {
constexpr int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
}

int indicatorRoom(const QAbstractButton* button, bool radio)
{
    QStyleOptionButton option;
    option.initFrom(button);
    QStyle* style = button->style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, button);
    const int gap = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                       &option, button);
    return indicator + gap;
}

int heightFor(const QAbstractButton* button, bool radio, int width, int least)
{
    // Kept at one pixel or more where the row is narrower than the indicator and its gap.
    const int room = std::max(1, width - indicatorRoom(button, radio));
    const QRect need = button->fontMetrics().boundingRect(QRect(0, 0, room, 100000), Flags, button->text());
    // With 4 pixels to spare, yet not below `least`: text 30 high and a `least` of 20 give 34.
    return std::max(least, need.height() + 4);
}

int longestWord(const QAbstractButton* button)
{
    int widest = 0;
    // The caption breaks at blanks, so its widest word sets how narrow it may get.
    for (const QString& word : button->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, button->fontMetrics().horizontalAdvance(word));
    return widest;
}

void paint(QAbstractButton* button, QStyleOptionButton& option, bool radio)
{
    QPainter painter(button);
    const QString text = option.text;
    // The style draws the indicator alone; the caption is broken over the room beside it.
    option.text.clear();
    button->style()->drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &option, &painter, button);
    const QRect room = button->rect().adjusted(indicatorRoom(button, radio), 0, 0, 0);
    button->style()->drawItemText(&painter, room, Flags, option.palette, button->isEnabled(), text,
                                  QPalette::WindowText);
}

} // namespace WrappingOptions
