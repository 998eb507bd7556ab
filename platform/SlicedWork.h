#pragma once

#include <exception>
#include <functional>

class QEventLoop;

// Long work on the windows' own thread, a slice of time at a time: the work's small steps run one
// after another for SliceMs, then the event loop takes its turn (the windows paint, a key is
// pressed), and the next slice follows. A step should take well under a slice, so that the
// windows never wait much longer than one.
class SlicedWork
{
public:
    // Steps run for this long between two turns of the event loop.
    static constexpr int SliceMs = 20;

    // `step` does the next small part and answers whether more follows; `afterSlice` (may be
    // empty) runs after each slice, to show how far the work got.
    explicit SlicedWork(std::function<bool()> step, std::function<void()> afterSlice = {});
    SlicedWork(const SlicedWork&) = delete;
    SlicedWork& operator=(const SlicedWork&) = delete;

    // Runs the slices until the work is done or stop() is called from an event meanwhile. True
    // when the work ran to its end; an exception a step throws ends the work and leaves here.
    bool run();
    // Ends run() after the step under way; the steps left are not run.
    void stop();

private:
    std::function<bool()> m_step;
    std::function<void()> m_afterSlice;
    QEventLoop* m_loop = nullptr;
    bool m_stopped = false;
};
