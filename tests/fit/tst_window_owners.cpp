// Every window the program opens names a window it was opened from as its owner, and is of a kind
// X11 passes the owner on for (a dialog or a tool window), so every window manager keeps it above
// that window; none is a child of its opener, which would disable it along with the opener. What
// the window manager then does with the owner is for tests/x11 to see.
#include "BackofficeParts.h"
#include "LongestShop.h"
#include "PosParts.h"
#include "ReportOpeners.h"
#include "ServiceWindows.h"
#include "ShellWindows.h"
#include "ShopWindows.h"
#include "SmsWindows.h"
#include "Windows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

namespace {
const QDateTime Now{QDate(2026, 10, 19), QTime(10, 0, 0), Qt::UTC};
}

class TestWindowOwners : public QObject
{
    Q_OBJECT

    QTemporaryDir shop;
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TMdiForm> main;

    QString shopFile() const { return shop.filePath(QStringLiteral("veritabani.db")); }

private slots:
    void initTestCase()
    {
        registerServiceWindows();
        registerPosParts();
        registerBackofficeParts();
        registerShellWindows();
        registerSmsWindows();
        registerReportOpeners();
        // The longest shop once; every case starts from a copy of it.
        TestEnv filling(Now);
        LongestShop::fill(filling.model().baglanti(), Now);
        filling.closeModel();
        QVERIFY(QFile::copy(filling.databasePath(), shopFile()));
    }

    void init()
    {
        env = std::make_unique<TestEnv>(Now);
        QVERIFY(QFile::copy(shopFile(), env->databasePath()));
        main = openMainWindow(*env);
    }

    void cleanup()
    {
        deleteWindowsBeside(main.get());
        main.reset();
        env.reset();
    }

    void thePinPadStandsOverTheMainWindow()
    {
        TFormGUVENLIK* pad = main->loginWindow();
        QVERIFY(pad && pad->isVisible());
        QCOMPARE(pad->windowType(), Qt::Dialog);
        QVERIFY(pad->windowHandle());
        QCOMPARE(pad->windowHandle()->transientParent(), main->windowHandle());
        QVERIFY(pad->isEnabled());
    }

    // A window shown again does not take a window it owns for its owner: a ring of owners would
    // be walked round for ever.
    void noRingOfOwners()
    {
        TFormGUVENLIK* pad = main->loginWindow();
        QVERIFY(pad && pad->isVisible());
        main->hide();
        main->show();
        QCoreApplication::processEvents();
        QCOMPARE(main->windowHandle()->transientParent(), nullptr);
    }

    void windowStandsOverItsOpener_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& w : ShopWindows::names())
            if (w != QLatin1String("counter"))
                QTest::newRow(qPrintable(w)) << w;
    }
    void windowStandsOverItsOpener()
    {
        QFETCH(QString, window);
        logIn(main.get());
        QWidget* w = ShopWindows::open(window, main.get(), env->model());
        QVERIFY2(w, qPrintable(window));
        QVERIFY2(w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool,
                 "a plain window: X11 would name no owner for it");
        QVERIFY(w->windowHandle());
        QWindow* owner = w->windowHandle()->transientParent();
        QVERIFY2(owner, "names no owner");
        QWidget* opener = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == owner)
                opener = top;
        QVERIFY2(opener && opener != w && opener->isVisible(), "its owner is no other window on the screen");
        QVERIFY2(w->isEnabled(), "disabled along with its opener");
    }
};

TZ_WINDOW_TEST_MAIN(TestWindowOwners)
#include "tst_window_owners.moc"
