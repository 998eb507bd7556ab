#include "FileCheck.h"

#include "DataError.h"
#include "Database.h"
#include "SqliteConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace FileCheck {

namespace {

QString lastError(const QSqlQuery& q) { return q.lastError().text(); }

bool hasSqliteHeader(const QString& path, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 okunamıyor: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray head = f.read(16);
    return head == QByteArray("SQLite format 3\0", 16);
}

} // namespace

void checkTables(const QSqlDatabase& db, const Schema& schema, const QString& path)
{
    // Every start runs this: the columns of all the tables come in one statement (the table_info
    // pragma over the list of names), the names of the file's objects in another.
    QJsonArray names;
    for (const Table& t : schema.tables)
        names.append(t.name());
    QList<QList<QPair<QString, QString>>> columnsOf(schema.tables.size());
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(
                QStringLiteral("SELECT t.key, p.name, p.type FROM json_each(?) AS t, pragma_table_info(t.value) AS p "
                               "ORDER BY t.key, p.cid")))
            throw DataError(QStringLiteral("%1 okunamadı: %2").arg(path, lastError(q)));
        q.addBindValue(QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
        if (!q.exec())
            throw DataError(QStringLiteral("%1 okunamadı: %2").arg(path, lastError(q)));
        while (q.next()) {
            const int table = q.value(0).toInt();
            if (table >= 0 && table < columnsOf.size())
                columnsOf[table].append({q.value(1).toString(), q.value(2).toString()});
        }
    }
    for (int ti = 0; ti < schema.tables.size(); ++ti) {
        const Table& t = schema.tables[ti];
        int i = 0;
        for (const auto& [name, type] : std::as_const(columnsOf[ti])) {
            if (i >= t.columns().size())
                throw DataError(QStringLiteral("%1 veritabanının %2 tablosunda bilinmeyen bir sütun var: %3.")
                                    .arg(path, t.name(), name));
            const Column& expected = t.columns()[i];
            if (name.compare(expected.name, Qt::CaseInsensitive) != 0) {
                if (t.hasColumn(name))
                    throw DataError(QStringLiteral("%1 veritabanının %2 tablosunda sütunların sırası farklı: "
                                                   "%3 sütunu beklenirken %4 bulundu.")
                                        .arg(path, t.name(), expected.name, name));
                throw DataError(QStringLiteral("%1 veritabanının %2 tablosunda %3 sütunu eksik.")
                                    .arg(path, t.name(), expected.name));
            }
            if (type.compare(expected.sqlType(), Qt::CaseInsensitive) != 0)
                throw DataError(QStringLiteral("%1 veritabanının %2 tablosunda %3 sütununun türü %4 olmalı, "
                                               "dosyada %5.")
                                    .arg(path, t.name(), expected.name, expected.sqlType(), type));
            ++i;
        }
        if (i == 0)
            throw DataError(QStringLiteral("%1 veritabanında %2 tablosu eksik.").arg(path, t.name()));
        if (i < t.columns().size())
            throw DataError(QStringLiteral("%1 veritabanının %2 tablosunda %3 sütunu eksik.")
                                .arg(path, t.name(), t.columns()[i].name));
    }
    // The folded copies', kept sums' and sort keys' tables and the triggers that keep them, also
    // through a REPLACE: a file without them would answer searches, totals and orders wrongly.
    QStringList kept;
    for (const FoldedColumn& f : schema.folded)
        kept << f.objectNames();
    for (const KeptSums& k : schema.keptSums)
        kept << k.objectNames();
    for (const SortKeyColumn& k : schema.sortKeys)
        kept << k.objectNames();
    for (const ReplacedRows& r : schema.replacedRows)
        kept << r.objectNames();
    QSet<QString> objects;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master")))
            throw DataError(QStringLiteral("%1 okunamadı: %2").arg(path, lastError(q)));
        while (q.next())
            objects.insert(q.value(0).toString());
    }
    for (const QString& name : std::as_const(kept))
        if (!objects.contains(name))
            throw DataError(QStringLiteral("%1 veritabanında %2 eksik.").arg(path, name));
}

void requireSqliteHeader(const QString& path)
{
    QString error;
    if (!hasSqliteHeader(path, error))
        throw DataError(error.isEmpty() ? QStringLiteral("%1 bir SQLite veritabanı değil.").arg(path) : error);
}

// Reads the version row through a read-only connection; -1 when the file has no version table.
int readVersion(const QSqlDatabase& db, const QString& path)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?")))
        throw DataError(QStringLiteral("%1 bir SQLite veritabanı olarak okunamadı: %2").arg(path, lastError(q)));
    q.addBindValue(Database::versionTable());
    if (!q.exec() || !q.next())
        throw DataError(QStringLiteral("%1 bir SQLite veritabanı olarak okunamadı: %2").arg(path, lastError(q)));
    if (q.value(0).toInt() == 0)
        return -1;
    QSqlQuery v(db);
    if (!v.exec(QStringLiteral("SELECT max(version) FROM %1").arg(quoteIdentifier(Database::versionTable()))) ||
        !v.next() || v.value(0).isNull())
        return -1;
    return v.value(0).toInt();
}

// The version and table checks of a file, on a read-only connection; throws DataError naming
// what is wrong. Returns the stored version.
int checkVersionAndTables(const QSqlDatabase& db, const Schema& schema, const QString& path, int version)
{
    if (version < 0)
        throw DataError(QStringLiteral("%1 bu programın veritabanı değil (sürüm bilgisi yok).").arg(path));
    if (version > schema.version)
        throw DataError(QStringLiteral("%1 bu programın daha yeni bir sürümüyle oluşturulmuş "
                                       "(veritabanı sürümü %2, desteklenen %3).")
                            .arg(path)
                            .arg(version)
                            .arg(schema.version));
    if (version == schema.version)
        checkTables(db, schema, path);
    return version;
}

int checkUntouched(const QString& path, const Schema& schema)
{
    // A log left beside the file by a killed program holds commits, so it is read with the file
    // (building the log's index, which holds no data); a read-only connection never copies the log
    // into the file, so both keep every byte. Without a log the file alone is the database: it is
    // read as immutable, so that nothing is created beside it.
    const bool leftoverLog = QFile::exists(path + QStringLiteral("-wal"));
    int version = -1;
    const QString checkName = SqliteConnection::nextName();
    try {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkName);
        if (leftoverLog) {
            check.setDatabaseName(path);
            check.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        } else {
            QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
            uri.setQuery(QStringLiteral("immutable=1"));
            check.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            check.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        if (!check.open())
            throw DataError(QStringLiteral("%1 açılamadı: %2").arg(path, check.lastError().text()));
        version = checkVersionAndTables(check, schema, path, readVersion(check, path));
        check.close();
    } catch (...) {
        QSqlDatabase::removeDatabase(checkName);
        throw;
    }
    QSqlDatabase::removeDatabase(checkName);
    return version;
}

} // namespace FileCheck
