#include "Unit1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <csignal>
#include <memory>
#include <optional>

namespace {

// Generous bounds: the first page of a run waits for the engine's processes to start.
constexpr int loadTimeout = 30000;

// A web server on 127.0.0.1 that notes every request line and answers each path with a page
// titled by that path and holding a link to /ikinci. Paths under /yok answer 404, /yokbos with
// no body at all; /yavas sends half a page and never the rest.
class PageServer : public QObject
{
public:
    PageServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        if (!server.listen(QHostAddress::LocalHost))
            qFatal("the test web server cannot listen on 127.0.0.1");
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    int count(const QString& path) const { return requests.count(QStringLiteral("GET ") + path); }

    QStringList requests;

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& head = pending[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        pending.remove(socket);
        const QByteArray path = requestLine.value(1);
        requests << QString::fromLatin1(requestLine.value(0) + ' ' + path);

        if (path == "/yavas") {
            // Half a page, and the rest never comes: the load stays under way.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100000\r\n\r\n"
                          "<html><head><title>/yavas</title></head><body>");
            return;
        }
        const QByteArray status = path.startsWith("/yok") ? "404 Not Found" : "200 OK";
        const QByteArray body = path == "/yokbos" ? QByteArray()
                                                  : "<html><head><title>" + path +
                                                        "</title></head><body><a id=\"ileri\" "
                                                        "href=\"/ikinci\">ileri</a></body></html>";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nConnection: close\r\n" +
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
};

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// One run of the window, as the program makes it.
struct Run
{
    Run()
        : form(std::make_unique<TForm1>()), view(form->findChild<QWebEngineView*>("EdgeBrowser1")),
          message(form->findChild<QLabel*>("labelHata")),
          finished(std::make_unique<QSignalSpy>(view->page(), &QWebEnginePage::loadFinished))
    {
        form->show();
    }

    std::unique_ptr<TForm1> form;
    QWebEngineView* view;
    QLabel* message;
    std::unique_ptr<QSignalSpy> finished;
};

} // namespace

class TestCompanion : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void theWindowCoversTheWorkArea();
    void storedAddressIsOpenedOnce_data();
    void storedAddressIsOpenedOnce();
    void withoutAddressTheHomePageOpens_data();
    void withoutAddressTheHomePageOpens();
    void navigationInsideThePageLeavesTheValueAlone();
    void aPageThatCannotBeShownGivesAMessage_data();
    void aPageThatCannotBeShownGivesAMessage();
    void anAddressOfTheLongestLengthOpens();
    void aDeadPageProcessGivesAMessage_data();
    void aDeadPageProcessGivesAMessage();
    void theProgramReadsTheUsersSettings();

private:
    QString settingsFile() const { return settingsDir->path() + "/DOVRIK/PAVINTA.conf"; }
    void setValue(const QString& key, const QString& value) { QSettings("DOVRIK", "PAVINTA").setValue(key, value); }
    // The value as the settings file on disk holds it; nullopt when it is not there.
    std::optional<QString> storedValue(const QString& key) const;

    std::unique_ptr<QTemporaryDir> settingsDir;
};

void TestCompanion::init()
{
    // A fresh folder each time, so no test sees another's settings (nor the developer's).
    settingsDir = std::make_unique<QTemporaryDir>();
    QVERIFY(settingsDir->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir->path());
}

std::optional<QString> TestCompanion::storedValue(const QString& key) const
{
    // Read from a copy under a new name: QSettings keeps what it knows of a file it has seen, and
    // the test must see what reached the disk.
    static int copies = 0;
    const QString copy = settingsDir->filePath(QStringLiteral("disk-%1.conf").arg(++copies));
    if (!QFile::copy(settingsFile(), copy))
        return std::nullopt;
    const QSettings onDisk(copy, QSettings::IniFormat);
    if (!onDisk.contains(key))
        return std::nullopt;
    const QVariant value = onDisk.value(key);
    // A comma written by hand, unquoted, reads back as a list.
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(',') : value.toString();
}

void TestCompanion::theWindowCoversTheWorkArea()
{
    Run run;
    QVERIFY(QTest::qWaitForWindowExposed(run.form.get()));

    QCOMPARE(run.form->objectName(), QString("Form1"));
    QCOMPARE(run.form->metaObject()->className(), "TForm1");
    QCOMPARE(run.form->windowTitle(), QString("TELVORA"));
    QVERIFY(run.form->isWindow());
    QVERIFY(run.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A tool window would have no taskbar entry.
    QVERIFY(!run.form->windowFlags().testFlag(Qt::Tool));
    QVERIFY(run.form->isMaximized());
    QCOMPARE(run.form->frameGeometry(), run.form->screen()->availableGeometry());

    QVERIFY(run.view->isVisible());
    QVERIFY(!run.message->isVisible());
    QCOMPARE(run.view->geometry(), run.form->rect());
}

void TestCompanion::storedAddressIsOpenedOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("writtenByHand");

    QTest::newRow("plain address") << "/sayfa" << false;
    QTest::newRow("query string") << "/sayfa?musteri=12&tur=a%20b" << false;
    // Another program may write the file itself; an unquoted comma must not split the address.
    QTest::newRow("comma written by hand") << "/sayfa?liste=1,2" << true;
}

void TestCompanion::storedAddressIsOpenedOnce()
{
    QFETCH(QString, path);
    QFETCH(bool, writtenByHand);
    PageServer server;
    setValue("VarsayilanSayfa", server.url("/ana"));
    if (writtenByHand) {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::Append | QIODevice::Text));
        file.write(("TarayiciUrl=" + server.url(path) + '\n').toUtf8());
    } else {
        setValue("TarayiciUrl", server.url(path));
    }

    {
        Run run;
        QTRY_COMPARE_WITH_TIMEOUT(server.count(path), 1, loadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(run.view->title(), path, loadTimeout);
        QCOMPARE(run.view->url(), QUrl(server.url(path)));
        QVERIFY(!run.message->isVisible());
        QCOMPARE(storedValue("TarayiciUrl"), server.url(path));
        QVERIFY(run.form->close());
    }
    QCOMPARE(storedValue("TarayiciUrl"), QString());

    // The address served one start only: the next one opens the home page.
    Run second;
    QTRY_COMPARE_WITH_TIMEOUT(second.view->title(), QString("/ana"), loadTimeout);
    QCOMPARE(server.count("/ana"), 1);
    QCOMPARE(server.count(path), 1);
}

void TestCompanion::withoutAddressTheHomePageOpens_data()
{
    QTest::addColumn<std::optional<QString>>("address");
    QTest::addColumn<std::optional<QString>>("homePath");
    QTest::addColumn<QString>("expectedPath"); // empty: the built-in blank page

    QTest::newRow("no settings at all") << std::optional<QString>() << std::optional<QString>() << "";
    QTest::newRow("empty address") << std::optional<QString>("") << std::optional<QString>() << "";
    QTest::newRow("own home page") << std::optional<QString>() << std::optional<QString>("/ana") << "/ana";
    QTest::newRow("empty address, own home page")
        << std::optional<QString>("") << std::optional<QString>("/ana") << "/ana";
    QTest::newRow("empty home page") << std::optional<QString>() << std::optional<QString>("") << "";
}

void TestCompanion::withoutAddressTheHomePageOpens()
{
    QFETCH(std::optional<QString>, address);
    QFETCH(std::optional<QString>, homePath);
    QFETCH(QString, expectedPath);
    PageServer server;
    if (address)
        setValue("TarayiciUrl", *address);
    if (homePath)
        setValue("VarsayilanSayfa", homePath->isEmpty() ? QString() : server.url(*homePath));

    {
        Run run;
        QTRY_VERIFY_WITH_TIMEOUT(run.finished->count() >= 1, loadTimeout);
        QCOMPARE(run.finished->first().first().toBool(), true);
        if (expectedPath.isEmpty()) {
            QCOMPARE(run.view->url(), QUrl("about:blank"));
            QCOMPARE(server.requests, QStringList());
        } else {
            QCOMPARE(run.view->url(), QUrl(server.url(expectedPath)));
            QCOMPARE(server.count(expectedPath), 1);
        }
        QVERIFY(!run.message->isVisible());
        QVERIFY(run.form->close());
    }
    // Whatever was there before, a run leaves the value present and empty.
    QCOMPARE(storedValue("TarayiciUrl"), QString());
}

void TestCompanion::navigationInsideThePageLeavesTheValueAlone()
{
    PageServer server;
    setValue("TarayiciUrl", server.url("/ilk"));
    {
        Run run;
        QTRY_COMPARE_WITH_TIMEOUT(run.view->title(), QString("/ilk"), loadTimeout);

        run.view->page()->runJavaScript("document.getElementById('ileri').click();");
        QTRY_COMPARE_WITH_TIMEOUT(run.view->title(), QString("/ikinci"), loadTimeout);
        QCOMPARE(server.count("/ikinci"), 1);
        QCOMPARE(run.view->url(), QUrl(server.url("/ikinci")));
        QCOMPARE(storedValue("TarayiciUrl"), server.url("/ilk"));

        QVERIFY(run.form->close());
    }
    QCOMPARE(storedValue("TarayiciUrl"), QString());
}

void TestCompanion::aPageThatCannotBeShownGivesAMessage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reason"); // empty: the page shows, no message
    // Paths starting with / go to the test's own server.

    const QString closed = QStringLiteral("http://127.0.0.1:%1/sayfa").arg(closedPort());
    QTest::newRow("nothing listens") << closed << "net::ERR_CONNECTION_REFUSED";
    QTest::newRow("no scheme") << "127.0.0.1/sayfa"
                               << "Adres geçerli değil.";
    QTest::newRow("not an address") << "http://[yanlış"
                                    << "Adres geçerli değil.";
    QTest::newRow("server sends nothing") << "/yokbos"
                                          << "HTTP 404";
    // Only http(s) and file addresses of at most 8,192 characters are opened.
    QTest::newRow("script") << "javascript:alert(1)"
                            << "Geçersiz adres";
    QTest::newRow("script, capitals") << "JavaScript:document.write('x')"
                                      << "Geçersiz adres";
    QTest::newRow("data") << "data:text/html,<p>x</p>"
                          << "Geçersiz adres";
    QTest::newRow("ftp") << "ftp://127.0.0.1/dosya"
                         << "Geçersiz adres";
    QTest::newRow("3 MB address") << "/uzun?" + QString(3 * 1024 * 1024, QLatin1Char('a')) << "Geçersiz adres";
    QTest::newRow("8,193 characters") << "http://127.0.0.1:1/?" + QString(8193 - 20, QLatin1Char('a'))
                                      << "Geçersiz adres";
    // The server's own 404 page is a page like any other.
    QTest::newRow("server's error page") << "/yok"
                                         << "";
}

void TestCompanion::aPageThatCannotBeShownGivesAMessage()
{
    QFETCH(QString, address);
    QFETCH(QString, reason);
    PageServer server;
    if (address.startsWith('/'))
        address = server.url(address);
    setValue("TarayiciUrl", address);

    {
        Run run;
        if (reason.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(run.view->title(), QString("/yok"), loadTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(run.finished->count() >= 1, loadTimeout);
            QVERIFY(run.view->isVisible());
            QVERIFY(!run.message->isVisible());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(run.message->isVisible(), loadTimeout);
            QVERIFY(!run.view->isVisible());
            // A refused long address is shown by its beginning only.
            const QString shown = reason == "Geçersiz adres" && address.size() > 50 ? address.left(50) + "…" : address;
            QCOMPARE(run.message->text(), QString("Sayfa açılamadı:\n%1\n\n%2").arg(shown, reason));
            // With TZ_SCREENSHOTS=<folder> the message is kept as a picture to look at.
            if (const QString shots = qEnvironmentVariable("TZ_SCREENSHOTS"); !shots.isEmpty())
                run.form->grab().save(QStringLiteral("%1/novarda-%2-%3.png")
                                          .arg(shots, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))
                                          .arg(run.form->width()));
            QVERIFY(server.requests.isEmpty() || reason != "Geçersiz adres");
            QCOMPARE(run.message->geometry(), run.form->rect());
        }
        QVERIFY(run.form->close());
    }
    QCOMPARE(storedValue("TarayiciUrl"), QString());
}

void TestCompanion::anAddressOfTheLongestLengthOpens()
{
    PageServer server;
    QString path = QStringLiteral("/uzun?");
    path += QString(8192 - server.url(path).size(), QLatin1Char('a'));
    const QString address = server.url(path);
    QCOMPARE(address.size(), 8192);
    setValue("TarayiciUrl", address);
    {
        Run run;
        QTRY_VERIFY_WITH_TIMEOUT(run.finished->count() >= 1, loadTimeout);
        QCOMPARE(run.finished->first().first().toBool(), true);
        QCOMPARE(server.count(path), 1);
        QVERIFY(!run.message->isVisible());
        QVERIFY(run.form->close());
    }
}

void TestCompanion::aDeadPageProcessGivesAMessage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("atOnce"); // killed as the title appears, not after the load

    QTest::newRow("after the load") << "/sayfa" << false;
    QTest::newRow("as the load ends") << "/sayfa" << true;
    QTest::newRow("while it loads") << "/yavas" << true;
}

void TestCompanion::aDeadPageProcessGivesAMessage()
{
    QFETCH(QString, path);
    QFETCH(bool, atOnce);
    PageServer server;
    setValue("TarayiciUrl", server.url(path));
    Run run;
    int killed = -1;
    const auto killPageProcess = [&] { killed = ::kill(pid_t(run.view->page()->renderProcessPid()), SIGKILL); };
    if (atOnce)
        connect(run.view, &QWebEngineView::titleChanged, run.view, [&](const QString& title) {
            if (title == path && killed == -1)
                killPageProcess();
        });
    QTRY_COMPARE_WITH_TIMEOUT(run.view->title(), path, loadTimeout);
    if (!atOnce) {
        QTRY_VERIFY_WITH_TIMEOUT(run.finished->count() >= 1, loadTimeout);
        killPageProcess();
    }
    QCOMPARE(killed, 0);

    QTRY_VERIFY_WITH_TIMEOUT(run.message->isVisible(), loadTimeout);
    // The end of the load may be reported after the process died; the message must outlast it.
    QTRY_VERIFY_WITH_TIMEOUT(run.finished->count() >= 1, loadTimeout);
    QVERIFY(run.message->isVisible());
    QVERIFY(!run.view->isVisible());
    QCOMPARE(run.message->text(), QString("Sayfayı gösteren tarayıcı işlemi beklenmedik biçimde sona erdi.\n"
                                          "Pencereyi kapatıp programı yeniden başlatın."));
    QVERIFY(run.form->close());
    QCOMPARE(storedValue("TarayiciUrl"), QString());
}

void TestCompanion::theProgramReadsTheUsersSettings()
{
    // The program itself, with its settings where a user's are: under XDG_CONFIG_HOME.
    PageServer server;
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QSettings(home.path() + "/DOVRIK/PAVINTA.conf", QSettings::IniFormat)
        .setValue("TarayiciUrl", server.url("/program"));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(NOVARDA_PROGRAM, QStringList());
    QVERIFY(program.waitForStarted());

    QTRY_COMPARE_WITH_TIMEOUT(server.count("/program"), 1, loadTimeout);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    QVERIFY(program.waitForFinished());
}

int main(int argc, char** argv)
{
    // As in the program: QtWebEngine needs this before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestCompanion test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_companion.moc"
