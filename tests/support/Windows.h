#pragma once

#include "ServiceCounter.h"
#include "TestEnv.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

// The real main window on a test database, shown offscreen, with its PIN pad up.
inline std::unique_ptr<TMdiForm> openMainWindow(TestEnv& env)
{
    registerServiceCounter();
    auto main = std::make_unique<TMdiForm>(env.model());
    main->show();
    QCoreApplication::processEvents();
    return main;
}

template <typename T = QWidget>
T* child(QWidget* parent, const QString& name)
{
    T* w = parent->findChild<T*>(name);
    if (!w)
        qWarning("no child named %s", qPrintable(name));
    return w;
}

inline void click(QWidget* parent, const QString& buttonName)
{
    auto* b = child<QPushButton>(parent, buttonName);
    QVERIFY2(b, qPrintable(buttonName));
    b->click();
}
