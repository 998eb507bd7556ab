/*
 * Brings a database file from its stored version up to the schema's, one step at a time inside one
 * transaction. Database::migrate hands each step a SchemaChange, which turns what the step asks
 * for into work on that database, and stores the version reached before going on. The tables are
 * checked after the last step, so a step that is missing or throws leaves the commit unreached.
 * Meanwhile SQLite keeps calling a watcher, which reports to the function that
 * setMigrationProgress has put in place beforehand.
 */
#include "Migration.h"

#include "DataError.h"
#include "Database.h"
#include "FileCheck.h"
#include "SqliteConnection.h"

#include <QElapsedTimer>

#include <sqlite3.h>

// --- The changes a step makes ---------------------------------------------------------------

void SchemaChange::addTable(const QString& name) { m_db.execute(m_db.table(name).createSql(), {}, {}); }

void SchemaChange::addIndex(const Index& index, Statistics statistics)
{
    m_db.createIndex(index);
    if (statistics == WithStatistics)
        analyse(index.name);
}

void SchemaChange::addFolded(const QString& table, const QString& column, Statistics statistics)
{
    // Names are compared exactly, case included, and what gets built is the schema's own
    // declaration, not one put together from the arguments.
    const FoldedColumn* declared = nullptr;
    for (const FoldedColumn& f : m_db.schema().folded)
        if (f.table == table && f.column == column)
            declared = &f;
    if (!declared)
        throw DataError(
            QStringLiteral("Veritabanında %1.%2 sütununun katlanmış kopyası tanımlı değil.").arg(table, column));
    m_db.createFolded(*declared);
    if (statistics == WithStatistics)
        analyse(declared->foldTable());
}

void SchemaChange::addSortKey(const QString& table, const QString& column)
{
    m_db.createSortKey(SortKeyColumn{table, column});
}

void SchemaChange::addKeptSums(const KeptSums& sums) { m_db.createKeptSums(sums); }

void SchemaChange::remakeKeptSums(const KeptSums& k, const QString& keptColumn)
{
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?"),
                    {k.sumsTable(), keptColumn})
            .toInt() > 0)
        return;
    // A trigger on another table would outlive the side table, so each object is dropped by its
    // own name first. The name's ending alone picks the kind: _day is an index, the rest are
    // triggers.
    for (const QString& name : k.objectNames())
        if (name != k.sumsTable())
            m_db.execute(
                QStringLiteral("DROP %1 IF EXISTS %2")
                    .arg(name.endsWith(QLatin1String("_day")) ? QStringLiteral("INDEX") : QStringLiteral("TRIGGER"),
                         quoteIdentifier(name)),
                {}, {});
    m_db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdentifier(k.sumsTable())), {}, {});
    m_db.createKeptSums(k);
}

void SchemaChange::analyse(const QString& name)
{
    m_db.execute(QStringLiteral("ANALYZE %1").arg(quoteIdentifier(name)), {}, {});
}

void SchemaChange::analyseAll() { m_db.execute(QStringLiteral("ANALYZE"), {}, {}); }

// --- The runner ------------------------------------------------------------------------------

namespace {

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
    // SQLite gets a bare pointer to this local, so the handler has to be taken off before the
    // function returns or throws.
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
        // With afterMs at 1000, calls at 990, 1040, 1100 and 1150 ms report at 1040 and 1150 only:
        // nothing before the delay, then at least 100 ms apart.
        if (ms >= w->progress->afterMs && (w->told < 0 || ms - w->told >= 100)) {
            w->told = ms;
            w->progress->report(w->text);
        }
        // Anything but 0 would make SQLite interrupt the running statement.
        return 0;
    };
    sqlite3_progress_handler(h, 10000, tell, &watch);
    const auto done = [&] {
        sqlite3_progress_handler(h, 0, nullptr, nullptr);
        // The empty text tells the receiver that the update is over; a run too short to be
        // reported sends nothing.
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

void Database::setMigrationProgress(std::function<void(const QString&)> report, int afterMs)
{
    migrationProgress() = {std::move(report), afterMs};
}

void Database::migrate(int from)
{
    const QString text =
        QStringLiteral("Veritabanı güncelleniyor (sürüm %1 → %2), lütfen bekleyiniz…").arg(from).arg(m_schema.version);
    withMigrationProgress(SqliteConnection::handle(connection()), text, [&] {
        Transaction t(*this);
        SchemaChange change(*this);
        // From 3 to a schema version of 5 this runs the steps numbered 4 and 5; with nothing to
        // raise, only the table check remains.
        for (int v = from; v < m_schema.version; ++v) {
            const MigrationStep* step = nullptr;
            for (const MigrationStep& s : m_schema.migrations)
                if (s.version == v + 1)
                    step = &s;
            if (!step)
                throw DataError(QStringLiteral("%1 sürüm %2 veritabanından güncellenemiyor.").arg(m_path).arg(v));
            step->apply(change);
            execute(QStringLiteral("UPDATE %1 SET version = ?").arg(quoteIdentifier(versionTable())), {step->version},
                    {});
        }
        FileCheck::checkTables(connection(), m_schema, m_path);
        t.commit();
    });
}
