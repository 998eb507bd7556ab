#include "StartUp.h"

#include "DataErrorText.h"
#include "DataModel.h"
#include "InstanceLock.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "QtTurkish.h"
#include "Screen.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "Skins.h"
#include "Stacking.h"
#include "UnitGUVENLIK.h"
#include "WheelGuard.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextStream>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {
const QString Title = QStringLiteral("TELVORA ZELVAK v.5.7.1");

// SQLite writes the file and a journal beside it: both need the user's write permission.
bool canWriteDatabase(const QString& path)
{
    const QFileInfo info(path);
    return ::access(QFile::encodeName(info.absoluteFilePath()).constData(), R_OK | W_OK) == 0 &&
           ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) == 0;
}
} // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    QtTurkish::install();
    WheelGuard::install(this);
    Stacking::install(this);
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataError& e) {
        Messages::show(dataErrorText(e), Messages::DefaultCaption, Messages::Icon::Critical);
        return true;
    }
}

int runTelvoraZelvak(int argc, char* argv[], const std::function<void()>& registerParts)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("telvorazelvak"));
    // No display name: on X11 Qt would append it to every window's title, where each window
    // shows its own caption.

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption databaseOption(
        QStringLiteral("database"),
        QStringLiteral("Veritabanı dosyası (varsayılan: çalışma klasöründe veritabani.db)."), QStringLiteral("FILE"),
        QStringLiteral("veritabani.db"));
    const QCommandLineOption testRunOption(
        QStringLiteral("test-run"),
        QStringLiteral(
            "Ekran başında kimse olmadan çalıştır: iletiler standart hataya yazılır, PIN ekranı açılınca biter."));
    parser.addOption(databaseOption);
    parser.addOption(testRunOption);
    parser.process(app);
    const bool testRun = parser.isSet(testRunOption);
    MessageBoxes::install();
    if (testRun) {
        Messages::setResponder([](const Messages::Shown& s) {
            QTextStream(stderr) << "MESAJ [" << s.caption << "]: " << s.text << Qt::endl;
            return true;
        });
    }

    // One copy per user: a second start only says so and touches nothing. (One program per
    // database file, whoever runs it, is kept by the file's own lock as it opens.)
    InstanceLock lock(QStringLiteral("TELVORAZELVAK.EXE"));
    if (!lock.tryLock()) {
        Messages::show(QStringLiteral("UYARI ! Program kullanımda... "), Title, Messages::Icon::Warning);
        return 0;
    }

    // The settings files and the database are looked at before anything is written: a file the
    // program cannot write would otherwise end it at the first write, or fail every line added.
    for (const char* key : {Ayar::ZelvakKey, Ayar::BarcodeKey}) {
        SettingsStore store(QString::fromUtf8(key));
        if (!store.canWrite()) {
            Messages::show(QStringLiteral("Ayar dosyasına yazılamıyor: ") + store.filePath() +
                               QStringLiteral(". Lütfen dosyanın izinlerini kontrol edin."),
                           Title, Messages::Icon::Critical);
            return 1;
        }
        try {
            const QString copy = store.repairIfUnreadable();
            if (!copy.isEmpty())
                Messages::show(QStringLiteral("Ayar dosyası okunamadı; bir kopyası ") + copy +
                                   QStringLiteral(" olarak saklandı."),
                               Title, Messages::Icon::Warning);
        } catch (const DataError& e) {
            Messages::show(e.message(), Title, Messages::Icon::Critical);
            return 1;
        }
    }
    const QString path = QDir::current().absoluteFilePath(parser.value(databaseOption));
    if (QFileInfo::exists(path) && !canWriteDatabase(path)) {
        Messages::show(QStringLiteral("Veritabanı dosyasına yazılamıyor: ") + path, Title, Messages::Icon::Critical);
        return 1;
    }

    registerParts();
    // A file of an older version is brought up to date as it opens; when that takes a while (ten
    // years of rows) the operator is told, in a window of its own that the update keeps painted.
    std::unique_ptr<QLabel> updating;
    Database::setMigrationProgress([&](const QString& text) {
        if (text.isEmpty()) {
            updating.reset();
            return;
        }
        if (testRun) {
            if (!updating) {
                QTextStream(stderr) << "MESAJ [" << Title << "]: " << text << Qt::endl;
                updating = std::make_unique<QLabel>(text);
            }
            return;
        }
        if (!updating) {
            updating = std::make_unique<QLabel>(text);
            updating->setWindowTitle(Title);
            updating->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            updating->setAlignment(Qt::AlignCenter);
            updating->setMargin(32);
            QFont font = updating->font();
            font.setPointSize(16);
            font.setBold(true);
            updating->setFont(font);
            updating->adjustSize();
            updating->move(Screen::area().center() - updating->rect().center());
            updating->show();
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    std::unique_ptr<DataModel> model;
    try {
        model = std::make_unique<DataModel>(path);
    } catch (const FileInUse& e) {
        // A copy run by another user, or on another machine, holds the same file: as for a second
        // copy of one's own, the start only says so.
        Database::setMigrationProgress(nullptr);
        Messages::show(QStringLiteral("UYARI ! Program kullanımda... ") + e.message(), Title, Messages::Icon::Warning);
        return 0;
    } catch (const DataError& e) {
        Database::setMigrationProgress(nullptr);
        updating.reset();
        Messages::show(QStringLiteral("Veritabanı açılamadı: ") + e.message(), Title, Messages::Icon::Critical);
        return 1;
    }
    Database::setMigrationProgress(nullptr);
    updating.reset();

    int result = 0;
    {
        Skins::prepareFont();
        // A storage error while the main window is built (a full disk under its first read) ends
        // the start with the reason: the window is not there to go on with.
        std::unique_ptr<TMdiForm> built;
        try {
            built = std::make_unique<TMdiForm>(*model);
        } catch (const DataError& e) {
            Messages::show(dataErrorText(e), Title, Messages::Icon::Critical);
            return 1;
        }
        TMdiForm& main = *built;
        Screen::fill(&main);
        main.show();
        if (testRun) {
            // The pad goes up once the main window is on the screen; a pad not up within the
            // limit is a failed start, whatever exists behind it.
            QElapsedTimer sinceShown;
            sinceShown.start();
            auto* poll = new QTimer(&app);
            QObject::connect(poll, &QTimer::timeout, &app, [&, poll] {
                const bool shown = main.loginWindow() && main.loginWindow()->isVisible();
                if (!shown && sinceShown.elapsed() < 20000)
                    return;
                poll->stop();
                QTextStream(stdout) << "PIN ekranı açıldı: " << sinceStart.elapsed() << " ms"
                                    << (shown ? "" : " (görünmüyor)") << Qt::endl;
                QCoreApplication::exit(shown ? 0 : 2);
            });
            poll->start(5);
        }
        result = app.exec();
    }
    return result;
}
