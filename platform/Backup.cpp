/*
 * Copies a database file on a worker thread into a passing file beside the target, checks that
 * copy and renames it into place. start() launches run(), whose main steps go on only while its
 * local result says Done, so a failure or a stop leads on to the clean-up. The worker emits
 * nothing itself: it queues its signals, and at last done(), to the object's thread, which joins
 * it and publishes the result. The settings must be in place before start(), as run() reads them
 * unlocked.
 */
#include "Backup.h"

#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSqlQuery>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

// Gives SQLite's findings one to a line; an empty text means that no row other than "ok" was read.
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

struct Backup::Shared
{
    std::atomic_bool stop{false};
    std::thread worker;
};

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto ProgressEvery = std::chrono::milliseconds(50);
// A step that finds the source locked by a writer waits this long before it tries again.
constexpr auto BusyPause = std::chrono::milliseconds(20);

Backup::Failure fromErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return Backup::Failure::DiskFull;
    case ENOENT:
    case ENOTDIR: return Backup::Failure::NoFolder;
    case EACCES:
    case EPERM:
    case EROFS: return Backup::Failure::NotWritable;
    default: return Backup::Failure::Other;
    }
}

// What SQLite said of a failed write to the copy, with the system's error behind it.
Backup::Failure fromSqlite(sqlite3* db, int rc)
{
    // The low byte is the primary code: the extended SQLITE_IOERR_WRITE, 778, gives 10. SQLite's
    // own permission codes count only when the system's error tells nothing.
    if ((rc & 0xff) == SQLITE_FULL)
        return Backup::Failure::DiskFull;
    const Backup::Failure system = db ? fromErrno(sqlite3_system_errno(db)) : Backup::Failure::Other;
    if (system != Backup::Failure::Other)
        return system;
    if ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM)
        return Backup::Failure::NotWritable;
    return Backup::Failure::Other;
}

const QString Passing = QStringLiteral(".yedekleniyor");
const QString Journal = QStringLiteral("-journal");

// Copies under their passing name, and their journals, beside `target`: those of the targets
// whose file name matches `names` whole.
void removeLeftovers(const QString& target, const QRegularExpression& names)
{
    if (names.pattern().isEmpty())
        return;
    // Anchored, so that a pattern "shop" leaves the leftovers of "shop2" alone; options such as
    // ignoring case carry over.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(names.pattern()), names.patternOptions());
    const QDir folder = QFileInfo(target).absoluteDir();
    const QStringList found = folder.entryList({QLatin1Char('*') + Passing, QLatin1Char('*') + Passing + Journal},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : found) {
        // Taken off from the end: "a.db.yedekleniyor-journal" gives "a.db.yedekleniyor", then
        // "a.db", which is held against the pattern.
        QString left = name;
        if (left.endsWith(Journal))
            left.chop(Journal.size());
        left.chop(Passing.size());
        if (whole.match(left).hasMatch())
            ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}

QString sqliteText(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

} // namespace

QString Backup::passingName(const QString& target) { return target + Passing; }

Backup::Backup(const QString& source, const QString& target, QObject* parent)
    : QObject(parent), m_source(source), m_target(target), m_shared(std::make_shared<Shared>())
{
    qRegisterMetaType<Backup::Result>("Backup::Result");
}

Backup::~Backup()
{
    // The join must come before the members go, since run() still reads them. Calls still queued
    // are dropped with the object.
    m_shared->stop = true;
    if (m_shared->worker.joinable())
        m_shared->worker.join();
}

void Backup::start()
{
    // A second start is ignored until done() has joined the thread: assigning over a joinable
    // std::thread would end the program.
    if (m_running || m_shared->worker.joinable())
        return;
    m_running = true;
    m_shared->worker = std::thread([this] { run(); });
}

void Backup::stop() { m_shared->stop = true; }

void Backup::done(const Result& result)
{
    // The worker queues this call as its last act, so the join hardly waits. A slot on finished()
    // already sees isRunning() false and result() filled.
    if (m_shared->worker.joinable())
        m_shared->worker.join();
    m_running = false;
    m_result = result;
    emit finished(result);
}

// On the worker's thread: touches nothing of the object but its settings, which stay as they were
// at start, and tells the object's thread through queued calls.
void Backup::run()
{
    Shared& shared = *m_shared;
    Result result;
    const QString temp = passingName(m_target);
    const QByteArray tempName = QFile::encodeName(temp);
    auto fail = [&result](Failure why, const QString& detail) {
        if (result.outcome != Outcome::Done)
            return;
        result.outcome = Outcome::Failed;
        result.failure = why;
        result.detail = detail;
    };
    // Besides answering, turns the result into Stopped, so that later steps asking for Done are
    // passed over.
    auto stopped = [&] {
        if (!shared.stop)
            return false;
        result = {Outcome::Stopped, Failure::None, {}};
        return true;
    };

    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    bool created = false;
    ::unlink(tempName.constData()); // left by a backup the machine lost power in
    ::unlink((tempName + Journal.toLatin1()).constData());
    removeLeftovers(m_target, m_leftovers);
    // O_EXCL refuses a file that has come up since the unlink, and 0600 keeps the copy to its
    // owner from the first byte.
    const int fd = ::open(tempName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        fail(fromErrno(error), QString::fromLocal8Bit(strerror(error)));
    } else {
        ::close(fd);
        created = true;
    }

    if (result.outcome == Outcome::Done) {
        int rc = sqlite3_open_v2(QFile::encodeName(m_source).constData(), &source, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK)
            fail(Failure::Other, sqliteText(source, rc));
        else
            sqlite3_busy_timeout(source, 5000);
    }
    bool reading = false;
    if (result.outcome == Outcome::Done) {
        // With a write-ahead log the copy is taken from one read of the file, which the windows'
        // writes go on beside; without one a write restarts the copy instead, so no lock is held.
        sqlite3_stmt* mode = nullptr;
        bool wal = false;
        if (sqlite3_prepare_v2(source, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
            sqlite3_step(mode) == SQLITE_ROW)
            wal = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
        sqlite3_finalize(mode);
        // BEGIN alone reads nothing yet; the SELECT makes SQLite take the snapshot that the whole
        // copy is then read from.
        if (wal &&
            sqlite3_exec(source, "BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK)
            reading = true;
    }
    if (result.outcome == Outcome::Done) {
        const int rc = sqlite3_open_v2(tempName.constData(), &copy, SQLITE_OPEN_READWRITE,
                                       m_vfs.isEmpty() ? nullptr : m_vfs.constData());
        if (rc != SQLITE_OK)
            fail(fromSqlite(copy, rc), sqliteText(copy, rc));
    }
    if (result.outcome == Outcome::Done) {
        sqlite3_backup* job = sqlite3_backup_init(copy, "main", source, "main");
        if (!job) {
            fail(fromSqlite(copy, sqlite3_errcode(copy)), sqliteText(copy, sqlite3_errcode(copy)));
        } else {
            // Set 50 ms back, so that the first step already reports.
            auto told = Clock::now() - ProgressEvery;
            for (;;) {
                const int rc = sqlite3_backup_step(job, m_pagesPerStep);
                if (stopped())
                    break;
                // With 1000 pages and steps of 256, 744 remain after the first, which gives 256
                // copied. The total is asked anew because the source may change size between
                // steps.
                const int total = sqlite3_backup_pagecount(job);
                const int copied = total - sqlite3_backup_remaining(job);
                if (rc == SQLITE_DONE || Clock::now() - told >= ProgressEvery) {
                    told = Clock::now();
                    QMetaObject::invokeMethod(
                        this, [this, copied, total] { emit progress(copied, total); }, Qt::QueuedConnection);
                }
                if (rc == SQLITE_DONE)
                    break;
                // A locked source is no failure: the step is tried again without limit, and the
                // stop flag is looked at each round.
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    std::this_thread::sleep_for(BusyPause);
                    continue;
                }
                if (rc != SQLITE_OK) {
                    fail(fromSqlite(copy, rc), QString::fromUtf8(sqlite3_errstr(rc)));
                    break;
                }
            }
            // Needed on every way out of the loop: sqlite3_close() refuses a connection whose
            // backup is unfinished.
            sqlite3_backup_finish(job);
        }
    }
    // Ended before the check, which may take long, so that this read does not hold back the
    // source's log.
    if (reading)
        sqlite3_exec(source, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(source);

    // The copy takes the source's write-ahead mode with its pages; a backup is one file on its
    // own, readable from a read-only medium, so it goes back to the rollback journal.
    if (result.outcome == Outcome::Done) {
        const int rc = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(fromSqlite(copy, rc), sqliteText(copy, rc));
    }
    if (result.outcome == Outcome::Done && !stopped()) {
        QMetaObject::invokeMethod(
            this, [this] { emit checking(); }, Qt::QueuedConnection);
        // Asked about every 1000 steps of SQLite's machine; a 1 breaks the check off with
        // SQLITE_INTERRUPT, which stopped() below tells as a stop, not a failure.
        sqlite3_progress_handler(
            copy, 1000, [](void* stop) { return static_cast<std::atomic_bool*>(stop)->load() ? 1 : 0; }, &shared.stop);
        sqlite3_stmt* check = nullptr;
        QString problems;
        int rc = sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
                const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
                if (line != QLatin1String("ok"))
                    problems += line + QLatin1Char('\n');
            }
        }
        sqlite3_finalize(check);
        sqlite3_progress_handler(copy, 0, nullptr, nullptr);
        if (!stopped()) {
            // Anything but SQLITE_DONE means that the check did not run to its end; findings count
            // as damage only when it did.
            if (rc != SQLITE_DONE)
                fail(fromSqlite(copy, rc), sqliteText(copy, rc));
            else if (!problems.isEmpty())
                fail(Failure::Damaged, problems.trimmed());
        }
    }
    sqlite3_close(copy);
    // rename() replaces an earlier file of that name in one step. A stop asked for after the last
    // stopped() no longer changes the outcome.
    if (result.outcome == Outcome::Done &&
        ::rename(tempName.constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        fail(fromErrno(error), QString::fromLocal8Bit(strerror(error)));
    }
    // When the exclusive open failed, whatever has the passing name is not this run's to remove.
    if (result.outcome != Outcome::Done && created) {
        ::unlink(tempName.constData());
        ::unlink((tempName + Journal.toLatin1()).constData());
    }
    QMetaObject::invokeMethod(
        this, [this, result] { done(result); }, Qt::QueuedConnection);
}
