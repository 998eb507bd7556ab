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

#include <functional>

#include <sqlite3.h>

namespace FileCheck {

namespace {

QString lastError(const QSqlQuery& q) { return q.lastError().text(); }

// A file SQLite reads as damaged (a page, or the header's page size, not what SQLite wrote).
class DamagedFile : public DataError
{
public:
    explicit DamagedFile(const QString& path)
        : DataError(QStringLiteral("Veritabanı dosyası bozuk (%1): dosyanın başlığı ya da bir sayfası okunamadı. "
                                   "Dosya olduğu gibi bırakıldı; lütfen son yedeği geri yükleyin.")
                        .arg(path))
    {
    }
};

// A file of a newer version of this program: one that a log of its own can make so.
class NewerVersion : public DataError
{
public:
    using DataError::DataError;
};

bool damaged(const QSqlQuery& q)
{
    const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// A statement of the check that failed: damage in the operator's words, anything else with
// SQLite's reason.
[[noreturn]] void unreadable(const QSqlQuery& q, const QString& path)
{
    if (damaged(q))
        throw DamagedFile(path);
    throw DataError(QStringLiteral("%1 bir SQLite veritabanı olarak okunamadı: %2").arg(path, lastError(q)));
}

// The version row's check on a connection that is open.
qint64 checkOpen(const QSqlDatabase& db, const Schema& schema, const QString& path)
{
    return checkVersionAndTables(db, schema, path, readVersion(db, path));
}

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
            unreadable(q, path);
        q.addBindValue(QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
        if (!q.exec())
            unreadable(q, path);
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
            unreadable(q, path);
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

// Reads the version row through a read-only connection; none when the file has no version table.
std::optional<qint64> readVersion(const QSqlDatabase& db, const QString& path)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?")))
        unreadable(q, path);
    q.addBindValue(Database::versionTable());
    if (!q.exec() || !q.next())
        unreadable(q, path);
    if (q.value(0).toInt() == 0)
        return std::nullopt;
    QSqlQuery v(db);
    v.setForwardOnly(true);
    // A version table without its column holds no version; a damaged one is told as damage.
    if (!v.exec(QStringLiteral("SELECT typeof(max(version)), max(version) FROM %1")
                    .arg(quoteIdentifier(Database::versionTable()))) ||
        !v.next()) {
        if (damaged(v))
            throw DamagedFile(path);
        return std::nullopt;
    }
    const QString type = v.value(0).toString();
    if (type == QLatin1String("null"))
        return std::nullopt;
    // Read whole: a row of 2^32 + 13 is no version 13.
    if (type != QLatin1String("integer"))
        throw DataError(QStringLiteral("%1 bu programın tanıdığı bir veritabanı sürümünde değil (veritabanı sürümü "
                                       "\"%2\").")
                            .arg(path, v.value(1).toString()));
    return v.value(1).toLongLong();
}

// The version and table checks of a file, on a read-only connection; throws DataError naming
// what is wrong. Returns the stored version.
qint64 checkVersionAndTables(const QSqlDatabase& db, const Schema& schema, const QString& path,
                             std::optional<qint64> stored)
{
    if (!stored)
        throw DataError(QStringLiteral("%1 bu programın veritabanı değil (sürüm bilgisi yok).").arg(path));
    const qint64 version = *stored;
    // The first file this program made was of version 1; no step leads from below it.
    if (version < 1)
        throw DataError(QStringLiteral("%1 bu programın tanıdığı bir veritabanı sürümünde değil (veritabanı sürümü "
                                       "%2, desteklenen 1–%3).")
                            .arg(path)
                            .arg(version)
                            .arg(schema.version));
    if (version > schema.version)
        throw NewerVersion(QStringLiteral("%1 bu programın daha yeni bir sürümüyle oluşturulmuş "
                                          "(veritabanı sürümü %2, desteklenen %3).")
                               .arg(path)
                               .arg(version)
                               .arg(schema.version));
    if (version == schema.version)
        checkTables(db, schema, path);
    return version;
}

namespace {

enum Reading { WithLog, FileAlone };

// Runs `check` on a read-only connection of its own to `path`. A log left beside the file by a
// killed program holds commits, so it is read with the file (building the log's index, which
// holds no data); a read-only connection never copies the log into the file, so both keep every
// byte. The file alone is read as immutable, which leaves the log unread and creates nothing
// beside the file.
qint64 withCheckConnection(const QString& path, Reading reading,
                           const std::function<qint64(const QSqlDatabase&)>& check)
{
    qint64 result = 0;
    const QString checkName = SqliteConnection::nextName();
    try {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), checkName);
        if (reading == WithLog) {
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        } else {
            QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
            uri.setQuery(QStringLiteral("immutable=1"));
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        }
        if (!db.open())
            throw DataError(QStringLiteral("%1 açılamadı: %2").arg(path, db.lastError().text()));
        result = check(db);
        db.close();
    } catch (...) {
        QSqlDatabase::removeDatabase(checkName);
        throw;
    }
    QSqlDatabase::removeDatabase(checkName);
    return result;
}

} // namespace

qint64 checkUntouched(const QString& path, const Schema& schema)
{
    // Without a log the file alone is the database.
    const bool leftoverLog = QFile::exists(path + QStringLiteral("-wal"));
    try {
        return withCheckConnection(path, leftoverLog ? WithLog : FileAlone,
                                   [&](const QSqlDatabase& check) { return checkOpen(check, schema, path); });
    } catch (const NewerVersion&) {
        throw; // a newer program's commits, still in its log
    } catch (const DataError&) {
        if (!leftoverLog)
            throw;
        // Read with the log, the file is damaged or not this program's. When the file alone is
        // sound, the log is what does not fit: another database's, as when a backup was copied
        // over the file and the old file's log stayed beside it.
        bool aloneSound = true;
        try {
            withCheckConnection(path, FileAlone,
                                [&](const QSqlDatabase& check) { return checkOpen(check, schema, path); });
        } catch (const DataError&) {
            aloneSound = false;
        }
        if (!aloneSound)
            throw;
        const QString log = path + QStringLiteral("-wal");
        throw DataError(QStringLiteral("%1 yanındaki günlük dosyası (%2) bu veritabanının değil: dosya tek başına "
                                       "sağlam, günlükle birlikte okunamıyor. İki dosyaya da dokunulmadı. Günlük, "
                                       "üzerine yedek kopyalanmış eski dosyadan kalmış olabilir: program kapalıyken "
                                       "%2 ve %3 dosyalarını başka bir klasöre taşıyıp programı yeniden başlatın.")
                            .arg(path, log, path + QStringLiteral("-shm")));
    }
}

} // namespace FileCheck
