#include "FittingLabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

QSize FittingLabel::minimumSizeHint() const
{
    // The height of the full type; the width is whatever the layout can spare.
    const QSize full = QLabel::minimumSizeHint();
    return {std::min(full.width(), fontMetrics().averageCharWidth() * 4), full.height()};
}

void FittingLabel::shareType(const QList<FittingLabel*>& labels)
{
    auto group = std::make_shared<Group>();
    for (FittingLabel* l : labels) {
        group->labels << l;
        l->m_group = group;
    }
}

FittingLabel::Drawn FittingLabel::layoutText() const
{
    Drawn own = ownLayout();
    if (!m_group)
        return own;
    // One line in the group's type: the smallest any of them needs.
    for (const QPointer<FittingLabel>& l : m_group->labels)
        if (l && l != this && l->isVisible())
            own.px = std::min(own.px, l->ownLayout().px);
    return own;
}

FittingLabel::Drawn FittingLabel::ownLayout() const
{
    const QRect room = contentsRect();
    const QString shown = text();
    if (m_own && m_own->text == shown && m_own->room == room && m_own->alignment == int(alignment()) &&
        m_own->font == font())
        return m_own->drawn;
    const Drawn drawn = fitted(room, shown);
    m_own = OwnLayout{shown, room, font(), int(alignment()), drawn};
    return drawn;
}

FittingLabel::Drawn FittingLabel::fitted(const QRect& room, const QString& shown) const
{
    QFont f = font();
    const int largest = QFontInfo(f).pixelSize();
    auto oneLine = [&](int px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        // The lines' height too: a capital's dots (İ Ü Ş) stand above the letters' room.
        if (fm.boundingRect(room, int(alignment()), shown).height() > room.height() + 1)
            return false;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            if (fm.horizontalAdvance(line) > room.width())
                return false;
        return true;
    };
    auto broken = [&](int px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        for (const QString& word : shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > room.width())
                return false;
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, shown);
        return need.height() <= room.height();
    };
    for (int px = largest; px >= LeastReadablePx; --px)
        if (oneLine(px))
            return {px, false};
    if (shown.contains(QLatin1Char(' ')))
        for (int px = largest; px >= LeastReadablePx; --px)
            if (broken(px))
                return {px, true};
    // Smaller than is comfortable to read, but every digit is there.
    int px = std::min(largest, LeastReadablePx);
    while (px > 1 && !oneLine(px))
        --px;
    return {px, false};
}

int FittingLabel::drawnPixelSize() const { return layoutText().px; }

bool FittingLabel::drawnWrapped() const { return layoutText().wrapped; }

void FittingLabel::paintEvent(QPaintEvent*)
{
    const Drawn d = layoutText();
    // A figure that now needs another type has the others of its group drawn in it too. The
    // group's first drawing needs none: each of them works out the group's type as it is drawn.
    if (m_group && m_group->drawnPx != d.px) {
        const bool drawnBefore = m_group->drawnPx > 0;
        m_group->drawnPx = d.px;
        if (drawnBefore)
            for (const QPointer<FittingLabel>& l : m_group->labels)
                if (l && l != this)
                    l->update();
    }
    QPainter painter(this);
    QFont f = font();
    f.setPixelSize(d.px);
    painter.setFont(f);
    const int flags = int(alignment()) | (d.wrapped ? Qt::TextWordWrap : 0);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(), foregroundRole());
}
