#pragma once

class QApplication;
class QWidget;

// Which window stands above which under a window manager. A window opened from another is its
// opener's transient child (WM_TRANSIENT_FOR on X11), which every EWMH window manager keeps above
// the opener. A stay-on-top request alone is not enough: some managers take a borderless window
// the size of the screen (the main window) for a full-screen one and put it above every
// stay-on-top window. The owner is a transient parent, not a parent widget: a child window would
// be disabled along with its opener, which the window it opens disables.
//
// X11 names an owner only for dialogs and tool windows, so every window of the program is made
// with Qt::Dialog or Qt::Tool, never a plain Qt::Window.
namespace Stacking {

// `window` stands above `opener`'s window from its next show on, whatever window was worked in
// last.
void openFrom(QWidget* window, QWidget* opener);

// Shows `window` over `opener` once the window manager has put the opener on the screen: shown
// before, it could be mapped first and end below the opener on a busy machine.
void showOver(QWidget* window, QWidget* opener);

// The window the operator works in: the one last shown, touched or typed into that is still on
// the screen, else the active window; null when there is none.
QWidget* currentWindow();

// The widget that takes `window`'s keys: its focus widget, else the one that had the keyboard
// there last (disabling a window clears its focus widget); null when there is none.
QWidget* keyboardWidget(QWidget* window);

// Once, at start: every window shown without a named owner stands over currentWindow() as it
// was just before (the window it was opened from), and input is followed for currentWindow().
// The keyboard follows the operator too: a window shown is activated (Qt focuses its first box
// unless it chose one), and when a window closes the window worked in before is activated with
// the widget that had the keyboard there. Some window managers (openbox, xfwm4) hand the focus
// to nobody or to a disabled owner, where Qt drops every key; a re-enabled window would get its
// first widget focused instead of the one the operator left.
void install(QApplication* app);

} // namespace Stacking
