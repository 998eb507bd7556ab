/*
 * Drives the order windows as a user would, by clicks, keys and menu actions, and then reads the
 * result from labels, grids and the database. A Shop builds the whole surroundings for a test:
 * environment, fake SMS gateway, logged-in main window, one customer. Tests add orders through it,
 * open a window, and compare rows, the customer's balance and the messages shown. The gateway
 * answers, the settings, the registered openers and the message responder live outside the Shop
 * object, so they are set before a window is used and put back afterwards.
 */
#include "Contrast.h"
#include "FakeGateway.h"
#include "Messages.h"
#include "Openers.h"
#include "ServiceReceipt.h"
#include "ServiceWindows.h"
#include "Settings.h"
#include "Skins.h"
#include "SmsGateway.h"
#include "UnitCOKLUODEME.h"
#include "UnitFISDUZENLE.h"
#include "UnitUretimSiparis.h"
#include "UnitUrunHazir.h"
#include "UnitUrunTeslim.h"
#include "Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// Amounts are given in the tests as whole cents, so 123450 means 1.234,50.
QVariant money(qint64 cents) { return QVariant::fromValue(Money::cents(cents)); }
// The stored integer counts hundredths of a cent: 123450 cents are kept as 12345000, and dividing
// by 100 gives the cents back. A null column reads as -1, which keeps "nothing recorded" apart
// from a recorded zero.
qint64 cents(const QVariant& v) { return v.isNull() ? -1 : v.toLongLong() / 100; }

// The keypad's keys by the character they add.
QString keyFor(QChar c)
{
    // The label numbers do not follow the digits ('3' is Label2, '7' is Label8), so the pairs are
    // spelled out. Characters outside the table give an empty name; amounts typed through here may
    // hold only digits and the comma, hence "234,5" and never "1.234,5".
    static const QHash<QChar, QString> keys{{'1', "Label426"}, {'2', "Label1"},  {'3', "Label2"}, {'4', "Label4"},
                                            {'5', "Label5"},   {'6', "Label6"},  {'7', "Label8"}, {'8', "Label9"},
                                            {'9', "Label10"},  {'0', "Label13"}, {',', "Label12"}};
    return keys.value(c);
}

// What a test may vary in an order; the rest is fixed in Shop::add. Tests fill it by position, as
// in {7000007, 10000, 1, 0, "Nakit"}, so the order of the fields is part of its use: a new field
// belongs at the end, with a default.
struct OrderSpec
{
    // Number and amount have no default because tests tell orders apart by the one and compute
    // balances from the other.
    qint64 no;
    qint64 tutar; // cents
    int paraAlindi = 0;
    // Decides which window lists the order: 0 puts it in TFormUrunHazir, 1 in TFormUrunTeslim.
    int hazir = 0;
    QString islemTipi = QStringLiteral("Teslim Al");
    qint64 borc = -1;    // cents; -1 for none
    // A quantity, yet written through the same fixed-point type as money: 10000 is shown as 100,00
    // and sent in an SMS as "100 Kg".
    qint64 crop = 10000; // cents
    QDateTime delivery = QDateTime(QDate(2024, 1, 15), QTime(14, 30));
    QString name = QStringLiteral("ALİ VELİ");
};

// The main window logged in, with one customer whose balance is 10.000,00 and the order windows
// registered; orders are written as the commit writes them, each with two lines and its own
// account movement.
struct Shop
{
    // Declaration order matters: members are destroyed in reverse, so the main window goes before
    // the gateway it may send to and before the environment whose model it was opened on.
    TestEnv env;
    FakeGateway gateway;
    std::unique_ptr<TMdiForm> main;
    qint64 customer = 0;

    Shop()
    {
        // The gateway's answer, timeout and address are in place before the main window opens, so
        // no window can meet the real connection check or another address.
        SmsGateway::setInternetAnswer(true);
        SmsGateway::setTransferTimeout(2s);
        Settings::write(Ayar::SmsAdresi, gateway.address());
        Messages::clearShown();
        registerServiceWindows();
        // The customer has to exist before orders are added, since add writes this key into the
        // order and its movement.
        customer = db().insert(
            "Musteriler",
            {{"AdiSoyadi", "ALİ VELİ"}, {"TelefonNumarasi", "05321112233"}, {"ToplamBorc", money(1000000)}});
        main = openMainWindow(env);
        logIn(main.get());
    }
    // The body runs while the members are still alive, so windows left open by a failed check are
    // closed while the main window and the model exist. The main window is skipped here because
    // its unique_ptr destroys it.
    ~Shop()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible())
                w->close();
        // These settings are static and would otherwise carry over into the next test's Shop.
        SmsGateway::setInternetAnswer(std::nullopt);
        SmsGateway::setTransferTimeout(SmsGateway::DefaultTimeout);
        // Undoes registerServiceWindows from the constructor, which runs again for the next Shop.
        Openers::clear();
    }
    Database& db() { return env.model().baglanti(); }

    // Writes rows straight to the tables and leaves the customer's ToplamBorc alone. Tests
    // therefore read balance() before the action and compare the difference afterwards, instead of
    // expecting a figure that includes the order.
    void add(const OrderSpec& o)
    {
        RowValues row{{"HizmetNo", o.no},
                      {"MusteriNo", customer},
                      {"MusteriAdi", o.name},
                      {"MusteriTelefon", "05321112233"},
                      {"ZelvakMiktari", money(o.crop)},
                      {"Tutar", money(o.tutar)},
                      {"indirim", money(0)},
                      {"ParaAlindi", o.paraAlindi},
                      {"islemTipi", o.islemTipi},
                      {"Hazir", o.hazir},
                      {"Teslimat", 0},
                      {"VerilisTarihi", QDateTime(QDate(2024, 1, 13), QTime(9, 0))},
                      {"Tarih", QDateTime(QDate(2024, 1, 13), QTime(9, 0))},
                      {"TeslimatTarihi", o.delivery},
                      {"SiparisNotu", "NOT"}};
        // Without an account part the column is left out and stays null, which cents() later
        // reports as -1.
        if (o.borc >= 0)
            row.append({"borc", money(o.borc)});
        // A paid order without an account part counts as paid wholly in cash. When borc is given,
        // only that part is recorded: {7000005, 30000, 1, ...} with borc 12000 gets no nakit
        // value.
        if (o.paraAlindi == 1 && o.borc < 0)
            row.append({"nakit", money(o.tutar)});
        db().insert("uretim_hizmet", row);
        // The second part is the remainder and not another half, so the two lines add up to the
        // order also for an odd amount: 10001 gives 5000 and 5001.
        for (qint64 part : {o.tutar / 2, o.tutar - o.tutar / 2})
            db().insert("uretim_hizmette_islemler", {{"HizmetNo", o.no},
                                                     {"IslemAdi", "YIKAMA"},
                                                     {"miktar", money(100)},
                                                     {"fiyat", money(part)},
                                                     {"tutar", money(part)}});
        // Keys are stored as text in this table, unlike the numeric HizmetNo of the order, which
        // is why both are converted and why later filters on SatisNo compare with a string.
        db().insert("cariHareketleri", {{"SatisNo", QString::number(o.no)},
                                        {"MusteriNo", QString::number(customer)},
                                        {"HareketTipi", "Üretim Hizmet"},
                                        {"Borc", money(o.tutar)}});
    }
    // Turns sending on and sets both texts. The switch concerns only the name in the "ready"
    // message; name, quantity and date of the intake message are on in either case. Open windows
    // are not told here, so tests call this before opening the window concerned.
    void smsOn(bool nameSwitch = true)
    {
        Dataset& row = env.model().dataset(QStringLiteral("tableSMSAYARI"));
        row.first();
        row.edit();
        row.setValue("AKTIFLIK", 1);
        row.setValue("SMS_BITT_ISIM", nameSwitch ? 1 : 0);
        row.setValue("SMS_MESAJ_BITTI", "ÜRÜNÜNÜZ HAZIR");
        row.setValue("SMS_MESAJ_KABUL", "ÜRÜNÜNÜZ ALINDI");
        row.setValue("SMS_KABUL_ISIM", 1);
        row.setValue("SMS_KABUL_KG", 1);
        row.setValue("SMS_KABUL_TARIH", 1);
        row.post();
    }
    // Reads one row fresh from the database, past the datasets the windows hold, so a test sees
    // what was really written. A number that is not in the table gives an empty map, which is how
    // a cancelled order is recognised as gone.
    QVariantMap order(qint64 no, const QString& table = "uretim_hizmet")
    {
        // A table name cannot be a bound value in SQL, so it is put into the text; the number is
        // bound.
        QSqlQuery q = db().select(QStringLiteral("SELECT * FROM \"%1\" WHERE HizmetNo = ?").arg(table), {no});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // In cents, like the expected changes in the data tables.
    qint64 balance() { return cents(db().scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {customer})); }
    template <typename W> W* open(const char* cls)
    {
        // The name must be registered and W must be the class it creates, since the cast's result
        // is used without a check. Events are processed once so that the window is laid out before
        // a test clicks into a grid cell by its position.
        auto* w = qobject_cast<W*>(Openers::create(QString::fromLatin1(cls), main.get(), env.model()));
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    // The SMS texts the gateway received, in order.
    QStringList texts() const
    {
        QStringList out;
        // Greedy, so the match runs to the last closing tag. A request without the element yields
        // an empty string, which keeps one entry per request.
        static const QRegularExpression mesaj(QStringLiteral("<mesaj>(.*)</mesaj>"));
        for (const FakeGateway::Request& r : gateway.requests()) {
            QString t = mesaj.match(QString::fromUtf8(r.body)).captured(1);
            // The ampersand is decoded last. Were it first, a text holding the literal characters
            // "&lt;", sent as "&amp;lt;", would become "&lt;" and then wrongly "<".
            t.replace("&lt;", "<")
                .replace("&gt;", ">")
                .replace("&quot;", "\"")
                .replace("&apos;", "'")
                .replace("&amp;", "&");
            out << t;
        }
        return out;
    }
};

// Selects an order by a real mouse click on its number, so the window reacts as it does for a
// user. It expects the number in column 1 and the row within the visible part of the grid, because
// the click lands at the cell's centre in the viewport.
void pick(QWidget* window, qint64 no)
{
    auto* grid = child<QTableView>(window, "DBGrid1");
    grid->setFocus();
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 1).data().toString() == QString::number(no)) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    // In a helper this marks the test as failed but returns only from the helper; the caller runs
    // on.
    QFAIL("order not in the grid");
}

QStringList gridNumbers(QWidget* window)
{
    // Reads the numbers in the order shown, so one comparison checks both which orders are listed
    // and how they are sorted.
    auto* grid = child<QTableView>(window, "DBGrid1");
    int column = 0;
    // The list windows and the order windows name and place the column differently, so it is found
    // by its heading. One of the two headings must be present: nothing else ends the loop.
    while (!QStringList{"Fiş No", "HizmetNo"}.contains(grid->model()->headerData(column, Qt::Horizontal).toString()))
        ++column;
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, column).data().toString();
    return out;
}

QStringList figures(QWidget* window)
{
    // Gives count, quantity, paid total and unpaid total in that order, each with its caption, as
    // the expected lists are written.
    QStringList out;
    for (const char* n : {"Label9", "Label11", "Label12", "Label13"})
        out << child<QLabel>(window, n)->text();
    return out;
}

// Fires a menu entry without opening the menu. The check inside reports a missing action by its
// name before the pointer is used; such checks return without a value, so helpers that hold them
// are void.
void trigger(QWidget* window, const char* action)
{
    QAction* a = window->findChild<QAction*>(QString::fromLatin1(action));
    QVERIFY2(a, action);
    a->trigger();
}

// The text is set in one go and only the Return key is simulated. In these windows the search
// waits for that key, so setText alone stands for "typed but not confirmed".
void enter(QWidget* window, const char* box, const QString& text)
{
    auto* e = child<QLineEdit>(window, box);
    e->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
}

// Pays through the split keypad: the parts typed on its keys, then "TAMAMLA".
void splitPay(QWidget* window, const QString& cash, const QString& card, const QString& debt)
{
    // Opens the keypad as a top-level window of its own, so it is looked up among the
    // application's windows and not among the children of this one.
    click(window, "Button36");
    TFormCOKLUODEME* pad = nullptr;
    // Only a visible keypad counts: one closed earlier may still exist until its deletion is
    // carried out.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TFormCOKLUODEME3*>(w); p && p->isVisible())
            pad = p;
    QVERIFY(pad);
    for (const auto& [box, text] : {std::pair{"sEdit2", cash}, std::pair{"sEdit3", card}, std::pair{"sEdit1", debt}}) {
        // An empty part is left untouched instead of being typed as zero, so the payment sees a
        // box nobody filled.
        if (text.isEmpty())
            continue;
        // The click chooses the box that receives the following keys; without it the digits would
        // go to whichever box was current.
        QTest::mouseClick(child<QLineEdit>(pad, box), Qt::LeftButton);
        for (QChar c : text)
            click(pad, keyFor(c));
    }
    click(pad, "Label7");
    // No event loop runs between the steps of a test, so a deletion the keypad put off until later
    // is carried out here, before the results are looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each slot with a _data partner runs once per row of it, and init and cleanup surround each such
// run. A test builds its own Shop, so rows share no orders. Expected amounts are in cents, and -1
// stands for a null column.
class TestOrderWindows : public QObject
{
    Q_OBJECT
private slots:
    // The current row, a striped row and a plain row: text that reads at arm's length in every
    // skin, and stripes that can be told apart.
    void gridReadableInEverySkin_data()
    {
        QTest::addColumn<QString>("tema");
        for (const char* t : {"AÇIKYEŞİLBEYAZ (internal)", "MAVİBEYAZ (internal)", "GECEMAVİSİ (internal)", "0"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void gridReadableInEverySkin()
    {
        QFETCH(QString, tema);
        Shop shop;
        // Three rows are the least that show the three looks: row 0 gets selected, and rows 1 and
        // 2 are neighbours, one striped and one plain.
        for (qint64 no : {7000001, 7000002, 7000003})
            shop.add({no, 10000});
        // Applied before the window is created, so the window is built in the skin under test.
        Skins::apply(tema);
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        auto* grid = child<QTableView>(w, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 3);
        grid->selectRow(0);
        // Colours are taken from the painted picture and not from the palette, so whatever the
        // skin or a delegate really draws is what gets measured.
        const QImage image = grid->viewport()->grab().toImage();
        QList<QColor> fills;
        for (int row = 0; row < 3; ++row) {
            const auto [fill, text] = Contrast::drawn(image, grid->visualRect(grid->model()->index(row, 1)), 3, 2);
            QVERIFY2(Contrast::ratio(fill, text) >= 4.5, qPrintable(QStringLiteral("row %1: %2 on %3, %4:1")
                                                                        .arg(row)
                                                                        .arg(text.name(), fill.name())
                                                                        .arg(Contrast::ratio(fill, text), 0, 'f', 1)));
            fills << fill;
        }
        // The selected row must differ from both others, not only from its neighbour, or it could
        // be taken for a stripe.
        QVERIFY(fills[1] != fills[2]);
        QVERIFY(fills[0] != fills[1] && fills[0] != fills[2]);
        w->close();
        // The skin belongs to the application and outlasts the Shop, so the later tests get a
        // fixed one again.
        Skins::apply(QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
    }

    void init()
    {
        // Every question is answered Yes by default, so an action that asks first goes through.
        // Tests about refusing replace the responder, and the next init puts this one back.
        Messages::setResponder([](const Messages::Shown&) { return true; });
    }
    void cleanup() { Messages::clearResponder(); }

    // Every way of paying an order early or at delivery: the order row and the customer's balance.
    void payments_data()
    {
        QTest::addColumn<bool>("deliver");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("split"); // cash, card, debt
        QTest::addColumn<QString>("before");    // "takein" or "veresiye" (put on account earlier)
        QTest::addColumn<QString>("islemTipi");
        QTest::addColumn<int>("paraAlindi");
        QTest::addColumn<qint64>("tutar");
        QTest::addColumn<qint64>("indirim");
        QTest::addColumn<QList<qint64>>("parts"); // nakit, kart, borc (-1 none)
        // The change follows one rule: the balance falls by the discount and by what is paid in
        // cash or by card, while a part left on account stays owed.
        QTest::addColumn<qint64>("balanceChange");

        using L = QList<qint64>;
        // For rows that do not use the keypad; payments() reads the split only when the kind is
        // "Coklu".
        const QStringList none;
        // Taken in unpaid: 1.234,50 stands on the balance.
        for (bool deliver : {false, true}) {
            // The same nine cases run in both windows, and the prefix keeps the row names apart.
            const QByteArray w = deliver ? "ready " : "early ";
            QTest::newRow(w + "cash") << deliver << "Nakit"
                                      << "" << none << "takein"
                                      << "Nakit" << 1 << 123450LL << 0LL << L{123450, -1, -1} << -123450LL;
            // 1.234,50 less 34,50 leaves 1.200,00 to pay, recorded as cash. The balance still
            // falls by the full 1.234,50: 1.200,00 paid plus 34,50 given away.
            QTest::newRow(w + "cash with discount: forgiven, not owed")
                << deliver << "Nakit"
                << "34,50" << none << "takein"
                << "Nakit" << 1 << 120000LL << 3450LL << L{120000, -1, -1} << -123450LL;
            QTest::newRow(w + "card with discount")
                << deliver << "Kart"
                << "20" << none << "takein"
                << "Kart" << 1 << 121450LL << 2000LL << L{-1, 121450, -1} << -123450LL;
            // Nothing is paid, so ParaAlindi stays 0 and no part is recorded. The amount drops to
            // 1.184,50, and the balance falls by the 50,00 discount alone.
            QTest::newRow(w + "account: only the discount leaves the balance")
                << deliver << "Veresiye"
                << "50" << none << "takein"
                << "Veresiye" << 0 << 118450LL << 5000LL << L{-1, -1, -1} << -5000LL;
            QTest::newRow(w + "account, no discount") << deliver << "Veresiye"
                                                      << "" << none << "takein"
                                                      << "Veresiye" << 0 << 123450LL << 0LL << L{-1, -1, -1} << 0LL;
            // "234,5" typed on the keypad means 234,50, so one decimal digit counts as tens of
            // cents: 100000 + 23450 = 123450.
            QTest::newRow(w + "split cash and card")
                << deliver << "Coklu"
                << "" << QStringList{"1000", "234,5", ""} << "takein"
                << "NAKİT KART" << 1 << 123450LL << 0LL << L{100000, 23450, -1} << -123450LL;
            // The blank at the start of " KART BORÇ" belongs to the expected value: the type is
            // compared exactly, and it stands where "NAKİT" would be. Of 1.234,50 only the
            // 1.000,00 by card leaves the balance; 234,50 stays owed in borc.
            QTest::newRow(w + "split card and account keeps the account part")
                << deliver << "Coklu"
                << "" << QStringList{"", "1000", "234,5"} << "takein"
                << " KART BORÇ" << 1 << 123450LL << 0LL << L{-1, 100000, 23450} << -100000LL;
            // Unlike the plain account payment, a split wholly on account marks the order as paid
            // and records the 1.000,00 in borc. The balance falls only by the discount of 234,50.
            QTest::newRow(w + "split all on account with discount")
                << deliver << "Coklu"
                << "234,5" << QStringList{"", "", "1000"} << "takein"
                << " BORÇ" << 1 << 100000LL << 23450LL << L{-1, -1, 100000} << -23450LL;
            // An order put on account earlier is still unpaid (ParaAlindi 0), so it can be paid
            // later, and its amount leaves the balance then just as for a fresh one.
            QTest::newRow(w + "cash after an earlier account payment")
                << deliver << "Nakit"
                << "" << none << "veresiye"
                << "Nakit" << 1 << 123450LL << 0LL << L{123450, -1, -1} << -123450LL;
        }
    }
    void payments()
    {
        QFETCH(bool, deliver);
        QFETCH(QString, kind);
        QFETCH(QString, discount);
        QFETCH(QStringList, split);
        QFETCH(QString, before);
        QFETCH(QString, islemTipi);
        QFETCH(int, paraAlindi);
        QFETCH(qint64, tutar);
        QFETCH(qint64, indirim);
        QFETCH(QList<qint64>, parts);
        QFETCH(qint64, balanceChange);

        Shop shop;
        OrderSpec o{7000005, 123450};
        // The order must be in the state the chosen window lists, or pick would not find it.
        o.hazir = deliver ? 1 : 0;
        if (before == "veresiye")
            o.islemTipi = "Veresiye";
        shop.add(o);
        // A second order in the same list shows that a payment reaches only the order picked.
        shop.add({7000006, 5000, 0, deliver ? 1 : 0});
        // Read after the orders are in place; the test compares the difference with balanceChange.
        const qint64 start = shop.balance();
        QWidget* w = deliver ? static_cast<QWidget*>(shop.open<TFormUrunTeslim>("TFormUrunTeslim"))
                             : shop.open<TFormUrunHazir>("TFormUrunHazir");
        pick(w, 7000005);
        // The window of orders in preparation shows the payment buttons only after this action; in
        // the ready window picking the order is enough.
        if (!deliver)
            trigger(w, "N1");
        QVERIFY(child<QWidget>(w, "Button24")->isVisible());
        QCOMPARE(child<QLineEdit>(w, "Edit4")->text(), QString("1.234,50"));
        // Set before the payment button, since the discount is read together with the payment. An
        // empty text means no discount.
        child<QLineEdit>(w, "Edit5")->setText(discount);
        if (kind == "Coklu")
            splitPay(w, split[0], split[1], split[2]);
        else
            click(w, kind == "Nakit" ? "Button24" : kind == "Kart" ? "Button23" : "Button22");

        // Read from the database after the payment, so a change that only reached the screen would
        // not pass.
        const QVariantMap row = shop.order(7000005);
        QCOMPARE(row["islemTipi"].toString(), islemTipi);
        QCOMPARE(row["ParaAlindi"].toInt(), paraAlindi);
        QCOMPARE(row["Teslimat"].toInt(), deliver ? 1 : 0);
        QCOMPARE(cents(row["Tutar"]), tutar);
        QCOMPARE(cents(row["indirim"]), indirim);
        // The three parts are compared as one list, so a payment written to the wrong column shows
        // up as two differences at once: the missing part and the extra one.
        QCOMPARE((QList<qint64>{cents(row["nakit"]), cents(row["kart"]), cents(row["borc"])}), parts);
        // The order was written with 09:00, so 10:00 proves that the payment put in the test
        // environment's time.
        QCOMPARE(row["Tarih"].toString(), QString("2024-01-13 10:00:00"));
        QCOMPARE(shop.balance() - start, balanceChange);
        // Payments touch no account movement and no line.
        QCOMPARE(shop.db().count("cariHareketleri"), 2);
        // Two orders with two lines each.
        QCOMPARE(shop.db().count("uretim_hizmette_islemler"), 4);
        // The other order is untouched and the window is back in its first state.
        QCOMPARE(shop.order(7000006)["Teslimat"].toInt(), 0);
        QVERIFY(!child<QWidget>(w, "Button24")->isVisible());
        // An order paid early stays in preparation and remains listed; one paid at delivery has
        // been handed over and leaves the list.
        QCOMPARE(gridNumbers(w).contains("7000005"), !deliver);
    }

    // The three lists of the "Siparişler" menu: what each reads, in its order; the search as one
    // types; the date filter; the figures of what is shown.
    void orderLists_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("in preparation, newest intake first")
            << "MenuItem16"
            << "FormUretimSiparis" << QStringList{"7000312", "7000120", "7000001"};
        QTest::newRow("delivered, last change first") << "MenuItem17"
                                                      << "FormUretimSiparisTamam" << QStringList{"7000412", "7000212"};
        QTest::newRow("cancelled, newest cancellation first") << "N3"
                                                              << "FormUretimiptal" << QStringList{"7000512", "7000612"};
    }
    void orderLists()
    {
        QFETCH(QString, entry);
        QFETCH(QString, form);
        QFETCH(QStringList, listed);
        Shop shop;
        QWidget* w = nullptr;
        // Opens the list through its menu entry and finds it by object name. It is called twice,
        // first on empty tables and then on filled ones, and w follows the window opened last.
        const auto openList = [&] {
            QVERIFY(Openers::open(entry, shop.main.get(), shop.env.model()));
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == form && t->isVisible())
                    w = t;
            QVERIFY(w);
        };
        // Nothing in the state: zeros.
        openList();
        QVERIFY(gridNumbers(w).isEmpty());
        QCOMPARE(figures(w), (QStringList{"Fiş Sayısı : 0", "Zelvak Miktarı : 0,00", "Ödenen Toplam Tutar : 0,00",
                                          "Ödenmeyen Toplam Tutar : 0,00"}));
        w->close();
        // The main window is disabled while a list is open, so closing has to give it back.
        QVERIFY(shop.main->isEnabled());

        const auto at = [](int day, int hour) { return QDateTime(QDate(2024, 1, day), QTime(hour, 0)); };
        // The name follows the number: odd ones are "ALİ VELİ", even ones "O'BRIEN". The
        // apostrophe search below relies on it.
        const auto order = [&](qint64 no, qint64 tutar, int paid, int hazir, int teslimat, QDateTime verilis,
                               QDateTime tarih) {
            shop.db().insert("uretim_hizmet", {{"HizmetNo", no},
                                               {"MusteriAdi", no % 2 ? "ALİ VELİ" : "O'BRIEN"},
                                               {"MusteriTelefon", "0532"},
                                               {"ZelvakMiktari", money(1000)},
                                               {"Tutar", money(tutar)},
                                               {"ParaAlindi", paid},
                                               {"Hazir", hazir},
                                               {"Teslimat", teslimat},
                                               {"VerilisTarihi", verilis},
                                               {"Tarih", tarih}});
        };
        order(7000001, 10000, 0, 0, 0, at(10, 9), at(10, 9));
        order(7000120, 20000, 1, 0, 0, at(12, 9), at(12, 9));
        order(7000312, 40000, 0, 0, 0, at(13, 9), at(13, 9));
        order(7000999, 80000, 0, 1, 0, at(13, 8), at(13, 8)); // ready: in none of the lists
        // Taken in on the 1st but last changed on the 11th. The delivered list goes by the last
        // change, and the whole-day filter further down does so too: 7000412, taken in on the 2nd,
        // is found on the 13th.
        order(7000212, 30000, 1, 1, 1, at(1, 9), at(11, 9));
        order(7000412, 50000, 0, 1, 1, at(2, 9), at(13, 9));
        // Inserted oldest cancellation first, so the expected order, 7000512 before 7000612, can
        // only come from sorting by the cancellation date.
        for (const auto& [no, day] : {std::pair{7000612LL, 12}, std::pair{7000512LL, 13}})
            shop.db().insert("uretim_hizmet_iptal", {{"HizmetNo", no},
                                                     {"MusteriAdi", "ALİ VELİ"},
                                                     {"ZelvakMiktari", money(1000)},
                                                     {"Tutar", money(7000)},
                                                     {"ParaAlindi", 1},
                                                     {"İptal_Tarihi", at(day, 0)}});
        shop.db().insert("uretim_hizmette_islemler_iptal",
                         {{"HizmetNo", 7000512}, {"IslemAdi", "İPTAL SATIRI"}, {"tutar", money(7000)}});
        // For the cancelled list this puts a line numbered 7000512 into the ordinary lines table
        // as well. A list reading the wrong table would then show "SATIR" where "İPTAL SATIRI" is
        // expected.
        shop.db().insert("uretim_hizmette_islemler",
                         {{"HizmetNo", listed.first().toLongLong()}, {"IslemAdi", "SATIR"}, {"tutar", money(100)}});
        openList();
        QCOMPARE(gridNumbers(w), listed);
        // The first order's lines, from the list's own lines table.
        auto* lines = child<QTableView>(w, "DBGrid2");
        QCOMPARE(lines->model()->rowCount(), 1);
        QCOMPARE(lines->model()->index(0, 0).data().toString(), form == "FormUretimiptal" ? "İPTAL SATIRI" : "SATIR");
        const int n = listed.size();
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QStringLiteral("Fiş Sayısı : %1").arg(n));

        // "1" then "12": every number holding the digits side by side, lowest first.
        auto* box = child<QLineEdit>(w, "Edit1");
        QStringList sorted = listed;
        // The numbers all have seven digits, so sorting them as text equals sorting by value.
        sorted.sort();
        // Typed key by key, because here the list searches with each character and the steps
        // between matter.
        QTest::keyClick(box, '1');
        QCOMPARE(gridNumbers(w), sorted); // every number holds a 1
        QTest::keyClick(box, '2');
        QStringList holding12;
        for (const QString& no : sorted)
            if (no.contains("12"))
                holding12 << no;
        QCOMPARE(gridNumbers(w), holding12);
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QStringLiteral("Fiş Sayısı : %1").arg(holding12.size()));
        // No match: empty grid, figures kept.
        QTest::keyClick(box, '9');
        QVERIFY(gridNumbers(w).isEmpty());
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QStringLiteral("Fiş Sayısı : %1").arg(holding12.size()));
        // An apostrophe is searched like any other character.
        box->clear();
        // The numbers left in the grid must be even, as those belong to "O'BRIEN". A quote mark
        // breaking the search text would show up here.
        child<QLineEdit>(w, "Edit2")->setText("'BRI");
        for (const QString& no : gridNumbers(w))
            QVERIFY(no.toLongLong() % 2 == 0);

        // Emptying proposes the last 30 days without filtering; the filter takes whole days.
        child<QLineEdit>(w, "Edit2")->clear();
        // Thirty days before the test's today, 13.01.2024, is 14.12.2023. The full list on the
        // next line shows that the proposed dates do not filter until the button is pressed.
        QCOMPARE(child<QDateEdit>(w, "tarih1")->date(), QDate(2023, 12, 14));
        QCOMPARE(gridNumbers(w), listed);
        child<QDateEdit>(w, "tarih1")->setDate(QDate(2024, 1, 13));
        child<QDateEdit>(w, "tarih2")->setDate(QDate(2024, 1, 13));
        click(w, "Button1");
        QCOMPARE(gridNumbers(w), QStringList{listed.first()});
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QString("Fiş Sayısı : 1"));
        // The start now lies after the end, 13.01., so no order can match and the figures go to
        // zero.
        child<QDateEdit>(w, "tarih1")->setDate(QDate(2024, 1, 14));
        click(w, "Button1");
        QCOMPARE(figures(w), (QStringList{"Fiş Sayısı : 0", "Zelvak Miktarı : 0,00", "Ödenen Toplam Tutar : 0,00",
                                          "Ödenmeyen Toplam Tutar : 0,00"}));
        click(w, "Button2");
        QVERIFY(!w->isVisible());
        QVERIFY(shop.main->isEnabled());
    }

    // The hidden "Fişi Düzenle": the counter's lines become a copy of the order's; nothing is
    // written back; closing clears the counter.
    // Figures past 64 bits (a file another program wrote may hold such orders) are named in a
    // message and show no number, never a wrong one.
    void figuresPast64Bits()
    {
        Shop shop;
        // Ten is the smallest number that overflows. Amounts are stored in hundredths of a cent,
        // so each is 999.999.999.999.990.000; nine of them still fit below the 64-bit limit of
        // about 9,22 × 10^18, ten make about 9,99 × 10^18.
        for (int i = 0; i < 10; ++i)
            shop.add({7000001 + i, 9999999999999900}); // 99.999.999.999.999,00 each
        Messages::clearShown();
        QVERIFY(Openers::open("MenuItem16", shop.main.get(), shop.env.model()));
        QWidget* w = topLevel("FormUretimSiparis");
        QVERIFY(w);
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Listenin Zelvak Miktarı ve tutar toplamları gösterilemeyecek kadar büyük."));
        // The four figures go blank together, the count included, although ten orders could be
        // counted.
        QCOMPARE(
            figures(w),
            (QStringList{"Fiş Sayısı : ", "Zelvak Miktarı : ", "Ödenen Toplam Tutar : ", "Ödenmeyen Toplam Tutar : "}));
        // The orders themselves are still listed; only the figures are withheld.
        QCOMPARE(gridNumbers(w).size(), 10);
    }

    void receiptEditWindow()
    {
        Shop shop;
        // The operation behind islemButon0, at 150,00; it is needed for the added line below.
        shop.db().insert("YapilacakIslemler", {{"YapilacakIslemAdi", "KURUTMA"}, {"Sira", 1}, {"Fiyat", money(15000)}});
        shop.add({7000005, 45000});
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        QAction* f3 = w->findChild<QAction*>("F3");
        QVERIFY(!f3->isVisible());
        // A counter holding lines refuses it and keeps them.
        shop.db().insert("gecici_uretim_hizmet", {{"IslemAdi", "SAYAÇ"}, {"tutar", money(100)}});
        f3->trigger();
        QCOMPARE(Messages::lastText(), CounterBusyText);
        QCOMPARE(shop.db().count("gecici_uretim_hizmet"), 1);
        // Empties the counter again, as the window opens only on an empty one.
        shop.db().remove("gecici_uretim_hizmet", Filter());

        // Takes a snapshot of every stored order line and of the order's amount as plain text.
        // Comparing it before and after shows that editing in the window writes nothing back.
        const auto before = [&] {
            QStringList rows;
            QSqlQuery q = shop.db().select("SELECT IslemAdi, tutar FROM uretim_hizmette_islemler ORDER BY ID");
            while (q.next())
                rows << q.value(0).toString() + q.value(1).toString();
            return rows << shop.order(7000005).value("Tutar").toString();
        };
        const QStringList stored = before();
        f3->trigger();
        TFormFISDUZENLE* edit = nullptr;
        // Found among the top-level windows because the action hands out no pointer to what it
        // opened.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TFormFISDUZENLE*>(t); e && e->isVisible())
                edit = e;
        QVERIFY(edit);
        QVERIFY(!w->isEnabled());
        QVERIFY(edit->windowTitle().startsWith("FİŞ DÜZENLE /// Fiş No: 7000005 - Veriliş Tarihi : 13.01.2024"));
        // The order's two lines of 225,00 each.
        QCOMPARE(child<QLabel>(edit, "labelToplamTutar")->text(), QString("450,00"));
        QCOMPARE(shop.db().count("gecici_uretim_hizmet"), 2);
        QCOMPARE(child<QLineEdit>(edit, "Edit6")->text(), QString("100"));

        // Add 2 × 150, then delete the selected (last) line.
        child<QLineEdit>(edit, "Edit26")->clear();
        // Called directly with the quantity box empty: the window must ask for a quantity and not
        // add a line of zero.
        edit->ButtonGroup1ButtonClicked(0);
        QCOMPARE(Messages::lastText(), QString("Lütfen İşlem Miktarı Giriniz."));
        child<QLineEdit>(edit, "Edit26")->setText("2");
        click(edit, "islemButon0");
        // 450,00 plus 2 × 150,00.
        QCOMPARE(child<QLabel>(edit, "labelToplamTutar")->text(), QString("750,00"));
        QCOMPARE(shop.db().count("gecici_uretim_hizmet"), 3);
        // Takes out the line just added, which is the selected one, so the total returns to
        // 450,00.
        click(edit, "Button26");
        QCOMPARE(child<QLabel>(edit, "labelToplamTutar")->text(), QString("450,00"));
        // The discount shows only while typed into.
        auto* discount = child<QLineEdit>(edit, "Edit1");
        // Focus decides whether the discount counts, and a widget reports focus only inside the
        // active window, so the window is made active as well. The check of hasFocus two steps on
        // keeps the test from passing for the wrong reason.
        discount->setFocus();
        QApplication::setActiveWindow(edit);
        discount->setText("50");
        QVERIFY(discount->hasFocus());
        QCOMPARE(child<QLabel>(edit, "labelToplamTutar")->text(), QString("400,00"));
        discount->clearFocus();
        // Without focus the new text is ignored for display: the label shows the full 450,00, not
        // 445,00.
        discount->setText("5");
        QCOMPARE(child<QLabel>(edit, "labelToplamTutar")->text(), QString("450,00"));
        // The running total itself was never lowered; the discount only touched the label.
        QCOMPARE(edit->runningTotal(), Money::fromInt(450));

        click(edit, "Button24");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Two lines were left in the counter table, and closing the window has to remove them,
        // since a counter holding lines refuses the next edit.
        QCOMPARE(shop.db().count("gecici_uretim_hizmet"), 0);
        QCOMPARE(before(), stored);
        QVERIFY(w->isEnabled());
    }

    // The counter leaves its list of operations narrowed to the one last pressed: the receipt
    // edit window still offers every operation, in the counter's order.
    void receiptEditOffersEveryOperation()
    {
        Shop shop;
        // Inserted in the reverse of their Sira, so the right order of the buttons cannot come
        // from the order of insertion.
        shop.db().insert("YapilacakIslemler", {{"YapilacakIslemAdi", "KURUTMA"}, {"Sira", 2}, {"Fiyat", money(15000)}});
        shop.db().insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", money(5000)}});
        shop.add({7000005, 45000});
        // The dataset belongs to the shared model, so a filter set here is still in force when the
        // edit window opens. With it only "KURUTMA" would be offered.
        shop.env.model().dataset("tableYapilacakIslemler").applyFilter(Filter().eq("YapilacakIslemAdi", "KURUTMA"));
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        w->findChild<QAction*>("F3")->trigger();
        TFormFISDUZENLE* edit = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<TFormFISDUZENLE*>(t); e && e->isVisible())
                edit = e;
        QVERIFY(edit);
        QCOMPARE(child<QPushButton>(edit, "islemButon0")->text(), QStringLiteral("YIKAMA"));
        QCOMPARE(child<QPushButton>(edit, "islemButon1")->text(), QStringLiteral("KURUTMA"));
        edit->close();
    }

    void refusedPayments()
    {
        Shop shop;
        shop.add({7000005, 10000});
        // Already paid in cash; used at the end for the refusal to pay twice.
        shop.add({7000007, 10000, 1, 0, "Nakit"});
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        const qint64 start = shop.balance();
        pick(w, 7000005);
        trigger(w, "N1");
        // "1.5" pasted is no 15, and a discount beyond every amount is refused, not dropped.
        for (const QString& discount : {QStringLiteral("150"), QStringLiteral("-5"), QStringLiteral("abc"),
                                        QStringLiteral("1.5"), QStringLiteral("9999999999999999")}) {
            Messages::clearShown();
            child<QLineEdit>(w, "Edit5")->setText(discount);
            click(w, "Button24");
            // 150 is a readable number but more than the order's 100,00, so it gets its own
            // message. The other texts cannot be taken as an amount at all.
            QCOMPARE(Messages::lastText(), discount == "150" ? DiscountTooLargeText : InvalidValueText);
            QCOMPARE(shop.order(7000005)["ParaAlindi"].toInt(), 0);
        }
        // Answering No changes nothing either.
        child<QLineEdit>(w, "Edit5")->clear();
        // Says No to questions and still confirms plain messages, so only the payment's question
        // is declined.
        Messages::setResponder([](const Messages::Shown& s) { return !s.question; });
        click(w, "Button23");
        QCOMPARE(shop.order(7000005)["ParaAlindi"].toInt(), 0);
        QCOMPARE(shop.balance(), start);
        // A paid order does not open the payment panel.
        click(w, "Button6");
        pick(w, 7000007);
        trigger(w, "N1");
        QCOMPARE(Messages::lastText(), AlreadyPaidText);
        // The refusal leaves the first view in place: the payment panel hidden and the SMS text in
        // sight.
        QVERIFY(!child<QWidget>(w, "Panel14")->isVisible());
        QVERIFY(child<QWidget>(w, "Memo1")->isVisible());
    }

    // A split that cannot be recorded (the order was paid at another window meanwhile) shows why
    // and leaves the keypad open over the disabled window; VAZGEÇ then closes it.
    void splitKeypadStaysOpenWhenThePaymentFails_data()
    {
        QTest::addColumn<bool>("deliver");
        QTest::newRow("orders in preparation") << false;
        QTest::newRow("ready orders") << true;
    }
    void splitKeypadStaysOpenWhenThePaymentFails()
    {
        QFETCH(bool, deliver);
        Shop shop;
        shop.add({7000005, 10000, 0, deliver ? 1 : 0});
        QWidget* w = deliver ? static_cast<QWidget*>(shop.open<TFormUrunTeslim>("TFormUrunTeslim"))
                             : shop.open<TFormUrunHazir>("TFormUrunHazir");
        pick(w, 7000005);
        if (!deliver)
            trigger(w, "N1");
        click(w, "Button36");
        // A QPointer turns null when the keypad is destroyed, so the same variable can show first
        // that it survived the failed payment and later that it is gone.
        QPointer<TFormCOKLUODEME> pad;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TFormCOKLUODEME3*>(top); p && p->isVisible())
                pad = p;
        QVERIFY(pad);
        QVERIFY(!w->isEnabled());
        // Written straight to the database while the keypad is open, as another window would do
        // it. This window still believes the order to be unpaid, so the payment must look at the
        // stored row again.
        shop.db().update("uretim_hizmet", {{"ParaAlindi", 1}, {"nakit", money(10000)}},
                         Filter().eq("HizmetNo", 7000005));
        QTest::mouseClick(child<QLineEdit>(pad, "sEdit2"), Qt::LeftButton);
        for (QChar c : QStringLiteral("100"))
            click(pad, keyFor(c));
        Messages::clearShown();
        click(pad, "Label7");
        // Carried out before the checks, so a keypad that had closed itself would already be
        // destroyed and the next check would notice.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Messages::lastText(), QStringLiteral("Ödemesi Zaten Alınmış."));
        QVERIFY(pad && pad->isVisible());
        QCOMPARE(child<QLineEdit>(pad, "sEdit2")->text(), QStringLiteral("100"));
        QVERIFY(!w->isEnabled());
        // The failed payment wrote none of its own values: the type is still the one from the
        // intake, and the order is not delivered.
        QCOMPARE(shop.order(7000005)["islemTipi"].toString(), QStringLiteral("Teslim Al"));
        QCOMPARE(shop.order(7000005)["Teslimat"].toInt(), 0);
        click(pad, "Label11");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!pad);
        QVERIFY(w->isEnabled());
    }

    void cancellation_data()
    {
        QTest::addColumn<int>("paraAlindi");
        QTest::addColumn<qint64>("borc");
        QTest::addColumn<qint64>("balanceChange");
        // The change gives back only what is still owed: the full 300,00 for an unpaid order,
        // nothing for one paid in cash, and for a split the 120,00 that stood on account.
        QTest::newRow("taken in unpaid") << 0 << -1LL << -30000LL;
        QTest::newRow("paid in cash: no credit") << 1 << -1LL << 0LL;
        QTest::newRow("split with an account part") << 1 << 12000LL << -12000LL;
    }
    void cancellation()
    {
        QFETCH(int, paraAlindi);
        QFETCH(qint64, borc);
        QFETCH(qint64, balanceChange);
        Shop shop;
        shop.add({7000005, 30000, paraAlindi, 0, paraAlindi ? "Çoklu Ödeme" : "Teslim Al", borc});
        shop.add({7000006, 5000});
        // A till receipt carrying the same number keeps its movement.
        shop.db().insert(
            "cariHareketleri",
            {{"SatisNo", "7000005"}, {"MusteriNo", QString::number(shop.customer)}, {"HareketTipi", "Satış"}});
        const qint64 start = shop.balance();
        // Opened after the orders and the extra movement are written, so its list holds both
        // orders.
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        pick(w, 7000005);
        trigger(w, "F2");

        // A cancelled order is moved, not flagged: its row leaves uretim_hizmet and appears in
        // uretim_hizmet_iptal with the same amounts, and its two lines follow into their own
        // table.
        QVERIFY(shop.order(7000005).isEmpty());
        const QVariantMap cancelled = shop.order(7000005, "uretim_hizmet_iptal");
        // The date is kept without a time of day, unlike the change time a payment writes.
        QCOMPARE(cancelled["İptal_Tarihi"].toString(), QString("2024-01-13 00:00:00"));
        QCOMPARE(cents(cancelled["Tutar"]), 30000LL);
        QCOMPARE(cents(cancelled["borc"]), borc);
        QCOMPARE(shop.db().count("uretim_hizmette_islemler_iptal", Filter().eq("HizmetNo", 7000005)), 2);
        QCOMPARE(shop.db().count("uretim_hizmette_islemler", Filter().eq("HizmetNo", 7000005)), 0);
        QCOMPARE(shop.db().count("uretim_hizmette_islemler", Filter().eq("HizmetNo", 7000006)), 2);
        // Two movements carried this number. One is left, and the next check shows that it is the
        // till's, so the deletion must look at the movement type and not only at the number.
        QCOMPARE(shop.db().count("cariHareketleri", Filter().eq("SatisNo", "7000005")), 1);
        QCOMPARE(shop.db().count("cariHareketleri", Filter().eq("HareketTipi", "Satış")), 1);
        QCOMPARE(shop.balance() - start, balanceChange);
        QCOMPARE(gridNumbers(w), QStringList{"7000006"});
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QString("Fiş Sayısı : 1"));
    }

    // "ÖDEMESİ ALINMIŞ ÜRÜNÜ TESLİM ET" hands over the order whose number is in the box.
    void deliverPaid()
    {
        Shop shop;
        shop.add({7000005, 10000, 1, 1, "Nakit"});
        shop.add({7000006, 10000, 1, 1, "Nakit"});
        shop.add({7000007, 10000, 0, 1});
        shop.add({7000008, 10000, 1, 0, "Nakit"}); // paid, not ready
        auto* w = shop.open<TFormUrunTeslim>("TFormUrunTeslim");
        QVERIFY(child<QWidget>(w, "Button30")->isVisible());
        // Selected but never typed, so a button that followed the selection instead of the box
        // would hand over the wrong order and be caught below.
        pick(w, 7000005);
        const qint64 start = shop.balance();
        // An empty box and a number that is not ready get the same answer, since neither is in
        // this window's list. 7000007 is listed but unpaid and gets its own message.
        for (const auto& [typed, message] :
             {std::pair{QString(), NoReceiptChosenText}, std::pair{QStringLiteral("7000008"), NoReceiptChosenText},
              std::pair{QStringLiteral("7000007"), NotPaidText}}) {
            child<QLineEdit>(w, "Edit1")->setText(typed);
            Messages::clearShown();
            click(w, "Button30");
            QCOMPARE(Messages::lastText(), message);
        }
        QCOMPARE(shop.db().count("uretim_hizmet", Filter().eq("Teslimat", 1)), 0);
        // Typed without Enter while another order is selected.
        child<QLineEdit>(w, "Edit1")->setText("7000006");
        click(w, "Button30");
        QCOMPARE(shop.order(7000006)["Teslimat"].toInt(), 1);
        QCOMPARE(shop.order(7000005)["Teslimat"].toInt(), 0);
        // The order was paid before, so handing it over moves no money.
        QCOMPARE(shop.balance(), start);
        // 7000008 is missing because it is not ready yet, not because it was delivered.
        QCOMPARE(gridNumbers(w), (QStringList{"7000005", "7000007"}));
    }

    void searchesAndFigures()
    {
        Shop shop;
        // Receipt numbers holding "12" at the end and in the middle, and others.
        shop.add({7000012, 10000, 0, 0, "Teslim Al", -1, 5000, QDateTime(QDate(2024, 1, 13), QTime(0, 0))});
        shop.add({7001203, 20000, 1, 0, "Nakit", -1, 7550, QDateTime(QDate(2024, 1, 13), QTime(23, 59, 59))});
        shop.add({7000100, 40000, 0, 0, "Teslim Al", -1, 1000, QDateTime(QDate(2024, 1, 14), QTime(0, 0))});
        shop.add({7000112, 80000, 0, 1}); // ready: not in preparation
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        QCOMPARE(gridNumbers(w), (QStringList{"7000012", "7001203", "7000100"}));
        // 50,00 + 75,50 + 10,00 makes 135,50. Paid is the one order of 200,00; unpaid are 100,00 +
        // 400,00. The ready order of 800,00 must not be counted.
        QCOMPARE(figures(w), (QStringList{"Fiş Sayısı : 3", "Zelvak Miktarı : 135,50", "Ödenen Toplam Tutar : 200,00",
                                          "Ödenmeyen Toplam Tutar : 500,00"}));
        // Typing alone does not search; Enter does.
        child<QLineEdit>(w, "Edit1")->setText("12");
        QCOMPARE(gridNumbers(w).size(), 3);
        enter(w, "Edit1", "12");
        QCOMPARE(gridNumbers(w), (QStringList{"7000012", "7001203"}));
        QCOMPARE(figures(w), (QStringList{"Fiş Sayısı : 2", "Zelvak Miktarı : 125,50", "Ödenen Toplam Tutar : 200,00",
                                          "Ödenmeyen Toplam Tutar : 100,00"}));
        // No match: the grid and the figures stay, the SMS text is emptied.
        enter(w, "Edit2", "YOK BÖYLE");
        QCOMPARE(gridNumbers(w).size(), 2);
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QString("Fiş Sayısı : 2"));
        // A date filter of one whole day narrows the search; the figures cover the whole list's day.
        child<QDateEdit>(w, "tarih1")->setDate(QDate(2024, 1, 13));
        child<QDateEdit>(w, "tarih2")->setDate(QDate(2024, 1, 13));
        click(w, "Button1");
        // The last second of the 13th is included and the first of the 14th is not, so the end
        // date covers its whole day.
        QCOMPARE(gridNumbers(w), (QStringList{"7000012", "7001203"}));
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QString("Fiş Sayısı : 2"));
        // Emptying a box clears: 30 days proposed, but no filter; quantities 0,00.
        child<QLineEdit>(w, "Edit1")->clear();
        QCOMPARE(child<QDateEdit>(w, "tarih1")->date(), QDate(2023, 12, 14));
        QCOMPARE(child<QDoubleSpinBox>(w, "sDecimalSpinEdit1")->text(), QString("0,00"));
        QCOMPARE(gridNumbers(w).size(), 3);
        // The quantity filter: bounds included, fractions compared as they are.
        child<QDoubleSpinBox>(w, "sDecimalSpinEdit1")->setValue(10);
        child<QDoubleSpinBox>(w, "sDecimalSpinEdit2")->setValue(75.5);
        click(w, "Button7");
        QCOMPARE(gridNumbers(w), (QStringList{"7000012", "7001203", "7000100"}));
        // One hundredth above 50,00, which drops 7000012; a comparison of whole numbers would have
        // kept it.
        child<QDoubleSpinBox>(w, "sDecimalSpinEdit1")->setValue(50.01);
        click(w, "Button7");
        QCOMPARE(gridNumbers(w), QStringList{"7001203"});
        QCOMPARE(figures(w), (QStringList{"Fiş Sayısı : 1", "Zelvak Miktarı : 75,50", "Ödenen Toplam Tutar : 200,00",
                                          "Ödenmeyen Toplam Tutar : 0,00"}));
        // A start after the end leaves nothing and zeros.
        child<QDateEdit>(w, "tarih1")->setDate(QDate(2024, 1, 20));
        click(w, "Button1");
        QVERIFY(gridNumbers(w).isEmpty());
        QCOMPARE(figures(w), (QStringList{"Fiş Sayısı : 0", "Zelvak Miktarı : 0,00", "Ödenen Toplam Tutar : 0,00",
                                          "Ödenmeyen Toplam Tutar : 0,00"}));

        // The ready window: a search without match empties the grid and zeroes the figures; the
        // receipt-number search makes the buttons follow its first match.
        w->close();
        // Added once the first window is closed, so that the ready window has two numbers holding
        // "12", one unpaid and one paid.
        shop.add({7000120, 5000, 1, 1, "Nakit"});
        auto* t = shop.open<TFormUrunTeslim>("TFormUrunTeslim");
        enter(t, "Edit1", "12");
        QCOMPARE(gridNumbers(t), (QStringList{"7000112", "7000120"}));
        QVERIFY(child<QWidget>(t, "Button24")->isVisible());
        // The first match is 7000112, unpaid at 800,00, so the payment buttons and the amount
        // belong to it and not to the paid 7000120.
        QCOMPARE(child<QLineEdit>(t, "Edit4")->text(), QString("800,00"));
        enter(t, "Edit2", "YOK");
        QVERIFY(gridNumbers(t).isEmpty());
        QCOMPARE(child<QLineEdit>(t, "Edit4")->text(), QString("0,00"));
        QCOMPARE(child<QLabel>(t, "Label9")->text(), QString("Fiş Sayısı : 0"));
    }

    void readySms()
    {
        Shop shop;
        // Before the window opens, because the message text is filled in as soon as its first
        // order is selected.
        shop.smsOn();
        shop.add({7000005, 10000});
        shop.add({7000006, 10000, 1, 1, "Nakit", -1, 12345});
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        QCOMPARE(child<QPlainTextEdit>(w, "Memo1")->toPlainText(),
                 QString("Sayın ALİ VELİ ÜRÜNÜNÜZ HAZIR Fiş No :7000005"));
        // Holds characters that must be escaped in the request's XML. The comparison below passes
        // only if they are escaped on sending and texts() turns them back.
        child<QPlainTextEdit>(w, "Memo1")->setPlainText("DÜZENLENDİ & <HAZIR>");
        click(w, "Button3");
        QCOMPARE(shop.texts(), QStringList{"DÜZENLENDİ & <HAZIR>"});
        QCOMPARE(shop.order(7000005)["Hazir"].toInt(), 1);
        QCOMPARE(shop.order(7000005)["Tarih"].toString(), QString("2024-01-13 10:00:00"));
        w->close();

        // The ready window sends its own shape again; the intake text again from the list.
        auto* t = shop.open<TFormUrunTeslim>("TFormUrunTeslim");
        pick(t, 7000006);
        trigger(t, "ekrarSMSGnderAlm1");
        // The blanks are part of the text: this window puts two before "Fiş No", the other window
        // one.
        QCOMPARE(shop.texts().last(), QString("Sayın ALİ VELİ ÜRÜNÜNÜZ HAZIR  Fiş No :7000006"));
        t->close();
        shop.smsOn(false);
        t = shop.open<TFormUrunTeslim>("TFormUrunTeslim");
        pick(t, 7000006);
        trigger(t, "ekrarSMSGnderAlm1");
        // With the name switched off this window still leaves the blank that followed it, while
        // the window of orders in preparation, checked next, starts directly with the text.
        QCOMPARE(shop.texts().last(), QString(" ÜRÜNÜNÜZ HAZIR  Fiş No :7000006"));
        t->close();

        shop.add({7000007, 10000});
        w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        QCOMPARE(child<QPlainTextEdit>(w, "Memo1")->toPlainText(), QString("ÜRÜNÜNÜZ HAZIR Fiş No :7000007"));
        trigger(w, "T1");
        // Built from the intake switches, which smsOn(false) leaves on: name, quantity 100,00 as
        // "100 Kg", the text, then the delivery time of the order.
        QCOMPARE(shop.texts().last(), QString("Sayın ALİ VELİ 100 Kg  ÜRÜNÜNÜZ ALINDI 15.01.2024 14:30"));

        // Offline: told, the order is marked all the same; switched off: nothing is sent.
        const int sent = shop.gateway.requests().size();
        SmsGateway::setInternetAnswer(false);
        click(w, "Button3");
        QVERIFY(Messages::lastText().startsWith("İnternet Bağlantınız olmadığı"));
        QCOMPARE(shop.order(7000007)["Hazir"].toInt(), 1);
        // Back online, so that the silence from here on can come only from the switch in the
        // settings.
        SmsGateway::setInternetAnswer(true);
        shop.add({7000008, 10000});
        Dataset& sms = shop.env.model().dataset("tableSMSAYARI");
        sms.edit();
        sms.setValue("AKTIFLIK", 0);
        sms.post();
        // Closed and opened again so that the window takes up the changed switch.
        w->close();
        w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        QVERIFY(!child<QWidget>(w, "Memo1")->isEnabled());
        click(w, "Button3");
        trigger(w, "T1");
        QCOMPARE(shop.order(7000008)["Hazir"].toInt(), 1);
        QCOMPARE(shop.gateway.requests().size(), sent);
    }

    // The barcode reader's Enter marks only the order with exactly that number.
    void receiptNumberMode_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QStringList>("ready");
        QTest::addColumn<int>("sms");
        QTest::newRow("exact, with SMS") << "7000012"
                                         << "HazirSMSVar" << QStringList{"7000012"} << 1;
        QTest::newRow("exact, without SMS") << "7000012"
                                            << "HazirSMSYok" << QStringList{"7000012"} << 0;
        QTest::newRow("partial number marks nothing") << "12"
                                                      << "HazirSMSVar" << QStringList{} << 0;
        QTest::newRow("exact, neither radio") << "7000012"
                                              << "" << QStringList{} << 0;
    }
    void receiptNumberMode()
    {
        QFETCH(QString, scanned);
        QFETCH(QString, radio);
        QFETCH(QStringList, ready);
        QFETCH(int, sms);
        Shop shop;
        shop.smsOn();
        // Both numbers hold "12", so the partial scan would match two orders if the mode searched
        // instead of comparing the whole number.
        shop.add({7000012, 10000});
        shop.add({7001200, 10000});
        auto* w = shop.open<TFormUrunHazir>("TFormUrunHazir");
        child<QCheckBox>(w, "CheckBox5")->click();
        // The mode is stored as soon as the box is clicked, not when the window closes.
        QCOMPARE(Settings::read(Ayar::HazirFisNoEnter), QString("1"));
        // The row with an empty name leaves both radios off; then even an exact number marks
        // nothing.
        if (!radio.isEmpty())
            child<QRadioButton>(w, radio)->setChecked(true);
        enter(w, "Edit1", scanned);
        QStringList marked;
        // Asks for every order marked ready, so a second one marked by mistake would appear in the
        // list.
        QSqlQuery q = shop.db().select("SELECT HizmetNo FROM uretim_hizmet WHERE Hazir = 1 ORDER BY HizmetNo");
        while (q.next())
            marked << q.value(0).toString();
        QCOMPARE(marked, ready);
        QCOMPARE(shop.gateway.requests().size(), sms);
        if (sms)
            QCOMPARE(shop.texts(), QStringList{"Sayın ALİ VELİ ÜRÜNÜNÜZ HAZIR Fiş No :7000012"});
        // The box is emptied also when nothing was marked, ready for the next scan.
        QVERIFY(child<QLineEdit>(w, "Edit1")->text().isEmpty());
        // Two orders were in preparation, and a marked one leaves the list: one remains after an
        // exact scan, two when nothing was marked.
        QCOMPARE(child<QLabel>(w, "Label9")->text(), QStringLiteral("Fiş Sayısı : %1").arg(2 - ready.size()));
        // Closing remembers the radio, or leaves the value as it was.
        w->close();
        QCOMPARE(Settings::read(Ayar::HazirSMSVar), radio == "HazirSMSVar"   ? QString("1")
                                                    : radio == "HazirSMSYok" ? QString("0")
                                                                             : QString());
        QVERIFY(shop.main->isEnabled());
    }

    // The order columns on the program's screens: all eight side by side at 1366, as many as fit
    // at 1024 with a scroll bar for a finger; headings whole, figures whole but the name's and
    // the note's, the type never below 10 pt. The lines beside them never scroll sideways, and
    // the four figures share one type in which each is whole.
    void columnsOnScreen_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("hazir");
        QTest::newRow("in preparation") << "TFormUrunHazir" << 0;
        QTest::newRow("ready") << "TFormUrunTeslim" << 1;
    }
    void columnsOnScreen()
    {
        QFETCH(QString, cls);
        QFETCH(int, hazir);
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        // The expected widths hold for these two screens only; elsewhere the test reports itself
        // as skipped and not as passed.
        if (width != 1024 && width != 1366)
            QSKIP("run on the 1024 and 1366 pixel screens");
        Shop shop;
        // Twelve rows, enough to need the vertical scroll bar checked below. The amounts rise by
        // 1,00 from 15.550,00, and two names of different length alternate.
        for (int i = 0; i < 12; ++i) {
            OrderSpec o{7000001 + i, 1555000 + 100 * i};
            o.hazir = hazir;
            o.name = i % 2 ? QStringLiteral("MEHMET ÖZTÜRK") : QStringLiteral("AYŞE KARA");
            shop.add(o);
        }
        QWidget* w = Openers::create(cls, shop.main.get(), shop.env.model());
        w->show();
        // Gives the window time to settle its layout, since column widths and scroll bars are
        // measured next.
        QTest::qWait(50);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(w->frameGeometry()));

        auto* grid = child<QTableView>(w, "DBGrid1");
        QAbstractItemModel* model = grid->model();
        QCOMPARE(model->columnCount(), 8);
        QVERIFY2(grid->font().pointSize() >= 10, qPrintable(QString::number(grid->font().pointSize())));
        QFont headingType = grid->horizontalHeader()->font();
        // Headings are measured in bold, the wider form, so that they still fit where the header
        // draws them so.
        headingType.setBold(true);
        const QFontMetrics headings(headingType), values(grid->font());
        int whole = 0; // columns wholly in sight
        for (int c = 0; c < 8; ++c) {
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(headings.horizontalAdvance(heading) < grid->columnWidth(c), qPrintable(heading));
            if (heading != "MusteriAdi" && heading != "Siparis Notu")
                for (int r = 0; r < model->rowCount(); ++r) {
                    const QString value = model->index(r, c).data().toString();
                    // Keeps eight pixels to spare, so a value does not merely fit but leaves room
                    // at the cell's edges.
                    QVERIFY2(values.horizontalAdvance(value) < grid->columnWidth(c) - 8, qPrintable(value));
                }
            // A column counts when its right edge lies inside the viewport. With the scroll bar at
            // its start, that means it is seen whole.
            if (grid->columnViewportPosition(c) + grid->columnWidth(c) <= grid->viewport()->width())
                ++whole;
        }
        QVERIFY(grid->verticalScrollBar()->isVisible());
        // Wide enough to be moved with a finger on a touch screen.
        QVERIFY(grid->verticalScrollBar()->width() >= 40);
        // The orders take the whole width: every column in sight on both screens.
        QCOMPARE(whole, 8);
        QVERIFY(!grid->horizontalScrollBar()->isVisible());

        auto* lines = child<QTableView>(w, "DBGrid2");
        QVERIFY(!lines->horizontalScrollBar()->isVisible());
        // Column 2 is the last of the three, so if its right edge is in view the others are too.
        QVERIFY(lines->columnViewportPosition(2) + lines->columnWidth(2) <= lines->viewport()->width());
        QFont linesHeading = lines->horizontalHeader()->font();
        linesHeading.setBold(true);
        for (int c = 0; c < 3; ++c) {
            const QString heading = lines->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(QFontMetrics(linesHeading).horizontalAdvance(heading) < lines->columnWidth(c),
                     qPrintable(heading));
        }

        const QFont figureType = child<QLabel>(w, "Label9")->font();
        for (const char* name : {"Label9", "Label11", "Label12", "Label13"}) {
            auto* figure = child<QLabel>(w, name);
            // The font is compared with the first label's, so a figure made smaller on its own to
            // fit would fail.
            QCOMPARE(figure->font(), figureType);
            QVERIFY2(figure->fontMetrics().horizontalAdvance(figure->text()) <= figure->contentsRect().width(),
                     qPrintable(figure->text()));
        }
        // Twelve times 15.550,00 is 186.600,00, and the steps 0 to 11 add 66,00. It also gives the
        // width check above a long figure to measure.
        QCOMPARE(child<QLabel>(w, "Label13")->text(), QStringLiteral("Ödenmeyen Toplam Tutar : 186.666,00"));
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestOrderWindows)
#include "tst_order_windows.moc"
