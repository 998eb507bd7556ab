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
// sheet's value cells, a formula's stored result (its STRING record for a text), and whether the
// workbook is encrypted.
namespace XlsCells {

using Cell = QPair<quint32, quint32>; // (row, column), from 0

struct Records
{
    bool read = false;              // false: the file could not be followed as a BIFF8 workbook
    bool passwordProtected = false; // the globals hold FILEPASS: every later record is encrypted
    bool sheetFound = false;
    QList<bool> sharedWithNul;  // per shared string, in the workbook's order
    QSet<Cell> cellsWithNul;    // the sheet's texts holding U+0000
    QHash<Cell, QString> texts; // every value cell of the sheet, as the import reads it
    QSet<Cell> numbers;         // cells holding a number (a formula's result too)
    QSet<Cell> formulas;
    quint32 rows = 0; // the sheet's extent: rows and columns from 0 up to the last used
    quint32 columns = 0;
};

Records scan(const QByteArray& file, const QString& sheetName);

// A sheet name as Excel matches it: letters compared by Turkish case rules ("SAYFA1", "sayfa1").
bool sameSheetName(const QString& name, const QString& wanted);

// A number as the import reads it: a whole number as its digits (5321234567, not 5.32123e+09),
// others with a decimal comma.
QString numberText(double value);

} // namespace XlsCells
