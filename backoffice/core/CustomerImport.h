#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;

// Customers from an Excel 97-2003 workbook (.xls): the sheet "Sayfa1", whose first row gives
// the column names and whose every further row is one customer, the first column the name, the
// second the mobile number, whatever their headings.
namespace CustomerImport {

inline const QString SheetName = QStringLiteral("Sayfa1");
// The largest workbook read: an .xls holds at most 65,536 rows, far less than this.
inline constexpr qint64 MaxWorkbookBytes = qint64(64) * 1024 * 1024;

// A file that is no workbook, or a damaged one.
inline const QString DamagedText = QStringLiteral("Dosya bir Excel 97-2003 (.xls) çalışma kitabı değil ya da bozuk.");

struct Sheet
{
    QStringList headings;    // the first row, one text a column
    QList<QStringList> rows; // every further row as texts, as many as there are headings
    // Rows (indices into `rows`) with a cell whose text could not be read whole (it holds
    // U+0000, where the reader's text ends): shown as read, never written, counted as problems.
    QSet<int> cut;
    // Cells read from numbers: (index into `rows`, column). A phone typed as a number has lost
    // its leading 0.
    QSet<QPair<int, int>> numbers;
    // Cells that are no text though they read as one: a date or a time (its serial number),
    // TRUE/FALSE ("1", "0").
    QSet<QPair<int, int>> notTexts;
    QSet<QPair<int, int>> formulas;
    // Formulas whose value the file does not hold: they read as empty and are never stored.
    QSet<QPair<int, int>> unknown;
    // Cells holding an error value (#N/A, #DIV/0!…), by its name: they read as empty and are
    // never stored.
    QHash<QPair<int, int>, QString> errors;
};

// The sheet's own row number of an index into `rows`: the headings are row 1.
inline int sheetRow(int index) { return index + 2; }

struct ReadResult
{
    Sheet sheet;
    QString error; // why the workbook could not be read; empty when it was
    bool ok() const { return error.isEmpty(); }
};

// Reads the whole sheet and closes the workbook again, whatever happens; throws nothing. Cells
// are read as the texts they show: a number as its digits (a phone held as a number has lost its
// leading 0), a text as it is. Line breaks, tabs and other control characters never reach a name
// or a phone: in a name a break or a tab is a space, everything else of them is left out.
ReadResult read(const QString& path);

enum class RowCheck {
    Valid,
    EmptyName,   // "Müşteri Adı Soyadı Boş Satırlar mevcut …"
    EmptyPhone,  // "Telefon Numarası Boş Satırlar mevcut …"
    PhoneLength, // "Telefon Numarası 11 haneli olamayan Satırlar mevcut …"
    PhonePrefix, // "Telefon Numarası 05 ile başlamayan Satırlar mevcut …"
    NotText,     // a date, a time or TRUE/FALSE as the name
    NoResult,    // a name or phone made by a formula whose result the file does not hold
    ErrorValue   // a name or phone that is an error value (#N/A, #DIV/0!…)
};
// The first failure over every row from the first, each row checked in that order.
RowCheck check(const Sheet& sheet);

struct Refusal
{
    RowCheck check = RowCheck::Valid;
    int index = -1;  // into `rows`
    int column = -1; // of a NoResult or an ErrorValue: 0 the name, 1 the phone
};
Refusal firstRefusal(const Sheet& sheet);
// The refusal's message followed by the sheet's row, and for a phone typed as a number that its
// leading 0 is missing.
QString refusalText(const Sheet& sheet, const Refusal& refusal);

struct ImportResult
{
    int added = 0;
    int renamed = 0;
    int problems = 0; // rows that could not be written; the others are kept
    struct Problem
    {
        int index = -1; // into the sheet's rows
        QString reason;
    };
    QList<Problem> firstProblems; // the first few of them, in the sheet's order
    // Rows whose phone an earlier row of the sheet holds already: the customer takes the later
    // row's name.
    int samePhoneRows = 0;
    struct SamePhone
    {
        int first = -1; // the earlier row, into the sheet's rows
        int index = -1;
        QString phone;
    };
    QList<SamePhone> firstSamePhones;
};
inline constexpr int ProblemsNamed = 5;

// "Kaydedilirken Sorun Yaşanan : " and the count, then the first few of those rows and why.
QString problemsText(const ImportResult& result);
// What the import tells when done: whether every row was saved, the problems, how many customers
// were added and renamed, and the rows that share a phone with an earlier one.
QString resultText(const ImportResult& result);

// Each row by its phone: a customer with that number (the first by number) takes the row's
// name, a new phone becomes a customer with balance 0. One transaction; a row that fails leaves
// nothing behind and is counted, as is a row of `cut`.
ImportResult importRows(Database& db, const Sheet& sheet);

// The same import a few rows at a time. Every row goes into one transaction, kept only by
// finish(): a run cancelled (or dropped unfinished) stores nothing.
// The most rows one step writes: many enough for the customers' triggers to run over a batch at
// a time.
inline constexpr int RowsPerStep = 512;

class ImportRun
{
public:
    ImportRun(Database& db, const Sheet& sheet);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // Writes up to `rows` further rows; false once every row is written. Throws DataError when
    // the database fails; the run then stores nothing.
    bool step(int rows);
    // Writes as many further rows as the rows written so far say take about `ms` milliseconds (at
    // least one, at most RowsPerStep); false once every row is written. What a row takes depends on
    // the file (its customers, its indexes): a run stepped by time tells how far it got, and
    // stops when asked, in time on any file. The first steps read the customers already kept, a
    // part each, before any row is written.
    bool stepFor(int ms);
    int done() const { return m_next; }
    int total() const { return int(m_sheet.rows.size()); }
    // Commits what the steps wrote (the rows left are written first).
    ImportResult finish();
    // Rolls every row back.
    void cancel();

private:
    void write(int index);

    Database& m_db;
    const Sheet& m_sheet;
    struct Open;
    Open* m_open = nullptr;
    int m_next = 0;
    qint64 m_nsPerRow = 0; // what a row took in the last timed step; 0 before one
    ImportResult m_result;
};

// The import as a window runs it: on a connection of its own beside `db`, on a thread of its own
// (see WorkAside), so that the windows answer throughout, the commit and SQLite's copy of its log
// into the file after it included. No other window may write while it runs: their writes would
// wait for its transaction. `turn` runs on this thread between the events with the rows written
// so far; once it answers false the run stops after the step under way and stores nothing
// (nullopt is returned). With every row written only the commit is left, which no answer stops.
// Throws DataError as importRows does, having stored nothing.
std::optional<ImportResult> importAside(Database& db, const Sheet& sheet, const std::function<bool(int done)>& turn);

} // namespace CustomerImport
