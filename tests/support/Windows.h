#pragma once

#include "ServiceCounter.h"
#include "StartUp.h"
#include "TestEnv.h"
#include "UnitGUVENLIK.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// A window test's main: the program's own application object, so that what reaches the event
// loop is handled as in the program.
#define TZ_WINDOW_TEST_MAIN(TestObject)                                                                                \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(ProgramApplication) QTEST_DISABLE_KEYPAD_NAVIGATION)

// Deletes every top-level window but `keep`: the tool windows stand on their own beside the main
// window, and one left standing would read the next shop through a database already gone. A
// popup that a widget owns (a list's drop-down, a key's menu) goes with its owner: deleted on its
// own, it would leave the owner pointing at it.
inline void deleteWindowsBeside(QWidget* keep)
{
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != keep && !(w->windowType() == Qt::Popup && w->parentWidget()))
            left << w;
    for (const QPointer<QWidget>& w : left)
        delete w.data();
}

// The real main window on a test database, shown offscreen, with its PIN pad up.
inline std::unique_ptr<TMdiForm> openMainWindow(TestEnv& env)
{
    registerServiceCounter();
    auto main = std::make_unique<TMdiForm>(env.model());
    main->show();
    QCoreApplication::processEvents();
    return main;
}

// Waits until `window` itself is the active window: QTest::qWaitForWindowActive counts a window
// active as soon as the window that owns it is, before its own activation has arrived.
[[nodiscard]] inline bool waitUntilActive(QWidget* window, int timeout = 5000)
{
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == window->window(); }, timeout);
}

template <typename T = QWidget> T* child(QWidget* parent, const QString& name)
{
    T* w = parent->findChild<T*>(name);
    if (!w)
        qWarning("no child named %s", qPrintable(name));
    return w;
}

// The shown top-level window of that name (a dialog or picker a key opened), or null.
template <typename T = QWidget> T* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<T*>(w);
    return nullptr;
}

// Keys as the keyboard or a scanner delivers them: to the window, which hands each to the widget
// holding its focus (a combo box, not the line edit inside it). Sending a key straight to an inner
// widget can pass while the shop's Enter does nothing.
inline void pressOnWindow(QWidget* window, Qt::Key key)
{
    QVERIFY(window->windowHandle());
    QTest::keyClick(window->windowHandle(), key);
}
inline void typeOnWindow(QWidget* window, const QString& text)
{
    QVERIFY(window->windowHandle());
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}
// A box focused by a tap where a finger lands on it (on a combo box, its text part), then the
// text typed and Enter pressed on its window.
inline void tapInto(QWidget* box)
{
    // A tap on a window makes it the active one, as the window manager does.
    box->window()->activateWindow();
    QVERIFY(waitUntilActive(box->window()));
    const QPoint centre = box->rect().center();
    QWidget* target = box->childAt(centre);
    if (!target)
        target = box;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(box, centre));
}
// A tap on the tab `index` of `tabs`, where a finger lands on it.
inline void tapTab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}
// The wheel turned by `notches` over the middle of a box, as a mouse or a finger sliding over a
// touch screen delivers it: to the box's window at that point, which hands it to the widget there
// and on to its parents. (Sent to the box itself, the event would reach the box alone.)
inline void wheelOnWindow(QWidget* box, int notches)
{
    QWidget* window = box->window();
    QVERIFY(window->windowHandle());
    const QPoint at = box->mapTo(window, box->rect().center());
    QWheelEvent wheel(QPointF(at), QPointF(window->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(window->windowHandle(), &wheel);
}

inline void typeAndEnter(QWidget* box, const QString& text)
{
    tapInto(box);
    typeOnWindow(box->window(), text);
    pressOnWindow(box->window(), Qt::Key_Return);
}

inline void click(QWidget* parent, const QString& buttonName)
{
    auto* b = child<QPushButton>(parent, buttonName);
    QVERIFY2(b, qPrintable(buttonName));
    b->click();
}

// Through the PIN pad with the first user's PIN, as the operator does every morning.
inline void logIn(TMdiForm* main, const QString& pin = QStringLiteral("1234"))
{
    TFormGUVENLIK* pad = main->loginWindow();
    QVERIFY(pad);
    for (QChar c : pin)
        pad->digitClick(c.digitValue());
    pad->SistemeGirClick();
    QCoreApplication::processEvents();
    QVERIFY(main->isEnabled());
}

// Every toolbar key whole inside the strip's visible part, with the customer detail box up or not.
inline void checkToolbarKeysInSight(TMdiForm* main)
{
    auto* strip = main->findChild<QWidget*>(QStringLiteral("toolbarStrip"));
    QVERIFY(strip);
    const QRect visible(strip->mapTo(main, QPoint(0, 0)), strip->size());
    for (bool detail : {false, true}) {
        main->findChild<QWidget*>(QStringLiteral("Panel28"))->setVisible(detail);
        QCoreApplication::processEvents();
        for (const char* name :
             {"sSpeedButton6", "sSpeedButton4", "sSpeedButton5", "sSpeedButton34", "sSpeedButton59", "sSpeedButton41",
              "sSpeedButton1", "sSpeedButton2", "sSpeedButton9", "sSpeedButton8"}) {
            auto* key = main->findChild<QPushButton*>(QString::fromLatin1(name));
            const QRect at(key->mapTo(main, QPoint(0, 0)), key->size());
            QVERIFY2(visible.contains(at), qPrintable(QStringLiteral("%1 detail=%2").arg(name).arg(detail)));
            QVERIFY2(key->fontMetrics().horizontalAdvance(key->text().section(QLatin1Char('\n'), 0, 0)) < key->width(),
                     name);
            QVERIFY2(key->font().pointSize() >= 9, name);
        }
        // Today's crop beside them as high as it needs, its caption and its figure.
        for (const char* name : {"Label13", "Label14"}) {
            auto* label = main->findChild<QLabel*>(QString::fromLatin1(name));
            const QRect at(label->mapTo(main, QPoint(0, 0)), label->size());
            QVERIFY2(at.top() >= visible.top() && at.bottom() <= visible.bottom(), name);
            QVERIFY2(label->height() >=
                         (label->wordWrap() ? label->heightForWidth(label->width()) : label->fontMetrics().height()),
                     name);
        }
    }
}
