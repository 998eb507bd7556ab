// The long work of the back office on a large file: the database backup and the spreadsheet export
// of every customer, each through the real windows, while a timer measures how long the windows
// wait for their turn (the widest gap between two ticks of a 10 ms timer) and the progress is
// looked for; the memory the export takes beside it.
//
//   bench_long_work --database FILE [--folder DIR] [--no-backup] [--no-export]
//
// FILE is opened by the program (an older one is brought up to date): give it a copy of a file
// others use. The backup and the workbook are written into DIR (default: a passing folder) and
// removed afterwards.

#include "Clock.h"
#include "DataModel.h"
#include "Database.h"
#include "Desktop.h"
#include "LoopWatch.h"
#include "Messages.h"
#include "ProgressWindow.h"
#include "ServiceCounter.h"
#include "Settings.h"
#include "StartUp.h"
#include "UnitExcelSec.h"
#include "mdiUnit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

QTextStream out(stdout);

// A figure of /proc/self/status, in kB.
long statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

// The peak of the resident memory counts from here on.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ProgramApplication app(argc, argv);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.filePath("config"));
    const QStringList args = app.arguments();
    QString database;
    QString folder = scratch.filePath("out");
    if (const int at = args.indexOf("--database"); at > 0 && at + 1 < args.size())
        database = args[at + 1];
    if (const int at = args.indexOf("--folder"); at > 0 && at + 1 < args.size())
        folder = args[at + 1];
    if (database.isEmpty() || !QFile::exists(database)) {
        out << "bench_long_work --database FILE [--folder DIR] [--no-backup] [--no-export]" << Qt::endl;
        return 2;
    }
    QDir().mkpath(folder);
    Messages::setResponder([](const Messages::Shown& m) {
        out << "  told: " << QString(m.text).replace(QLatin1Char('\n'), QLatin1String(" / ")) << Qt::endl;
        return true;
    });
    Desktop::setRecorder([&](const Desktop::Request& r) {
        return r.kind == QLatin1String("save") ? QDir(folder).filePath("yedek") : QString();
    });
    Settings::write(Ayar::DisaAktarmaKlasoru, folder);
    registerServiceCounter();

    DataModel model(database);
    out << "database: " << database << " (" << QFileInfo(database).size() / (1024 * 1024) << " MB, "
        << model.baglanti().count(QStringLiteral("Musteriler")) << " customers)" << Qt::endl;
    TMdiForm main(model);
    main.show();
    main.setEnabled(true);
    QCoreApplication::processEvents();

    if (!args.contains("--no-backup")) {
        Watch w;
        w.run(
            QStringLiteral("BackupProgress"), [&] { main.findChild<QAction*>(QStringLiteral("V2"))->trigger(); },
            [&] { return !main.runningBackup(); });
        w.print(out, QStringLiteral("backup"));
        for (const QString& f : QDir(folder).entryList({QStringLiteral("yedek*")}, QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder).filePath(f));
    }
    if (!args.contains("--no-export")) {
        QWidget hub;
        TFormExcelSec* chooser = TFormExcelSec::open(&hub, model);
        auto* key = chooser->findChild<QPushButton*>(QStringLiteral("sButton1"));
        const long before = statusKb("VmRSS:");
        resetPeak();
        Watch w;
        bool done = false;
        w.run(
            QStringLiteral("ExportProgress"),
            [&] {
                QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
                done = true;
            },
            [&] { return done; });
        w.print(out, QStringLiteral("export of every customer"));
        out << "  memory: " << before / 1024 << " MB before, a peak of " << statusKb("VmHWM:") / 1024
            << " MB during it (" << (statusKb("VmHWM:") - before) / 1024 << " MB more)" << Qt::endl;
        for (const QString& f : QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files)) {
            out << "  workbook: " << QFileInfo(QDir(folder).filePath(f)).size() / 1024 << " kB" << Qt::endl;
            QFile::remove(QDir(folder).filePath(f));
        }
        chooser->close();
    }
    return 0;
}
