#include "CrashRecovery.h"

#include "DataError.h"
#include "FileCheck.h"
#include "Schema.h"
#include "SqliteConnection.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <optional>

namespace CrashRecovery {

namespace {

// A file with a leftover journal cannot be read as it lies: pages of the unfinished write are
// in it, and only rolling the journal back makes it whole. So the rollback is tried on a private
// copy first; a file that the copy shows to be of a newer version is refused as it is. Its
// tables may be half-way through the interrupted change (a migration, say): they are checked on
// the rolled-back file itself. When no copy can be made, the decision waits for that file too.
void refuseBeforeRollback(const QString& path, const Schema& schema)
{
    QTemporaryDir folder; // readable by its owner only, as the database is
    if (!folder.isValid())
        return;
    const QString copy = folder.filePath(QStringLiteral("kontrol.db"));
    if (!QFile::copy(path, copy) || !QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal")))
        return;
    const QString name = SqliteConnection::nextName();
    std::optional<DataError> refusal;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(copy);
        if (db.open()) {
            std::optional<qint64> version;
            try {
                version = FileCheck::readVersion(db, path);
            } catch (const DataError&) {
                // unreadable even rolled back: the check on the file itself says why
            }
            if (version && *version > schema.version) {
                try {
                    FileCheck::checkVersionAndTables(db, schema, path, version);
                } catch (const DataError& e) {
                    refusal = e;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (refusal)
        throw *refusal;
}

} // namespace

void rollBackLeftJournal(const QString& path, const Schema& schema)
{
    if (!QFile::exists(path + QStringLiteral("-journal")))
        return;
    refuseBeforeRollback(path, schema);
    const QString recoverName = SqliteConnection::nextName();
    {
        QSqlDatabase recover = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), recoverName);
        recover.setDatabaseName(path);
        recover.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (recover.open()) {
            QSqlQuery q(recover);
            q.exec(QStringLiteral("PRAGMA schema_version"));
        }
        recover.close();
    }
    QSqlDatabase::removeDatabase(recoverName);
}

} // namespace CrashRecovery
