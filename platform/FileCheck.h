#pragma once

#include <QString>

class QSqlDatabase;
struct Schema;

// Whether a file is a database of this program, asked of its schema alone (never a read of the
// whole file); each check throws DataError naming what is wrong.
namespace FileCheck {

// The file starts as every SQLite database does.
void requireSqliteHeader(const QString& path);

// Looks at the file through a read-only connection, so that a refused file is left exactly as it
// was: its version row, and at this program's version every table and column. Returns the
// stored version (an older one is for the migration to bring up to date).
int checkUntouched(const QString& path, const Schema& schema);

// Reads the version row; -1 when the file has no version table.
int readVersion(const QSqlDatabase& db, const QString& path);

// Refuses a file without a version, or of a newer one; at the schema's version checks its tables
// too. Returns the version.
int checkVersionAndTables(const QSqlDatabase& db, const Schema& schema, const QString& path, int version);

// Every table and column in order with its type, and the side tables and triggers of the folded
// copies, kept sums and sort keys: a file without them would answer searches, totals and orders
// wrongly.
void checkTables(const QSqlDatabase& db, const Schema& schema, const QString& path);

} // namespace FileCheck
