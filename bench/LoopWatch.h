/*
 * Measures how long the event loop is held up while some work runs: a timer's ticks leave their
 * spacing in a list, which is then sorted into a median, a 99 % and a widest gap.
 */
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>

// Ticks of a 10 ms timer while `work` runs and until `ended` says it is over.
struct Watch
{
    QList<qint64> gaps;
    int withProgress = 0;
    qint64 took = 0;

    template <typename Work, typename Ended> void run(const QString& progressName, Work&& work, Ended&& ended)
    {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            gaps << now - last;
            last = now;
            // Counted per tick and per visible match, so the total shows how long the progress
            // stayed up.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == progressName && w->isVisible())
                    ++withProgress;
        });
        clock.start();
        timer.start();
        work();
        while (!ended())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        took = clock.elapsed();
        // The stretch after the last tick; work that never returns to the event loop shows up only
        // here.
        gaps << took - last;
    }
    void print(QTextStream& out, const QString& what) const
    {
        QList<qint64> sorted = gaps;
        std::sort(sorted.begin(), sorted.end());
        // Rounds the index down: of 200 gaps, 0.99 takes index 197.
        const auto at = [&](double share) { return sorted.isEmpty() ? 0 : sorted[int((sorted.size() - 1) * share)]; };
        // A gap of 250 ms means 240 ms of waiting, since 10 are the timer's own.
        out << what << ": " << took << " ms; the windows waited at most " << std::max<qint64>(0, at(1.0) - 10)
            << " ms (ticks of 10 ms: median gap " << at(0.5) << ", 99 % " << at(0.99) << ", widest " << at(1.0) << "; "
            << gaps.size() << " ticks, " << withProgress << " with the progress shown)" << Qt::endl;
    }
};
