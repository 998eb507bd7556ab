#pragma once

#include <functional>

// The program's start: one copy per user, the database, the main window, the PIN pad.
// `registerParts` registers the counter and the openers of the other parts before the main
// window is built. With --test-run no message box waits for an answer (messages go to standard
// error) and the run ends as soon as the PIN pad is up: a start that needs no one at the screen.
int runTelvoraZelvak(int argc, char* argv[], const std::function<void()>& registerParts);
