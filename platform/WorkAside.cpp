#include "WorkAside.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace WorkAside {

void run(const std::function<void()>& work, const std::function<void()>& everyTurn)
{
    std::exception_ptr thrown;
    std::unique_ptr<QThread> thread(QThread::create([&work, &thrown] {
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued: the thread ends on its own side, the loop quits on this one.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer turns;
    turns.setInterval(TurnMs);
    if (everyTurn)
        QObject::connect(&turns, &QTimer::timeout, &loop, everyTurn);
    thread->start();
    turns.start();
    if (!thread->isFinished())
        loop.exec();
    turns.stop();
    // The loop also ends when the program is asked to quit; the work is still waited for.
    thread->wait();
    if (thrown)
        std::rethrow_exception(thrown);
}

} // namespace WorkAside
