#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// The workbook's own records, read where FreeXL gives nothing or too little: it hands a cell's
// text over as a C string (a text holding U+0000 ends there), reads a formula cell as empty, and
// gives up on some workbooks whose long texts run over several records. This follows the
// compound file and the BIFF8 records of the globals and of one sheet: the shared strings, the
// sheet's value cells, a formula's stored result (its STRING record for a text), the formats
// that make a number a date, and whether the workbook is encrypted. Every count the file claims
// is held against what the format allows and what the file really holds: a file that claims more
// is damaged, and nothing is allocated for its claim.
namespace XlsCells {

using Cell = QPair<quint32, quint32>; // (row, column), from 0

// An .xls sheet has at most this many rows and columns.
inline constexpr quint32 MaxRows = 65536;
inline constexpr quint32 MaxColumns = 256;

struct Records
{
    bool read = false;              // false: the file could not be followed as a BIFF8 workbook
    bool damaged = false;           // its structure runs past itself or past the format's limits
    bool olderFormat = false;       // an Excel 5.0/95 workbook (BIFF5/7)
    bool passwordProtected = false; // the globals hold FILEPASS: every later record is encrypted
    bool sheetFound = false;
    QList<bool> sharedWithNul;  // per shared string, in the workbook's order
    QSet<Cell> cellsWithNul;    // the sheet's texts holding U+0000
    QHash<Cell, QString> texts; // every value cell of the sheet, as the import reads it
    QSet<Cell> numbers;         // cells holding a number (a formula's result too)
    QSet<Cell> dates;           // numbers shown as a date or a time
    QSet<Cell> booleans;        // TRUE/FALSE, held or worked out
    QSet<Cell> formulas;
    // Formulas whose value the file does not hold: no result stored (a text result saved as the
    // number 0 with no STRING after it), and tokens that cannot be worked out here.
    QSet<Cell> unknown;
    // Cells holding an error value, typed or a formula's result, by the name the office programs
    // show for it ("#N/A", "#DIV/0!").
    QHash<Cell, QString> errors;
    quint32 rows = 0; // the sheet's extent: rows and columns from 0 up to the last value cell
    quint32 columns = 0;
};

Records scan(const QByteArray& file, const QString& sheetName);

// A sheet name as Excel matches it: letters compared by Turkish case rules ("SAYFA1", "sayfa1").
bool sameSheetName(const QString& name, const QString& wanted);

// The name of an error value's code, as the office programs show it ("#N/A" for 0x2A); empty for
// a code the format does not know.
QString errorName(quint8 code);

// A number as the import reads it: a whole number as its digits (5321234567, not 5.32123e+09),
// others with a decimal comma.
QString numberText(double value);

} // namespace XlsCells
