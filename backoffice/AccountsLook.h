#pragma once

#include "CaptionColours.h"

#include <QColor>
#include <QString>

class QWidget;
class TouchGrid;

// The look the account windows (the customer hub, the collection and payment windows, the
// statement) share: the light blue of the caption gradients behind everything in every skin,
// finger-sized keys and boxes, type that grows with the screen width.
namespace AccountsLook {

// Windows' default gradient caption colours, the list blue and the grey of a black-listed row.
using namespace CaptionColours;

// Sizes for a screen of width `sw`, from a design for a 1024 pixels wide screen.
struct Sizes
{
    int text = 0; // points
    int rows = 0; // points in the lists
    int key = 0;  // key height, pixels
    int box = 0;  // box height, pixels
    int rowHeight = 0;
    int gap = 0;
};
Sizes sizesFor(int sw, int sh);

// The window's style sheet; `window` is its object name.
void apply(QWidget* window, const Sizes& sizes);
// A list in the windows' colours: stripes by record number, the blue current row.
void styleGrid(TouchGrid* grid, const Sizes& sizes);
// The red key ("KAPAT").
void makeRed(QWidget* key);

// A window centred in the screen's area, as large as asked or as its contents need, within the area.
void centre(QWidget* window, int width, int height);

} // namespace AccountsLook
