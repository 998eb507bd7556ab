#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TouchGrid;
class FittingLabel;
class QLabel;
class QWidget;

// Controls the cash windows share: figures that answer a tap, grids' columns and colours.
namespace BackofficeControls {

// Runs `action` when the widget is tapped (released inside it with the left button).
void onTap(QWidget* widget, std::function<void()> action);

// Column widths in the proportions of the given shares, filling the grid's rows, kept as the grid
// is laid out and resized and as its rows change; a value its share would cut takes room the
// others leave, then room from the `givesWay` columns (notes).
void keepColumnShares(TouchGrid* grid, const QList<int>& tenThousandths, const QList<int>& givesWay = {});

// Every column as wide as its heading and its widest value (an amount is never cut), the
// `stretch` columns (names, notes) sharing what is left; wider than the grid, the type steps
// down a little, then the grid scrolls sideways. The `givesWay` columns (notes) are cut first.
void fitColumns(TouchGrid* grid, const QList<int>& stretch, const QList<int>& givesWay = {});

// A figure: bold, right-aligned, its type shrinking so that a long amount still fits.
FittingLabel* figure(const QString& objectName, QWidget* parent);

// The expense list's and the import grid's own colours, the same in every skin: rows striped by
// record number in the caption gradients' light blues, the current row in the list blue, dark
// type on all of them.
void stripedList(TouchGrid* grid);
// Column headings on the list blue, in dark bold type.
void blueHeadings(TouchGrid* grid);

} // namespace BackofficeControls
