#pragma once

class QApplication;

// A wheel turned over a box whose value it would step (a spin, time or date box, a drop-down
// list, in the program's windows and in Qt's own dialogs) changes nothing there: on a touch
// screen a finger sliding past sends the wheel, and a customer or a copy count would change
// unseen. The wheel goes on to the window behind the box, which may scroll; lists and grids keep
// it. Installed once on the application.
namespace WheelGuard {

void install(QApplication* app);

} // namespace WheelGuard
