#pragma once

#include <functional>

// Long work on a thread of its own while the windows' event loop turns: for work with a step that
// cannot be cut short (the commit of a transaction of many rows, and SQLite's copy of its log into
// the file after it), which SlicedWork would have to run whole between two turns. The work
// touches nothing of the windows' thread: it opens what it needs there (Database::openBeside)
// and tells how far it got through atomics.
namespace WorkAside {

// The event loop turns at least this often while the work runs.
inline constexpr int TurnMs = 20;

// Runs `work` on a thread of its own and returns once it has ended; meanwhile the events are
// handled on this thread and `everyTurn` (may be empty) runs every TurnMs. An exception the work
// throws is thrown here.
void run(const std::function<void()>& work, const std::function<void()>& everyTurn = {});

} // namespace WorkAside
