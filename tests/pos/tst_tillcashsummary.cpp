/*
 * Sells, takes back what the row asks for and then reads the day's figures, with a new Shop for
 * every row. Shop holds the database with two products and a customer; its sell() fills the cart
 * and completes the sale. The order matters: a return needs the receipt number that sell() hands
 * back, and the figures must be read after the return. The expected texts stand in one fixed
 * order, which the data rows and the list built in the slot have to share.
 */
#include "CashSummary.h"
#include "TestEnv.h"
#include "TillCart.h"
#include "TillFixture.h"
#include "TillReturn.h"
#include "TillSale.h"

#include <QTest>

// Test columns travel as QVariant, so QFETCH needs the enum to be a known meta type.
Q_DECLARE_METATYPE(TillPaymentKind)

namespace {

// One fixed time stamps the cart lines and the sale and also picks the day of the summary, so the
// result does not depend on when the test runs.
const QDateTime SoldAt{QDate(2024, 1, 13), QTime(10, 5, 7), Qt::UTC};

// What is brought back after the sale: nothing, the receipt's first line (the ÇAY at 60) or the
// whole receipt.
enum class Back { Nothing, FirstLine, Whole };

} // namespace

// The macro specialises a template of Qt's and must stand outside any namespace, after Back and
// before its first use as a column.
Q_DECLARE_METATYPE(Back)

// From the till to the cash summary: a sale of each payment kind stored by completeSale, a return
// of it, and the day's figures as the cash summary reads them from what the sale and the return
// stored. A kind written to one column and summed from another, or a return that leaves a kind's
// column as it was, shows here.
class TestTillCashSummary : public QObject
{
    Q_OBJECT

    struct Shop
    {
        // Members are initialised in the order they are declared: env first, then the reference
        // into it, then the rows inserted through that reference. Keep this order.
        TestEnv env;
        Database& db = env.model().baglanti();
        qint64 cay = addProduct(db, "ÇAY", "8690010", m("60"), {}, m("30"), m("10"));
        qint64 seker = addProduct(db, "ŞEKER", "8690011", m("40"), {}, m("20"), m("10"));
        qint64 ali = db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", m("0")}});

        // One ÇAY and one ŞEKER, 60 + 40, the split by its cash, card and on-account parts.
        qint64 sell(TillPaymentKind kind, const QStringList& split)
        {
            // ÇAY goes in first; the slot finds it again as the receipt's lowest line number.
            TillCart::addLine(db, *productByNumber(db, cay), 1, false, SoldAt);
            TillCart::addLine(db, *productByNumber(db, seker), 1, false, SoldAt);
            SaleInput in;
            in.kind = kind;
            // The total is passed in, not summed here, and must agree with the prices above: 60 +
            // 40.
            in.total = Money::fromInt(100);
            in.customerName = "ALİ VELİ";
            in.customer = ali;
            in.splitCash = typed(split[0]);
            in.splitCard = typed(split[1]);
            in.splitDebt = typed(split[2]);
            return completeSale(db, in, SoldAt).number;
        }
    };

private slots:
    void saleAndReturnInTheDaysFigures_data()
    {
        QTest::addColumn<TillPaymentKind>("kind");
        QTest::addColumn<QStringList>("split");
        QTest::addColumn<Back>("back");
        // Nakit Satış, Kartlı Satış, Borçlu Satış, İnternet Satış, Toplam Ciro, İade
        QTest::addColumn<QStringList>("figures");
        // Three empty texts and not an empty list, because sell() reads split[0] to split[2]
        // without checking the length.
        const QStringList none{"", "", ""};
        QTest::newRow("cash") << TillPaymentKind::Nakit << none << Back::Nothing
                              << QStringList{"100,00", "0,00", "0,00", "0,00", "100,00", "0,00"};
        QTest::newRow("card") << TillPaymentKind::Kart << none << Back::Nothing
                              << QStringList{"0,00", "100,00", "0,00", "0,00", "100,00", "0,00"};
        // Turnover counts cash and card. A sale on account or over the internet shows under its
        // own kind and leaves the turnover at 0.
        QTest::newRow("on account") << TillPaymentKind::Veresiye << none << Back::Nothing
                                    << QStringList{"0,00", "0,00", "100,00", "0,00", "0,00", "0,00"};
        QTest::newRow("internet") << TillPaymentKind::Internet << none << Back::Nothing
                                  << QStringList{"0,00", "0,00", "0,00", "100,00", "0,00", "0,00"};
        // The parts make up the whole: 30 cash + 30 card + 40 on account = 100. Turnover takes the
        // first two, 60.
        QTest::newRow("split") << TillPaymentKind::CokluOdeme << QStringList{"30", "30", "40"} << Back::Nothing
                               << QStringList{"30,00", "30,00", "40,00", "0,00", "60,00", "0,00"};
        // The ÇAY's 60 back: each kind keeps the ŞEKER's 40.
        QTest::newRow("cash, a line back") << TillPaymentKind::Nakit << none << Back::FirstLine
                                           << QStringList{"40,00", "0,00", "0,00", "0,00", "40,00", "60,00"};
        QTest::newRow("card, a line back") << TillPaymentKind::Kart << none << Back::FirstLine
                                           << QStringList{"0,00", "40,00", "0,00", "0,00", "40,00", "60,00"};
        QTest::newRow("on account, a line back") << TillPaymentKind::Veresiye << none << Back::FirstLine
                                                 << QStringList{"0,00", "0,00", "40,00", "0,00", "0,00", "60,00"};
        QTest::newRow("internet, a line back") << TillPaymentKind::Internet << none << Back::FirstLine
                                               << QStringList{"0,00", "0,00", "0,00", "40,00", "0,00", "60,00"};
        // The 60 comes off the cash part (30), then the on-account part (30 of 40); the card
        // part stays.
        QTest::newRow("split, a line back")
            << TillPaymentKind::CokluOdeme << QStringList{"30", "30", "40"} << Back::FirstLine
            << QStringList{"0,00", "30,00", "10,00", "0,00", "30,00", "60,00"};
        // A full return empties every kind, the card part of a split included, and the returns
        // show the whole 100.
        const QStringList allBack{"0,00", "0,00", "0,00", "0,00", "0,00", "100,00"};
        QTest::newRow("cash, all back") << TillPaymentKind::Nakit << none << Back::Whole << allBack;
        QTest::newRow("card, all back") << TillPaymentKind::Kart << none << Back::Whole << allBack;
        QTest::newRow("on account, all back") << TillPaymentKind::Veresiye << none << Back::Whole << allBack;
        QTest::newRow("internet, all back") << TillPaymentKind::Internet << none << Back::Whole << allBack;
        QTest::newRow("split, all back") << TillPaymentKind::CokluOdeme << QStringList{"30", "30", "40"} << Back::Whole
                                         << allBack;
    }

    void saleAndReturnInTheDaysFigures()
    {
        QFETCH(TillPaymentKind, kind);
        QFETCH(QStringList, split);
        QFETCH(Back, back);
        QFETCH(QStringList, figures);
        Shop shop;
        const qint64 receipt = shop.sell(kind, split);
        // returnLine takes a line number from SatilanUrunler, where the completed sale put its
        // lines; returnReceipt takes the sale's number.
        if (back == Back::FirstLine)
            TillReturn::returnLine(
                shop.db, shop.db.scalar("SELECT min(UrunSatisNo) FROM SatilanUrunler WHERE SatisNo = ?", {receipt})
                             .toLongLong());
        else if (back == Back::Whole)
            TillReturn::returnReceipt(shop.db, receipt);

        // "Today" is the day of SoldAt. The return calls are given no date, yet their amounts are
        // expected in this day's figures.
        const CashSummary::SalesFigures f =
            CashSummary::salesFigures(shop.db, CashSummary::span(CashSummary::Span::Today, SoldAt.date()));
        // Same order as the "figures" column: cash, card, on account, internet, turnover, returns.
        const QStringList shown{f.salesBy(TillPaymentKind::Nakit).toText(),
                                f.salesBy(TillPaymentKind::Kart).toText(),
                                f.salesBy(TillPaymentKind::Veresiye).toText(),
                                f.salesBy(TillPaymentKind::Internet).toText(),
                                f.turnover.toText(),
                                f.returns.toText()};
        QCOMPARE(shown, figures);
        // The day summary prints the same figures.
        const CashSummary::SummaryRows printed = CashSummary::salesSummaryRows(f, {SoldAt.date(), SoldAt.date()});
        // Rows 5 to 7 of tablo1 are cash, card and on account and its row 0 is the turnover;
        // internet sits in row 7 of tablo2. Inserting a row in either table moves these positions.
        QCOMPARE(printed.tablo1.mid(5, 3), figures.mid(0, 3));
        QCOMPARE(printed.tablo2.at(7), figures.at(3));
        QCOMPARE(printed.tablo1.at(0), figures.at(4));
    }
};

// No display is needed, as the sale, the return and the figures are reached without any window.
QTEST_GUILESS_MAIN(TestTillCashSummary)
#include "tst_tillcashsummary.moc"
