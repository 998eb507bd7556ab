#pragma once

#include <QByteArray>
#include <QObject>
#include <QRegularExpression>
#include <QString>

#include <memory>

// A copy of a database file taken beside the windows: a thread of its own with a connection of its
// own copies the file a few pages at a time with SQLite's backup API, then runs SQLite's integrity
// check over the copy. The copy is written under a passing name and takes the target's name only
// once it is whole and sound, so a stopped or failed backup leaves no half file and an earlier file
// of that name as it was. The copy is readable by its owner only, one file with a rollback journal.
class Backup : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Done, Stopped, Failed };
    // Why a backup failed, as far as the program can tell.
    enum class Failure {
        None,
        DiskFull,    // no room left on the target's disk
        NoFolder,    // the target's folder does not exist
        NotWritable, // the target's folder cannot be written
        Damaged,     // the copy did not pass the integrity check
        Other
    };
    struct Result
    {
        Outcome outcome = Outcome::Done;
        Failure failure = Failure::None;
        QString detail; // SQLite's or the system's own words, for the log
    };

    Backup(const QString& source, const QString& target, QObject* parent = nullptr);
    // Stops a backup still running and waits for its thread: nothing is left behind.
    ~Backup() override;

    const QString& target() const { return m_target; }
    // The name the copy is written under until it is whole and sound.
    static QString passingName(const QString& target);
    // Backups the machine lost or killed half-way leave their copy under its passing name, with
    // its journal. Those of targets in this one's folder whose file name matches `names` whole are
    // removed as this backup begins.
    void setLeftoverTargets(const QRegularExpression& names) { m_leftovers = names; }
    // The SQLite file system layer the copy is written through (a registered VFS name); empty for
    // the default one.
    void setTargetVfs(const QByteArray& name) { m_vfs = name; }
    // Pages copied per step; a step holds no lock the windows wait for.
    void setPagesPerStep(int pages) { m_pagesPerStep = pages; }

    void start();
    // Asks the backup to stop; finished() follows with Outcome::Stopped unless it had ended.
    void stop();
    bool isRunning() const { return m_running; }
    const Result& result() const { return m_result; }

signals:
    // Pages copied of the file's pages, while copying.
    void progress(int done, int total);
    // The copy is complete; its integrity check runs.
    void checking();
    void finished(const Backup::Result& result);

private:
    struct Shared;
    void run();
    void done(const Result& result);

    QString m_source;
    QString m_target;
    QByteArray m_vfs;
    QRegularExpression m_leftovers;
    int m_pagesPerStep = 256;
    bool m_running = false;
    Result m_result;
    std::shared_ptr<Shared> m_shared;
};
