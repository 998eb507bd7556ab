#pragma once

#include <QApplication>

#include <functional>

// The program's application object, used by the program and the window tests alike: a storage
// error that no window handled is shown once ("Veritabanı hatası oluştu: " and the reason) and
// the event loop runs on; whatever the event had written before it stays as the operation's own
// transaction left it. Qt's own texts (menus, dialogs, calendars) are Turkish from the start, and
// the wheel steps no box (WheelGuard), and every window
// stands over the window it was opened from (Stacking).
class ProgramApplication : public QApplication
{
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's start: one copy per user, the database, the main window, the PIN pad.
// `registerParts` registers the counter and the openers of the other parts before the main
// window is built. With --test-run no message box waits for an answer (messages go to standard
// error) and the run ends as soon as the PIN pad is up: a start that needs no one at the screen.
int runTelvoraZelvak(int argc, char* argv[], const std::function<void()>& registerParts);
