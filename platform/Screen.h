#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The one place that knows the shop's screen: the area a window may use, the width its layout
// scales by, and the fit of a window into that area. No window reads the screen itself.
namespace Screen {

// The screen's whole rectangle (1024 × 768 without a screen).
QRect whole();
// What windows may cover: the screen less the desktop's panels.
QRect area();

// The width layouts are scaled by: the screen's width, but never more than the available
// height carries. A layout grows by this width over its design width, and every window grows
// that way or less, so a window scaled by it stays within the screen's height. Screens up to
// 16:9 (1024 × 768 and 1366 × 768 among them) scale by their full width.
int layoutWidth();
// The layout width by the available height: the room a layout is drawn for.
QSize layoutSize();
// The same for a given screen width and available height, for screens the program is not on.
int layoutWidth(int screenWidth, int availableHeight);

// A design size scaled by the layout width over the design width, a half to the even neighbour.
int scaled(int designSize, int designWidth);
// The layout width over the design width.
double factor(int designWidth);
// A design size scaled as `scaled` does, but no more than the available height over the design's
// height: on a screen as high as the design (1024 × 768, 1366 × 768) heights keep their design
// size, and on a higher one a window's keys, boxes and type grow with its height.
int scaledWithinHeight(int designSize, int designWidth, int designHeight);

// Gives a window the size it asks for, or more where its contents need it, but never more than
// the available area, and centres it there: a window whose layout grows past the size it was
// given would otherwise reach below the screen. `margin` is kept free around a window whose
// title bar the window manager adds once it is shown.
void fit(QWidget* window, const QSize& wanted, const QSize& margin = QSize(0, 0));
// Covers the available area (the main window, the PIN pad, full-screen lists), and keeps
// covering it when the window manager's panels change it.
void fill(QWidget* window);

} // namespace Screen
