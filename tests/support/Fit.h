#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

// Whether a shown window is whole on the shop's screen for a finger: the window inside the
// screen, and every control a finger uses inside the window and at least 40 pixels high.
namespace Fit {

constexpr int LeastFingerHeight = 40;

inline bool fingerControl(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p))
            return false; // a grid's corner key, a box's own line
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w);
}

struct HeaderSize : QHeaderView
{
    using QHeaderView::sectionSizeFromContents;
    static constexpr QSize (QHeaderView::*of)(int) const = &HeaderSize::sectionSizeFromContents;
};

// Every heading of a shown grid whole in its column, in the type and margins the grid shows it in.
inline void checkHeadings(QWidget* window)
{
    for (QTableView* g : window->findChildren<QTableView*>()) {
        if (!g->isVisible() || !g->model() || g->window() != window)
            continue;
        QHeaderView* head = g->horizontalHeader();
        if (!head->isVisible())
            continue;
        for (int c = 0; c < head->count(); ++c) {
            // A grid that scrolls sideways shows the columns within its width.
            const int left = head->sectionViewportPosition(c);
            if (head->isSectionHidden(c) || head->sectionSize(c) == 0 || left < 0 ||
                left + head->sectionSize(c) > g->viewport()->width())
                continue;
            const QString heading = g->model()->headerData(c, Qt::Horizontal).toString();
            const int needed = (head->*HeaderSize::of)(c).width();
            // The measure holds the heading's margins with a little air to spare.
            QVERIFY2(needed <= head->sectionSize(c) + 4,
                     qPrintable(QStringLiteral("%1.%2 \"%3\" %4 < %5")
                                    .arg(window->objectName(), g->objectName(), heading)
                                    .arg(head->sectionSize(c))
                                    .arg(needed)));
        }
    }
}

inline void checkWhole(QWidget* window)
{
    QVERIFY(window && window->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                            .arg(window->objectName())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || !c->isVisible() || c->window() != window || !fingerControl(c))
            continue;
        const QString name = QStringLiteral("%1.%2 (%3) %4x%5")
                                 .arg(window->objectName(), c->objectName(), QString::fromLatin1(c->metaObject()->className()))
                                 .arg(c->width())
                                 .arg(c->height());
        QVERIFY2(c->height() >= LeastFingerHeight, qPrintable(name));
        QVERIFY2(window->rect().contains(QRect(c->mapTo(window, QPoint(0, 0)), c->size())), qPrintable(name));
    }
    checkHeadings(window);
}

} // namespace Fit
