#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class QWidget;

// Spreadsheet exports: a sheet is written as an .xlsx workbook into the export folder under a new
// name, then opened with the desktop's default program for the operator to look at, print or save
// elsewhere. Every export of the program goes through here. Rows go into the file as they are
// written, so an export holds one row at a time whatever the length of the list.
namespace Spreadsheet {

// Number and date formats of the cells, in the workbook's own notation.
inline const QString NumberFormat = QStringLiteral("#,##0.00");
inline const QString WholeFormat = QStringLiteral("0");
inline const QString MomentFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");

// The folder named by the DisaAktarmaKlasoru setting, or the user's documents folder.
QString exportFolder();

// "<what> dd.MM.yyyy HH.mm.ss.xlsx" in `folder`, with " (2)", " (3)" … before the extension
// while a file of that name exists.
QString freeFileName(const QString& folder, const QString& what, const QDateTime& moment);

// One worksheet written in row order: rows and columns counted from 1 as the sheet shows them,
// each row written before the next (cells of one row in any order). A figure is a number cell, so
// that the spreadsheet program adds it; a phone or a name stays text.
class Writer
{
public:
    Writer();
    ~Writer(); // a workbook never closed leaves nothing behind
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void setText(int row, int column, const QString& text); // an empty text leaves the cell empty
    void setNumber(int row, int column, Money value);       // with NumberFormat
    void setWhole(int row, int column, qint64 value);       // a count or a number, with WholeFormat
    // A number stored as text (a receipt number): a whole-number cell when it is one, else the text.
    void setWholeText(int row, int column, const QString& text);
    // An invalid moment (an unset date) leaves the cell empty.
    void setMoment(int row, int column, const QDateTime& moment);

    // Why the workbook cannot be written, for the operator; empty while it can.
    const QString& error() const { return m_error; }
    bool ok() const { return m_error.isEmpty(); }

    // Writes the file under a hidden name in the export folder: the slow part, which touches
    // nothing but the writer and may run on another thread. False on a failure (see error()).
    bool close();
    // Gives the closed workbook its name (freeFileName, at the clock's moment), never replacing a
    // file; its path, or empty with error() set.
    QString publish(const QString& what);

private:
    void fail(int lxwError);
    bool cell(int row, int column);
    void widen(int column, const QString& shown);

    QString m_folder;
    QString m_partial;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_number = nullptr;
    lxw_format* m_whole = nullptr;
    lxw_format* m_moment = nullptr;
    QVector<double> m_widths; // the longest shown value of each column
    QString m_error;
    bool m_closed = false;
};

// What an export writes: `step` writes the next part of the sheet (a row) and answers whether
// more follows; `steps` is about how many parts there are, for the progress.
struct Export
{
    QString what;
    qint64 steps = 0;
    std::function<bool(Writer&)> step;
};

struct Written
{
    QString path;  // the workbook written; empty when it was not
    QString error; // why it was not, for the operator
    bool ok() const { return error.isEmpty(); }
};

// Writes the whole export at once, without a window.
Written write(const Export& job);

// Writes the export while the windows stay painted: the rows a slice at a time between the
// events, their progress shown over `window` (which it keeps from input meanwhile, "VAZGEÇ"
// stops it and leaves no file), the file packed on another thread; then the workbook is opened
// for the operator. A failure is told to the operator; true when the workbook was written. A
// DataError thrown by a step reaches the caller, nothing written.
bool exportAndOpen(const Export& job, QWidget* window);

} // namespace Spreadsheet
