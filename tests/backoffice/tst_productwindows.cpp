/*
 * Drives the product record window, the product picker and the movement and sales report through
 * their real widgets, found by object name, and checks both what they show and what ends up in the
 * database. Helpers insert products and read rows back as '|'-joined strings, so one comparison
 * covers a whole table. init() builds a fresh environment, working directory and main window
 * before a test function or data row, and cleanup() takes them down in the reverse order, because
 * windows use the environment's model and relative file names resolve in its directory. Expected
 * values assume a current time of 2024-01-13 10:00 and product numbers that start at 1 in a new
 * database.
 */
#include "BackofficeParts.h"
#include "Fit.h"
#include "Messages.h"
#include "Openers.h"
#include "PdfText.h"
#include "PrinterState.h"
#include "ReportCatalog.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "UnitGUVENLIK.h"
#include "UnitURUN_LISTESI.h"
#include "UnitUrunKayit2.h"
#include "UnitUrunlereGoreS2.h"
#include "Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QWheelEvent>

namespace {

// The parse result is dereferenced without a check, so the text has to be an amount Money::parse
// accepts. The decimal mark is a comma: "12,5" is twelve and a half.
QVariant mv(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }

// Returns the id of the inserted row, which callers use as UrunNo. The optional arguments run
// stock, cost, first price, second price. Inserting straight into the table books no row in
// UrunHareketleri, so a product made here starts without movements. The group is the same for all
// products, which the picker test relies on when it reads that column.
qint64 addProduct(Database& db, const char* name, const char* barcode, const char* stock = "10",
                  const char* cost = "10", const char* price = "12,5", const char* price2 = "11")
{
    return db.insert("Urunler", {{"UrunAdi", QString::fromUtf8(name)},
                                 {"SeriNumarasi", QString::fromUtf8(barcode)},
                                 {"StoktakiBirimMiktari", mv(stock)},
                                 {"BirimAlisFiyati", mv(cost)},
                                 {"BirimSatisFiyati", mv(price)},
                                 {"BirimSatisFiyati2", mv(price2)},
                                 {"GrupAdi", "İÇECEK"}});
}

// Windows that went through deleteLater() are destroyed here and now instead of at some later turn
// of the event loop. A QPointer to a closed window turns null after this call, so it has to come
// before checks such as QVERIFY(!record).
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The stored rows a reader of the file sees, money as plain text.
QStringList stored(Database& db, const QString& sql, int moneyFrom = 99)
{
    // Columns from index moneyFrom on hold integer money units and go through Money::fromUnits;
    // earlier ones are taken as strings. The default of 99 lies beyond the columns of the queries
    // here, so without the argument nothing is converted.
    QSqlQuery q = db.select(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        // QSqlQuery::value() gives an invalid QVariant for an index past the last column, which
        // ends the row without the caller having to pass a column count.
        for (int i = 0; q.value(i).isValid(); ++i)
            cells << (i >= moneyFrom ? Money::fromUnits(q.value(i).toLongLong()).toPlainText() : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

// Money starts at index 2, the stock, so barcode and name stay as they are. A row reads
// barcode|name|stock|cost|price 1|price 2, for example "100|ÇAY|13|10|12,5|11". Ordering by UrunNo
// gives the order in which products were added.
QStringList products(Database& db)
{
    return stored(db,
                  "SELECT \"SeriNumarasi\", \"UrunAdi\", \"StoktakiBirimMiktari\", \"BirimAlisFiyati\", "
                  "\"BirimSatisFiyati\", \"BirimSatisFiyati2\" FROM \"Urunler\" ORDER BY \"UrunNo\"",
                  2);
}

// Index 4 is Giris, so the in, out, balance and two price columns come out as money while number,
// date, time and name stay text. Ordering by No keeps the order of booking, which the update test
// depends on.
QStringList movements(Database& db)
{
    return stored(db,
                  "SELECT \"UrunNo\", \"Tarih\", \"Saat\", \"UrunAdi\", \"Giris\", \"Cikis\", \"Bakiye\", "
                  "\"AlisFiyati\", \"SatisFiyati\" FROM \"UrunHareketleri\" ORDER BY \"No\"",
                  4);
}

// Reads the text the grid displays, not the stored values, so formatting and sort order are part
// of what callers compare. Column 1 is the name; the tests also read 2 for stock, 3 for group and
// 4 for price.
QStringList listed(QWidget* picker, int column = 1)
{
    auto* grid = child<QTableView>(picker, "DBGrid1");
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, column).data().toString();
    return out;
}

} // namespace

// The product record, its catalogue picker and its movement and sales report, driven offscreen
// on the real main window as the operator drives them.
class TestProductWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Declared after m_env, so even without cleanup() it would be destroyed first. The window is
    // opened on *m_env and must not outlive it.
    std::unique_ptr<TMdiForm> m_main;
    // The process's working directory before init() changed it, put back by cleanup().
    QString m_previousDir;

    // The same database the windows work on, so rows inserted through it show up in them and their
    // saves can be read back.
    Database& db() { return m_env->model().baglanti(); }
    // Presses the toolbar key and looks the new window up among the top-level ones. Gives null,
    // with a warning, if none opened. Waiting for activation matters because hasFocus() is true
    // only inside an active window; a window that fails to activate is still returned, so the
    // focus checks are what fail then.
    TFormUrunKayit2* openRecord()
    {
        click(m_main.get(), "sSpeedButton5");
        auto* record = qobject_cast<TFormUrunKayit2*>(topLevel("FormUrunKayit2"));
        if (!record)
            qWarning("no product record");
        else if (!waitUntilActive(record))
            qWarning("product record not active");
        return record;
    }
    QLineEdit* box(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
    // Tries a label, then a push button, then a line edit of that name, so tests can read captions
    // and boxes alike. The order would matter only if one window used a name for two of these
    // kinds.
    QString text(QWidget* w, const char* name)
    {
        if (auto* l = w->findChild<QLabel*>(name))
            return l->text();
        if (auto* b = w->findChild<QPushButton*>(name))
            return b->text();
        return box(w, name)->text();
    }
    // The key goes straight to the named box, whichever widget has the focus.
    void enter(QWidget* w, const char* name) { QTest::keyClick(box(w, name), Qt::Key_Return); }
    // setText() replaces the whole content without key events and without textEdited. Tests that
    // depend on how keys arrive use QTest::keyClicks or typeOnWindow instead.
    void type(QWidget* w, const char* name, const QString& value)
    {
        box(w, name)->setFocus();
        box(w, name)->setText(value);
    }

private slots:
    // Runs once, before the first init().
    void initTestCase() { registerBackofficeParts(); }
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_previousDir = QDir::currentPath();
        // The tests use relative names such as "etiket" and "ozel.tzr". With the current directory
        // inside the environment, label PDFs and design files land there, and the numbering of
        // printed files starts afresh at 00001.pdf.
        QDir().mkpath(m_env->path("work"));
        QDir::setCurrent(m_env->path("work"));
        ReportPreview::clearShown();
        // Answers a report preview with Close straight away, so a test that leads to one goes on
        // without an operator. What was previewed can still be read through
        // ReportPreview::shown().
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Close; });
        m_main = openMainWindow(*m_env);
        // The tests begin past the login. With the login window hidden, the main window is enabled
        // by hand, since a disabled window would not take the click on the toolbar key.
        m_main->loginWindow()->hide();
        m_main->setEnabled(true);
    }
    // Runs after failed tests too, where a failed check has returned early and left windows open.
    // Anything process-wide that a test changed through a hook is put back here, not at the end of
    // the test.
    void cleanup()
    {
        // The main window is left out because it is reset separately below, once the windows
        // opened from it are gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_main.get() && w->isVisible() && w->objectName() != "FormGUVENLIK")
                w->close();
        // Closed windows are destroyed while the main window still exists. The second call picks
        // up deletions that the main window's own destruction posted.
        flushDeletes();
        m_main.reset();
        flushDeletes();
        ReportPreview::clearResponder();
        // The query and the printer list are process-wide, and the query set by
        // labelPrinterTrouble() refers to that function's locals, so neither may carry over into
        // the next test.
        PrinterState::setQuery(nullptr);
        ReportOutput::setSystemPrinters(std::nullopt);
        // The current directory lies under m_env's path, so the process leaves it before the
        // environment is destroyed.
        QDir::setCurrent(m_previousDir);
        m_env.reset();
    }

    // The record works like a modal window: the main window is disabled for as long as it is open
    // and enabled again when it closes. A record opened without a product is in add mode, seen
    // from "KAYDET" on its save key, and starts with a label count of 1.
    void toolbarKeyOpensTheRecordOverADisabledMainWindow()
    {
        QVERIFY(child<QPushButton>(m_main.get(), "sSpeedButton5")->isEnabled());
        QPointer<TFormUrunKayit2> record = openRecord();
        QVERIFY(record);
        QCOMPARE(record->windowTitle(), QStringLiteral("Stok Ekle"));
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(text(record, "kaydet"), QStringLiteral("KAYDET"));
        QCOMPARE(text(record, "Label24"), QStringLiteral("HATIRLA"));
        QCOMPARE(text(record, "sEdit2"), QStringLiteral("1"));
        // Label22 closes the record. The QPointer shows that the window is destroyed, not merely
        // hidden.
        click(record, "Label22");
        flushDeletes();
        QVERIFY(!record);
        QVERIFY(m_main->isEnabled());
    }

    void escapeClosesOnlyWhenItReachesTheWindow()
    {
        QPointer<TFormUrunKayit2> r = openRecord();
        // An Escape that goes to a box leaves the record open, so a stray key while typing does
        // not throw the entries away.
        QTest::keyClick(box(r, "urunAdi"), Qt::Key_Escape);
        flushDeletes();
        QVERIFY(r && r->isVisible());
        // With no child holding the focus, the next Escape goes to the window itself, and that
        // closes it.
        r->focusWidget()->clearFocus();
        QTest::keyClick(r, Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!r);
        QVERIFY(m_main->isEnabled());
    }

    // Saves a new product and follows it into both tables and back into the window. The second
    // price is left empty and takes the first, so the stored row ends in "12,5|12,5" and Edit1
    // shows 12,5 afterwards.
    void addingWritesTheProductAndLoadsIt()
    {
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi"); // unknown: the name box is next
        QVERIFY(box(r, "urunAdi")->hasFocus());
        type(r, "urunAdi", "ÇAY");
        // Edit6 is the quantity going in. Starting from no stock, 5 in gives a stock of 5 and one
        // movement with in 5, out 0 and balance 5.
        QTest::keyClicks(box(r, "Edit6"), "5");
        type(r, "birimAlisFiyati", "10");
        type(r, "birimSatisFiyati", "12,5");
        click(r, "kaydet");
        QCOMPARE(Messages::lastText(), QStringLiteral("Yeni Stok Kaydedildi."));
        QCOMPARE(products(db()), QStringList{"100|ÇAY|5|10|12,5|12,5"});
        // Tarih holds the day at midnight and Saat the time of day on the constant date
        // 1899-12-30.
        QCOMPARE(movements(db()), QStringList{"1|2024-01-13 00:00:00|1899-12-30 10:00:00|ÇAY|5|0|5|10|12,5"});
        // After the save the window stands on the stored product: the key now updates, Label11
        // shows the product number, and the quantity box is empty. A quantity left standing there
        // would be booked again by the next save.
        QCOMPARE(text(r, "kaydet"), QStringLiteral("GÜNCELLE"));
        QCOMPARE(text(r, "Label11"), QStringLiteral("1"));
        QCOMPARE(text(r, "stoktakiBirimMiktari"), QStringLiteral("5"));
        QCOMPARE(text(r, "Edit1"), QStringLiteral("12,5"));
        QCOMPARE(text(r, "Edit6"), QString());
    }

    // One save with both quantities filled books two movements, in before out. From a stock of 10,
    // 5 in gives a balance of 15 and 2 out gives 13, which is also the stored stock. If the order
    // were swapped, the balances would read 8 and 13.
    void updatingBooksInThenOut()
    {
        addProduct(db(), "ÇAY", "100");
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi");
        QCOMPARE(text(r, "urunAdi"), QStringLiteral("ÇAY"));
        QCOMPARE(text(r, "stoktakiBirimMiktari"), QStringLiteral("10"));
        QCOMPARE(text(r, "birimAlisFiyati"), QStringLiteral("10"));
        QCOMPARE(text(r, "birimSatisFiyati"), QStringLiteral("12,5"));
        QCOMPARE(text(r, "Edit1"), QStringLiteral("11"));
        QCOMPARE(text(r, "kaydet"), QStringLiteral("GÜNCELLE"));
        QTest::keyClicks(box(r, "Edit6"), "5");
        QTest::keyClicks(box(r, "Edit5"), "2");
        click(r, "kaydet");
        QCOMPARE(Messages::lastText(), QStringLiteral("Stok Başarıyla Güncellendi."));
        QCOMPARE(text(r, "stoktakiBirimMiktari"), QStringLiteral("13"));
        QCOMPARE(text(r, "Edit6"), QString());
        QCOMPARE(text(r, "Edit5"), QString());
        // Loading and saving again keeps a second price that differs from the first: 11 stays 11
        // and is not overwritten by 12,5.
        QCOMPARE(products(db()), QStringList{"100|ÇAY|13|10|12,5|11"});
        QCOMPARE(movements(db()), (QStringList{"1|2024-01-13 00:00:00|1899-12-30 10:00:00|ÇAY|5|0|15|10|12,5",
                                               "1|2024-01-13 00:00:00|1899-12-30 10:00:00|ÇAY|0|2|13|10|12,5"}));
    }

    // The boxes take free text: a "." groups thousands and is never a decimal point, so "1.5"
    // and "2.5" are refused instead of stored as 15 and 25.
    void dotsInTheNumberBoxes_data()
    {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("refusedBox"); // empty: saved
        QTest::addColumn<QStringList>("stored");
        const QString notANumber = "Lütfen geçerli bir değer giriniz.";
        // Both amounts are bad here. The focus is expected in the cost box, which shows that the
        // cost is checked before the price.
        QTest::newRow("cost 1.5 and price 2.5") << "1.5"
                                                << "2.5" << notANumber << "birimAlisFiyati" << QStringList();
        // The cost is valid, so the refusal has to come from the price and the focus has to go to
        // the price box.
        QTest::newRow("price 2.5") << "1"
                                   << "2.5" << notANumber << "birimSatisFiyati" << QStringList();
        QTest::newRow("price 1.23.4") << "1"
                                      << "1.23.4" << notANumber << "birimSatisFiyati" << QStringList();
        // "1.234,50" is read as 1234,5 and "12.500" as twelve thousand five hundred. No quantity
        // was entered, so the stock is 0, and the empty second price again follows the first.
        QTest::newRow("thousands") << "1.234,50"
                                   << "12.500"
                                   << "Yeni Stok Kaydedildi."
                                   << "" << QStringList{"100|ÇAY|0|1234,5|12500|12500"};
    }
    void dotsInTheNumberBoxes()
    {
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, refusedBox);
        // This local hides the helper function stored() inside the test; products() and
        // movements() still reach the helper.
        QFETCH(QStringList, stored);
        auto* r = openRecord();
        // Typed as the operator types, a key at a time on the window with the box focused.
        const auto typeInto = [this, r](const char* name, const QString& value) {
            tapInto(box(r, name));
            typeOnWindow(r, value);
        };
        typeInto("seriNumarasi", "100");
        typeInto("urunAdi", "ÇAY");
        typeInto("birimAlisFiyati", cost);
        typeInto("birimSatisFiyati", price);
        click(r, "kaydet");
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(products(db()), stored);
        // A refused save leaves neither a product nor a movement behind. The product list was
        // already compared with the row's empty list above.
        if (!refusedBox.isEmpty()) {
            QVERIFY(box(r, qPrintable(refusedBox))->hasFocus());
            QCOMPARE(movements(db()), QStringList());
        }
    }

    // A row spoils one box of an otherwise valid product, so the message and the focus can be put
    // down to that box alone.
    void refusalsPutTheFocusOnTheirBox_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("barcode of two")
            << "seriNumarasi"
            << "12"
            << "Lütfen Geçerli Bir BARKOD No Giriniz. En az üç basamaklı olmalı, Örn. ( 100 )";
        QTest::newRow("no name") << "urunAdi"
                                 << ""
                                 << "Lütfen Stok Adını Giriniz.";
        QTest::newRow("cost in words") << "birimAlisFiyati"
                                       << "on"
                                       << "Lütfen geçerli bir değer giriniz.";
        // "200" is typed without Enter, so the product that owns it is not loaded. The save then
        // sees a new product with a barcode already taken.
        QTest::newRow("another product's barcode")
            << "seriNumarasi"
            << "200"
            << "Aynı Barkod ile başka ürün Mevcut, Lütfen barkodu değiştirip tekrar deneyiniz.";
    }
    void refusalsPutTheFocusOnTheirBox()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, value);
        QFETCH(QString, message);
        addProduct(db(), "KAHVE", "200");
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        type(r, "urunAdi", "ÇAY");
        type(r, "birimAlisFiyati", "10");
        type(r, "birimSatisFiyati", "12,5");
        // Overwrites one of the four valid entries with the row's bad value.
        type(r, qPrintable(boxName), value);
        // type() left the focus in the box under test. Moving it away first means that finding it
        // there after the save proves the refusal put it there.
        box(r, "Edit6")->setFocus();
        click(r, "kaydet");
        QCOMPARE(Messages::lastText(), message);
        QVERIFY(box(r, qPrintable(boxName))->hasFocus());
        // KAHVE, added above, is the one product left, and the record stays in add mode so the
        // operator can correct the entry and save again.
        QCOMPARE(products(db()).size(), 1);
        QCOMPARE(text(r, "kaydet"), QStringLiteral("KAYDET"));
    }

    // A name longer than its column was refused as "Urunler.UrunAdi alanına …": the operator is
    // told the box, by its caption, and nothing is stored.
    void tooLongNameNamesItsBox()
    {
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        tapInto(box(r, "urunAdi"));
        // Fifty times Ç and one A make 51 characters, one over the limit. Ç takes two bytes in
        // UTF-8, so the 51 in the message also shows that characters are counted, not bytes.
        typeOnWindow(r, QString(50, QChar(u'Ç')) + QStringLiteral("A"));
        type(r, "birimAlisFiyati", "10");
        type(r, "birimSatisFiyati", "12,5");
        click(r, "kaydet");
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("\"Stok Adı\" kutusuna en fazla 50 karakter yazılabilir (51 karakter verildi)."));
        QCOMPARE(products(db()), QStringList());
    }

    // Enter on a barcode that is already loaded does not read the product again, so entries the
    // operator has begun to change are not overwritten by a repeated key or scan.
    void enterTwiceOnTheSameBarcodeReadsOnce()
    {
        const qint64 no = addProduct(db(), "ÇAY", "100");
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi");
        // Changing the name behind the window's back makes a second read visible: the box would
        // show "ÇAY 1 KG" if Enter had gone to the database.
        db().update("Urunler", {{"UrunAdi", "ÇAY 1 KG"}}, Filter().eq("UrunNo", no));
        enter(r, "seriNumarasi");
        QCOMPARE(text(r, "urunAdi"), QStringLiteral("ÇAY"));
        // Deleting the last 0 and typing it again ends at the same "100", but the box was edited
        // in between, and that is enough for the next Enter to read the product afresh.
        QTest::keyClick(box(r, "seriNumarasi"), Qt::Key_Backspace);
        QTest::keyClicks(box(r, "seriNumarasi"), "0");
        enter(r, "seriNumarasi");
        QCOMPARE(text(r, "urunAdi"), QStringLiteral("ÇAY 1 KG"));
    }

    void drawingABarcode_data()
    {
        QTest::addColumn<bool>("products");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("mode");
        // With no products in the table the numbering starts at 70000001, whatever number was
        // stored last.
        QTest::newRow("no product") << false << "70000041"
                                    << "70000001"
                                    << "KAYDET";
        // With a product present the next barcode is the stored one plus one: 70000041 gives
        // 70000042.
        QTest::newRow("counts on") << true << "70000041"
                                   << "70000042"
                                   << "KAYDET";
        // 99 plus one is 100, which ÇAY already has. The record then loads ÇAY and goes to update
        // mode instead of offering a taken barcode for a new product.
        QTest::newRow("a drawn barcode a product has loads it") << true << "99"
                                                                << "100"
                                                                << "GÜNCELLE";
    }
    void drawingABarcode()
    {
        // Hides the helper products() inside this function; here it says whether a product exists
        // before the draw.
        QFETCH(bool, products);
        QFETCH(QString, last);
        QFETCH(QString, drawn);
        QFETCH(QString, mode);
        if (products)
            addProduct(db(), "ÇAY", "100");
        Settings::write(Ayar::SonOlusanBarkod, last);
        auto* r = openRecord();
        click(r, "BitBtn3");
        QCOMPARE(text(r, "seriNumarasi"), drawn);
        // The drawn number is stored at once, without a save of the product, so the next draw
        // counts on from it.
        QCOMPARE(Settings::read(Ayar::SonOlusanBarkod), drawn);
        QCOMPARE(text(r, "kaydet"), mode);
    }

    void aLastBarcodeThatIsNoNumberChangesNothing()
    {
        // A product has to exist, because with an empty table the draw starts at 70000001 and does
        // not count on from the stored value, so the bad one would not show.
        addProduct(db(), "ÇAY", "100");
        Settings::write(Ayar::SonOlusanBarkod, "7000A");
        auto* r = openRecord();
        type(r, "seriNumarasi", "555");
        click(r, "BitBtn3");
        QCOMPARE(Messages::lastText(), QStringLiteral("'7000A' geçerli bir tam sayı değil."));
        // The conversion fails before anything is changed: both the typed barcode and the stored
        // value stay as they were.
        QCOMPARE(text(r, "seriNumarasi"), QStringLiteral("555"));
        QCOMPARE(Settings::read(Ayar::SonOlusanBarkod), QStringLiteral("7000A"));
    }

    void labelsOfTheLoadedProductOnly_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("barcodeKey"); // the printer under the barcode key, else the settings key
        // The count becomes pages of a single print job. Zero and an empty box both print one
        // label.
        QTest::newRow("three") << "3" << 3 << true;
        QTest::newRow("zero prints one") << "0" << 1 << true;
        QTest::newRow("empty prints one") << "" << 1 << true;
        QTest::newRow("printer of the general settings") << "2" << 2 << false;
    }
    void labelsOfTheLoadedProductOnly()
    {
        QFETCH(QString, copies);
        QFETCH(int, pages);
        QFETCH(bool, barcodeKey);
        // The price 1234,5 is expected on the label as "1.234,50", which covers both the thousands
        // separator and the two decimals. The second product is there to show that labels are
        // printed for the loaded one only.
        addProduct(db(), "ÇAY 500 G", "8690000000028", "10", "50", "1234,5");
        addProduct(db(), "KAHVE", "8690000000035");
        // The barcode key is read first; where it holds nothing, the general settings' printer.
        Settings::write(barcodeKey ? Ayar::BarcodeKeyBarkodYazicisi : Ayar::BarkodYazicisi, "PDF:etiket");
        auto* r = openRecord();
        // Pressed before any product is loaded, the label key asks for one and prints nothing.
        // That no file came of it shows below, where the real job is 00001.pdf.
        click(r, "BitBtn4");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Bir Ürün verisini çekin."));
        type(r, "seriNumarasi", "8690000000028");
        enter(r, "seriNumarasi");
        type(r, "sEdit2", copies);
        click(r, "BitBtn4");
        // The "PDF:etiket" printer setting writes jobs as numbered files into the folder etiket
        // under the current directory. One file is expected whatever the count, so three labels
        // are one job of three pages.
        const QStringList pdfs = QDir("etiket").entryList({"*.pdf"}, QDir::Files, QDir::Name);
        QCOMPARE(pdfs, QStringList{"00001.pdf"});
        const QString pdf = QDir("etiket").filePath(pdfs[0]);
        QCOMPARE(pdfPageCount(pdf), pages);
        const QString printed = pdfText(pdf);
        // The name over the barcode and the price beside it, one label a page.
        QCOMPARE(printed.count("ÇAY 500 G 1.234,50 8690000000028"), pages);
        QVERIFY(!printed.contains("KAHVE"));
        // With a label printer set, the job goes there directly and no preview opens.
        QVERIFY(ReportPreview::shown().isEmpty());
    }

    // A count too large for a print job is refused, never read as one label.
    void aLabelCountBeyondAPrintJobIsRefused()
    {
        addProduct(db(), "ÇAY 500 G", "8690000000028", "10", "50", "1234,5");
        Settings::write(Ayar::BarcodeKeyBarkodYazicisi, "PDF:etiket");
        auto* r = openRecord();
        type(r, "seriNumarasi", "8690000000028");
        enter(r, "seriNumarasi");
        // Ten nines exceed both the 999.999.999 named in the message and what a 32-bit int can
        // hold. The missing PDF shows that the refusal comes before any printing.
        type(r, "sEdit2", "9999999999");
        click(r, "BitBtn4");
        QCOMPARE(Messages::lastText(), QStringLiteral("Girilen değer çok büyük: en fazla 999.999.999 olabilir."));
        QCOMPARE(QDir("etiket").entryList({"*.pdf"}, QDir::Files), QStringList());
    }

    // The label printer's queue refuses jobs, or the print service is down: the reason is told,
    // not a printer that is missing, and nothing is printed elsewhere.
    void labelPrinterTrouble_data()
    {
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QString>("message");
        QTest::newRow("the print service is down")
            << false << "\"ETIKET\" yazıcısına yazdırılamadı: yazdırma hizmetine ulaşılamıyor.";
        QTest::newRow("a queue refusing jobs")
            << true << "\"ETIKET\" yazıcısına yazdırılamadı: yazıcı yeni iş kabul etmiyor, Kağıt rulosu bitti.";
    }
    void labelPrinterTrouble()
    {
        QFETCH(bool, serviceUp);
        QFETCH(QString, message);
        addProduct(db(), "ÇAY 500 G", "8690000000028", "10", "50", "1234,5");
        // When the service is down the list of system printers is empty too. The message must
        // still speak of the unreachable service, not of an unknown printer.
        ReportOutput::setSystemPrinters(serviceUp ? QStringList{"ETIKET"} : QStringList(), QString());
        // The lambda captures this function's locals by reference, so it may be called only while
        // the function runs; cleanup() removes it.
        PrinterState::setQuery([&](const QString& name) {
            PrinterState::State s;
            s.serviceReachable = serviceUp;
            s.known = serviceUp && name == QLatin1String("ETIKET");
            // These three values are the same in both rows. In the row with the service down they
            // must not show in the message, so an unreachable service takes precedence over what
            // the queue reports.
            s.acceptingJobs = false;
            s.reasons = {QStringLiteral("com.zebra-roll-error")};
            s.message = QStringLiteral("Kağıt rulosu bitti");
            return s;
        });
        // Without the "PDF:" prefix the setting names a system printer, here the one the query
        // above answers for.
        Settings::write(Ayar::BarcodeKeyBarkodYazicisi, "ETIKET");
        auto* r = openRecord();
        type(r, "seriNumarasi", "8690000000028");
        enter(r, "seriNumarasi");
        click(r, "BitBtn4");
        QCOMPARE(Messages::lastText(), message);
        QVERIFY(ReportPreview::shown().isEmpty());
    }

    // Neither printer setting is written, so the labels go to a preview instead. KAHVE is loaded,
    // and its single page must not contain the other product.
    void labelsPreviewWithoutALabelPrinter()
    {
        addProduct(db(), "ÇAY", "100");
        addProduct(db(), "KAHVE", "200");
        auto* r = openRecord();
        type(r, "seriNumarasi", "200");
        enter(r, "seriNumarasi");
        click(r, "BitBtn4");
        QCOMPARE(ReportPreview::shown().size(), 1);
        QCOMPARE(ReportPreview::shown()[0].pageCount, 1);
        QVERIFY(ReportPreview::shown()[0].text.contains("KAHVE"));
        QVERIFY(!ReportPreview::shown()[0].text.contains("ÇAY"));
    }

    // BitBtn8 counts up and BitBtn9 down. The count does not go below 1, and an empty box ends at
    // 1 with either key. The steps run 1, down 1, up twice 3, down 2, then empty and up 1, empty
    // and down 1.
    void labelCountKeys()
    {
        auto* r = openRecord();
        click(r, "BitBtn9");
        QCOMPARE(text(r, "sEdit2"), QStringLiteral("1"));
        click(r, "BitBtn8");
        click(r, "BitBtn8");
        QCOMPARE(text(r, "sEdit2"), QStringLiteral("3"));
        click(r, "BitBtn9");
        QCOMPARE(text(r, "sEdit2"), QStringLiteral("2"));
        box(r, "sEdit2")->clear();
        click(r, "BitBtn8");
        QCOMPARE(text(r, "sEdit2"), QStringLiteral("1"));
        box(r, "sEdit2")->clear();
        click(r, "BitBtn9");
        QCOMPARE(text(r, "sEdit2"), QStringLiteral("1"));
    }

    void rememberingTheLabelDesign()
    {
        // The files have to exist before the record opens, because its list of designs is compared
        // right after that. Empty files are enough, as the test reads only their names.
        for (const char* name : {"b.tzr", "A.tzr", "eski.fr3"}) {
            QFile f(QString::fromLatin1(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QPointer<TFormUrunKayit2> r = openRecord();
        auto* designs = child<QComboBox>(r, "ComboBarkod");
        QStringList items;
        for (int i = 0; i < designs->count(); ++i)
            items << designs->itemText(i);
        // The list takes the .tzr files of the current directory in name order and leaves the .fr3
        // file out. Nothing is chosen beforehand, hence index -1.
        QCOMPARE(items, (QStringList{"A.tzr", "b.tzr"}));
        QCOMPARE(designs->currentIndex(), -1);
        auto* remember = child<QCheckBox>(r, "CheckBox1");
        // Without a chosen design there is nothing to remember, so the box gives a message and
        // unticks itself again.
        remember->click();
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Bir Barkod Tasarımı Seçiniz."));
        QVERIFY(!remember->isChecked());
        // Index 1 is "b.tzr" in the list checked above.
        designs->setCurrentIndex(1);
        remember->click();
        QCOMPARE(Messages::lastText(), QStringLiteral("Harika! Artık barkod tasarımını hatırlayacağız."));
        QCOMPARE(Settings::read(Ayar::UrunEkleBarkod), QStringLiteral("b.tzr"));
        QCOMPARE(text(r, "Label24"), QStringLiteral("UNUT"));
        // Closing and destroying the record means that whatever the second one shows has come from
        // the stored setting.
        click(r, "Label22");
        flushDeletes();

        r = openRecord();
        QVERIFY(child<QCheckBox>(r, "CheckBox1")->isChecked());
        QCOMPARE(child<QComboBox>(r, "ComboBarkod")->currentText(), QStringLiteral("b.tzr"));
        QCOMPARE(text(r, "Label24"), QStringLiteral("UNUT"));
        // Empties the message list, so that lastText() below can only come from the click that
        // unticks the box.
        Messages::clearShown();
        child<QCheckBox>(r, "CheckBox1")->click();
        QCOMPARE(Messages::lastText(), QStringLiteral("Barkod tasarımı hatırlama, devre dışı bırakıldı."));
        QCOMPARE(Settings::read(Ayar::UrunEkleBarkod), QString());
        QCOMPARE(text(r, "Label24"), QStringLiteral("HATIRLA"));
    }

    // Label426 searches by name and Label21 by barcode. A row gives the typed text, the expected
    // message and the name that should be loaded; an empty name means that the record stays in add
    // mode.
    void search_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("loaded"); // the name box afterwards
        QTest::newRow("empty") << "Label426"
                               << ""
                               << "LÜTFEN ARAMAK İÇİN ÖNCE BİR ŞEYLER YAZIN."
                               << "";
        // "çay" is contained in both "ÇAY" and "ÇAY 500 G". The product whose whole name matches
        // wins over the partial match, and upper and lower case do not matter.
        QTest::newRow("whole name among partial ones") << "Label426"
                                                       << "çay"
                                                       << ""
                                                       << "ÇAY";
        QTest::newRow("one partial name") << "Label426"
                                          << "kah"
                                          << ""
                                          << "TÜRK KAHVESİ";
        // None of the four names contains "SU".
        QTest::newRow("no name") << "Label426"
                                 << "SU"
                                 << "Bu Şekilde Kaydedilmiş Ürün Bulunamadı."
                                 << "";
        // Pasted text: a decomposed İ, a zero-width space, a direction mark; the product's name
        // was stored with a decomposed İ too.
        QTest::newRow("name, izmir") << "Label426" << u"izmir"_qs << "" << u"İzmir Peyniri"_qs;
        QTest::newRow("name, İ decomposed") << "Label426" << u"I\u0307zmir"_qs << "" << u"İzmir Peyniri"_qs;
        QTest::newRow("name, zero-width space") << "Label426" << u"kah\u200B"_qs << ""
                                                << "TÜRK KAHVESİ";
        QTest::newRow("barcode, direction mark") << "Label21" << u"\u200E300"_qs << ""
                                                 << "TÜRK KAHVESİ";
        // "100" is also the beginning of "1001", so here too the exact match wins.
        QTest::newRow("whole barcode") << "Label21"
                                       << "100"
                                       << ""
                                       << "ÇAY";
        // "10" begins both "100" and "1001" and equals neither. A barcode search with several hits
        // asks for a closer one and does not open the picker.
        QTest::newRow("barcodes of several")
            << "Label21"
            << "10"
            << "Bu Şekilde Kaydedilmiş birden falza Ürün bulundu.\n Lütfen daha belirleyici şekilde tekrar arayınız.."
            << "";
    }
    void search()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, loaded);
        addProduct(db(), "ÇAY", "100");
        addProduct(db(), "ÇAY 500 G", "1001");
        addProduct(db(), "TÜRK KAHVESİ", "300");
        addProduct(db(), "I\u0307zmir Peyniri", "500");
        auto* r = openRecord();
        type(r, "sEdit1", typed);
        click(r, key);
        // lastText() is read only when a message was shown, so a row without a message compares
        // with an empty string.
        QCOMPARE(Messages::shown().isEmpty() ? QString() : Messages::lastText(), message);
        QCOMPARE(text(r, "urunAdi"), loaded);
        QCOMPARE(text(r, "kaydet"), loaded.isEmpty() ? QStringLiteral("KAYDET") : QStringLiteral("GÜNCELLE"));
        // Emptied except after the refusal of an empty box.
        QCOMPARE(text(r, "sEdit1"), QString());
        // No row opens the picker: the name searches here have at most one partial match or a
        // whole-name match, and the ambiguous row is a barcode search.
        QVERIFY(!topLevel("FormURUN_LISTESI"));
    }

    // Enter in the search box does the same as the barcode key, which suits a scanner that ends
    // its input with Enter.
    void enterInTheSearchBoxSearchesByBarcode()
    {
        addProduct(db(), "ÇAY", "100");
        auto* r = openRecord();
        type(r, "sEdit1", "100");
        enter(r, "sEdit1");
        QCOMPARE(text(r, "urunAdi"), QStringLiteral("ÇAY"));
    }

    void severalNamesOpenThePickerFiltered()
    {
        addProduct(db(), "ÇAY", "100");
        addProduct(db(), "ÇAYDANLIK", "200");
        addProduct(db(), "KAHVE", "300");
        addProduct(db(), "AÇAYİP", "400");
        auto* r = openRecord();
        type(r, "sEdit1", "çay");
        // Not one whole name: "ÇAY" is gone, three names hold "çay" then.
        db().update("Urunler", {{"UrunAdi", "ÇAY 1 KG"}}, Filter().eq("UrunNo", 1));
        click(r, "Label426");
        QWidget* picker = topLevel("FormURUN_LISTESI");
        QVERIFY(picker);
        QVERIFY(!r->isEnabled());
        QCOMPARE(text(picker, "urunAdi"), QStringLiteral("çay"));
        // AÇAYİP is listed as well, so a match may lie anywhere in the name. KAHVE is filtered
        // out.
        QCOMPARE(listed(picker), (QStringList{"AÇAYİP", "ÇAY 1 KG", "ÇAYDANLIK"}));
        // The ticked box marks which window opened the picker: URUNEKLE2 for the record, STOKDETAY
        // when the report opens it.
        QVERIFY(picker->findChild<QCheckBox*>("URUNEKLE2")->isChecked());
    }

    // The chosen product has to arrive in the record complete, with its number, stock, cost and
    // both prices, and the record has to be enabled again once the picker is gone.
    void pickerHandsTheChoiceToTheRecord()
    {
        addProduct(db(), "ÇAY", "100", "1234,5", "10", "12,5", "11");
        addProduct(db(), "BAL", "200", "3", "80", "120", "115");
        QPointer<TFormUrunKayit2> r = openRecord();
        click(r, "BitBtn5");
        QPointer<QWidget> picker = topLevel("FormURUN_LISTESI");
        QVERIFY(picker);
        QVERIFY(!r->isEnabled());
        QCOMPARE(picker->windowTitle(), QStringLiteral("Ürün/Stok Listesi"));
        // The list is ordered by name, not by number: ÇAY was added first but stands second.
        // Prices show two decimals, while the stock shows no trailing zeros and no thousands
        // separator.
        QCOMPARE(listed(picker), (QStringList{"BAL", "ÇAY"}));
        QCOMPARE(listed(picker, 2), (QStringList{"3", "1234,5"}));
        QCOMPARE(listed(picker, 4), (QStringList{"120,00", "12,50"}));
        QCOMPARE(listed(picker, 3), (QStringList{"İÇECEK", "İÇECEK"}));
        auto* grid = child<QTableView>(picker, "DBGrid1");
        // Row 1 is ÇAY. Taking a row other than the first shows that the selection counts.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        click(picker, "Label2"); // "SEÇ"
        flushDeletes();
        QVERIFY(!picker);
        QVERIFY(r->isEnabled());
        QCOMPARE(text(r, "seriNumarasi"), QStringLiteral("100"));
        QCOMPARE(text(r, "urunAdi"), QStringLiteral("ÇAY"));
        QCOMPARE(text(r, "stoktakiBirimMiktari"), QStringLiteral("1234,5"));
        QCOMPARE(text(r, "birimAlisFiyati"), QStringLiteral("10"));
        QCOMPARE(text(r, "birimSatisFiyati"), QStringLiteral("12,5"));
        QCOMPARE(text(r, "Edit1"), QStringLiteral("11"));
        QCOMPARE(text(r, "Label11"), QStringLiteral("1"));
        QCOMPARE(text(r, "kaydet"), QStringLiteral("GÜNCELLE"));
    }

    void pickerSearchesAsKeysGoDown()
    {
        addProduct(db(), "KAHVE", "100");
        addProduct(db(), "ÇAY", "200");
        addProduct(db(), "SU", "300");
        auto* r = openRecord();
        click(r, "BitBtn5");
        QWidget* picker = topLevel("FormURUN_LISTESI");
        QVERIFY(waitUntilActive(picker));
        QLineEdit* name = box(picker, "urunAdi");
        QVERIFY(name->hasFocus());
        // The search runs as the key goes down, before the letter is in the box, so the list lags
        // one letter behind. At this first key the text is still empty and all three products
        // stay.
        QTest::keyClick(name, 'a');
        QCOMPARE(listed(picker), (QStringList{"ÇAY", "KAHVE", "SU"}));
        // The search sees the text before the key: "a" alone.
        QTest::keyClick(name, 'y');
        QCOMPARE(listed(picker), (QStringList{"ÇAY", "KAHVE"}));
        // Enter adds no letter, so this search sees the complete "ay", which is in ÇAY but not in
        // KAHVE.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(listed(picker), QStringList{"ÇAY"});
        // clear() sends no key, so the full list comes back with the Enter that follows it.
        name->clear();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(listed(picker).size(), 3);
        QTest::keyClick(name, Qt::Key_Down);
        QVERIFY(child<QTableView>(picker, "DBGrid1")->hasFocus());
        // Fills the box again so that the clear key has something to remove.
        type(picker, "urunAdi", "su");
        click(picker, "Label4"); // "TEMİZLE"
        QCOMPARE(text(picker, "urunAdi"), QString());
        QCOMPARE(listed(picker).size(), 3);
    }

    void pickerWheelMovesTheListByTheSystemsLinesAndOne_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Three lines a notch (the system's setting) and the grid's own step of one.
        QTest::newRow("towards the user") << -120 << 0 << 4;
        QTest::newRow("away from the user") << 120 << 5 << 1;
        QTest::newRow("no turn") << 0 << 2 << 2;
        // 7 plus 4 would be row 11, past the last row 8, and 2 minus 4 would be below row 0. Both
        // stop at the end of the list.
        QTest::newRow("stops at the last row") << -120 << 7 << 8;
        QTest::newRow("stops at the first row") << 120 << 2 << 0;
    }
    void pickerWheelMovesTheListByTheSystemsLinesAndOne()
    {
        QFETCH(int, delta);
        QFETCH(int, from);
        QFETCH(int, to);
        // Nine products fill rows 0 to 8. Their names end in the row number and sort in that
        // order, so the name loaded at the end tells which row was taken.
        for (int i = 0; i < 9; ++i)
            addProduct(db(), qPrintable(QStringLiteral("ÜRÜN %1").arg(i)), qPrintable(QString::number(100 + i)));
        QApplication::setWheelScrollLines(3);
        auto* r = openRecord();
        click(r, "BitBtn5");
        QWidget* picker = topLevel("FormURUN_LISTESI");
        auto* grid = child<QTableView>(picker, "DBGrid1");
        grid->setCurrentIndex(grid->model()->index(from, 1));
        // The event goes to the viewport, which is the part of a table view that receives the
        // wheel, at its centre.
        const QPointF at = grid->viewport()->rect().center();
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        QCOMPARE(grid->currentIndex().row(), to);
        // The choice is the row the wheel moved to.
        click(picker, "Label2");
        QCOMPARE(text(r, "urunAdi"), QStringLiteral("ÜRÜN %1").arg(to));
    }

    // With no row to take, the choose key must not close the picker or change the record. The
    // close key still works and enables the record again.
    void aChoiceOnAnEmptyListDoesNothing()
    {
        auto* r = openRecord();
        click(r, "BitBtn5");
        QPointer<QWidget> picker = topLevel("FormURUN_LISTESI");
        click(picker, "Label2");
        flushDeletes();
        QVERIFY(picker && picker->isVisible());
        QVERIFY(!r->isEnabled());
        QCOMPARE(text(r, "kaydet"), QStringLiteral("KAYDET"));
        click(picker, "Label3"); // "KAPAT"
        flushDeletes();
        QVERIFY(!picker);
        QVERIFY(r->isEnabled());
    }

    void padHandsItsValueToTheBoxBesideItsKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("value");
        // Longer than any amount and with leading zeros: handed over as typed, never as an amount.
        QStringList barcode;
        for (QChar c : QStringLiteral("0086900000000281"))
            barcode << QStringLiteral("tus") + c;
        QTest::newRow("barcode as typed") << "BitBtn11"
                                          << "UrunKayit2BARKOD" << barcode << "seriNumarasi"
                                          << "0086900000000281";
        QTest::newRow("stock in") << "BitBtn12"
                                  << "UrunKayit2MIKTAR" << QStringList{"tus5"} << "Edit6"
                                  << "5";
        QTest::newRow("stock out") << "BitBtn20"
                                   << "UrunKayit2MIKTAR2" << QStringList{"tus2", "tusVirgul", "tus5"} << "Edit5"
                                   << "2,5";
        QTest::newRow("cost") << "BitBtn13"
                              << "UrunKayit2AFIYAT" << QStringList{"tus9"} << "birimAlisFiyati"
                              << "9";
        QTest::newRow("price 1") << "BitBtn14"
                                 << "UrunKayit2SFIYAT1" << QStringList{"tus1", "tus2"} << "birimSatisFiyati"
                                 << "12";
        QTest::newRow("price 2") << "BitBtn15"
                                 << "UrunKayit2SFIYAT2" << QStringList{"tus1", "tus1"} << "Edit1"
                                 << "11";
    }
    void padHandsItsValueToTheBoxBesideItsKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, mode);
        QFETCH(QStringList, keys);
        QFETCH(QString, boxName);
        QFETCH(QString, value);
        // The product carries the same sixteen digits. Had the pad handed over a number, the two
        // leading zeros would be lost and the lookup at the end would not find it.
        addProduct(db(), "ÇAY", "0086900000000281");
        auto* r = openRecord();
        click(r, key);
        QPointer<QWidget> pad = topLevel("FormTUTARGIR");
        QVERIFY(pad);
        // The ticked box tells the pad which field of the record it was opened for.
        QVERIFY(pad->findChild<QCheckBox*>(mode)->isChecked());
        QVERIFY(r->isEnabled()); // the pad does not disable the record
        for (const QString& k : keys)
            click(pad, k);
        click(pad, "btnTamam");
        flushDeletes();
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(!pad);
        QCOMPARE(text(r, qPrintable(boxName)), value);
        // The barcode is looked up at once.
        QCOMPARE(text(r, "urunAdi"), boxName == "seriNumarasi" ? QStringLiteral("ÇAY") : QString());
    }

    void keyboardTypesIntoTheNameAndTheSearchBox_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("boxName");
        QTest::newRow("name") << "BitBtn10"
                              << "UrunKayit2STOKADI"
                              << "urunAdi";
        QTest::newRow("search") << "BitBtn17"
                                << "UrunKayit2ARA"
                                << "sEdit1";
    }
    void keyboardTypesIntoTheNameAndTheSearchBox()
    {
        QFETCH(QString, key);
        QFETCH(QString, mode);
        QFETCH(QString, boxName);
        // The name begins with the "ÇA" typed below, so a completion or a search would be seen at
        // once.
        addProduct(db(), "ÇAYDANLIK", "100");
        auto* r = openRecord();
        click(r, key);
        QPointer<QWidget> keyboard = topLevel("FormKlavye");
        QVERIFY(keyboard);
        QVERIFY(keyboard->findChild<QCheckBox*>(mode)->isChecked());
        // The keyboard disables the record while it is open, unlike the number pad, yet the
        // letters show in the box as they are pressed, before the keyboard is closed.
        QVERIFY(!r->isEnabled());
        click(keyboard, "tusÇ");
        click(keyboard, "tusA");
        QCOMPARE(text(r, qPrintable(boxName)), QStringLiteral("ÇA")); // no completion to a product
        keyboard->close();
        flushDeletes();
        QVERIFY(r->isEnabled());
        QCOMPARE(text(r, qPrintable(boxName)), QStringLiteral("ÇA"));
        QVERIFY(Messages::shown().isEmpty()); // no search ran
    }

    // Going back to add mode empties the product's boxes, its number and the search box. The label
    // count is kept, since it does not belong to the product, and the focus is ready for the next
    // barcode.
    void newRecordEmptiesTheBoxes()
    {
        addProduct(db(), "ÇAY", "100");
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi");
        type(r, "sEdit2", "4");
        click(r, "Temizle");
        QCOMPARE(text(r, "kaydet"), QStringLiteral("KAYDET"));
        for (const char* name : {"Label11", "seriNumarasi", "urunAdi", "Edit6", "Edit5", "stoktakiBirimMiktari",
                                 "birimAlisFiyati", "birimSatisFiyati", "Edit1", "sEdit1"})
            QCOMPARE(text(r, name), QString());
        QCOMPARE(text(r, "sEdit2"), QStringLiteral("4"));
        QVERIFY(box(r, "seriNumarasi")->hasFocus());
        // The same barcode again is looked up again.
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi");
        QCOMPARE(text(r, "urunAdi"), QStringLiteral("ÇAY"));
    }

    // --- the movement and sales report

    void reportOpensOnTheLoadedProduct()
    {
        // Stock and second price are above a thousand so that the grouping shows: 1234,5 becomes
        // "1.234,50" and 1111 becomes "1.111,00".
        addProduct(db(), "ÇAY", "100", "1234,5", "10", "12,5", "1111");
        QPointer<TFormUrunKayit2> r = openRecord();
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi");
        click(r, "BitBtn21");
        QPointer<QWidget> report = topLevel("formUrunlereGoreS2");
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("ÜRÜN/STOK HAREKET"));
        QVERIFY(!r->isEnabled());
        QCOMPARE(text(report, "sLabel9"), QStringLiteral("ÇAY"));
        QCOMPARE(text(report, "sLabel10"), QStringLiteral("1.234,50"));
        QCOMPARE(text(report, "sLabel11"), QStringLiteral("1.111,00"));
        QCOMPARE(text(report, "urunnogizli"), QStringLiteral("1"));
        QCOMPARE(text(report, "seriNumarasi"), QString());
        QVERIFY(child<QRadioButton>(report, "tumKayitlar")->isChecked());
        QVERIFY(!child<QDateEdit>(report, "tarih1")->isEnabled());
        // The range offered is the 30 days up to today: 13 January back to 14 December. The date
        // boxes stay disabled while "all records" is chosen.
        QCOMPARE(child<QDateEdit>(report, "tarih1")->date(), QDate(2023, 12, 14));
        QCOMPARE(child<QDateEdit>(report, "tarih2")->date(), QDate(2024, 1, 13));
        // The product was inserted directly, without a save in the window, so it has no movements
        // to list.
        QCOMPARE(child<QTableView>(report, "DBGrid1")->model()->rowCount(), 0);
        click(report, "Button3");
        flushDeletes();
        QVERIFY(!report);
        QVERIFY(r->isEnabled());
        // Closing the report gives back only the record. The main window stays disabled because
        // the record is still open.
        QVERIFY(!m_main->isEnabled());
        // The main window's movements are no longer narrowed to the product.
        QVERIFY(!m_env->model().dataset("tableUrunHareketleri").isFiltered());
    }

    void reportFiguresForSalesOverSeveralDays_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QStringList>("grid"); // Tarih|Giriş|Çıkış|Bakiye
        // KarOrani, SatisFiyati, AlisFiyati, ToplamSatisAdedi, ToplamCiro, ToplamKar, ToplamGiris,
        // ToplamCikis, KalanMiktar
        QTest::newRow("all records") << false << QDate() << QDate()
                                     << QStringList{"9%",    "10,99", "10,00", "10,50",   "115,40",
                                                    "10,40", "25,00", "4,00",  "1.234,00"}
                                     << QStringList{"10.01.2024|20,00|0,00|20,00", "11.01.2024|0,00|1,00|19,00",
                                                    "13.01.2024|5,00|3,00|21,00"};
        // On 11 January three were sold: 3 × 10,99 = 32,97 and 3 × 0,99 = 2,97. The movements of
        // that day are 0 in and 1 out. The remaining stock does not depend on the range.
        QTest::newRow("one day") << true << QDate(2024, 1, 11) << QDate(2024, 1, 11)
                                 << QStringList{"9%",   "10,99", "10,00", "3,00",    "32,97",
                                                "2,97", "0,00",  "1,00",  "1.234,00"}
                                 << QStringList{"11.01.2024|0,00|1,00|19,00"};
        // With no sales in the range the sums are zero, but the margin, the prices and the stock
        // still come from the product.
        QTest::newRow("nothing sold") << true << QDate(2024, 1, 12) << QDate(2024, 1, 12)
                                      << QStringList{"9%",   "10,99", "10,00", "0,00",    "0,00",
                                                     "0,00", "0,00",  "0,00",  "1.234,00"}
                                      << QStringList{};
    }
    void reportFiguresForSalesOverSeveralDays()
    {
        QFETCH(bool, range);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, figures);
        QFETCH(QStringList, grid);
        const qint64 cay = addProduct(db(), "ÇAY", "100", "1234", "10", "10,99", "11");
        const qint64 bal = addProduct(db(), "BAL", "200");
        // Writes a sale the way the report reads it: one Satislar row with the date and one
        // SatilanUrunler row per product, joined by SatisNo.
        const auto sale = [&](qint64 number, const QDate& day, QList<QPair<qint64, const char*>> lines) {
            db().insert("Satislar", {{"SatisNo", number}, {"SatisTarihi", day}});
            for (const auto& [product, quantity] : lines)
                db().insert("SatilanUrunler", {{"SatisNo", number}, {"UrunNo", product}, {"BirimAdedi", mv(quantity)}});
        };
        // An old sale from before any date the end picker shows counts in all records.
        sale(7000001, QDate(2023, 6, 1), {{cay, "1"}});
        // ÇAY is on two lines of the same sale, and both must count. The BAL lines here and below
        // must not be added in.
        sale(7000002, QDate(2024, 1, 10), {{cay, "2"}, {bal, "7"}, {cay, "0,5"}});
        sale(7000003, QDate(2024, 1, 11), {{cay, "3"}});
        sale(7000004, QDate(2024, 1, 13), {{cay, "4"}, {bal, "1"}});
        const auto move = [&](const QDate& day, qint64 product, const char* in, const char* out, const char* after) {
            db().insert(
                "UrunHareketleri",
                {{"Tarih", day}, {"UrunNo", product}, {"Giris", mv(in)}, {"Cikis", mv(out)}, {"Bakiye", mv(after)}});
        };
        // The last balance, 21, differs from the product's stock of 1234. The expected 1.234,00
        // therefore shows that the remaining quantity is read from the product, not from its
        // movements.
        move(QDate(2024, 1, 10), cay, "20", "0", "20");
        move(QDate(2024, 1, 11), cay, "0", "1", "19");
        // Another product's movement on a day that is also asked for, so a missing filter on the
        // product would show in both the sums and the grid.
        move(QDate(2024, 1, 11), bal, "50", "9", "41");
        move(QDate(2024, 1, 13), cay, "5", "3", "21");

        auto* r = openRecord();
        // No product is loaded in the record, so the report starts without one and finds it by its
        // own barcode box.
        click(r, "BitBtn21");
        QWidget* report = topLevel("formUrunlereGoreS2");
        type(report, "seriNumarasi", "100");
        enter(report, "seriNumarasi");
        if (range) {
            child<QRadioButton>(report, "zamanAraligi")->click();
            QVERIFY(child<QDateEdit>(report, "tarih1")->isEnabled());
            child<QDateEdit>(report, "tarih1")->setDate(from);
            child<QDateEdit>(report, "tarih2")->setDate(to);
        }
        click(report, "BtnGosterS");
        QVERIFY(Messages::shown().isEmpty());
        QStringList shown;
        for (const char* name : {"KarOrani", "SatisFiyati", "AlisFiyati", "ToplamSatisAdedi", "ToplamCiro", "ToplamKar",
                                 "ToplamGiris", "ToplamCikis", "KalanMiktar"})
            shown << text(report, name);
        QCOMPARE(shown, figures);
        auto* view = child<QTableView>(report, "DBGrid1");
        QStringList rows;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << view->model()->index(row, c).data().toString();
            rows << cells.join('|');
        }
        QCOMPARE(rows, grid);
        // The grid stands on the last movement.
        QCOMPARE(view->currentIndex().row(), grid.size() - 1);
        QCOMPARE(child<QProgressBar>(report, "pBar")->value(), 0);

        // Switching the mode blanks the six sale figures and keeps the rest.
        child<QRadioButton>(report, range ? "tumKayitlar" : "zamanAraligi")->click();
        QCOMPARE(text(report, "ToplamCiro"), QStringLiteral(" "));
        QCOMPARE(text(report, "KarOrani"), QStringLiteral(" "));
        // Index 6 is ToplamGiris in the order of names read above.
        QCOMPARE(text(report, "ToplamGiris"), figures[6]);
    }

    // Satislar and SatilanUrunler are empty altogether, so the sums have no rows to work on and
    // must show "0,00". The margin is 2,50 on 10,00, which is 25%, and the movements are still
    // listed.
    void reportWithNoSalesRecorded()
    {
        const qint64 cay = addProduct(db(), "ÇAY", "100", "21", "10", "12,5", "11");
        db().insert("UrunHareketleri", {{"Tarih", QDate(2024, 1, 10)},
                                        {"UrunNo", cay},
                                        {"Giris", mv("25")},
                                        {"Cikis", mv("4")},
                                        {"Bakiye", mv("21")}});
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi");
        click(r, "BitBtn21");
        QWidget* report = topLevel("formUrunlereGoreS2");
        click(report, "BtnGosterS");
        QStringList shown;
        for (const char* name : {"KarOrani", "SatisFiyati", "AlisFiyati", "ToplamSatisAdedi", "ToplamCiro", "ToplamKar",
                                 "ToplamGiris", "ToplamCikis", "KalanMiktar"})
            shown << text(report, name);
        QCOMPARE(shown, (QStringList{"25%", "12,50", "10,00", "0,00", "0,00", "0,00", "25,00", "4,00", "21,00"}));
        QCOMPARE(child<QTableView>(report, "DBGrid1")->model()->rowCount(), 1);
        // Back at its start, not a busy bar that runs on as if the report were still working.
        auto* bar = child<QProgressBar>(report, "pBar");
        QCOMPARE(bar->value(), 0);
        // QProgressBar shows its moving busy indicator when minimum and maximum are both 0, so a
        // proper range matters as well as the value.
        QVERIFY(bar->maximum() > bar->minimum());
    }

    void reportRefusesDatesPastTomorrow_data()
    {
        QTest::addColumn<int>("from"); // days from today
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("tomorrow is accepted") << 1 << 1 << ""
                                              << "";
        // The start is both past tomorrow and after the end. The message about the future start
        // shows that this check comes before the comparison of the two dates.
        QTest::newRow("start after tomorrow")
            << 2 << 1 << "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."
            << "tarih1";
        QTest::newRow("end after tomorrow")
            << 0 << 2 << "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << "tarih2";
        // For a reversed range it is the end date box that gets the focus.
        QTest::newRow("start after end")
            << 0 << -1 << "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << "tarih2";
    }
    void reportRefusesDatesPastTomorrow()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        addProduct(db(), "ÇAY", "100");
        auto* r = openRecord();
        click(r, "BitBtn21");
        QWidget* report = topLevel("formUrunlereGoreS2");
        // The focus checks below need the report to be the active window.
        QVERIFY(waitUntilActive(report));
        type(report, "seriNumarasi", "100");
        enter(report, "seriNumarasi");
        child<QRadioButton>(report, "zamanAraligi")->click();
        // The offsets count from the day the other expectations also take as today.
        const QDate today(2024, 1, 13);
        child<QDateEdit>(report, "tarih1")->setDate(today.addDays(from));
        child<QDateEdit>(report, "tarih2")->setDate(today.addDays(to));
        click(report, "BtnGosterS");
        QCOMPARE(Messages::shown().isEmpty() ? QString() : Messages::lastText(), message);
        if (!focus.isEmpty())
            QVERIFY(child<QDateEdit>(report, focus)->hasFocus());
        // The mode switch blanked the sale figures; a refusal leaves them so.
        QCOMPARE(text(report, "SatisFiyati"), message.isEmpty() ? QStringLiteral("12,50") : QStringLiteral(" "));
    }

    void reportLookupAndItsPicker()
    {
        addProduct(db(), "ÇAY", "100", "1234,5", "10", "12,5", "1111");
        auto* r = openRecord();
        click(r, "BitBtn21"); // add mode: the report opens on no product
        QPointer<QWidget> report = topLevel("formUrunlereGoreS2");
        QCOMPARE(text(report, "urunnogizli"), QString());
        // Without a product the key does nothing: there is no message and the figures stay empty.
        click(report, "BtnGosterS"); // no product: nothing
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(text(report, "SatisFiyati"), QString());

        click(report, "sBitBtn1");
        QPointer<QWidget> picker = topLevel("FormURUN_LISTESI");
        QVERIFY(picker->findChild<QCheckBox*>("STOKDETAY")->isChecked());
        QVERIFY(!report->isEnabled());
        child<QTableView>(picker, "DBGrid1")
            ->setCurrentIndex(child<QTableView>(picker, "DBGrid1")->model()->index(0, 1));
        // Emits the view's signal directly instead of simulating two mouse clicks. A double click
        // takes the row just as the choose key does.
        child<QTableView>(picker, "DBGrid1")->doubleClicked(child<QTableView>(picker, "DBGrid1")->currentIndex());
        flushDeletes();
        QVERIFY(!picker);
        QVERIFY(report->isEnabled());
        QCOMPARE(text(report, "sLabel9"), QStringLiteral("ÇAY"));
        // A stock that comes by way of the picker is shown as stored, "1234,5", while a report
        // opened on a loaded product shows "1.234,50".
        QCOMPARE(text(report, "sLabel10"), QStringLiteral("1234,5"));
        QCOMPARE(text(report, "sLabel11"), QStringLiteral("1.111,00"));
        QCOMPARE(text(report, "urunnogizli"), QStringLiteral("1"));
        click(report, "BtnGosterS");
        QCOMPARE(text(report, "KalanMiktar"), QStringLiteral("1.234,50"));

        // An unknown barcode empties the box but keeps the product chosen before, so the report
        // can still be run for it.
        type(report, "seriNumarasi", "999");
        enter(report, "seriNumarasi");
        QCOMPARE(Messages::lastText(), QStringLiteral("Bu Ürün Kayıtlı Değil."));
        QCOMPARE(text(report, "seriNumarasi"), QString());
        QCOMPARE(text(report, "sLabel9"), QStringLiteral("ÇAY"));
        QCOMPARE(text(report, "urunnogizli"), QStringLiteral("1"));
    }

    // Last: the label report keeps the design loaded into it for the rest of the run.
    void aLoadedLabelDesignStaysForLaterPrints()
    {
        QFile design("ozel.tzr");
        QVERIFY(design.open(QIODevice::WriteOnly));
        // Puts "ÖZEL " in front of the name field of the built-in design. If the searched text
        // were not in the design, the replacement would change nothing and the last check would
        // fail.
        design.write(Reports::builtInDesignText(Reports::Barkod)
                         .replace("\"[frxDBDatasetURUNLER.UrunAdi]\"", "\"ÖZEL [frxDBDatasetURUNLER.UrunAdi]\"")
                         .toUtf8());
        // The design has to be complete on disk before the record opens, since the record lists
        // the design files it finds.
        design.close();
        addProduct(db(), "ÇAY", "100");
        Settings::write(Ayar::BarkodYazicisi, "PDF:etiket");
        auto* r = openRecord();
        type(r, "seriNumarasi", "100");
        enter(r, "seriNumarasi");
        auto* designs = child<QComboBox>(r, "ComboBarkod");
        designs->setCurrentIndex(designs->findText("ozel.tzr"));
        click(r, "BitBtn4");
        // Nothing is chosen for the second print, yet it must come out with the same design,
        // because the first print loaded it into the report.
        designs->setCurrentIndex(-1);
        click(r, "BitBtn4");
        QVERIFY(Messages::shown().isEmpty());
        const QStringList pdfs = QDir("etiket").entryList({"*.pdf"}, QDir::Files, QDir::Name);
        QCOMPARE(pdfs, (QStringList{"00001.pdf", "00002.pdf"}));
        for (const QString& pdf : pdfs)
            QVERIFY(pdfText(QDir("etiket").filePath(pdf)).contains("ÖZEL ÇAY"));
    }

    // The record, the list and the movement report whole on the screen, their keys, boxes and
    // choices a finger high. Run by CTest at 1024 and 1366 wide.
    void windowsWholeOnTheScreen()
    {
        // On a narrower screen the check would say nothing about the sizes the windows are meant
        // for, so the test is skipped, not failed.
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the shops' screens are 1024 and 1366 wide (CTest runs this on both)");
        auto* r = openRecord();
        QVERIFY(r);
        Fit::checkWhole(r);
        click(r, "BitBtn5");
        QPointer<QWidget> picker = topLevel("FormURUN_LISTESI");
        QVERIFY(picker);
        Fit::checkWhole(picker);
        picker->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The record has to be enabled again before its report key can be clicked. The macro goes
        // on processing events until that is so.
        QTRY_VERIFY(r->isEnabled());
        click(r, "BitBtn21");
        QPointer<QWidget> report = topLevel("formUrunlereGoreS2");
        QVERIFY(report);
        Fit::checkWhole(report);
        // With a range chosen the date boxes show and stay inside too.
        child<QRadioButton>(report, "zamanAraligi")->click();
        Fit::checkWhole(report);
        report->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        r->close();
    }
};

// A Q_OBJECT class defined in a .cpp needs its meta-object code included in that same file, hence
// the .moc line that follows.
TZ_WINDOW_TEST_MAIN(TestProductWindows)
#include "tst_productwindows.moc"
