// Every window with a real shop's longest data on the screens shops run it on: whole on the
// screen, every key reachable and its caption whole, every amount, date and name's start in sight.
// CTest runs it once a screen size (a screen file of the offscreen platform), each run split into
// parts (TZ_FIT_PART="k/n": the k-th of n shares of the windows) to keep each run short.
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
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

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

// The sizes every window is checked at; the windows an operator meets first, and those that fill
// the screen, are checked at every size the test is run at.
bool checkedAt(const QString& window, const QSize& screen)
{
    static const QList<QSize> everyWindow{{1024, 768}, {1280, 800}, {1366, 768}, {1920, 1080}};
    static const QStringList atEverySize{"pin login", "counter", "till", "returns", "customer hub"};
    if (screen.width() < 1024)
        return false; // a smaller screen than the design: only the PIN pad, below
    return atEverySize.contains(window) || everyWindow.contains(screen);
}

// This run's share of the windows (TZ_FIT_PART="k/n"), all of them without it.
bool inThisPart(int index)
{
    const QStringList part = qEnvironmentVariable("TZ_FIT_PART").split(QLatin1Char('/'));
    if (part.size() != 2 || part[1].toInt() <= 0)
        return true;
    return index % part[1].toInt() == part[0].toInt();
}

QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

// Checks of one window, run once a size: in the first part of the run.
bool firstPart() { return inThisPart(0); }

} // namespace

class TestLongestShop : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TMdiForm> main;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("QT_QPA_PLATFORM").indexOf(QLatin1String("configfile=")) < 0)
            QSKIP("run on a shop's screen (CTest gives each run a screen file)");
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
        const QStringList names = ShopWindows::names();
        int rows = 0;
        for (int i = 0; i < names.size(); ++i)
            if (checkedAt(names[i], screenSize()) && inThisPart(i)) {
                QTest::newRow(qPrintable(names[i])) << names[i];
                ++rows;
            }
        if (rows == 0)
            QTest::newRow("none") << QString();
    }
    void windowWholeWithTheLongestData()
    {
        QFETCH(QString, window);
        if (window.isEmpty())
            QSKIP("no window is checked at this size");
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
            // No row of keys scrolls sideways: its keys' lower line would lie under the bar.
            for (QAbstractScrollArea* area : w->findChildren<QAbstractScrollArea*>())
                if (!qobject_cast<QAbstractItemView*>(area) && area->isVisible() && area->window() == w)
                    QVERIFY2(!area->horizontalScrollBar()->isVisible(),
                             qPrintable(QStringLiteral("%1: keys scroll").arg(window)));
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

    // The main window keeps its size, whatever the counter shows: after an order is committed
    // with the money received, and with the next order's SMS text, the delivery board and today's
    // crop stay on the screen.
    void counterKeepsItsSize()
    {
        if (!firstPart() || !checkedAt(QStringLiteral("counter"), screenSize()))
            QSKIP("checked in the first part");
        // Over the screen's area, as the program starts it.
        main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QTest::qWait(20);
        const QRect before = main->frameGeometry();
        // An order of the longest customer's, one operation on a little crop.
        main->findChild<QComboBox*>(QStringLiteral("comboMusteriAdi"))->setEditText(LongestShop::customerName(0));
        main->findChild<QLineEdit*>(QStringLiteral("Edit5"))->setText(QStringLiteral("05321234567"));
        main->findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("10"));
        main->findChild<QLineEdit*>(QStringLiteral("Edit26"))->setText(QStringLiteral("10"));
        auto* operation = main->findChild<QPushButton*>(QStringLiteral("islemButon0"));
        QVERIFY(operation);
        QTest::mouseClick(operation, Qt::LeftButton, {}, operation->rect().center());
        QTest::qWait(20);
        auto* paid = main->findChild<QCheckBox*>(QStringLiteral("sSlider1"));
        auto* cash = main->findChild<QPushButton*>(QStringLiteral("Button24"));
        QVERIFY(paid && cash);
        main->findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QStringLiteral("100"));
        paid->click();
        QTest::qWait(20);
        QVERIFY(cash->isVisible());

        // The receipt's preview is closed as the operator closes it.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget* preview = QApplication::activeModalWidget())
                preview->close();
        });
        closer.start(200);
        QTest::mouseClick(cash, Qt::LeftButton, {}, cash->rect().center());
        closer.stop();

        QTest::qWait(50);
        QVERIFY(!cash->isVisible()); // committed: the counter is clear
        QCOMPARE(main->frameGeometry(), before);
        auto* memo = main->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        memo->setEnabled(true);
        memo->setPlainText(QStringLiteral("SAYIN %1, 9.999.999.999,99 KG ZELVAĞINIZ TESLİM ALINMIŞTIR. TESLİM TARİHİ "
                                          "31.12.2026 23:59. BİZİ TERCİH ETTİĞİNİZ İÇİN TEŞEKKÜR EDERİZ. Fiş No: "
                                          "9999999999")
                               .arg(QString(50, QChar(u'Ş'))));
        QTest::qWait(50);
        QCOMPARE(main->frameGeometry(), before);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (const char* name : {"PanelTakvim", "Label14"}) {
            auto* part = main->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY(part);
            QVERIFY2(screen.contains(QRect(part->mapToGlobal(QPoint(0, 0)), part->size())), name);
        }
    }

    // The counter's captions broken over lines show every word, the delivery board's heading
    // among them: in a narrow board a caption takes more lines than it was given room for.
    void counterCaptionsWhole()
    {
        if (!firstPart() || !checkedAt(QStringLiteral("counter"), screenSize()))
            QSKIP("checked in the first part");
        main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QTest::qWait(20);
        Fit::checkWrappedCaptions(main.get());
    }

    // The windows that fill a 1024 screen fill every larger one too, and their lists show as many
    // rows as there or more: a larger screen shows more orders and expenses, not fewer in larger
    // type. The order windows fill it both ways, the expenses window its height.
    void windowsFillTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("across");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows"); // the whole rows the list shows on a 1024 screen
        for (const char* w :
             {"orders in preparation", "delivery", "order list", "delivered orders", "cancelled orders"})
            QTest::newRow(w) << QString::fromUtf8(w) << true << QString() << 0;
        QTest::newRow("expenses") << QStringLiteral("expenses") << false << QStringLiteral("DBGrid1") << 5;
    }
    void windowsFillTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(bool, across);
        QFETCH(QString, list);
        QFETCH(int, rows);
        if (!firstPart() || !checkedAt(window, screenSize()))
            QSKIP("checked in the first part at the sizes every window is checked at");
        QWidget* w = ShopWindows::open(window, main.get(), env->model());
        QVERIFY2(w, qPrintable(window));
        QTest::qWait(20);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect at = w->frameGeometry();
        QVERIFY2(area.contains(at) && (!across || at.width() >= area.width() - 24) && at.height() >= area.height() - 48,
                 qPrintable(QStringLiteral("%1 %2x%3").arg(window).arg(at.width()).arg(at.height())));
        if (list.isEmpty())
            return;
        auto* grid = w->findChild<QTableView*>(list);
        QVERIFY(grid && grid->isVisible() && grid->model()->rowCount() > rows);
        const int shown = grid->viewport()->height() / grid->rowHeight(0);
        QVERIFY2(shown >= rows, qPrintable(QStringLiteral("%1: %2 rows").arg(window).arg(shown)));
    }

    // The cash summary fills the screen, and on a screen higher than 1024 × 768 its lists show more
    // whole rows than there, not fewer in larger type; a 1366 × 768 screen keeps its own layout.
    void cashSummaryListsKeepTheirRows_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("rowsAt1024");
        QTest::newRow("orders") << "sTabSheet1"
                                << "DBGridHazirUretimHizmet" << 3;
        QTest::newRow("receipts") << "sTabSheet2"
                                  << "DBGridSatisFisleri" << 6;
    }
    void cashSummaryListsKeepTheirRows()
    {
        if (!firstPart() || !checkedAt(QStringLiteral("cash summary"), screenSize()))
            QSKIP("checked in the first part at the sizes every window is checked at");
        const QSize screen = screenSize();
        if (screen.height() == 768 && screen.width() != 1024)
            QSKIP("a screen as high as the design keeps its layout");
        QFETCH(QString, tab);
        QFETCH(QString, grid);
        QFETCH(int, rowsAt1024);
        QWidget* w = ShopWindows::open(QStringLiteral("cash summary"), main.get(), env->model());
        QVERIFY(w);
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("sPageControl1"));
        QVERIFY(tabs);
        tabs->setCurrentWidget(tabs->findChild<QWidget*>(tab));
        QTest::qWait(20);
        auto* list = w->findChild<QTableView*>(grid);
        QVERIFY(list && list->isVisible() && list->model()->rowCount() > rowsAt1024);
        const int whole = list->viewport()->height() / list->verticalHeader()->defaultSectionSize();
        const int least = screen.height() > 768 ? rowsAt1024 + 1 : rowsAt1024;
        QVERIFY2(whole >= least, qPrintable(QStringLiteral("%1: %2 whole rows").arg(grid).arg(whole)));
    }

    // A screen smaller than the design still starts the program and shows the PIN pad whole,
    // every key on the screen and its caption whole.
    void smallScreenShowsThePinPad()
    {
        if (screenSize().width() >= 1024)
            QSKIP("a screen smaller than the design");
        QWidget* pad = main->findChild<QWidget*>(QStringLiteral("FormGUVENLIK"));
        if (!pad)
            pad = ShopWindows::open(QStringLiteral("pin login"), main.get(), env->model());
        QVERIFY(pad);
        pad->show();
        QTest::qWait(20);
        Fit::checkReachable(pad, true);
        if (QTest::currentTestFailed())
            return;
        Fit::checkCaptions(pad);
    }

    // A long name the program puts in a box shows its start, not its end: the hub's chosen
    // customer.
    void chosenNameShowsItsStart()
    {
        if (!firstPart() || !checkedAt(QStringLiteral("customer hub"), screenSize()))
            QSKIP("checked in the first part");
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
        if (!firstPart() || !checkedAt(QStringLiteral("collection"), screenSize()))
            QSKIP("checked in the first part at the sizes every window is checked at");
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
        if (!firstPart() || !checkedAt(QStringLiteral("orders in preparation"), screenSize()))
            QSKIP("checked in the first part at the sizes every window is checked at");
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
