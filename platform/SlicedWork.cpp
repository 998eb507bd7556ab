/*
 * Runs a long job in timed slices inside a nested event loop, so run() blocks its caller while
 * events are still handled.
 */
#include "SlicedWork.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

SlicedWork::SlicedWork(std::function<bool()> step, std::function<void()> afterSlice)
    : m_step(std::move(step)), m_afterSlice(std::move(afterSlice))
{
}

bool SlicedWork::run()
{
    QEventLoop loop;
    m_loop = &loop;
    m_stopped = false;
    bool more = true;
    std::exception_ptr thrown;
    // A timer of no interval fires once the events waiting have been handled.
    QTimer slices;
    slices.setInterval(0);
    QObject::connect(&slices, &QTimer::timeout, &loop, [&] {
        QElapsedTimer slice;
        slice.start();
        try {
            // Time is checked only between steps: 8 ms steps start at 0, 8 and 16, ending the
            // slice at 24.
            while (more && !m_stopped && slice.elapsed() < SliceMs)
                more = m_step();
        } catch (...) {
            // Exceptions must not cross Qt's event loop, so this one waits until exec() has
            // returned.
            thrown = std::current_exception();
        }
        if (m_afterSlice && !thrown)
            m_afterSlice();
        if (!more || thrown)
            loop.quit();
    });
    slices.start();
    if (more && !m_stopped)
        loop.exec();
    slices.stop();
    m_loop = nullptr;
    if (thrown)
        std::rethrow_exception(thrown);
    return !more;
}

void SlicedWork::stop()
{
    // quit() alone would let the current slice go on stepping until its time is up.
    m_stopped = true;
    if (m_loop)
        m_loop->quit();
}
