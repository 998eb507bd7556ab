#pragma once

#include "FittingLabel.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

// Whether every amount a shown window holds in its labels is drawn whole: the text fits the
// label's room in the type it is drawn in, and the label lies inside the window.
namespace FigureFit {

inline bool showsAmount(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("\\d,\\d\\d"));
    return amount.match(text).hasMatch();
}

inline void checkFiguresWhole(QWidget* window)
{
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->window() != window || !showsAmount(l->text()))
            continue;
        const QRect room = l->contentsRect();
        QFont f = l->font();
        bool wrapped = l->wordWrap();
        if (auto* fitting = qobject_cast<FittingLabel*>(l)) {
            f.setPixelSize(fitting->drawnPixelSize());
            wrapped = fitting->drawnWrapped();
        }
        const QFontMetrics fm(f);
        const QString name = QStringLiteral("%1.%2 \"%3\" in %4x%5")
                                 .arg(window->objectName(), l->objectName(), l->text())
                                 .arg(room.width())
                                 .arg(room.height());
        const QStringList pieces = wrapped
                                       ? l->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                       : l->text().split(QLatin1Char('\n'));
        for (const QString& piece : pieces)
            QVERIFY2(fm.horizontalAdvance(piece) <= room.width(), qPrintable(name));
        const int flags = int(l->alignment()) | (wrapped ? Qt::TextWordWrap : 0);
        QVERIFY2(fm.boundingRect(room, flags, l->text()).height() <= room.height() + 1, qPrintable(name));
        QVERIFY2(window->rect().contains(QRect(l->mapTo(window, QPoint(0, 0)), l->size())), qPrintable(name));
    }
}

} // namespace FigureFit
