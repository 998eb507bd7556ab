#include "Database.h"

#include "DigitWalk.h"
#include "FieldValue.h"
#include "Money.h"
#include "TrText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <limits>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>

namespace {

std::atomic<int> connectionCounter{0};

QString nextConnectionName() { return QStringLiteral("tz-db-%1").arg(++connectionCounter); }

// --- UTF-8 helpers for the SQL functions registered on every connection -------------------

char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        if (p >= end || (*p & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

void encodeUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

char32_t foldChar(char32_t c)
{
    if (c < 0x80 && c != U'I')
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    if (c > 0xFFFF)
        return c;
    return TrText::lowerChar(c);
}

// tz_fold(text): the Turkish lower-case form that case-insensitive comparisons use.
void sqlFold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const auto* end = p + n;
    thread_local std::string out;
    out.clear();
    out.reserve(n + 8);
    bool changed = false;
    while (p < end) {
        if (*p < 0x80) {
            const unsigned char c = *p++;
            if (c >= 'A' && c <= 'Z') {
                changed = true;
                if (c == 'I')
                    encodeUtf8(0x0131, out);
                else
                    out += char(c + 32);
            } else {
                out += char(c);
            }
            continue;
        }
        const char32_t cp = decodeUtf8(p, end);
        const char32_t folded = foldChar(cp);
        changed = changed || folded != cp;
        encodeUtf8(folded, out);
    }
    if (!changed) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// tz_money_text(ten-thousandths, decimals): an amount as an operator types it, for "contains"
// searches: with decimals 2 the two-decimal form without thousands dots ("1234,50"), otherwise
// the plain form ("1234,5").
void sqlMoneyText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const Money amount = Money::fromUnits(sqlite3_value_int64(argv[0]));
    QString text = amount.toPlainText();
    if (sqlite3_value_int(argv[1]) == 2)
        text = amount.toText().remove(QLatin1Char('.'));
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// tz_next_containing(number, digits): the smallest number at or after `number` whose text holds
// `digits` (DigitWalk), NULL where there is none or either is not what the walk takes.
void sqlNextContaining(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER || sqlite3_value_type(argv[1]) != SQLITE_TEXT) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const auto next = DigitWalk::nextContaining(sqlite3_value_int64(argv[0]),
                                                QString::fromUtf8(text, sqlite3_value_bytes(argv[1])));
    if (next)
        sqlite3_result_int64(ctx, *next);
    else
        sqlite3_result_null(ctx);
}

// tz_sum(x): sum() of stored integers (amounts in ten-thousandths), added exactly in 128 bits, so
// that no partial sum of a long table overflows; a result beyond 64 bits is refused by name
// (SumTooLargeMarker), which the reads turn into SumTooLarge instead of a database error. NULL
// for no rows, as sum() gives; NULL values are skipped.
const char SumTooLargeMarker[] = "tz_sum: sum beyond 64 bits";

struct ExactSum
{
    __int128 total = 0;
    bool any = false;
};

void sqlSumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, sizeof(ExactSum)));
    if (!s || sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    s->total += sqlite3_value_int64(argv[0]);
    s->any = true;
}

void sqlSumFinal(sqlite3_context* ctx)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s->total > std::numeric_limits<qint64>::max() || s->total < std::numeric_limits<qint64>::min()) {
        sqlite3_result_error(ctx, SumTooLargeMarker, -1);
        return;
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(s->total));
}

// tz_sum_parts(high, low): the exact total of a sum kept in two parts (KeptSums): high × 2^32 + low
// over the rows, in 128 bits, refused beyond 64 bits as tz_sum refuses; NULL for no rows.
void sqlSumPartsStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, sizeof(ExactSum)));
    if (!s)
        return;
    for (int i = 0; i < 2; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        const __int128 part = sqlite3_value_int64(argv[i]);
        s->total += i == 0 ? part * (__int128(1) << 32) : part;
        s->any = true;
    }
}

// A failed read: a guarded sum that leaves 64 bits is SumTooLarge, anything else a database error.
[[noreturn]] void readFailed(const QSqlQuery& q)
{
    const QString error = q.lastError().text();
    if (error.contains(QLatin1String(SumTooLargeMarker)))
        throw SumTooLarge();
    throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(error));
}

// Alphabetical weight of a folded character: the Turkish alphabet (a b c ç d … ğ h ı i … ö … ş … ü
// …) after digits and punctuation, other scripts by code point after it.
int slowLetterWeight(char32_t c)
{
    static const char32_t alphabet[] = {U'a', U'b', U'c', 0x00E7, U'd', U'e', U'f', U'g', 0x011F, U'h',
                                        0x0131, U'i', U'j', U'k', U'l', U'm', U'n', U'o', 0x00F6, U'p',
                                        U'q', U'r', U's', 0x015F, U't', U'u', 0x00FC, U'v', U'w', U'x',
                                        U'y', U'z'};
    for (int i = 0; i < int(sizeof(alphabet) / sizeof(alphabet[0])); ++i)
        if (alphabet[i] == c)
            return 1000 + i;
    if (c < 0x80)
        return int(c);
    return 2000 + int(c);
}

int letterWeight(char32_t c)
{
    // Sorting long lists compares many characters: the Latin range is looked up in a table.
    static const auto table = [] {
        std::array<int, 0x180> t{};
        for (char32_t i = 0; i < t.size(); ++i)
            t[i] = slowLetterWeight(i);
        return t;
    }();
    return c < table.size() ? table[c] : slowLetterWeight(c);
}

int collateTurkish(void*, int n1, const void* s1, int n2, const void* s2)
{
    const auto* a = static_cast<const unsigned char*>(s1);
    const auto* b = static_cast<const unsigned char*>(s2);
    const auto* aEnd = a + n1;
    const auto* bEnd = b + n2;
    while (a < aEnd && b < bEnd) {
        const int wa = letterWeight(foldChar(decodeUtf8(a, aEnd)));
        const int wb = letterWeight(foldChar(decodeUtf8(b, bEnd)));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a < aEnd)
        return 1;
    if (b < bEnd)
        return -1;
    // Same letters: upper and lower case still need a fixed order.
    const int common = std::min(n1, n2);
    const int c = std::memcmp(s1, s2, size_t(common));
    if (c != 0)
        return c;
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

sqlite3* nativeHandle(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

QString lastError(const QSqlQuery& q) { return q.lastError().text(); }

// --- Checking a file before it is used -----------------------------------------------------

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
        if (!q.prepare(QStringLiteral("SELECT t.key, p.name, p.type FROM json_each(?) AS t, pragma_table_info(t.value) AS p "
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
    // The folded copies', kept sums' and sort keys' tables and the triggers that keep them: a file
    // without them would answer searches, totals and orders wrongly.
    QStringList kept;
    for (const FoldedColumn& f : schema.folded)
        kept << f.objectNames();
    for (const KeptSums& k : schema.keptSums)
        kept << k.objectNames();
    for (const SortKeyColumn& k : schema.sortKeys)
        kept << k.objectNames();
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
    const QString name = nextConnectionName();
    std::optional<DataError> refusal;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(copy);
        if (db.open()) {
            std::optional<int> version;
            try {
                version = readVersion(db, path);
            } catch (const DataError&) {
                // unreadable even rolled back: the check on the file itself says why
            }
            if (version && *version > schema.version) {
                try {
                    checkVersionAndTables(db, schema, path, *version);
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


// Write-ahead logging with a full sync: a commit is one append to the log and one sync of it, and
// a committed order survives a power cut. The log is copied into the file as it grows and when
// the database closes. Where the file system cannot share the log's index the file stays in its
// rollback journal, still fully synced.
void useWriteAheadLog(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

// A search over ten years of orders visits rows spread over the whole file; SQLite's own 2 MB
// page cache forgets them between two searches and reads them from the system again. 32 MB keeps
// them, taken only as pages are read.
void usePageCache(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA cache_size = -32768"));
}

// What the window layer shows while a file is brought up to date (see setMigrationProgress).
struct MigrationProgress
{
    std::function<void(const QString&)> report;
    int afterMs = 1000;
};

MigrationProgress& migrationProgress()
{
    static MigrationProgress progress;
    return progress;
}

// Runs `migrate` with SQLite asking every so many steps whether the operator should be told; an
// update of ten years of rows (indexes built over millions of them) takes minutes.
void withMigrationProgress(sqlite3* h, const QString& text, const std::function<void()>& migrate)
{
    const MigrationProgress& progress = migrationProgress();
    if (!progress.report || !h) {
        migrate();
        return;
    }
    struct Watch
    {
        const MigrationProgress* progress;
        QString text;
        QElapsedTimer clock;
        qint64 told = -1;
    } watch{&progress, text, {}, -1};
    watch.clock.start();
    const auto tell = [](void* p) {
        auto* w = static_cast<Watch*>(p);
        const qint64 ms = w->clock.elapsed();
        if (ms >= w->progress->afterMs && (w->told < 0 || ms - w->told >= 100)) {
            w->told = ms;
            w->progress->report(w->text);
        }
        return 0;
    };
    sqlite3_progress_handler(h, 10000, tell, &watch);
    const auto done = [&] {
        sqlite3_progress_handler(h, 0, nullptr, nullptr);
        if (watch.told >= 0)
            progress.report(QString());
    };
    try {
        migrate();
    } catch (...) {
        done();
        throw;
    }
    done();
}

} // namespace

// --- Database ---------------------------------------------------------------------------------

void Database::setMigrationProgress(std::function<void(const QString&)> report, int afterMs)
{
    migrationProgress() = {std::move(report), afterMs};
}

Database::Database(QString path, const Schema& schema, QString connectionName)
    : m_path(std::move(path)), m_schema(schema), m_connectionName(std::move(connectionName))
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
            // Keeps the planner's statistics current as the file grows (cheap when nothing changed),
            // so that a search by name is led by its own index, not by a long list's.
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA optimize"));
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Database> Database::open(const QString& path, const Schema& schema)
{
    const QFileInfo info(path);
    const bool existed = info.exists();

    if (existed) {
        QString error;
        if (!hasSqliteHeader(path, error))
            throw DataError(error.isEmpty() ? QStringLiteral("%1 bir SQLite veritabanı değil.").arg(path) : error);
        // A program that died in the middle of a write leaves a hot journal behind; only a
        // writing connection can roll it back, and a read-only one could not read the file.
        if (QFile::exists(path + QStringLiteral("-journal"))) {
            refuseBeforeRollback(path, schema);
            const QString recoverName = nextConnectionName();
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
        // Look at the file through a read-only connection first, so that a refused file is left
        // exactly as it was. A log left beside it by a killed program holds commits, so it is read
        // with the file (building the log's index, which holds no data); a read-only connection
        // never copies the log into the file, so both keep every byte. Without a log the file alone is
        // the database: it is read as immutable, so that nothing is created beside it.
        const bool leftoverLog = QFile::exists(path + QStringLiteral("-wal"));
        int version = -1;
        const QString checkName = nextConnectionName();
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

        std::unique_ptr<Database> db(new Database(path, schema, nextConnectionName()));
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->m_connectionName);
        conn.setDatabaseName(path);
        conn.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!conn.open())
            throw DataError(QStringLiteral("%1 açılamadı: %2").arg(path, conn.lastError().text()));
        db->registerFunctions();
        useWriteAheadLog(conn);
        usePageCache(conn);
        if (version < schema.version) {
            const QString text = QStringLiteral("Veritabanı güncelleniyor (sürüm %1 → %2), lütfen bekleyiniz…")
                                     .arg(version)
                                     .arg(schema.version);
            withMigrationProgress(nativeHandle(conn), text, [&] {
                Transaction t(*db);
                db->migrate(version);
                checkTables(conn, schema, path);
                t.commit();
            });
        }
        return db;
    }

    // A new file: created readable by its owner only, then filled in one transaction.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DataError(QStringLiteral("%1 oluşturulamadı: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    ::close(fd);

    std::unique_ptr<Database> db(new Database(path, schema, nextConnectionName()));
    try {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->m_connectionName);
        conn.setDatabaseName(path);
        conn.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!conn.open())
            throw DataError(QStringLiteral("%1 açılamadı: %2").arg(path, conn.lastError().text()));
        db->registerFunctions();
        useWriteAheadLog(conn);
        usePageCache(conn);
        Transaction t(*db);
        db->createSchema();
        t.commit();
    } catch (...) {
        db.reset();
        for (const char* side : {"", "-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(side));
        throw;
    }
    return db;
}

void Database::registerFunctions()
{
    sqlite3* h = nativeHandle(connection());
    if (!h)
        throw DataError(QStringLiteral("SQLite sürücüsüne erişilemedi."));
    sqlite3_create_function_v2(h, "tz_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlFold, nullptr,
                               nullptr, nullptr);
    sqlite3_create_collation_v2(h, "tz_tr", SQLITE_UTF8, nullptr, collateTurkish, nullptr);
    sqlite3_create_function_v2(h, "tz_money_text", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               sqlMoneyText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "tz_next_containing", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               sqlNextContaining, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "tz_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, sqlSumStep,
                               sqlSumFinal, nullptr);
    sqlite3_create_function_v2(h, "tz_sum_parts", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               sqlSumPartsStep, sqlSumFinal, nullptr);
}

void Database::createSchema()
{
    for (const Table& t : m_schema.tables)
        execute(t.createSql(), {}, {});
    for (const Index& i : m_schema.indexes)
        createIndex(i);
    for (const FoldedColumn& f : m_schema.folded)
        createFolded(f);
    for (const KeptSums& k : m_schema.keptSums)
        createKeptSums(k);
    for (const SortKeyColumn& k : m_schema.sortKeys)
        createSortKey(k);
    execute(QStringLiteral("CREATE TABLE %1 (version INTEGER NOT NULL)").arg(quoteIdentifier(versionTable())), {},
            {});
    execute(QStringLiteral("INSERT INTO %1 (version) VALUES (?)").arg(quoteIdentifier(versionTable())),
            {m_schema.version}, {});
    if (m_schema.seed)
        m_schema.seed(*this);
}

void Database::createIndex(const Index& index) { execute(index.createSql(), {}, {}); }

void Database::createFolded(const FoldedColumn& folded)
{
    const Column* key = table(folded.table).rowKey();
    for (const QString& sql : folded.createSql(key ? key->name : QStringLiteral("rowid")))
        execute(sql, {}, {});
}

void Database::createKeptSums(const KeptSums& sums)
{
    for (const QString& sql : sums.createSql(table(sums.table)))
        execute(sql, {}, {});
}

void Database::createSortKey(const SortKeyColumn& key)
{
    const Column* rowKey = table(key.table).rowKey();
    for (const QString& sql : key.createSql(rowKey ? rowKey->name : QStringLiteral("rowid")))
        execute(sql, {}, {});
}

void Database::migrate(int from)
{
    for (int v = from; v < m_schema.version; ++v) {
        bool found = false;
        for (const Migration& m : m_schema.migrations) {
            if (m.from == v) {
                m.apply(*this);
                found = true;
            }
        }
        if (!found)
            throw DataError(QStringLiteral("%1 sürüm %2 veritabanından güncellenemiyor.").arg(m_path).arg(v));
    }
    execute(QStringLiteral("UPDATE %1 SET version = ?").arg(quoteIdentifier(versionTable())), {m_schema.version},
            {});
}

const Table& Database::table(const QString& name) const
{
    const Table* t = m_schema.table(name);
    if (!t)
        throw DataError(QStringLiteral("Veritabanında %1 tablosu yok.").arg(name));
    return *t;
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(m_connectionName, false); }

QSqlQuery Database::prepare(const QString& sql) const
{
    QSqlQuery q(connection());
    if (!q.prepare(sql))
        throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(lastError(q)));
    return q;
}

QSqlQuery Database::select(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = prepare(sql);
    q.setForwardOnly(true);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        readFailed(q);
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = select(sql, binds);
    if (q.next())
        return q.value(0);
    if (q.lastError().isValid())
        readFailed(q);
    return QVariant();
}

bool Database::selectsFewerThan(const QString& table, const QString& where, const QVariantList& binds, int limit) const
{
    sqlite3* h = nativeHandle(connection());
    if (!h)
        throw DataError(QStringLiteral("SQLite sürücüsüne erişilemedi."));
    // SQLite calls the handler every thousand steps of the statement; a count led by an index
    // takes a few for a thousand rows, a scan of a long table far more, and is stopped.
    int budget = 64;
    sqlite3_progress_handler(
        h, 1000, [](void* left) -> int { return --*static_cast<int*>(left) < 0 ? 1 : 0; }, &budget);
    bool fewer = false;
    {
        QSqlQuery q(connection());
        q.setForwardOnly(true);
        if (q.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT ?)")
                          .arg(quoteIdentifier(table), where))) {
            for (const QVariant& b : binds)
                q.addBindValue(b);
            q.addBindValue(limit);
            fewer = q.exec() && q.next() && q.value(0).toLongLong() < limit;
        }
    }
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    return fewer;
}

int Database::execute(const QString& sql, const QVariantList& binds, const QStringList& tablesChanged)
{
    QSqlQuery q = prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(lastError(q)));
    for (const QString& t : tablesChanged)
        touch(t);
    return q.numRowsAffected();
}

qint64 Database::insert(const QString& tableName, const RowValues& values)
{
    const Table& t = table(tableName);
    QStringList cols;
    QStringList marks;
    QVariantList binds;
    for (const auto& [name, value] : values) {
        const Column& c = t.column(name);
        const QVariant stored = FieldValue::toStorage(c, value);
        FieldValue::checkLimits(t.name(), c, stored);
        cols << quoteIdentifier(c.name);
        marks << QStringLiteral("?");
        binds << stored;
    }
    const QString sql = cols.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(t.name()))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoteIdentifier(t.name()), cols.join(QLatin1Char(',')),
                                       marks.join(QLatin1Char(',')));
    QSqlQuery q = prepare(sql);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(lastError(q)));
    touch(t.name());
    return q.lastInsertId().toLongLong();
}

QString Database::setClause(const Table& t, const RowValues& values, QVariantList& binds) const
{
    QStringList sets;
    for (const auto& [name, value] : values) {
        const Column& c = t.column(name);
        const QVariant stored = FieldValue::toStorage(c, value);
        FieldValue::checkLimits(t.name(), c, stored);
        sets << quoteIdentifier(c.name) + QStringLiteral(" = ?");
        binds << stored;
    }
    return sets.join(QStringLiteral(", "));
}

int Database::update(const QString& tableName, const RowValues& values, const Filter& where)
{
    const Table& t = table(tableName);
    if (values.isEmpty())
        return 0;
    QVariantList binds;
    const QString sets = setClause(t, values, binds);
    const QString cond = where.toSql(t, binds);
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteIdentifier(t.name()), sets, cond), binds,
                   {t.name()});
}

int Database::updateRow(const QString& tableName, qint64 rowid, const RowValues& values)
{
    const Table& t = table(tableName);
    if (values.isEmpty())
        return 0;
    QVariantList binds;
    const QString sets = setClause(t, values, binds);
    binds << rowid;
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdentifier(t.name()), sets), binds,
                   {t.name()});
}

int Database::remove(const QString& tableName, const Filter& where)
{
    const Table& t = table(tableName);
    QVariantList binds;
    const QString cond = where.toSql(t, binds);
    return execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(t.name()), cond), binds,
                   {t.name()});
}

qint64 Database::count(const QString& tableName, const Filter& where) const
{
    const Table& t = table(tableName);
    QVariantList binds;
    const QString cond = where.toSql(t, binds);
    return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoteIdentifier(t.name()), cond), binds)
        .toLongLong();
}

bool Database::exists(const QString& tableName, const Filter& where) const
{
    const Table& t = table(tableName);
    QVariantList binds;
    const QString cond = where.toSql(t, binds);
    return scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(quoteIdentifier(t.name()), cond), binds)
        .toBool();
}

QVariant Database::max(const QString& tableName, const QString& column) const
{
    const Table& t = table(tableName);
    const Column& c = t.column(column);
    return scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(quoteIdentifier(c.name), quoteIdentifier(t.name())));
}

quint64 Database::generation(const QString& table) const
{
    return m_allGeneration + m_generations.value(table.toLower(), 0);
}

void Database::touch(const QString& table)
{
    ++m_generations[table.toLower()];
    emit tableChanged(table);
}

void Database::touchAll()
{
    ++m_allGeneration;
    emit tableChanged(QString());
}

QString Database::integrityCheck() const
{
    QSqlQuery q = select(QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems.join(QLatin1Char('\n'));
}

void Database::backupTo(const QString& target) const
{
    sqlite3* source = nativeHandle(connection());
    if (!source)
        throw DataError(QStringLiteral("SQLite sürücüsüne erişilemedi."));
    const QString temp = target + QStringLiteral(".yedekleniyor");
    const QByteArray tempName = QFile::encodeName(temp);
    QFile::remove(temp);
    const int fd = ::open(tempName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DataError(QStringLiteral("%1 oluşturulamadı: %2").arg(temp, QString::fromLocal8Bit(strerror(errno))));
    ::close(fd);

    QString error;
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(tempName.constData(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(copy));
    } else {
        sqlite3_backup* job = sqlite3_backup_init(copy, "main", source, "main");
        if (!job) {
            error = QString::fromUtf8(sqlite3_errmsg(copy));
        } else {
            const int rc = sqlite3_backup_step(job, -1);
            sqlite3_backup_finish(job);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
        }
        // The copy takes the source's write-ahead mode with its pages; a backup is one file on
        // its own, readable from a read-only medium, so it goes back to the rollback journal.
        if (error.isEmpty() && sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            error = QString::fromUtf8(sqlite3_errmsg(copy));
        if (error.isEmpty()) {
            sqlite3_stmt* check = nullptr;
            if (sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK) {
                while (sqlite3_step(check) == SQLITE_ROW) {
                    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
                    if (line != QLatin1String("ok"))
                        error += line + QLatin1Char('\n');
                }
                sqlite3_finalize(check);
            } else {
                error = QString::fromUtf8(sqlite3_errmsg(copy));
            }
        }
    }
    sqlite3_close(copy);
    if (error.isEmpty() && ::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0)
        error = QString::fromLocal8Bit(strerror(errno));
    if (!error.isEmpty()) {
        QFile::remove(temp);
        throw DataError(QStringLiteral("Yedek alınamadı (%1): %2").arg(target, error.trimmed()));
    }
}

int Database::storedVersion() const
{
    return scalar(QStringLiteral("SELECT max(version) FROM %1").arg(quoteIdentifier(versionTable()))).toInt();
}

// --- Transaction ------------------------------------------------------------------------------

Transaction::Transaction(Database& db) : m_db(db)
{
    m_savepoint = QStringLiteral("tz_sp%1").arg(++m_db.m_transactionDepth);
    QSqlQuery q(m_db.connection());
    if (!q.exec(QStringLiteral("SAVEPOINT ") + m_savepoint)) {
        --m_db.m_transactionDepth;
        throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(lastError(q)));
    }
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    QSqlQuery q(m_db.connection());
    q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    q.exec(QStringLiteral("RELEASE ") + m_savepoint);
    --m_db.m_transactionDepth;
    m_db.touchAll();
}

void Transaction::commit()
{
    if (m_done)
        return;
    QSqlQuery q(m_db.connection());
    if (!q.exec(QStringLiteral("RELEASE ") + m_savepoint))
        throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(lastError(q)));
    m_done = true;
    --m_db.m_transactionDepth;
}
