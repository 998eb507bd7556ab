/*
 * Drives the cash summary window through the real main window and checks its figures, lists,
 * printed pages and database work against expected values. Apart from the test on an earlier file,
 * each test builds a Cash, which fills a test database, opens the main window, logs in and sends
 * print-outs to a PDF folder. open() or openOnSales() then brings the window up, taps and clicks
 * work it, and gridRows() and labelText() read it back as text. Rows a test adds go in before the
 * window opens, because it computes its figures while opening. The expected numbers come from
 * serviceDay(), the Cash constructor and the shared fixture helpers, so changing a row there moves
 * figures in several tests.
 */
#include "BackofficeParts.h"
#include "CashFixture.h"
#include "Clock.h"
#include "DataSchema.h"
#include "EarlierKeptSums.h"
#include "FigureFit.h"
#include "Fit.h"
#include "Messages.h"
#include "Paints.h"
#include "PdfText.h"
#include "QueryPlan.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "SqlSteps.h"
#include "StoredProbe.h"
#include "UnitKASAOZET2.h"
#include "Windows.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

using namespace CashFixture;

namespace {

// Fixture rows are dated from this day and freshly opened pickers are expected to hold it, so it
// must agree with the day the test clock gives. Moving it also means changing the literal dates
// further down, such as 13.01.2024 in the printed texts and 2024-01-13 in the expenses of the
// earlier file.
const QDate Today(2024, 1, 13);

// The rows a grid shows, one text a row, cells joined by " | ".
QStringList gridRows(QWidget* w, const QString& grid)
{
    // A missing grid comes back as one marker row instead of a crash, so the comparison fails and
    // names the grid. It also keeps a missing grid apart from an empty one, which gives an empty
    // list.
    auto* v = w->findChild<QTableView*>(grid);
    if (!v)
        return {QStringLiteral("<no grid %1>").arg(grid)};
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        QStringList cells;
        // data() is asked for its default display role, so the comparisons cover the formatting on
        // screen as well as the value: a quantity of two reads "2,00".
        for (int c = 0; c < v->model()->columnCount(); ++c)
            cells << v->model()->index(r, c).data().toString();
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

// A tap on the service tab's list of orders `index` (0 "Hazırlanan", 1 "Teslim Edilecek",
// 2 "Tamamlanmış").
void showOrders(QWidget* w, int index)
{
    // The page control is looked up inside the cash window and handed on unchecked, so `w` has to
    // be that window.
    tapTab(w->findChild<QTabWidget*>(QStringLiteral("sPageControlUretim")), index);
}

// The marker for a missing label can equal no figure, so a renamed label fails the comparison with
// its name in the message.
QString labelText(QWidget* w, const QString& name)
{
    auto* l = w->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
}

// Orders of the service tab: two in preparation, one ready, one handed over today; one due
// yesterday and one due tomorrow but taken in today.
void serviceDay(Database& db)
{
    // After the number come the ready flag, the handed-over flag, the due time, then quantity,
    // price, cash, card, credit and discount in hundredths (1000 shows as 10,00), and last an
    // optional intake time. This order is due at the first instant of the day, which has to count
    // as today although it was taken in two days earlier.
    order(db, {7000001, 0, 0, at(Today, QTime(0, 0)), 1000, 10000, 0, 0, 0, 100, at(Today.addDays(-2), QTime(9, 0))});
    // Due in the last second of the day, so with 7000001 it pins both ends of the period. The two
    // orders in preparation give 10,00 + 20,00 = 30,00 in Label61 and 100,00 + 200,00 = 300,00 in
    // Label62.
    order(db, {7000002, 0, 0, at(Today, QTime(23, 59, 59)), 2000, 20000, 0, 2000, 0, 0});
    // Ready but not handed over, so it stands alone in Label66 and gives the 5,50 of Label50. Its
    // price of 55,00 joins the 300,00 of the orders in preparation to make the 355,00 of Label63.
    order(db, {7000003, 1, 0, at(Today, QTime(12, 0)), 550, 5500, 0, 0, 3000, 0});
    // The one order handed over in today's period. It supplies the 1.010,00 cash of Label56, and
    // its 3,00 discount with the 1,00 of 7000001 makes the 4,00 of Label48.
    order(db, {7000004, 1, 1, at(Today, QTime(15, 0)), 10000, 100000, 101000, 0, 0, 300});
    // One second too early for today. It is what the service tab shows for yesterday: one order
    // handed over, 900,00 in Label71.
    order(db, {7000005, 1, 1, at(Today.addDays(-1), QTime(23, 59, 59)), 90000, 900000, 900000, 0, 0, 0});
    // Shows that the period goes by the due time and stops before the next midnight. Counted by
    // its intake of today, its 800,00 would lift Label77 from 135,50 to 935,50.
    order(db,
          {7000006, 0, 0, at(Today.addDays(1), QTime(0, 0)), 80000, 800000, 800000, 0, 0, 0, at(Today, QTime(9, 0))});
    // The smaller quantity is inserted first and both amounts are 50,00, so a detail list that
    // shows KURUTMA first can only be ordering by quantity, not by insertion or amount.
    operation(db, 7000001, QStringLiteral("YIKAMA"), 500, 5000);
    operation(db, 7000001, QStringLiteral("KURUTMA"), 1000, 5000);
    operation(db, 7000004, QStringLiteral("KIRMA"), 10000, 100000);
}

// Years of orders and receipts before the week the window opens on: orders in every state, each
// with a line, taken in and due on days of their own, and receipts with a line and a payment each.
void earlierYears(Database& db)
{
    // A recursive counter from 1 to 3000, put in front of each SELECT below so that a single
    // statement writes all the rows.
    const QString rows =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) ");
    // One day a row, with a time of day that varies: i = 1 gives 2014-01-02 09:01 and i = 3000
    // gives 2022-03-20 09:00. The minutes stay below 600, so the time never runs past 18:59 into
    // the next day, and the last row lies well before the days the window opens on.
    const QString day =
        QStringLiteral("datetime('2014-01-01 09:00:00', '+' || i || ' days', '+' || (i % 600) || ' minutes')");
    // The two remainders give the four combinations of the flags: i = 1 is ready only, i = 2
    // neither, i = 3 both and i = 6 handed over only. arg() replaces each %1, so the three dates
    // of an order are the same.
    db.execute(
        QStringLiteral("INSERT INTO uretim_hizmet (HizmetNo, MusteriAdi, Hazir, Teslimat, TeslimatTarihi, "
                       "VerilisTarihi, Tarih, ZelvakMiktari, Tutar, nakit, kart, borc, indirim) ") +
            rows +
            QStringLiteral("SELECT 5000000 + i, 'ESKİ MÜŞTERİ', i % 2, i % 3 = 0, %1, %1, %1, i * 100, i * 1000, "
                           "i * 1000, 0, 0, 0 FROM n")
                .arg(day),
        {}, {QStringLiteral("uretim_hizmet")});
    // The same 5000000 + i links each line to its order, so the operations table grows along with
    // the orders.
    db.execute(QStringLiteral("INSERT INTO uretim_hizmette_islemler (HizmetNo, IslemAdi, miktar, fiyat, tutar) ") +
                   rows + QStringLiteral("SELECT 5000000 + i, 'YIKAMA', i * 100, 100, i * 1000 FROM n"),
               {}, {QStringLiteral("uretim_hizmette_islemler")});
    // Receipt numbers run from 6000001 to 6003000, below the fixture's 6999999 and 7000001, so no
    // number is used twice.
    db.execute(
        QStringLiteral("INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, Kazanc, AlisFiyati, SatisSaati) ") +
            rows + QStringLiteral("SELECT 6000000 + i, %1, i * 1000, 0, i * 500, '09:00:00' FROM n").arg(day),
        {}, {QStringLiteral("Satislar")});
    // Lines carry the same date expression as their receipt, and so do the payments below, so a
    // query that filters either table by its own date finds them on the receipt's day.
    db.execute(QStringLiteral("INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, "
                              "SatisTarihi) ") +
                   rows + QStringLiteral("SELECT 6000000 + i, 5, 'ÇAY 1 KG', i * 100, i * 1000, %1 FROM n").arg(day),
               {}, {QStringLiteral("SatilanUrunler")});
    db.execute(QStringLiteral("INSERT INTO satisHareketleri (satisNo, tarih, nakit, kart, borc, internet) ") + rows +
                   QStringLiteral("SELECT 6000000 + i, %1, i * 1000, 0, 0, 0 FROM n").arg(day),
               {}, {QStringLiteral("satisHareketleri")});
    // With the planner's statistics of a file in use for years (the program refreshes them as it
    // closes the file).
    db.execute(QStringLiteral("ANALYZE"), {}, {});
}

struct Cash
{
    // Declared first because `pdfs` is initialised from it, and members are destroyed in reverse
    // order, so the environment also outlives the main window that works on its database.
    TestEnv env;
    std::unique_ptr<TMdiForm> main;
    QString pdfs = env.path(QStringLiteral("pdf"));

    Cash()
    {
        Database& d = env.model().baglanti();
        // The tests count on two receipts from here for today, 7000001 and 7000002, and one for
        // yesterday.
        salesDay(d, Today);
        serviceDay(d);
        sale(d, 6999999, at(Today.addDays(-40)), 100, 0, 0); // only in the longer spans
        // Each of today's receipts gets one line with a product of its own, so the lines shown
        // tell which receipt the list stands on: 2,00 of product 5 for 45,00 here, 1,00 of product
        // 6 for 50,00 below.
        d.insert(QStringLiteral("SatilanUrunler"), {{QStringLiteral("SatisNo"), 7000001},
                                                    {QStringLiteral("UrunNo"), 5},
                                                    {QStringLiteral("UrunAdi"), QStringLiteral("ÇAY 1 KG")},
                                                    {QStringLiteral("BirimAdedi"), m(200)},
                                                    {QStringLiteral("UrunSatisTutari"), m(4500)}});
        d.insert(QStringLiteral("SatilanUrunler"), {{QStringLiteral("SatisNo"), 7000002},
                                                    {QStringLiteral("UrunNo"), 6},
                                                    {QStringLiteral("UrunAdi"), QStringLiteral("ŞEKER")},
                                                    {QStringLiteral("BirimAdedi"), m(100)},
                                                    {QStringLiteral("UrunSatisTutari"), m(5000)}});
        // The printed summaries carry these two names, and salesDaySummary() looks for them in the
        // PDF text.
        d.update(QStringLiteral("Ureticiler"),
                 {{QStringLiteral("UreticiAdi"), QStringLiteral("ZELVAK İŞLETMESİ")},
                  {QStringLiteral("KisiAdi"), QStringLiteral("Hasan Usta")}},
                 Filter().eq(QStringLiteral("UreticiNo"), 1));
        // Sends receipt print-outs to files in `pdfs`, where printed() finds them and their page
        // size and text can be measured.
        Settings::write(Ayar::FisYazicisi, QStringLiteral("PDF:") + pdfs);
        ReportPreview::clearShown();
        // Answers each preview with Print, so no test waits for a person. A test that wants to
        // look at the database while the preview is up sets its own responder afterwards.
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Print; });
        main = openMainWindow(env);
        logIn(main.get());
        // Cleared after the login, so that Messages::shown() and lastText() hold only what the
        // cash window itself reports.
        Messages::clearShown();
    }
    ~Cash()
    {
        // The main window goes first, then the deletions it left queued are carried out while the
        // environment and its database still exist. Without the explicit delivery, objects
        // released by deleteLater() could outlive the database they use.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The responder is shared by the whole program and may hold references to a test's local
        // variables, so it must not stay set for the next test.
        ReportPreview::clearResponder();
        ReportPreview::clearShown();
    }
    Database& db() { return env.model().baglanti(); }

    TformKASAOZET2* open()
    {
        // Goes through the button a user presses rather than constructing the window, so the main
        // window's side of opening is tested too. The result comes from instance(), which is why
        // tests check it with QVERIFY before use.
        click(main.get(), QStringLiteral("sSpeedButton41"));
        return TformKASAOZET2::instance();
    }
    // Opened, then its sales tab brought to the front by a tap on it.
    TformKASAOZET2* openOnSales()
    {
        TformKASAOZET2* w = open();
        if (w)
            tapTab(w->pages(), 1);
        return w;
    }
    // Sorted by name, so a comparison with a fixed list does not hang on the order the file system
    // gives.
    QStringList printed() const { return QDir(pdfs).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data supplies
// the rows for the slot of the same name, which runs once for each row. Each such run builds its
// own Cash, so no row sees what another one changed.
class TestCashWindows : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests, so the parts are registered before any main window is built.
    void initTestCase() { registerBackofficeParts(); }

    void opensOnTheServiceTabOverToday()
    {
        Cash c;
        TformKASAOZET2* w = c.open();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("KASA"));
        // The main window is disabled while the cash window is open; closing() checks that it is
        // given back.
        QVERIFY(!c.main->isEnabled());
        QTabWidget* tabs = w->pages();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Üretim"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Satış"));
        QCOMPARE(tabs->currentIndex(), 0);
        for (const char* picker : {"tarihim1", "tarihim2"})
            QCOMPARE(child<QDateEdit>(w, QString::fromLatin1(picker))->date(), Today);
        // The sales pickers are read only after their tab has been brought to the front, since the
        // window opens on the service tab.
        tapTab(tabs, 1);
        QCOMPARE(tabs->currentIndex(), 1);
        for (const char* picker : {"tarih1", "tarih2"})
            QCOMPARE(child<QDateEdit>(w, QString::fromLatin1(picker))->date(), Today);
    }

    // Brought to the front the first time, a tab is drawn no more often than the tab the window
    // opens on: the lists put on it then reach the window's layout before it is painted, not a
    // round later with everything drawn again.
    void tabsShownFirstAreDrawnAsAtOpening_data()
    {
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<int>("tab");
        // This list and the next are read in step: the widget at position i here is measured
        // against the one at position i there, so both need the same length.
        QTest::addColumn<QStringList>("drawn"); // drawn as often as their likes at the opening
        QTest::addColumn<QStringList>("atOpening");
        // Each widget is paired with one of its own kind on the tab in front at opening: label
        // with label, grid with grid, close button with close button.
        QTest::newRow("Satış") << "sPageControl1" << 1 << QStringList{"toplam", "DBGridSatisFisleri", "Kapat"}
                               << QStringList{"Label77", "DBGridHazirUretimHizmet", "BitBtn5"};
        QTest::newRow("Teslim Edilecek") << "sPageControlUretim" << 1
                                         << QStringList{"DBGridTeslimUretimHizmet", "DBGridTeslimUretimHizmetDetay"}
                                         << QStringList{"DBGridHazirUretimHizmet", "DBGridHazirUretimHizmetDetay"};
        QTest::newRow("Tamamlanmış") << "sPageControlUretim" << 2
                                     << QStringList{"DBGridTamamUretimHizmet", "DBGridTamamUretimHizmetDetay"}
                                     << QStringList{"DBGridHazirUretimHizmet", "DBGridHazirUretimHizmetDetay"};
    }
    void tabsShownFirstAreDrawnAsAtOpening()
    {
        QFETCH(QString, tabs);
        QFETCH(int, tab);
        QFETCH(QStringList, drawn);
        QFETCH(QStringList, atOpening);
        // Several rounds, because handling one event can queue a layout or a repaint for the next.
        // Stopping too early would let paints of the opening be counted in the tap's share.
        const auto settle = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        Cash c;
        // Counting starts before the window exists, so the number for the opening includes its
        // very first paint.
        Paints opening(qApp);
        TformKASAOZET2* w = c.open();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        settle();
        opening.stop();
        // A second counter started after the first has stopped, so paints from the opening and
        // paints from the tap are kept apart.
        Paints shown(qApp);
        tapTab(child<QTabWidget>(w, tabs), tab);
        settle();
        shown.stop();
        // The lower bound matters as much as the upper one: a widget that was never painted would
        // otherwise pass with a count of 0.
        for (qsizetype i = 0; i < drawn.size(); ++i)
            QVERIFY2(shown.named(drawn[i]) > 0 && shown.named(drawn[i]) <= opening.named(atOpening[i]),
                     qPrintable(QStringLiteral("%1 drawn %2 times, %3 %4 times at the opening")
                                    .arg(drawn[i])
                                    .arg(shown.named(drawn[i]))
                                    .arg(atOpening[i])
                                    .arg(opening.named(atOpening[i]))));
    }

    // The sales tab brought to the front after midnight shows the day the window opened on, as
    // the service tab does, with that day's figures and receipts.
    void salesTabKeepsTheDayTheWindowOpenedOn()
    {
        Cash c;
        TformKASAOZET2* w = c.open();
        QVERIFY(w);
        // Moves the clock to 00:05 of the next day after the window has opened but before the
        // sales tab is first shown. A tab that asked the clock for its date at that moment would
        // come up on the 14th, with none of the fixture's receipts.
        Clock::setFixed(QDateTime(Today.addDays(1), QTime(0, 5)));
        tapTab(w->pages(), 1);
        for (const char* picker : {"tarih1", "tarih2", "tarihim1", "tarihim2"})
            QCOMPARE(child<QDateEdit>(w, QString::fromLatin1(picker))->date(), Today);
        QCOMPARE(labelText(w, QStringLiteral("Label7")), QStringLiteral("2"));
        QCOMPARE(labelText(w, QStringLiteral("toplam")), QStringLiteral("165,00"));
        QCOMPARE(gridRows(w, QStringLiteral("DBGridSatisFisleri")).size(), 2);
    }

    void salesFigures_data()
    {
        // Each row names a label with its text for today and for yesterday. The two differ in
        // every row, so a figure that is not recomputed after "Dün" cannot pass.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("yesterday");
        // The expected turnover equals cash and card sales plus cash and card collections: 40,00 +
        // 50,00 + 50,00 + 25,00 = 165,00 today and 999,00 + 0,01 + 666,00 + 0,00 = 1.665,01
        // yesterday. Credit and internet sales are not part of it.
        QTest::newRow("Toplam Ciro") << "toplam"
                                     << "165,00"
                                     << "1.665,01";
        QTest::newRow("Satış Sayısı") << "Label7"
                                      << "2"
                                      << "1";
        QTest::newRow("Satış Kârı") << "Label8"
                                    << "60,00"
                                    << "998,00";
        QTest::newRow("İndirim") << "Label10"
                                 << "16,00"
                                 << "9,60";
        QTest::newRow("Masraflar") << "Label12"
                                   << "250,00"
                                   << "333,00";
        QTest::newRow("Nakit Satış") << "Label18"
                                     << "40,00"
                                     << "999,00";
        // Yesterday's card, credit and internet sales are a single kuruş each, so a figure that is
        // dropped or rounded away shows up.
        QTest::newRow("Kartlı Satış") << "Label19"
                                      << "50,00"
                                      << "0,01";
        QTest::newRow("Borçlu Satış") << "Label20"
                                      << "30,00"
                                      << "0,01";
        QTest::newRow("İnternet Satış") << "Label42"
                                        << "20,00"
                                        << "0,01";
        QTest::newRow("İade") << "Label25"
                              << "15,00"
                              << "444,00";
        QTest::newRow("Tahsilat Nakit") << "Label27"
                                        << "50,00"
                                        << "666,00";
        QTest::newRow("Tahsilat Kredi Kartı") << "Label29"
                                              << "25,00"
                                              << "0,00";
        QTest::newRow("Tahsilat Çek") << "Label33"
                                      << "700,00"
                                      << "0,00";
        QTest::newRow("Ödeme Nakit") << "Label22"
                                     << "12,00"
                                     << "6,00";
        QTest::newRow("Ödeme Kredi Kartı") << "Label23"
                                           << "13,00"
                                           << "0,00";
        QTest::newRow("Ödeme Çek") << "Label34"
                                   << "14,00"
                                   << "0,00";
    }

    // Today's figures at opening, and yesterday's after "Dün".
    void salesFigures()
    {
        QFETCH(QString, label);
        QFETCH(QString, today);
        QFETCH(QString, yesterday);
        Cash c;
        TformKASAOZET2* w = c.openOnSales();
        QCOMPARE(labelText(w, label), today);
        // Both pickers are checked as well as the figure, because the key has to write its dates
        // and recompute in a single press.
        click(w, QStringLiteral("sBitBtn2"));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("tarih1"))->date(), Today.addDays(-1));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("tarih2"))->date(), Today.addDays(-1));
        QCOMPARE(labelText(w, label), yesterday);
    }

    void serviceFigures_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // Order counts on this tab are shown with two decimals, "2,00", unlike the receipt count
        // of the sales tab, which is a plain "2".
        QTest::newRow("Hazırlanan Fiş Sayısı") << "Label64"
                                               << "2,00";
        QTest::newRow("Teslim Edilecek Fiş Sayısı") << "Label66"
                                                    << "1,00";
        QTest::newRow("Tamamlanmış Fiş Sayısı") << "Label68"
                                                << "1,00";
        // Sums the quantities of today's four orders whatever their state: 10,00 + 20,00 + 5,50 +
        // 100,00 = 135,50.
        QTest::newRow("Verilen Toplam Zelvak Miktarı") << "Label77"
                                                       << "135,50";
        QTest::newRow("Hazırlanan Zelvak Miktarı") << "Label61"
                                                   << "30,00";
        QTest::newRow("Teslim Edilecek Zelvak Miktarı") << "Label50"
                                                        << "5,50";
        QTest::newRow("Teslim Edilen Zelvak Miktarı") << "Label71"
                                                      << "100,00";
        QTest::newRow("Teslim Alırken Ödenen Tutar") << "Label62"
                                                     << "300,00";
        QTest::newRow("Teslimde Ödenecek Tutar") << "Label63"
                                                 << "355,00";
        QTest::newRow("Nakit Ödenen Toplam Tutar") << "Label56"
                                                   << "1.010,00";
        QTest::newRow("Kart ile Ödenen Toplam Tutar") << "Label54"
                                                      << "20,00";
        QTest::newRow("Veresiye Toplam Tutar") << "Label51"
                                               << "30,00";
        QTest::newRow("İndirim Toplam Tutar") << "Label48"
                                              << "4,00";
    }

    void serviceFigures()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        Cash c;
        TformKASAOZET2* w = c.open();
        QCOMPARE(labelText(w, label), expected);
    }

    // Each period key writes its dates into its own tab's pickers and recomputes that tab only.
    void periodKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Days in the period with both ends counted, so "Bugün" is 1, not 0.
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("sales"); // receipts counted: two today, one yesterday, one 40 days ago
        QTest::newRow("Bugün") << "sBitBtn1"
                               << "tarih1"
                               << "tarih2" << 1 << "2";
        // Seven days back plus today makes 8, from 6 January to 13 January; yesterday's receipt
        // joins today's two.
        QTest::newRow("Bu Hafta") << "sBitBtn3"
                                  << "tarih1"
                                  << "tarih2" << 8 << "3";
        // Thirty days back reaches 14 December, so the receipt of 40 days ago (4 December) stays
        // out and the count remains 3.
        QTest::newRow("Bu Ay") << "sBitBtn4"
                               << "tarih1"
                               << "tarih2" << 31 << "3";
        // 365 days back plus today makes 366; this is the first span that reaches the receipt of
        // 40 days ago.
        QTest::newRow("Bu Yıl") << "sBitBtn5"
                                << "tarih1"
                                << "tarih2" << 366 << "4";
        // 15 × 365 = 5475 days back plus today. Leap days are not added, so the period starts on
        // 16 January 2009.
        QTest::newRow("Tüm Zamanlar") << "sBitBtn6"
                                      << "tarih1"
                                      << "tarih2" << 5476 << "4";
        // The service tab's keys leave the sales tab as it was.
        QTest::newRow("Bugün (Üretim)") << "sBitBtn7"
                                        << "tarihim1"
                                        << "tarihim2" << 1 << "2";
        QTest::newRow("Bu Hafta (Üretim)") << "sBitBtn9"
                                           << "tarihim1"
                                           << "tarihim2" << 8 << "2";
        QTest::newRow("Bu Ay (Üretim)") << "sBitBtn10"
                                        << "tarihim1"
                                        << "tarihim2" << 31 << "2";
        QTest::newRow("Bu Yıl (Üretim)") << "sBitBtn11"
                                         << "tarihim1"
                                         << "tarihim2" << 366 << "2";
        QTest::newRow("Tüm Zamanlar (Üretim)") << "sBitBtn12"
                                               << "tarihim1"
                                               << "tarihim2" << 5476 << "2";
    }

    void periodKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, days);
        QFETCH(QString, sales);
        Cash c;
        TformKASAOZET2* w = c.open();
        // Each key pressed on its own tab; the sales tab looked at afterwards.
        const bool salesKey = from == QLatin1String("tarih1");
        // A service key is pressed while the sales tab has not been shown yet; the tap further
        // down then has to find the sales tab on its own day, with 2 receipts.
        if (salesKey)
            tapTab(w->pages(), 1);
        click(w, key);
        auto* d1 = child<QDateEdit>(w, from);
        auto* d2 = child<QDateEdit>(w, to);
        QCOMPARE(d2->date(), Today);
        // daysTo() gives the distance between the dates, so 1 is added to count both ends: from 6
        // to 13 January the distance is 7 and the period 8 days.
        QCOMPARE(d1->date().daysTo(d2->date()) + 1, days);
        if (!salesKey)
            tapTab(w->pages(), 1);
        QCOMPARE(labelText(w, QStringLiteral("Label7")), sales);
    }

    // "Dün" on the service tab: only the order due yesterday, handed over.
    void yesterdayOnTheServiceTab()
    {
        Cash c;
        TformKASAOZET2* w = c.open();
        click(w, QStringLiteral("sBitBtn8"));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("tarihim1"))->date(), Today.addDays(-1));
        // None of the fixture's orders in preparation is due yesterday, so the count goes to zero
        // and the list below is empty rather than still showing today's two.
        QCOMPARE(labelText(w, QStringLiteral("Label64")), QStringLiteral("0,00"));
        QCOMPARE(labelText(w, QStringLiteral("Label68")), QStringLiteral("1,00"));
        QCOMPARE(labelText(w, QStringLiteral("Label71")), QStringLiteral("900,00"));
        QCOMPARE(gridRows(w, QStringLiteral("DBGridHazirUretimHizmet")), QStringList());
        // The handed-over orders, first shown after the key, list the period's.
        showOrders(w, 2);
        // Checked by number as well as size: today also has exactly one order handed over,
        // 7000004, so the size alone would not reveal a list left on the old period.
        QCOMPARE(gridRows(w, QStringLiteral("DBGridTamamUretimHizmet")).size(), 1);
        QVERIFY(
            gridRows(w, QStringLiteral("DBGridTamamUretimHizmet")).first().startsWith(QStringLiteral("7000005 | ")));
    }

    // "İki Tarih Arası" takes the pickers as they stand; a start after the end is an empty period.
    void betweenTwoDates()
    {
        Cash c;
        TformKASAOZET2* w = c.openOnSales();
        // Tomorrow to yesterday. The pickers accept it, and the tests below ask for zeros and
        // empty lists with no message.
        child<QDateEdit>(w, QStringLiteral("tarih1"))->setDate(Today.addDays(1));
        child<QDateEdit>(w, QStringLiteral("tarih2"))->setDate(Today.addDays(-1));
        click(w, QStringLiteral("hesapla"));
        QVERIFY(Messages::shown().isEmpty());
        // The receipt count is a plain number, while the amounts that follow are zero with two
        // decimals; neither may be left blank.
        QCOMPARE(labelText(w, QStringLiteral("Label7")), QStringLiteral("0"));
        for (const char* l : {"toplam", "Label8", "Label10", "Label12", "Label27", "Label34"})
            QCOMPARE(labelText(w, QString::fromLatin1(l)), QStringLiteral("0,00"));
        QCOMPARE(gridRows(w, QStringLiteral("DBGridSatisFisleri")), QStringList());
        QCOMPARE(gridRows(w, QStringLiteral("DBGridSatisFisUrunleri")), QStringList());
        tapTab(w->pages(), 0);
        // Only the start is moved; the end still stands on today. The period then covers 7000005
        // due yesterday and 7000004 due today, hence 2,00.
        child<QDateEdit>(w, QStringLiteral("tarihim1"))->setDate(Today.addDays(-1));
        click(w, QStringLiteral("Button1"));
        QCOMPARE(labelText(w, QStringLiteral("Label68")), QStringLiteral("2,00"));
    }

    // Opening and showing the sales tab read the rows of their period, not those of earlier
    // years: on a file with years of orders and receipts before today the window does the same
    // work and shows the same rows and figures as on one without them.
    void openingReadsOnlyItsPeriod()
    {
        // The lists and figures of both tabs, so a row or sum taken from the earlier years shows
        // up in whichever place it landed.
        const QStringList grids{
            "DBGridSatisFisleri",          "DBGridSatisFisUrunleri",        "DBGridFinans",
            "DBGridIadeUrunler",           "DBGridHazirUretimHizmet",       "DBGridHazirUretimHizmetDetay",
            "DBGridTeslimUretimHizmet",    "DBGridTeslimUretimHizmetDetay", "DBGridTamamUretimHizmet",
            "DBGridTamamUretimHizmetDetay"};
        const QStringList figures{"toplam",  "Label7",  "Label8",  "Label10", "Label12", "Label18",
                                  "Label19", "Label20", "Label42", "Label25", "Label27", "Label29",
                                  "Label33", "Label22", "Label23", "Label34", "Label64", "Label66",
                                  "Label68", "Label77", "Label61", "Label50", "Label71", "Label62",
                                  "Label63", "Label56", "Label54", "Label51", "Label48"};
        // Index 0 is the run without the earlier years and index 1 the run with them; each run has
        // its own fixture.
        qint64 steps[2] = {0, 0};
        QStringList shown[2];
        for (int years : {0, 1}) {
            Cash c;
            if (years)
                earlierYears(c.db());
            TformKASAOZET2* w = nullptr;
            {
                // The service tab it opens on with its three lists, then the sales tab.
                SqlSteps work(c.db());
                // Opened inside the measured block, after the extra rows are in, so the work of
                // inserting them is not counted.
                w = c.open();
                QVERIFY(w);
                showOrders(w, 1);
                showOrders(w, 2);
                tapTab(w->pages(), 1);
                QCoreApplication::processEvents();
                // Read after the queued events have run, so work the window puts off to the event
                // loop is included. The grids and labels are read outside the block and add
                // nothing to it.
                steps[years] = work.steps();
            }
            QVERIFY(w);
            // Each text starts with the name of its grid or label, so a failed comparison tells
            // where the two runs part.
            for (const QString& g : grids)
                shown[years] << g + QStringLiteral(": ") + gridRows(w, g).join(QStringLiteral(" / "));
            for (const QString& f : figures)
                shown[years] << f + QStringLiteral(": ") + labelText(w, f);
            w->close();
        }
        QCOMPARE(shown[1], shown[0]);
        // One twentieth more is allowed for the deeper indexes of a larger file: with 10000 steps
        // without the earlier years, 10500 still pass. Reading even part of the 3000 extra orders
        // or receipts is meant to go past that.
        QVERIFY2(steps[1] <= steps[0] + steps[0] / 20,
                 qPrintable(QStringLiteral("%1 steps with the earlier years, %2 without").arg(steps[1]).arg(steps[0])));
    }

    // The service tab's lists over a short and a long period, on a file whose statistics mislead
    // the planner (the state's index looks as good as unique, the delivery days as one day): each
    // list reads its first page from the index that reads no more than it shows, the handed-over
    // orders of fifteen years along their intake order and those of a day from that day's rows,
    // never every handed-over order.
    void serviceListsReadByTheirIndexes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("done");  // the handed-over orders counted
        QTest::addColumn<QString>("first"); // the newest of them by intake, at the top of its list
        QTest::addColumn<QString>("index"); // what the handed-over orders are read by
        QTest::newRow("Bugün") << "sBitBtn7"
                               << "1,00"
                               << "7000004"
                               << "ix_uretim_hizmet_TeslimatTarihi";
        // The count is the 2500 orders inserted below plus 7000004 and 7000005 of the fixture. The
        // intake index returns them newest first, so the first page can stop early without sorting
        // them all.
        QTest::newRow("Tüm Zamanlar") << "sBitBtn12"
                                      << "2.502,00"
                                      << "7000004"
                                      << "ix_uretim_hizmet_Teslimat_Tarih_TeslimatTarihi";
    }
    void serviceListsReadByTheirIndexes()
    {
        QFETCH(QString, key);
        QFETCH(QString, done);
        QFETCH(QString, first);
        QFETCH(QString, index);
        Cash c;
        Database& db = c.db();
        // 2,500 orders handed over in earlier years, each due two days after its intake.
        db.execute(QStringLiteral("INSERT INTO uretim_hizmet (HizmetNo, MusteriAdi, Hazir, Teslimat, Tarih, "
                                  "TeslimatTarihi, ZelvakMiktari, Tutar) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                  "SELECT i + 1 FROM n WHERE i < 2500) SELECT 5000000 + i, 'ESKİ', 1, 1, "
                                  "datetime('2016-01-01 09:00:00', '+' || i || ' days'), "
                                  "datetime('2016-01-03 09:00:00', '+' || i || ' days'), 100, 1000 FROM n"),
                   {}, {QStringLiteral("uretim_hizmet")});
        // Run first because ANALYZE is what creates sqlite_stat1; without it the two statements
        // that follow would have no table to work on.
        db.execute(QStringLiteral("ANALYZE"), {}, {});
        // The real figures are removed before the made-up ones go in, so no index is left with two
        // rows of statistics.
        db.execute(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = 'uretim_hizmet'"), {}, {});
        // In sqlite_stat1 the first number is the rows in the index, and each next one the average
        // rows that share the same value in the first column, the first two, and so on. '2000000 1
        // 1 1' thus claims that the handed-over flag alone finds a single row, and '2000000
        // 2000000' that all orders are due at the same moment.
        db.execute(
            QStringLiteral("INSERT INTO sqlite_stat1 VALUES "
                           "('uretim_hizmet', 'ix_uretim_hizmet_Teslimat_Hazir_TeslimatTarihi', '2000000 1 1 1'), "
                           "('uretim_hizmet', 'ix_uretim_hizmet_Teslimat_Tarih_TeslimatTarihi', "
                           "'2000000 1000000 1000000 1000000'), "
                           "('uretim_hizmet', 'ix_uretim_hizmet_TeslimatTarihi', '2000000 2000000')"),
            {}, {});
        // SQLite keeps the statistics in memory once the schema is loaded; this makes the
        // connection read the altered table again. Without it the planner would go on with the
        // real figures.
        db.execute(QStringLiteral("ANALYZE sqlite_schema"), {}, {});
        TformKASAOZET2* w = c.open();
        QVERIFY(w);
        click(w, key);
        QCOMPARE(labelText(w, QStringLiteral("Label68")), done);
        showOrders(w, 2);
        // section() takes the first cell, the order number. value(0) gives an empty text for an
        // empty list, so the comparison fails instead of reading past its end.
        QCOMPARE(gridRows(w, QStringLiteral("DBGridTamamUretimHizmet")).value(0).section(QStringLiteral(" | "), 0, 0),
                 first);
        // How each list reads its first page, planned as the list plans it.
        const auto firstPage = [&](const char* list) {
            // Uses the list's own filter and sort as they stand after the key press, so the plan
            // belongs to the period just chosen.
            const Dataset* ds = w->dataset(QString::fromLatin1(list));
            const Query q = planQuery(db.schema(), db.table(QStringLiteral("uretim_hizmet")), ds->filter(), ds->sort(),
                                      StoredProbe(db))
                                .keys(100, 0);
            QSqlQuery plan = db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.binds);
            QStringList out;
            // Column 3 of EXPLAIN QUERY PLAN holds the readable step, such as a SEARCH with the
            // index it uses; the steps are joined into one line for the checks and their messages.
            while (plan.next())
                out << plan.value(3).toString();
            return out.join(QStringLiteral(" / "));
        };
        const QString handedOver = firstPage("tableTamamUretimHizmet");
        // The space after the name makes the whole index name match, so a longer name that merely
        // begins the same way is not accepted.
        QVERIFY2(handedOver.contains(QStringLiteral("INDEX %1 ").arg(index)), qPrintable(handedOver));
        // These lists fix both flags, so the three index columns can be used together: two
        // equalities and then the range of due times. The full text in brackets is compared
        // because a plan that used the index for the flags only would read each open order,
        // whatever its day.
        for (const char* list : {"tableHazirUretimHizmet", "tableTeslimUretimHizmet"}) {
            const QString open = firstPage(list);
            QVERIFY2(open.contains(QStringLiteral("INDEX ix_uretim_hizmet_Teslimat_Hazir_TeslimatTarihi (Teslimat=? "
                                                  "AND Hazir=? AND TeslimatTarihi>? AND TeslimatTarihi<?)")),
                     qPrintable(open));
        }
    }

    // The lists behind the figures: receipts newest first, standing on the last one with its
    // lines; the period's collections and payments, cancelled ones too, time as hh:nn; returns.
    void salesLists()
    {
        Cash c;
        TformKASAOZET2* w = c.openOnSales();
        // The last order of rows matters here: the newest receipt is on top while the list stands
        // on the bottom one, 7000001, so the lines shown next belong to that receipt and not to
        // the first row.
        QCOMPARE(gridRows(w, QStringLiteral("DBGridSatisFisleri")),
                 (QStringList{"7000002 |  | 50,00 | 0,00 | 10:00:00", "7000001 |  | 90,00 | 10,00 | 10:00:00"}));
        QCOMPARE(gridRows(w, QStringLiteral("DBGridSatisFisUrunleri")), (QStringList{"5 | ÇAY 1 KG | 2,00 | 45,00"}));
        QCOMPARE(w->dataset(QStringLiteral("tableSatislar"))->integer(QStringLiteral("SatisNo")), qint64(7000001));
        // Moving the receipt list has to bring the lines along without a key or a query from the
        // test.
        w->dataset(QStringLiteral("tableSatislar"))->first();
        QCOMPARE(gridRows(w, QStringLiteral("DBGridSatisFisUrunleri")), (QStringList{"6 | ŞEKER | 1,00 | 50,00"}));
        const QStringList finans = gridRows(w, QStringLiteral("DBGridFinans"));
        QCOMPARE(finans.size(), 8);
        QCOMPARE(finans.first(),
                 QStringLiteral("13.01.2024 09:00:00 | 09:00 | AHMET YILMAZ | Nakit | 50,00 |  |  | 5,00"));
        QCOMPARE(gridRows(w, QStringLiteral("DBGridIadeUrunler")), (QStringList{"1 | ÇAY | 1 | 15,00"}));
    }

    // A collection's time kept alone, on the day the program counts times from, shows as its time.
    void collectionTimeKeptAlone()
    {
        Cash c;
        // Filter() sets no condition, so the rows of Finans all get the same bare time and it does
        // not matter which collection is listed first. 30 December 1899 is day zero of Delphi's
        // date type, so this value is a time with no date of its own.
        c.db().update(QStringLiteral("Finans"),
                      {{QStringLiteral("saat"), QDateTime(QDate(1899, 12, 30), QTime(14, 35))}}, Filter());
        TformKASAOZET2* w = c.openOnSales();
        const QStringList finans = gridRows(w, QStringLiteral("DBGridFinans"));
        QVERIFY(!finans.isEmpty());
        QVERIFY2(finans.first().contains(QStringLiteral(" | 14:35 | ")), qPrintable(finans.first()));
    }

    // Today's four orders fall into the three lists as 2, 1 and 1, the same split as the counts in
    // serviceFigures_data().
    void serviceLists()
    {
        Cash c;
        TformKASAOZET2* w = c.open();
        QCOMPARE(gridRows(w, QStringLiteral("DBGridHazirUretimHizmet")).size(), 2);
        showOrders(w, 1);
        QCOMPARE(gridRows(w, QStringLiteral("DBGridTeslimUretimHizmet")).size(), 1);
        showOrders(w, 2);
        const QStringList done = gridRows(w, QStringLiteral("DBGridTamamUretimHizmet"));
        QCOMPARE(done.size(), 1);
        QVERIFY2(done.first().startsWith(QStringLiteral("7000004 | MEHMET KAYA | 100,00 | 1.000,00 | 3,00")),
                 qPrintable(done.first()));
        // The detail list follows the only order in its list, so its operation is there without a
        // row being chosen.
        QCOMPARE(gridRows(w, QStringLiteral("DBGridTamamUretimHizmetDetay")),
                 (QStringList{"KIRMA | 100,00 | 1.000,00"}));
        showOrders(w, 0);
        Dataset* preparing = w->dataset(QStringLiteral("tableHazirUretimHizmet"));
        // Two orders are in preparation and only 7000001 has operations, so the list is placed on
        // it explicitly before its details are read.
        QVERIFY(preparing->locate(Filter().eq(QStringLiteral("HizmetNo"), 7000001)));
        // Biggest quantity first.
        QCOMPARE(gridRows(w, QStringLiteral("DBGridHazirUretimHizmetDetay")),
                 (QStringList{"KURUTMA | 10,00 | 50,00", "YIKAMA | 5,00 | 50,00"}));
    }

    // The sales day summary: the figures on a roll page of 72 × 132 mm, the period that was
    // computed (not the pickers changed afterwards), the scratch rows emptied again.
    void salesDaySummary()
    {
        Cash c;
        TformKASAOZET2* w = c.openOnSales();
        // The start picker is changed but "hesapla" is not pressed, so the figures still belong to
        // 13 January and the printed period has to say so.
        child<QDateEdit>(w, QStringLiteral("tarih1"))->setDate(QDate(2024, 1, 1));
        // Starts at -1 so that a preview that never came up is told apart from one that came up
        // with no scratch row.
        int tablo1During = -1;
        // Replaces the fixture's responder to look at the database while the preview is up, the
        // only moment the scratch row can be seen; it then prints as the usual one does.
        ReportPreview::setResponder([&](const ReportPreview::Shown&) {
            tablo1During = int(c.db().count(QStringLiteral("Tablo1")));
            return ReportPreview::Choice::Print;
        });
        click(w, QStringLiteral("BitBtn2"));
        QCOMPARE(tablo1During, 1);
        // Emptied by the time the click returns, so a later print does not start with this one's
        // row.
        QCOMPARE(c.db().count(QStringLiteral("Tablo1")), qint64(0));
        QCOMPARE(c.db().count(QStringLiteral("Tablo2")), qint64(0));
        QCOMPARE(c.printed(), QStringList{QStringLiteral("00001.pdf")});
        const QString pdf = QDir(c.pdfs).filePath(QStringLiteral("00001.pdf"));
        // Rounded to whole millimetres, since PDF pages are measured in points and do not convert
        // to millimetres exactly.
        QCOMPARE(qRound(pdfPageWidthMm(pdf)), 72);
        QCOMPARE(qRound(pdfPageHeightMm(pdf)), 132);
        const QString text = pdfText(pdf);
        for (const char* expected : {"Hasan Usta",
                                     "GÜN ÖZETİ",
                                     "ZELVAK İŞLETMESİ",
                                     "TOPLAM CİRO : 165,00",
                                     "SATIŞ SAYISI : 2",
                                     "TOPLAM KAR : 60,00",
                                     "TOPLAM İNİDİRİM : 16,00",
                                     "MASRAF & GİDER : 250,00",
                                     "NAKİT SATIŞ : 40,00",
                                     "KARTLI SATIŞ : 50,00",
                                     "BORÇLU SATIŞ : 30,00",
                                     "İNTERNET SATIŞ : 20,00",
                                     "NAKİT TAHSİLAT : 50,00",
                                     "KART TAHSİLAT : 25,00",
                                     "ÇEK TAHSİLAT : 700,00",
                                     "NAKİT ÖDEME : 12,00",
                                     "KART ÖDEME : 13,00",
                                     "ÇEK ÖDEME : 14,00",
                                     "TOPLAM İADE : 15,00",
                                     "13.01.2024 13.01.2024"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " in " + text));
        // 1 January is the date left in the picker, so finding it would mean the page was filled
        // from the pickers.
        QVERIFY(!text.contains(QStringLiteral("01.01.2024")));
    }

    void serviceDaySummary()
    {
        Cash c;
        TformKASAOZET2* w = c.open();
        click(w, QStringLiteral("BitBtn3"));
        QCOMPARE(c.printed(), QStringList{QStringLiteral("00001.pdf")});
        const QString pdf = QDir(c.pdfs).filePath(QStringLiteral("00001.pdf"));
        QCOMPARE(qRound(pdfPageWidthMm(pdf)), 72);
        QCOMPARE(qRound(pdfPageHeightMm(pdf)), 107);
        const QString text = pdfText(pdf);
        // The texts are matched with their captions, so a figure printed beside the wrong caption
        // fails. Some captions have no colon before the figure, and the expected texts follow the
        // page in that.
        for (const char* expected :
             {"GÜN ÖZETİ", "Hazırlanan Fiş Sayısı : 2,00", "Teslim Edilecek Fiş Sayısı : 1,00",
              "Tamamlanmış Fiş Sayısı : 1,00", "Hazırlanan Zelvak Miktarı : 30,00",
              "Teslim Edilecek Zelvak Miktarı 5,50", "Teslim Edilen Zelvak Miktarı : 100,00",
              "Teslim Alırken Ödenen Tutar : 300,00", "Teslimde Ödenecek Tutar : 355,00",
              "Nakit Ödenen Toplam Tutar 1.010,00", "Kart ile Ödenen Toplam Tutar : 20,00",
              "Veresiye Toplam Tutar : 30,00", "Toplam İndirim Tutarı : 4,00", "13.01.2024 13.01.2024"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " in " + text));
        // The total quantity, 135,50, is shown in the window as Label77 but has no place on the
        // printed page.
        QVERIFY(!text.contains(QStringLiteral("135,50")));
        QCOMPARE(c.db().count(QStringLiteral("Tablo1")), qint64(0));
    }

    // Closing gives the main window back, empties the scratch rows and switches the main
    // window's filters off.
    void closing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tab");
        QTest::newRow("KAPAT on the sales tab") << "Kapat" << 1;
        QTest::newRow("KAPAT on the service tab") << "BitBtn5" << 0;
    }

    void closing()
    {
        QFETCH(QString, key);
        QFETCH(int, tab);
        Cash c;
        // A scratch row left over from before the window opened; closing has to remove it too, not
        // just rows the window wrote itself.
        c.db().insert(QStringLiteral("Tablo1"), {{QStringLiteral("Alan1"), QStringLiteral("eski")}});
        Dataset& customers = c.env.model().dataset(QStringLiteral("tableMusteriler"));
        // Set on one of the main window's own datasets before opening. The last check asks that
        // the filter is still on after the window has closed.
        customers.applyFilter(Filter().eq(QStringLiteral("MusteriNo"), 99));
        TformKASAOZET2* w = c.open();
        // QPointer turns null when the object is deleted, so the deletion can be checked without
        // touching `w`, which must not be used after that point.
        QPointer<TformKASAOZET2> alive(w);
        tapTab(w->pages(), tab);
        click(w, key);
        // deleteLater() is carried out only by an event loop or by a request like this one; the
        // test runs no loop, so without this line the window would still exist at the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(c.main->isEnabled());
        QCOMPARE(c.db().count(QStringLiteral("Tablo1")), qint64(0));
        // The window reads its own lists and leaves the main window's as it found them.
        QVERIFY(customers.isFiltered());
    }

    // A file of the earlier version whose ten expenses of 99.999.999.999.999,00 its day sums could
    // not hold (they went on in floating point): it opens, and the cash summary says the figure is
    // too large instead of showing another; with those expenses deleted it shows what is left.
    void earlierFileWithExpensesPast64Bits()
    {
        TestEnv env;
        // Sets up the environment's model once and closes it again, so that the test can fill the
        // database file through a connection of its own.
        env.model();
        env.closeModel();
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
            file.setDatabaseName(env.databasePath());
            QVERIFY(file.open());
            QStringList sql = versionEightFile(zelvakSchema());
            // Amounts are stored in ten-thousandths here, so 50000 is 5,00. Nine of the large
            // expenses add up to about 8,99 × 10^18 and still fit a signed 64-bit integer, whose
            // limit is about 9,22 × 10^18; the tenth brings the sum to about 9,99 × 10^18.
            for (int i = 0; i < 10; ++i)
                sql << QStringLiteral("INSERT INTO MasrafGiderler (Tarih, Miktar, GiderAdi, deger) VALUES "
                                      "('2024-01-13 09:00:00', 999999999999990000, 'KİRA', 1)");
            sql << QStringLiteral("INSERT INTO MasrafGiderler (Tarih, Miktar, GiderAdi, deger) VALUES "
                                  "('2024-01-13 09:00:00', 50000, 'ÇAY', 1)");
            for (const QString& statement : sql)
                QVERIFY2(QSqlQuery(file).exec(statement), qPrintable(statement));
            // Confirms the starting point: the kept day sum has really turned into floating point.
            // If it had stayed an integer, the rest of the test would prove nothing.
            QSqlQuery kept(file);
            QVERIFY(kept.exec(QStringLiteral("SELECT typeof(Miktar) FROM tz_days_MasrafGiderler")) && kept.next());
            QCOMPARE(kept.value(0).toString(), QStringLiteral("real"));
            // Ends the running SELECT so that it no longer holds the file when the connection is
            // closed.
            kept.finish();
            file.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("earlier"));

        auto main = openMainWindow(env);
        logIn(main.get());
        Messages::clearShown();
        click(main.get(), QStringLiteral("sSpeedButton41"));
        TformKASAOZET2* w = TformKASAOZET2::instance();
        QVERIFY(w);
        tapTab(w->pages(), 1);
        // The message comes when the sales tab is first shown, without a key being pressed.
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Dönemin satış, masraf ve kasa toplamları gösterilemeyecek kadar büyük."));
        // The label stays blank, so no wrapped or rounded figure can be taken for the real one.
        QCOMPARE(labelText(w, QStringLiteral("Label12")), QString());
        // Removes the ten large expenses by their name and leaves the one of 5,00, which is what
        // the label has to show after the next calculation.
        env.model().baglanti().remove(QStringLiteral("MasrafGiderler"),
                                      Filter().eq(QStringLiteral("GiderAdi"), QStringLiteral("KİRA")));
        Messages::clearShown();
        // The deletion alone does not refresh the open window's figures in this test; the key asks
        // for them again, and this time no message may appear.
        click(w, QStringLiteral("hesapla"));
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(labelText(w, QStringLiteral("Label12")), QStringLiteral("5,00"));
        w->close();
    }

    // The cash summary whole on the screen on each of its tabs. Run by CTest at 1024 and 1366.
    // The largest amounts the boxes take, in every row the figures add up: each figure of both
    // tabs whole on the screen, in smaller type where its room is short.
    void figuresWholeAtTheLargestAmounts()
    {
        // Skipped rather than failed on a narrower screen, where the window is not expected to
        // fit.
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the shops' screens are 1024 and 1366 wide (CTest runs this on both)");
        Cash c;
        const qint64 largest = 999999999999;
        const QVariant now = at(Today, QTime(11, 0));
        sale(c.db(), 7000900, now, largest, largest, largest);
        split(c.db(), 7000900, now, m(largest), m(largest), m(largest), m(largest));
        // Each of the three kinds gets one row with the first amount filled and one with the
        // second, so the collection figures and the payment figures both reach their widest.
        for (const char* kind : {"Nakit", "Kredi Kartı", "Çek"}) {
            finans(c.db(), now, QString::fromUtf8(kind), m(largest), QVariant(), m(largest));
            finans(c.db(), now, QString::fromUtf8(kind), QVariant(), m(largest), QVariant());
        }
        returned(c.db(), now, largest);
        expense(c.db(), now, largest);
        // One order in preparation and one handed over, so the figures of both states hold a
        // largest amount and the sums over all orders hold two.
        order(c.db(), {7000900, 0, 0, now, largest, largest, largest, largest, largest, largest});
        order(c.db(), {7000901, 1, 1, now, largest, largest, largest, largest, largest, largest});
        TformKASAOZET2* w = c.open();
        QVERIFY(w);
        auto* tabs = child<QTabWidget>(w, "sPageControl1");
        for (int t = 0; t < tabs->count(); ++t) {
            // Each tab is checked while it is in front, because only then do its labels have their
            // final place and size.
            tapTab(tabs, t);
            FigureFit::checkFiguresWhole(w);
        }
        QVERIFY2(labelText(w, QStringLiteral("Label18")).startsWith(QStringLiteral("10.000.000.0")),
                 qPrintable(labelText(w, QStringLiteral("Label18"))));
        w->close();
    }

    // The same check of the room on screen with everyday amounts, for the window as a whole rather
    // than its figures.
    void wholeOnTheScreen()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the shops' screens are 1024 and 1366 wide (CTest runs this on both)");
        Cash c;
        TformKASAOZET2* w = c.open();
        QVERIFY(w);
        auto* tabs = child<QTabWidget>(w, "sPageControl1");
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            // Lets the layout of the newly shown tab finish before it is measured.
            QCoreApplication::processEvents();
            Fit::checkWhole(w);
        }
        w->close();
    }
};

// The test class is declared in this source file and not in a header, so the code moc generates
// for it has to be included at the end, after the class is complete.
TZ_WINDOW_TEST_MAIN(TestCashWindows)
#include "tst_cash_windows.moc"
