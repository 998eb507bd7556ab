#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// What FreeXL cannot tell: it hands a cell's text over as a C string, so a text holding U+0000
// ends there. This reads the workbook's own records (the shared strings and the sheet's text
// cells, in the compound file around them) only to find the texts that hold it.
namespace XlsCells {

struct Strings
{
    bool read = false;                         // false: the file could not be followed
    QList<bool> sharedWithNul;                  // per shared string, in the workbook's order
    QSet<QPair<quint32, quint32>> cellsWithNul; // (row, column) of the sheet's texts holding U+0000
};

Strings scan(const QByteArray& file, const QString& sheetName);

} // namespace XlsCells
