#pragma once

#include <QString>

class Database;

// The bulk-SMS window's list of orders to send to (TopluSMS): one row per order, its receipt
// number kept in KaraListe. Each write is one transaction and throws DataError; then nothing is
// written.
namespace BulkSmsList {

// Adds the order's customer and returns the row's NO; 0, and nothing written, when the order is
// on the list already.
qint64 add(Database& db, const QString& customerName, const QString& phone, const QString& receiptNo);
// Nothing happens when there is no such row.
void remove(Database& db, qint64 rowNo);
// Empties the whole list.
void clear(Database& db);

} // namespace BulkSmsList
