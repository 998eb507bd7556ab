#pragma once

#include <QString>

#include <optional>

class QSqlDatabase;
struct Schema;

// Whether a file is a database of this program, asked of its schema alone (never a read of the
// whole file); each check throws DataError naming what is wrong.
namespace FileCheck {

// The file starts as every SQLite database does.
void requireSqliteHeader(const QString& path);

// Looks at the file through a read-only connection, so that a refused file is left exactly as it
// was: its version row, and at this program's version every table and column. Returns the
// stored version (an older one is for the migration to bring up to date). A file SQLite cannot
// read is told as damaged; where only a log left beside it makes it so (another database's),
// the refusal says that and what to do.
qint64 checkUntouched(const QString& path, const Schema& schema);

// Reads the version row whole; none when the file has no version table or row. Throws when the
// row is not a whole number (no version this program wrote).
std::optional<qint64> readVersion(const QSqlDatabase& db, const QString& path);

// Refuses a file without a version, of a version this program does not know (below the first,
// or a newer one); at the schema's version checks its tables too. Returns the version.
qint64 checkVersionAndTables(const QSqlDatabase& db, const Schema& schema, const QString& path,
                             std::optional<qint64> version);

// Every table and column in order with its type, and the side tables and triggers of the folded
// copies, kept sums and sort keys: a file without them would answer searches, totals and orders
// wrongly.
void checkTables(const QSqlDatabase& db, const Schema& schema, const QString& path);

} // namespace FileCheck
