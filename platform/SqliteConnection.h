#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

// The program's connections to SQLite, through QtSql.
namespace SqliteConnection {

// How long a statement waits for a lock another program holds before it gives up: a backup or a
// tool's write ends well within it, and the window is not held up much longer.
constexpr int BusyWaitMs = 5000;

// A connection name of its own for each connection the program opens.
QString nextName();

// SQLite's own handle under a QtSql connection (for the functions, the progress handler and the
// backup), nullptr when the driver is not SQLite's.
sqlite3* handle(const QSqlDatabase& db);

// How the program's writing connection keeps the file: its log and sync, its page cache.
void useWriteAheadLog(const QSqlDatabase& db);
void usePageCache(const QSqlDatabase& db);

} // namespace SqliteConnection
