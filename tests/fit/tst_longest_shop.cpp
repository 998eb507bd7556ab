// Every window with a real shop's longest data on the two screens the shops use: whole on the
// screen, every key reachable and its caption whole, every amount, date and name's start in sight.
#include "BackofficeParts.h"
#include "Fit.h"
#include "LongestShop.h"
#include "Messages.h"
#include "Openers.h"
#include "PosParts.h"
#include "ReportOpeners.h"
#include "ServiceWindows.h"
#include "ShellWindows.h"
#include "ShopWindows.h"
#include "SmsWindows.h"
#include "Windows.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>

namespace {
const QDateTime Now{QDate(2026, 10, 19), QTime(10, 0, 0), Qt::UTC};

// Windows, or pages of a window's tabs (nullptr: the whole window), that do not yet hold the
// longest data whole on a screen (0: on both), and why; each stays listed here until its layout
// is mended, and the window's other pages are still checked.
struct Short
{
    const char* window;
    const char* page;
    int width;
    const char* why;
};
QList<Short> knownShort() { return {}; }

} // namespace

class TestLongestShop : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TMdiForm> main;

private slots:
    void initTestCase()
    {
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        if (width != 1024 && width != 1366)
            QSKIP("the shops' screens are 1024 and 1366 wide (CTest runs this on both)");
        registerServiceWindows();
        registerPosParts();
        registerBackofficeParts();
        registerShellWindows();
        registerSmsWindows();
        registerReportOpeners();
    }

    void init()
    {
        Messages::setResponder([](const Messages::Shown&) { return true; });
        env = std::make_unique<TestEnv>(Now);
        LongestShop::fill(env->model().baglanti(), Now);
        main = openMainWindow(*env);
        logIn(main.get());
    }

    void cleanup()
    {
        deleteWindowsBeside(main.get());
        main.reset();
        env.reset();
        Messages::clearResponder();
    }

    void windowWholeWithTheLongestData_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& w : ShopWindows::names())
            QTest::newRow(qPrintable(w)) << w;
    }
    void windowWholeWithTheLongestData()
    {
        QFETCH(QString, window);
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        const auto knownShortWhy = [&](const QString& page) -> const char* {
            for (const auto& [name, at, on, why] : knownShort())
                if (window == QLatin1String(name) && (on == 0 || on == width) &&
                    (at == nullptr || page == QString::fromUtf8(at)))
                    return why;
            return nullptr;
        };
        if (const char* why = knownShortWhy(QString()))
            QSKIP(why);
        QWidget* w = ShopWindows::open(window, main.get(), env->model());
        QVERIFY2(w, qPrintable(window));
        QTest::qWait(50);
        // The pages in front, unless one of them is known short.
        const auto check = [&] {
            for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
                if (tabs->isVisible())
                    if (const char* why = knownShortWhy(tabs->tabText(tabs->currentIndex()))) {
                        qInfo("%s, %s: known short: %s", qPrintable(window),
                              qPrintable(tabs->tabText(tabs->currentIndex())), why);
                        return;
                    }
            Fit::checkWithLongestData(w);
        };
        check();
        if (QTest::currentTestFailed())
            return;
        // Each page of the window's tabs.
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QTest::qWait(20);
                check();
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // A long name the program puts in a box shows its start, not its end: the hub's chosen
    // customer.
    void chosenNameShowsItsStart()
    {
        QWidget* hub = ShopWindows::open(QStringLiteral("customer hub"), main.get(), env->model());
        QVERIFY(hub);
        auto* box = hub->findChild<QLineEdit*>(QStringLiteral("musteriAdi"));
        QVERIFY(box && box->isVisible());
        QTRY_VERIFY(!box->text().isEmpty());
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
        QCOMPARE(box->cursorPosition(), 0);
    }

    // The collection and payment windows keep their width and their place in the screen's
    // middle with the longest customer's name: the name breaks over lines.
    void entryWindowsKeepTheirPlace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("collection") << QStringLiteral("collection");
        QTest::newRow("payment") << QStringLiteral("payment");
    }
    void entryWindowsKeepTheirPlace()
    {
        QFETCH(QString, window);
        QWidget* w = ShopWindows::open(window, main.get(), env->model());
        QVERIFY2(w, qPrintable(window));
        QTest::qWait(50);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect at = w->frameGeometry();
        QVERIFY2(std::abs(at.left() - screen.left() - (screen.right() - at.right())) <= 2,
                 qPrintable(QStringLiteral("%1 at %2, %3 wide").arg(window).arg(at.left()).arg(at.width())));
        QVERIFY(at.width() <= screen.width() * 6 / 10);
    }

    // The box for the money received shows the largest amount a box takes whole, where the
    // operator types it: on the counter, and on the ready window's payment.
    void receivedMoneyBoxHoldsTheLargestAmount_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("payment"); // the menu entry that shows the box, if any
        QTest::newRow("counter") << "counter"
                                 << "PanelAlinan"
                                 << "";
        QTest::newRow("ready") << "orders in preparation"
                               << "Panel14"
                               << "N1";
    }
    void receivedMoneyBoxHoldsTheLargestAmount()
    {
        QFETCH(QString, window);
        QFETCH(QString, panel);
        QFETCH(QString, payment);
        QWidget* w = ShopWindows::open(window, main.get(), env->model());
        QVERIFY2(w, qPrintable(window));
        if (!payment.isEmpty()) {
            auto* entry = w->findChild<QAction*>(payment);
            QVERIFY(entry);
            entry->trigger();
        }
        QTest::qWait(20);
        auto* area = w->findChild<QWidget*>(panel);
        QVERIFY(area && area->isVisible());
        auto* box = area->findChild<QLineEdit*>();
        QVERIFY(box && box->isVisible());
        const QString largest = QStringLiteral("9.999.999.999,99");
        box->setText(largest);
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        const QRect text = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
        // The box's own margins: two pixels a side.
        const int room = text.width() - 4;
        const int needed = box->fontMetrics().horizontalAdvance(largest);
        QVERIFY2(needed <= room,
                 qPrintable(QStringLiteral("%1.%2: %3 < %4").arg(w->objectName(), panel).arg(room).arg(needed)));
    }
};

TZ_WINDOW_TEST_MAIN(TestLongestShop)
#include "tst_longest_shop.moc"
