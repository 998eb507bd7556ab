#pragma once

#include "Database.h"
#include "Filter.h"
#include "Settings.h"

// Where numbers of one kind are stored: a column, and where the column holds numbers of several
// kinds (the account movements' `SatisNo` holds receipt, order and finance numbers as text) the
// rows of this kind: those whose `kindColumn` is exactly `kind`, a name the program gives (it is
// written into the SQL, so that the number index below serves the query). A text column counts
// only the rows whose text is a number, compared as a number ("10" is above "9").
struct StoredNumbers
{
    QString table;
    QString column;
    QString kindColumn = {};
    QString kind = {};
};

// The index that holds a text column's numbers (of its kind) by value: with it the highest is
// read from one end of the index instead of from every row.
Index numberIndex(const StoredNumbers& stored);

// The till's receipt numbers kept as text: its payment rows, and the account movements of till
// sales beside the order and finance numbers in the same column. The schema indexes them.
inline const QString TillSaleMovement = QStringLiteral("POS Satış");
QList<StoredNumbers> tillTextNumbers();

// The highest number of a numbering ever given, kept in the file by the transaction that gives it
// (a row per setting name): a document that leaves no row of its own behind (a till receipt
// returned whole) is still counted when the setting is lost or reset.
inline const QString GivenNumbersTable = QStringLiteral("tz_given_numbers");
StoredNumbers givenNumbers(const SettingDef& setting);
Index givenNumbersIndex();
// Raises the kept number of `setting` to `number` (never lowers it); inside the caller's transaction.
void rememberGiven(Database& db, const SettingDef& setting, qint64 number);

// Document numbers (orders, till receipts): the next one is one more than both the last number
// the settings remember and the highest number stored in any of `stored`, cancelled documents
// included; 7000001 when there is none. So a lost or reset settings file never hands out a number
// twice. Throws DataError when the setting holds something other than a number.
// The highest number stored in one place; NULL when there is none.
QVariant highestStored(const Database& db, const StoredNumbers& stored);
// Its query: for a text column it asks what numberIndex holds, in the same words.
QString highestStoredSql(const Database& db, const StoredNumbers& stored);

qint64 nextDocumentNumber(const Database& db, const SettingDef& setting, const QList<StoredNumbers>& stored);

inline constexpr qint64 FirstDocumentNumber = 7000001;
