#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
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
}

} // namespace Fit
