#include "StartUp.h"

#include "DataErrorText.h"
#include "DataModel.h"
#include "InstanceLock.h"
#include "MessageBoxes.h"
#include "Messages.h"
#include "Skins.h"
#include "UnitGUVENLIK.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

namespace {
const QString Title = QStringLiteral("TELVORA ZELVAK v.5.7.1");
}

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
        QStringLiteral("database"), QStringLiteral("Veritabanı dosyası (varsayılan: çalışma klasöründe veritabani.db)."),
        QStringLiteral("FILE"), QStringLiteral("veritabani.db"));
    const QCommandLineOption testRunOption(
        QStringLiteral("test-run"),
        QStringLiteral("Ekran başında kimse olmadan çalıştır: iletiler standart hataya yazılır, PIN ekranı açılınca biter."));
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

    // One copy per user: a second start only says so and touches nothing.
    InstanceLock lock(QStringLiteral("TELVORAZELVAK.EXE"));
    if (!lock.tryLock()) {
        Messages::show(QStringLiteral("UYARI ! Program kullanımda... "), Title, Messages::Icon::Warning);
        return 0;
    }

    registerParts();
    const QString path = QDir::current().absoluteFilePath(parser.value(databaseOption));
    std::unique_ptr<DataModel> model;
    try {
        model = std::make_unique<DataModel>(path);
    } catch (const DataError& e) {
        Messages::show(QStringLiteral("Veritabanı açılamadı: ") + e.message(), Title, Messages::Icon::Critical);
        return 1;
    }

    int result = 0;
    {
        Skins::prepareFont();
        TMdiForm main(*model);
        const QScreen* screen = QGuiApplication::primaryScreen();
        main.setGeometry(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
        main.show();
        if (testRun) {
            QTimer::singleShot(0, &app, [&] {
                QTextStream(stdout) << "PIN ekranı açıldı: " << sinceStart.elapsed() << " ms"
                                    << (main.loginWindow() && main.loginWindow()->isVisible() ? "" : " (görünmüyor)")
                                    << Qt::endl;
                QCoreApplication::exit(main.loginWindow() ? 0 : 2);
            });
        }
        result = app.exec();
    }
    return result;
}
