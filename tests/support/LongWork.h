#pragma once

#include "ProgressWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

// How the event loop went round while long work ran: the ticks of a 10 ms timer and the widest
// gap between two. `each` runs at every tick, as a window's own timer would.
struct Ticks
{
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 widest = 0;
    int count = 0;
    std::function<void()> each;

    Ticks()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            widest = std::max(widest, now - last);
            last = now;
            ++count;
            if (each)
                each();
        });
        clock.start();
        timer.start();
    }
    QString text() const
    {
        return QStringLiteral("%1 ticks in %2 ms, widest gap %3 ms").arg(count).arg(clock.elapsed()).arg(widest);
    }
    // The work took a while, and the loop kept turning all along (a frozen loop gives one gap as
    // long as the work); the bounds leave room for a busy test machine.
    void checkTurned()
    {
        timer.stop();
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= 300, qPrintable(text()));
        QVERIFY2(count >= took / 40, qPrintable(text()));
        QVERIFY2(widest < 250, qPrintable(text()));
    }
};

// A progress window as the operator sees it: its text, inside the screen, its stop key large
// enough for a finger. TZ_SCREENSHOTS names a folder for a picture of it.
inline void checkProgressLook(ProgressWindow* p, const QString& text, const QString& picture)
{
    auto* stop = p->findChild<QPushButton*>(QStringLiteral("VazgecButon"));
    QVERIFY(stop && stop->isVisible());
    QVERIFY2(stop->height() >= 40, qPrintable(QString::number(stop->height())));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(p->frameGeometry()));
    QCOMPARE(p->labelText(), text);
    if (const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS"); !dir.isEmpty())
        p->grab().save(QDir(dir).filePath(picture));
}

// "VAZGEÇ" pressed where a finger lands.
inline void pressStop(ProgressWindow* p)
{
    auto* stop = p->findChild<QPushButton*>(QStringLiteral("VazgecButon"));
    QVERIFY(stop);
    QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
}
