#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDateEdit;
class TouchGrid;
class QLabel;
class QWidget;

// Controls the cash windows share: a date picker a finger can use, and figures that answer a tap.
namespace BackofficeControls {

// A "dd.MM.yyyy" date box with a month to pick from, set to today.
QDateEdit* datePicker(const QString& objectName, QWidget* parent);

// Runs `action` when the widget is tapped (released inside it with the left button).
void onTap(QWidget* widget, std::function<void()> action);

// Column widths in the proportions of the given shares, filling the grid's rows, kept as the grid
// is laid out and resized.
void keepColumnShares(TouchGrid* grid, const QList<int>& tenThousandths);

// Column widths fitted to a sample value of each column (or its heading, when wider); a column
// whose sample is empty takes what is left. Wider than the grid, the grid scrolls sideways.
void fitColumns(TouchGrid* grid, const QStringList& samples);

// A figure: bold, right-aligned, its type shrinking so that a long amount still fits.
QLabel* figure(const QString& objectName, QWidget* parent);

// The expense list's and the import grid's own colours, the same in every skin: rows striped by
// record number in the caption gradients' light blues, the current row in the list blue, dark
// type on all of them.
void stripedList(TouchGrid* grid);
// Column headings on the list blue, in dark bold type.
void blueHeadings(TouchGrid* grid);

} // namespace BackofficeControls
