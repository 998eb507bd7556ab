#pragma once

#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <utility>

// Spreadsheet exports: a sheet of cells is written as an .xlsx workbook into the export folder
// under a new name, then opened with the desktop's default program for the operator to look at,
// print or save elsewhere. Every export of the program goes through here.
namespace Spreadsheet {

// Number and date formats of the cells, in the workbook's own notation.
inline const QString NumberFormat = QStringLiteral("#,##0.00");
inline const QString MomentFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");

struct Cell
{
    enum class Kind {
        Text,
        Number, // an amount or a quantity, shown with NumberFormat
        Moment  // a date and time, shown with MomentFormat
    };
    Kind kind = Kind::Text;
    QString text;
    Money number;
    QDateTime moment;
};

// The cells of one worksheet, by row and column counted from 1 as the sheet shows them.
class Sheet
{
public:
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, Money value);
    // An invalid moment (an unset date) leaves the cell empty.
    void setMoment(int row, int column, const QDateTime& moment);

    const Cell* cell(int row, int column) const; // null when the cell is empty
    int columnCount() const;                     // the last column holding a cell
    const QMap<std::pair<int, int>, Cell>& cells() const { return m_cells; }

    // The width of each column from 1 to columnCount(), in the workbook's character units,
    // fitted to the longest shown value of the column.
    QList<double> columnWidths() const;

private:
    QMap<std::pair<int, int>, Cell> m_cells;
};

// The folder named by the DisaAktarmaKlasoru setting, or the user's documents folder.
QString exportFolder();

// "<what> dd.MM.yyyy HH.mm.ss.xlsx" in `folder`, with " (2)", " (3)" … before the extension
// while a file of that name exists.
QString freeFileName(const QString& folder, const QString& what, const QDateTime& moment);

struct Written
{
    QString path;  // the workbook written; empty when it was not
    QString error; // why it was not, for the operator
    bool ok() const { return error.isEmpty(); }
};

// Writes the sheet into the export folder under a new name made from `what` and the clock's
// moment. The workbook appears under its name only once it is complete, and never replaces a
// file: a failure leaves nothing behind.
Written write(const Sheet& sheet, const QString& what);

// write(), then the workbook opened for the operator. A failure is told to the operator; true
// when the workbook was written.
bool exportAndOpen(const Sheet& sheet, const QString& what);

} // namespace Spreadsheet
