#pragma once

#include "Money.h"

#include <QString>
#include <QVariant>

#include <optional>

class Database;

// The counter's priced operations (YapilacakIslemler) and its four templates of them
// (islemSablon1 … 4), as the two setup windows change them. Each write is one transaction and
// throws DataError; then nothing is written.
namespace Operations {

struct NewOperation
{
    QString name;               // YapilacakIslemAdi, stored as given
    QVariant position;          // Sira as typed; null or empty for none
    std::optional<Money> price; // Fiyat; none for no price
    bool lowersCrop = true;     // IslemicinZelvakMiktari 1, or 0 when the crop is not deducted
};

// Returns the new operation's `no`.
qint64 add(Database& db, const NewOperation& operation);
// One column of operation `no`: a null value clears it. The column converts the value as it
// stores it (a position typed as text, a price as an amount).
void change(Database& db, qint64 no, const QString& column, const QVariant& value);
// Nothing happens when there is no such operation.
void remove(Database& db, qint64 no);

} // namespace Operations

namespace OperationTemplates {

// Table of template `number` (1 … 4); throws DataError for any other number.
QString table(int number);
// Adds the operation to the template; an empty button name leaves the row without one.
// Returns the row's NO.
qint64 add(Database& db, int number, qint64 operationNo, const QString& operationName, const QString& buttonName);
// Nothing happens when there is no such row.
void remove(Database& db, int number, qint64 rowNo);
// Gives every row of the template this button name (an empty text clears it); returns the rows.
int name(Database& db, int number, const QString& buttonName);

} // namespace OperationTemplates
