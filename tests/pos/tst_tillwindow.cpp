/*
 * Drives the till window through its controls and slots and checks what it shows and what it
 * stores. Before each test a new shop with three products is made; the tests then tap keys, type
 * or scan, and compare the boxes and the total on screen with the cart table, the sale tables and
 * the last message. Other windows, such as the pad, the customer picker, the keyboard and the
 * print question, are found among the top-level windows by object name and worked the same way.
 * Settings written beforehand decide whether a payment prints, asks or does neither.
 */
#include "Fit.h"
#include "Messages.h"
#include "Openers.h"
#include "PdfText.h"
#include "PosParts.h"
#include "PrinterState.h"
#include "QuickButtonPages.h"
#include "QuickButtons.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "Skins.h"
#include "TillFixture.h"
#include "TillWindowTest.h"
#include "TouchGrid.h"
#include "UnitCARI_LISTESI.h"
#include "UnitDialog.h"
#include "UnitGUVENLIK.h"
#include "UnitKlavye.h"
#include "UnitTUTARGIR.h"
#include "UnitUrunSatis.h"
#include "Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Reads the text the grid displays, not the stored value, so amounts come back as "12,50". Rows
// and columns count from 0.
QString cell(QTableView* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

// The cart as stored: one text a line, "UrunNo|UrunAdi|BirimAdedi|BirimSatisFiyati|UrunSatisTutari|AlisFiyati|barkod|SatisNo".
QStringList cartRows(Database& db)
{
    // The lines come in the order of their number in the table, so rows[1] is the second line
    // scanned. Tests compare whole texts or cut them up: section('|', 2, 4) picks quantity, unit
    // price and amount.
    QSqlQuery q =
        db.select("SELECT UrunNo, UrunAdi, BirimAdedi, BirimSatisFiyati, UrunSatisTutari, AlisFiyati, barkod, "
                  "SatisNo FROM GeciciSatilanUrunler ORDER BY UrunSatisNo");
    QStringList rows;
    // A missing amount is written "-" and so stays apart from 0,00: KALEM, which has no price,
    // gives "-" for the unit price but 0,00 for the line. Amounts are stored in Money units,
    // 125000 for 12,50, and shown with two decimals, so 0,3333 reads 0,33. The quantity is not
    // converted, because the cart keeps it as a plain count.
    const auto amount = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("-") : Money::fromUnits(v.toLongLong()).toText();
    };
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), amount(q.value(3)),
                            amount(q.value(4)),    amount(q.value(5)),    q.value(6).toString(), q.value(7).toString()}
                    .join('|');
    return rows;
}

// Gives one value as text. Joining columns with || in the SQL lets one comparison cover several of
// them; a NULL among them makes the whole result NULL, and the text empty.
QString scalar(Database& db, const QString& sql) { return db.scalar(sql).toString(); }

} // namespace

// The till window driven as the operator drives it: lines by barcode, name, quick button and
// picker, multipliers, line edits through the pad, the customer's hand-over, and payments.
class TestTillWindow : public TillWindowTest
{
    Q_OBJECT

    qint64 m_elma = 0, m_armut = 0, m_kalem = 0;

    // Typed into the tapped name box and Enter pressed, as the keyboard delivers the keys.
    void typeName(const QString& name) { typeAndEnter(at<QComboBox>("urunAdi"), name); }
    // A table view gets its mouse events on the viewport, and visualRect() is measured in the
    // viewport as well, so the click has to go there. Column 1 is the product's name; a click in
    // it makes the row the current line, the one the line keys act on.
    void selectLine(int row)
    {
        auto* grid = at<QTableView>("DBGrid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // The pad the till opened, a value typed on its keys and handed over with TAMAM.
    void padValue(const QString& value)
    {
        // The pad is a window of its own and is not found through the till. Each character goes to
        // the pad's key slot, the comma included, so a value is built up as it would be by touch,
        // and TamamClick() gives it to whoever opened the pad.
        auto* pad = topLevel<TFormTUTARGIR>("FormTUTARGIR");
        QVERIFY(pad);
        for (QChar c : value)
            pad->keyClick(QString(c));
        pad->TamamClick();
    }

private slots:
    // Runs once for the whole program, while init() and cleanup() run around each test and around
    // each row of its data.
    void initTestCase() { registerPosParts(); }
    void init()
    {
        newShop();
        // The order fixes the product numbers 1, 2 and 3 that the expected cart rows begin with.
        // ELMA has two prices, a cost and a stock, and lies on quick button 2. ARMUT lies on
        // button 34, has no cost, and its price of 0,3333 brings out the rounding. KALEM has
        // neither price nor button.
        m_elma = addProduct(db(), "ELMA", "8690001", m("12,5"), m("11"), m("6"), m("20"), "2");
        m_armut = addProduct(db(), "ARMUT", "8690002", m("0,3333"), m("0,3"), {}, m("3"), "34");
        m_kalem = addProduct(db(), "KALEM", "8690003", {}, {}, {}, {}, "");
    }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test too. The printer query set by a test can
        // refer to that test's local variables, so it must be gone before the next one starts,
        // even if the test stopped before taking it off itself.
        PrinterState::setQuery(nullptr);
        ReportOutput::setSystemPrinters(std::nullopt);
        closeShop();
    }

    void opensOverTheDisabledMainWindowAndClosingClearsTheSale()
    {
        openTill();
        QCOMPARE(m_till->windowTitle(), QStringLiteral("POS - HIZLI SATIŞ"));
        QVERIFY(m_till->isWindow());
        QVERIFY(!m_main->isEnabled());
        QVERIFY(m_till->isEnabled());
        // The barcode box has the focus from the start, because a scanner types wherever the focus
        // is.
        QCOMPARE(QApplication::focusWidget(), at("seriNumarasi"));
        QCOMPARE(total(), QStringLiteral("0,00"));
        QCOMPARE(at<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
        // Among these hidden controls are the multiplier (Edit2), the discount (indirim), the note
        // (Edit4), the price level (FiyatModu), the price check mode (FiyatGorAktif) and the
        // payment kinds. They hold the state of the till, and other tests read and set them
        // directly.
        for (const char* hidden : {"Edit2", "indirim", "Edit4", "FiyatModu", "FiyatGorAktif", "SatisFiyatiGizli",
                                   "SatirMiktariGizli", "NAKIT", "KART", "VERESIYE", "COKLUODEME", "INTERNET"})
            QVERIFY2(!at(hidden)->isVisible(), hidden);
        scan("8690001");
        QCOMPARE(cartRows(db()).size(), 1);

        click(m_till, "sSpeedButton40"); // KAPAT
        // The window goes away some time after the tap, once the event loop runs, so the test
        // waits until m_till reads null. Closing gives up the sale: the scanned line is gone from
        // the table as well.
        QTRY_VERIFY(m_till.isNull());
        QVERIFY(m_main->isEnabled());
        QCOMPARE(cartRows(db()), QStringList());
    }

    // A run that ended with lines in the cart: the till shows them and their sum.
    void leftoverLinesAreSummedWhenTheTillOpens()
    {
        // The lines are written to the table before the till exists, as a run cut short would
        // leave them. 2 × 12,50 and 3 × 0,3333 give 25,9999, shown as 26,00.
        TillCart::addLine(db(), *productByNumber(db(), m_elma), 2, false, QDateTime(QDate(2024, 1, 12), QTime(9, 0)));
        TillCart::addLine(db(), *productByNumber(db(), m_armut), 3, false, QDateTime(QDate(2024, 1, 12), QTime(9, 1)));
        openTill();
        QCOMPARE(total(), QStringLiteral("26,00"));
        auto* grid = at<QTableView>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(cell(grid, 1, 1), QStringLiteral("ARMUT"));
    }

    // Four ways that must end in the same form of cart row. A name is found whatever its case, and
    // the line takes the stored spelling; a quick button is given by its number; the picker hands
    // over a product number. KALEM shows that a product without a price still makes a line, worth
    // 0,00.
    void waysToALine_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("total");
        QTest::newRow("barcode") << "barcode"
                                 << "8690001"
                                 << "1|ELMA|1|12,50|12,50|6,00|8690001|7000001"
                                 << "12,50";
        QTest::newRow("exact name, other case") << "name"
                                                << "elma"
                                                << "1|ELMA|1|12,50|12,50|6,00|8690001|7000001"
                                                << "12,50";
        QTest::newRow("quick button 34") << "button"
                                         << "34"
                                         << "2|ARMUT|1|0,33|0,33|-|8690002|7000001"
                                         << "0,33";
        QTest::newRow("picker") << "picker"
                                << "3"
                                << "3|KALEM|1|-|0,00|-|8690003|7000001"
                                << "0,00";
    }
    void waysToALine()
    {
        QFETCH(QString, way);
        QFETCH(QString, what);
        QFETCH(QString, row);
        QFETCH(QString, total);
        openTill();
        if (way == "barcode")
            scan(what);
        else if (way == "name")
            typeName(what);
        else if (way == "button") {
            click(m_till, "sSpeedButton41"); // page 1 … and back to page 2, where button 34 lies
            click(m_till, "sSpeedButton56");
            // The caption lies over the tile, so a touch on the button lands on the label.
            QTest::mouseClick(at(qPrintable("Label" + what)), Qt::LeftButton);
        } else
            m_till->listedengelenUrunClick(what.toLongLong());
        QCOMPARE(cartRows(db()), QStringList{row});
        // this-> is needed because the fetched column total hides the method of the same name.
        QCOMPARE(this->total(), total);
        auto* grid = at<QTableView>("DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(at<QLineEdit>("seriNumarasi")->text(), QString());
        // The same product again is a line of its own.
        if (way == "barcode") {
            scan(what);
            QCOMPARE(cartRows(db()).size(), 2);
            QCOMPARE(this->total(), QStringLiteral("25,00"));
            QCOMPARE(grid->currentIndex().row(), 1);
        }
    }

    void gridShowsTheLinesColumns()
    {
        openTill();
        scan("8690001");
        auto* grid = at<QTableView>("DBGrid1");
        QStringList headings;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"S.No", "Stok Adı", "Miktar", "Fiyat", "Tutar"}));
        QCOMPARE(
            (QStringList{cell(grid, 0, 0), cell(grid, 0, 1), cell(grid, 0, 2), cell(grid, 0, 3), cell(grid, 0, 4)}),
            (QStringList{"1", "ELMA", "1", "12,50", "12,50"}));
    }

    // Eight keys carry the multipliers, and the » keys turn them to the next page: 2x to 9x, 10x
    // to 17x, 18x to 25x, then 2x again. sSpeedButton2 is the first key of a page and
    // sSpeedButton11 the last, so after two turns the last key means 25, and 25 × 12,50 makes
    // 312,50.
    void multipliers_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("lineTotal");
        QTest::newRow("5x") << QStringList{"sSpeedButton7"} << "5"
                            << "62,50";
        QTest::newRow("9x") << QStringList{"sSpeedButton11"} << "9"
                            << "112,50";
        QTest::newRow("» then the first: 10") << QStringList{"sSpeedButton12", "sSpeedButton2"} << "10"
                                              << "125,00";
        QTest::newRow("» » then the first: 18")
            << QStringList{"sSpeedButton12", "sSpeedButton13", "sSpeedButton2"} << "18"
            << "225,00";
        QTest::newRow("» » then the last: 25")
            << QStringList{"sSpeedButton12", "sSpeedButton13", "sSpeedButton11"} << "25"
            << "312,50";
        QTest::newRow("» » » back: 2") << QStringList{"sSpeedButton12", "sSpeedButton13", "sSpeedButton14",
                                                      "sSpeedButton2"}
                                       << "2"
                                       << "25,00";
        QTest::newRow("the last tap counts") << QStringList{"sSpeedButton3", "sSpeedButton4"} << "4"
                                             << "50,00";
    }
    void multipliers()
    {
        QFETCH(QStringList, taps);
        QFETCH(QString, quantity);
        QFETCH(QString, lineTotal);
        openTill();
        for (const QString& tap : taps)
            click(m_till, tap);
        // A tapped key must give the focus back to the barcode box, or the scan that follows would
        // not land there.
        QCOMPARE(QApplication::focusWidget(), at("seriNumarasi"));
        // An unknown barcode does not use up the multiplier.
        scan("0000");
        QCOMPARE(Messages::lastText(), QStringLiteral("Bu Ürün Kayıtlı Değil."));
        scan("8690001");
        // The multiplier counts for one line: the first scan that finds a product uses it up, and
        // this second one is back at 1.
        scan("8690001");
        const QStringList rows = cartRows(db());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].section('|', 2, 2), quantity);
        QCOMPARE(rows[0].section('|', 4, 4), lineTotal);
        QCOMPARE(rows[1].section('|', 2, 2), QStringLiteral("1"));
        QCOMPARE(at<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    }

    void onlyOneMoreKeyShows()
    {
        openTill();
        // Each page of multipliers has its own » key and only that one is visible, so pressing the
        // visible key three times goes once round and ends where it began.
        const auto shown = [this] {
            QStringList s;
            for (const char* n : {"sSpeedButton12", "sSpeedButton13", "sSpeedButton14"})
                if (at(n)->isVisible())
                    s << n;
            return s;
        };
        const auto captions = [this] {
            QStringList c;
            for (const char* n : {"sSpeedButton2", "sSpeedButton3", "sSpeedButton4", "sSpeedButton7", "sSpeedButton8",
                                  "sSpeedButton9", "sSpeedButton10", "sSpeedButton11"})
                c << at<QPushButton>(n)->text();
            return c.join(' ');
        };
        QCOMPARE(shown(), QStringList{"sSpeedButton12"});
        QCOMPARE(captions(), QStringLiteral("2x 3x 4x 5x 6x 7x 8x 9x"));
        click(m_till, "sSpeedButton12");
        QCOMPARE(shown(), QStringList{"sSpeedButton13"});
        QCOMPARE(captions(), QStringLiteral("10x 11x 12x 13x 14x 15x 16x 17x"));
        click(m_till, "sSpeedButton13");
        QCOMPARE(shown(), QStringList{"sSpeedButton14"});
        QCOMPARE(captions(), QStringLiteral("18x 19x 20x 21x 22x 23x 24x 25x"));
        click(m_till, "sSpeedButton14");
        QCOMPARE(shown(), QStringList{"sSpeedButton12"});
        QCOMPARE(captions(), QStringLiteral("2x 3x 4x 5x 6x 7x 8x 9x"));
    }

    void unknownBarcodeAndName()
    {
        openTill();
        scan("8690009");
        QCOMPARE(Messages::lastText(), QStringLiteral("Bu Ürün Kayıtlı Değil."));
        QCOMPARE(at<QLineEdit>("seriNumarasi")->text(), QString());
        // ELM is only the beginning of ELMA. The name has to match whole, so no line is made, and
        // the box is emptied for the next try.
        typeName("ELM");
        QCOMPARE(Messages::lastText(), QStringLiteral("Ürün Mevcut Değil."));
        QCOMPARE(at<QComboBox>("urunAdi")->currentText(), QString());
        QCOMPARE(cartRows(db()), QStringList());
        // Enter in an empty box does nothing; a scan right after is found.
        Messages::clearShown();
        scan("");
        typeName("");
        QVERIFY(Messages::shown().isEmpty());
        scan("8690001");
        QCOMPARE(cartRows(db()).size(), 1);
    }

    void enterInTheNameBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left"); // what the name box holds afterwards
        QTest::addColumn<QStringList>("cart");
        QTest::newRow("no such product") << "ARM"
                                         << "Ürün Mevcut Değil."
                                         << "" << QStringList();
        // The quote has to reach the query as data, and the İ has to come through typing and
        // lookup unchanged. The name that was found stays in the box, while the one that was not
        // is cleared.
        QTest::newRow("quote and dotted capital")
            << "KUZU'NUN ETİ"
            << ""
            << "KUZU'NUN ETİ" << QStringList{"4|KUZU'NUN ETİ|1|250,00|250,00|-|8690004|7000001"};
    }
    void enterInTheNameBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, left);
        QFETCH(QStringList, cart);
        addProduct(db(), "KUZU'NUN ETİ", "8690004", m("250"), {}, {}, {}, "");
        openTill();
        auto* box = at<QComboBox>("urunAdi");
        // The keys are sent to the window and not to the box, so the text arrives only if the tap
        // really moved the focus there.
        tapInto(box);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        typeOnWindow(m_till, typed);
        QCOMPARE(box->currentText(), typed);
        Messages::clearShown();
        pressOnWindow(m_till, Qt::Key_Return);
        // An empty message means that the product was found: the messages were cleared after the
        // typing and just before Enter.
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(box->currentText(), left);
        QCOMPARE(cartRows(db()), cart);
    }

    void lineEditsThroughThePad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("secondLine"); // quantity|unit price|amount
        QTest::addColumn<QString>("total");
        // The cart is ELMA, ARMUT, ELMA, and the middle line is edited. 3 × 0,3333 is 0,9999,
        // shown as 1,00; with the two ELMA lines of 12,50 the total is 25,9999, shown as 26,00.
        QTest::newRow("quantity") << "sSpeedButton58"
                                  << "3"
                                  << ""
                                  << "3|0,33|1,00"
                                  << "26,00";
        // Zero is taken as a quantity: the line stays in the cart with an amount of 0,00 and is
        // not deleted.
        QTest::newRow("quantity 0") << "sSpeedButton58"
                                    << "0"
                                    << ""
                                    << "0|0,33|0,00"
                                    << "25,00";
        // A refused value leaves the line at 1 × 0,3333, so the total stays 25,33. The "4,0" of
        // the next row passes, because the value has to be whole, not free of a comma.
        QTest::newRow("fraction refused") << "sSpeedButton58"
                                          << "2,5"
                                          << "Miktar tam sayı olmalıdır."
                                          << "1|0,33|0,33"
                                          << "25,33";
        QTest::newRow("whole with a comma") << "sSpeedButton58"
                                            << "4,0"
                                            << ""
                                            << "4|0,33|1,33"
                                            << "26,33";
        QTest::newRow("price") << "sSpeedButton60"
                               << "7,25"
                               << ""
                               << "1|7,25|7,25"
                               << "32,25";
        QTest::newRow("price 1.250 as typed") << "sSpeedButton60"
                                              << "1250"
                                              << ""
                                              << "1|1.250,00|1.250,00"
                                              << "1.275,00";
    }
    void lineEditsThroughThePad()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, secondLine);
        QFETCH(QString, total);
        openTill();
        scan("8690001");
        scan("8690002");
        scan("8690001");
        // After a scan the last line is the current one. The middle one is selected so that an
        // edit of the wrong line would show.
        selectLine(1);
        click(m_till, key);
        QVERIFY(m_till->isEnabled()); // the pad leaves the till enabled
        Messages::clearShown();
        padValue(typed);
        QCOMPARE(Messages::lastText(), message);
        const QStringList rows = cartRows(db());
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].section('|', 2, 4), secondLine);
        QCOMPARE(this->total(), message.isEmpty() ? total : QStringLiteral("25,33"));
        // The last line is the current one again after an edit.
        if (message.isEmpty())
            QCOMPARE(at<QTableView>("DBGrid1")->currentIndex().row(), 2);
        // The pad closes after a refused value as well, so another try begins with the line key.
        QVERIFY(topLevel("FormTUTARGIR") == nullptr);
    }

    // What reaches the pad's box other than by its keys ("-5" or "1.5" pasted) is never a line:
    // the line stays, the pad says why, and the sale is stored with the lines' own amounts.
    void pastedValuesOnThePad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("price -5") << "sSpeedButton60"
                                  << "-5";
        QTest::newRow("price 1.5") << "sSpeedButton60"
                                   << "1.5";
        QTest::newRow("quantity -5") << "sSpeedButton58"
                                     << "-5";
        QTest::newRow("quantity 1.5") << "sSpeedButton58"
                                      << "1.5";
        QTest::newRow("price 16 digits") << "sSpeedButton60"
                                         << "9999999999999999";
    }
    void pastedValuesOnThePad()
    {
        QFETCH(QString, key);
        QFETCH(QString, pasted);
        // Mode 4 stores the sale without printing or asking, so the payment at the end needs no
        // answer.
        Settings::write(Ayar::NakitSatisFisi, "4");
        openTill();
        scan("8690001");
        selectLine(0);
        const QStringList before = cartRows(db());
        click(m_till, key);
        auto* pad = topLevel<TFormTUTARGIR>("FormTUTARGIR");
        QVERIFY(pad);
        auto* box = child<QLineEdit>(pad, "sEdit1");
        box->setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        Messages::clearShown();
        // The paste goes to whichever widget has the focus, as the keys of a real keyboard would;
        // the box itself is used when no widget has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_V,
                        Qt::ControlModifier);
        // The box takes the pasted text whole or not at all. A filtered "15" out of "1.5" would
        // pass as a valid price ten times too high.
        QVERIFY2(box->text().isEmpty() || box->text() == pasted, qPrintable(box->text()));
        QTest::mouseClick(child<QPushButton>(pad, "btnTamam"), Qt::LeftButton);
        QVERIFY(!Messages::lastText().isEmpty());
        QCOMPARE(cartRows(db()), before);
        QCOMPARE(total(), QStringLiteral("12,50"));
        // The same text set in the box by other means is refused at TAMAM as well.
        if (topLevel("FormTUTARGIR")) {
            // The pad may have closed when the first TAMAM was refused, so this part runs only if
            // it is still open. setText() does not go through the checks a line edit makes on
            // typed and pasted text, so the refusal has to come from TAMAM itself.
            box->setText(pasted);
            Messages::clearShown();
            QTest::mouseClick(child<QPushButton>(pad, "btnTamam"), Qt::LeftButton);
            QVERIFY(!Messages::lastText().isEmpty());
            QCOMPARE(cartRows(db()), before);
            QTest::mouseClick(child<QPushButton>(pad, "btnVazgec"), Qt::LeftButton);
        }
        // The last proof is the stored sale: one ELMA at 12,50 and no total below zero. In
        // SatilanUrunler the quantity is in Money units and so reads 1,00, while the cart holds a
        // plain 1.
        click(m_till, "NakitSatis");
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar WHERE ToplamTutar < 0"), QStringLiteral("0"));
        QCOMPARE(Money::fromUnits(db().scalar("SELECT nakit FROM satisHareketleri").toLongLong()).toText(),
                 QStringLiteral("12,50"));
        QCOMPARE(Money::fromUnits(db().scalar("SELECT BirimAdedi FROM SatilanUrunler").toLongLong()).toText(),
                 QStringLiteral("1,00"));
    }

    // The pad belongs to the main window and stays when the till is closed under it.
    void aPadLeftOpenByAClosedTillHandsOverToNobody()
    {
        openTill();
        scan("8690001");
        click(m_till, "sSpeedButton58");
        QVERIFY(topLevel("FormTUTARGIR"));
        // sSpeedButton40 closes the till while its pad is open. What TAMAM hands over afterwards
        // has no receiver, and the pad must close without reaching for the deleted window.
        click(m_till, "sSpeedButton40");
        QTRY_VERIFY(m_till.isNull());
        padValue("3");
        QVERIFY(topLevel("FormTUTARGIR") == nullptr);
        QCOMPARE(cartRows(db()), QStringList());
        QVERIFY(m_main->isEnabled());
    }

    // A second tap on a line key while the pad is up leaves one pad, the one for the second key;
    // the first hands nothing over.
    void aSecondTapLeavesOnePad_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("line");
        // The same 3 is a price in this row and a quantity in the next, where 3 × 12,50 makes
        // 37,50. So the line tells which key's pad was answered.
        QTest::newRow("SATIR FİYATI twice") << "sSpeedButton60"
                                            << "sSpeedButton60"
                                            << "1|3,00|3,00";
        QTest::newRow("SATIR FİYATI, then SATIR MİKTARI") << "sSpeedButton60"
                                                          << "sSpeedButton58"
                                                          << "3|12,50|37,50";
    }
    void aSecondTapLeavesOnePad()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, line);
        openTill();
        scan("8690001");
        // Pads on screen, or with the ones closed and freed, every pad there is.
        const auto pads = [](bool shownOnly = true) {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TFormTUTARGIR*>(w) && (w->isVisible() || !shownOnly))
                    ++n;
            return n;
        };
        for (const QString& key : {first, second}) {
            // Both taps go straight to the buttons with no wait in between, so the second arrives
            // while the first pad is still up.
            auto* b = at<QPushButton>(qPrintable(key));
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        }
        QCOMPARE(pads(), 1);
        // A window given to deleteLater() stays among the top-level widgets until its deferred
        // delete is handled. Sending those events first lets the second count tell a pad that was
        // freed from one that is only hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(pads(false), 1);
        padValue("3");
        QCOMPARE(pads(), 0);
        QCOMPARE(cartRows(db()).value(0).section('|', 2, 4), line);
        // The cart has one line, so its amount, the third field of the expected text, is also the
        // total.
        QCOMPARE(total(), line.section('|', 2));
    }

    void lineKeysRefuse_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("freeSale");
        QTest::addColumn<QString>("message");
        QTest::newRow("quantity, empty cart") << "sSpeedButton58" << false << "Satılacak Ürünler Listesi Boş.";
        QTest::newRow("price, empty cart") << "sSpeedButton60" << false << "Satılacak Ürünler Listesi Boş.";
        QTest::newRow("delete, empty cart") << "sSpeedButton59" << false << "Satılacak Ürünler Listesi Boş.";
        QTest::newRow("quantity, free sale")
            << "sSpeedButton58" << true << "Serbest Satış İşlem miktarı değiştirilemez..";
        QTest::newRow("price, free sale") << "sSpeedButton60" << true << "Serbest Satış İşlem miktarı değiştirilemez..";
    }
    void lineKeysRefuse()
    {
        QFETCH(QString, key);
        QFETCH(bool, freeSale);
        QFETCH(QString, message);
        // The line is put in the table directly, before the till opens, with UrunNo 0 because no
        // product stands behind it. Its quantity and price may not be changed, so the keys refuse
        // before a pad opens.
        if (freeSale)
            db().insert("GeciciSatilanUrunler", {{"UrunNo", 0},
                                                 {"UrunAdi", "SERBEST"},
                                                 {"BirimAdedi", 1},
                                                 {"BirimSatisFiyati", m("5")},
                                                 {"UrunSatisTutari", m("5")}});
        openTill();
        click(m_till, key);
        QCOMPARE(Messages::lastText(), message);
        QVERIFY(topLevel("FormTUTARGIR") == nullptr);
        QCOMPARE(QApplication::focusWidget(), at("seriNumarasi"));
    }

    void deleteLinesAndClear()
    {
        openTill();
        scan("8690001");
        scan("8690002");
        // Text is left in the name and note boxes so that ButtonSil, further down, has something
        // to clear besides the lines.
        at<QComboBox>("urunAdi")->setEditText("YARIM");
        at<QLineEdit>("Edit4")->setText("not");
        click(m_till, "sSpeedButton7"); // 5x pending
        selectLine(0);
        click(m_till, "sSpeedButton59");
        QCOMPARE(cartRows(db()), QStringList{"2|ARMUT|1|0,33|0,33|-|8690002|7000001"});
        QCOMPARE(total(), QStringLiteral("0,33"));
        // The delete key is tapped again without selecting a line first: the one that remains has
        // become the current line.
        click(m_till, "sSpeedButton59");
        QCOMPARE(cartRows(db()), QStringList());
        QCOMPARE(total(), QStringLiteral("0,00"));

        scan("8690001");
        click(m_till, "ButtonSil");
        QCOMPARE(cartRows(db()), QStringList());
        QCOMPARE(total(), QStringLiteral("0,00"));
        QCOMPARE(at<QComboBox>("urunAdi")->currentText(), QString());
        QCOMPARE(at<QLineEdit>("Edit4")->text(), QString());
        QCOMPARE(at<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
        QCOMPARE(at<QTableView>("DBGrid1")->model()->rowCount(), 0);
    }

    void priceCheckShowsThePriceAndAddsNothing_data()
    {
        QTest::addColumn<bool>("level2");
        QTest::addColumn<QString>("price");
        QTest::newRow("level 1") << false << "12,50";
        QTest::newRow("level 2") << true << "11,00";
    }
    void priceCheckShowsThePriceAndAddsNothing()
    {
        QFETCH(bool, level2);
        QFETCH(QString, price);
        openTill();
        // The hidden FiyatModu box picks the price level that the price check shows: off gives the
        // first price of ELMA, 12,50, and on the second, 11,00.
        at<QCheckBox>("FiyatModu")->setChecked(level2);
        auto* key = at<QPushButton>("sSpeedButton37");
        QCOMPARE(key->text(), QStringLiteral("FİYAT\nGÖR"));
        key->click();
        // The caption and FiyatGorAktif tell the same thing and have to change together, so both
        // are checked at switching on, after a hit and at switching off.
        QCOMPARE(key->text(), QStringLiteral("FİYAT GÖR\nAKTİF"));
        QVERIFY(at<QCheckBox>("FiyatGorAktif")->isChecked());
        // An unknown barcode leaves the mode on.
        scan("0000");
        QVERIFY(at<QCheckBox>("FiyatGorAktif")->isChecked());
        scan("8690001");
        auto* popup = topLevel("FormFiyatGor");
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QStringLiteral("FİYAT GÖR"));
        QCOMPARE(child<QLabel>(popup, "UrunAdi")->text(), QStringLiteral("ELMA"));
        QCOMPARE(child<QLabel>(popup, "UrunFiyati")->text(), price);
        QVERIFY(!m_till->isEnabled());
        // While the popup is up the barcode stays in the box and the till is out of use; both end
        // when it closes. A hit uses the mode up, so the next scan sells again.
        QCOMPARE(at<QLineEdit>("seriNumarasi")->text(), QStringLiteral("8690001"));
        QCOMPARE(cartRows(db()), QStringList());
        QCOMPARE(key->text(), QStringLiteral("FİYAT\nGÖR"));
        QVERIFY(!at<QCheckBox>("FiyatGorAktif")->isChecked());
        // It closes by itself after five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(topLevel("FormFiyatGor") == nullptr, 7000);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(at<QLineEdit>("seriNumarasi")->text(), QString());
        scan("8690001");
        QCOMPARE(cartRows(db()).size(), 1);
        // A second tap switches the mode off again.
        key->click();
        key->click();
        QVERIFY(!at<QCheckBox>("FiyatGorAktif")->isChecked());
        QCOMPARE(key->text(), QStringLiteral("FİYAT\nGÖR"));
    }

    void quickButtonCaptions()
    {
        // ELMA has held button 2 since init(), so İKİNCİ ELMA, added later under the same number,
        // gets no place. FİYATSIZ has no price and is captioned 0,00. BİN shows that a caption
        // groups thousands and fills up to two decimals: 1234,5 reads 1.234,50.
        db().insert("Urunler", {{"UrunAdi", "BİR"}, {"BirimSatisFiyati", m("1")}, {"HIZLIBUTON_NO", "1"}});
        db().insert("Urunler", {{"UrunAdi", "ALTMIŞALTI"}, {"BirimSatisFiyati", m("1")}, {"HIZLIBUTON_NO", "66"}});
        db().insert("Urunler", {{"UrunAdi", "SIFIRİKİ"}, {"BirimSatisFiyati", m("1")}, {"HIZLIBUTON_NO", "02"}});
        db().insert("Urunler", {{"UrunAdi", "İKİNCİ ELMA"}, {"BirimSatisFiyati", m("3")}, {"HIZLIBUTON_NO", "2"}});
        db().insert("Urunler", {{"UrunAdi", "FİYATSIZ"}, {"HIZLIBUTON_NO", "65"}});
        db().insert("Urunler", {{"UrunAdi", "BİN"}, {"BirimSatisFiyati", m("1234,5")}, {"HIZLIBUTON_NO", "33"}});
        openTill();
        QStringList filled;
        // Only buttons with a caption are gathered, so one comparison proves both the four
        // expected captions and that the other buttons from 2 to 65 are empty.
        for (int n = 2; n <= 65; ++n)
            if (const QString t = at<QLabel>(qPrintable(QStringLiteral("Label%1").arg(n)))->text(); !t.isEmpty())
                filled << QStringLiteral("%1=%2").arg(n).arg(t);
        // The first product of a number fills its button; "1", "66" and "02" are on none.
        QCOMPARE(filled,
                 (QStringList{"2=ELMA\r\n12,50", "33=BİN\r\n1.234,50", "34=ARMUT\r\n0,33", "65=FİYATSIZ\r\n0,00"}));
    }

    void quickButtonTouches()
    {
        openTill();
        // Page 2 lies in front at opening; its key brings page 1 forward and back.
        QVERIFY(at("Panel2")->isVisible());
        QVERIFY(!at("Panel1")->isVisible());
        QVERIFY(at("sSpeedButton41")->isVisible());
        QVERIFY(!at("sSpeedButton56")->isVisible());
        click(m_till, "sSpeedButton41");
        QVERIFY(at("Panel1")->isVisible());
        QVERIFY(!at("Panel2")->isVisible());
        QVERIFY(at("sSpeedButton56")->isVisible());
        QVERIFY(!at("sSpeedButton41")->isVisible());
        // Button 2 lies on page 1, which is in front now, and holds ELMA.
        QTest::mouseClick(at("Label2"), Qt::LeftButton);
        QCOMPARE(cartRows(db()).size(), 1);
        // A button without a product offers to take one and adds nothing.
        Messages::setResponder([](const Messages::Shown&) { return false; });
        QTest::mouseClick(at("Label3"), Qt::LeftButton);
        QCOMPARE(Messages::shown().last().text, QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?"));
        QCOMPARE(Messages::shown().last().caption, QStringLiteral("HIZLI SATIŞ BUTONA ÜRÜN EKLE"));
        QVERIFY(Messages::shown().last().question);
        QCOMPARE(cartRows(db()).size(), 1);
        click(m_till, "sSpeedButton56");
        QVERIFY(at("Panel2")->isVisible());
        QVERIFY(!at("Panel1")->isVisible());
    }

    void quickButtonTiles()
    {
        // The tiles of buttons 2, 7 and 65, as the button menu and the price level address them.
        openTill();
        // Panel and image numbers do not follow from the button number: button 2 is sPanel25 with
        // Image8, while button 9 is sPanel9 with Image9. Only the caption is regular, Label and
        // the number. Code that addresses a tile by these names depends on them, so a sample from
        // both pages is pinned down.
        const QList<QPair<int, QPair<QString, QString>>> tiles{{2, {"sPanel25", "Image8"}},
                                                               {7, {"sPanel30", "Image21"}},
                                                               {9, {"sPanel9", "Image9"}},
                                                               {13, {"sPanel21", "Image13"}},
                                                               {65, {"sPanel80", "Image71"}}};
        for (const auto& [n, names] : tiles) {
            auto* panel = at<QFrame>(qPrintable(names.first));
            QVERIFY(panel);
            // findChild() searches all levels below the panel. Comparing the parent as well makes
            // sure that picture and caption are its direct children, with no frame in between.
            QCOMPARE(panel->findChild<QLabel*>(names.second)->parentWidget(), panel);
            QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("Label%1").arg(n))->parentWidget(), panel);
        }
    }

    void quickButtonColours_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty keeps the design colour") << ""
                                                       << "#216fc5";
        // A number holds the colour with red in its lowest byte and blue in its highest, the
        // reverse of the #rrggbb in the second column. So 255 is red and $FF0000 is blue, while
        // green, in the middle, reads the same both ways.
        QTest::newRow("255 is red") << "255"
                                    << "#ff0000";
        QTest::newRow("clRed") << "clRed"
                               << "#ff0000";
        QTest::newRow("clred, any case") << "clred"
                                         << "#ff0000";
        QTest::newRow("clBlue") << "clBlue"
                                << "#0000ff";
        QTest::newRow("$FF0000 is blue") << "$FF0000"
                                         << "#0000ff";
        QTest::newRow("$00FF00 is green") << "$00FF00"
                                          << "#00ff00";
        QTest::newRow("16777215 is white") << "16777215"
                                           << "#ffffff";
        QTest::newRow("clYellow") << "clYellow"
                                  << "#ffff00";
        // A text that names no colour is not an error: the tile keeps its design colour, as it
        // does with an empty field.
        QTest::newRow("not a colour keeps the design colour") << "kırmızı"
                                                              << "#216fc5";
        QTest::newRow("clNone keeps the design colour") << "clNone"
                                                        << "#216fc5";
    }
    void quickButtonColours()
    {
        QFETCH(QString, colour);
        QFETCH(QString, shown);
        db().update("Urunler", {{"BUTON_RENK", colour}}, Filter().eq("UrunNo", m_elma));
        openTill();
        // sPanel25 is the tile of button 2, where ELMA lies. Its colour is read from the
        // tileColour property.
        QCOMPARE(at("sPanel25")->property("tileColour").value<QColor>().name(), shown);
        // Whatever the colour, the filling goes on to the later buttons.
        QCOMPARE(at<QLabel>("Label34")->text(), QStringLiteral("ARMUT\r\n0,33"));
        // The caption stands out on its tile.
        at<QLabel>("Label2")->ensurePolished();
        // The label's style is applied when it is polished, and page 1 lies behind at opening, so
        // the call above forces it before the colour is read. The text colour has to change with
        // the tile: no single one reaches a contrast of 4.5 on both white and pure blue.
        const QColor text = at<QLabel>("Label2")->palette().color(QPalette::WindowText);
        QVERIFY2(GridColours::contrast(text, QColor(shown)) >= 4.5, qPrintable(text.name()));
    }

    void quickButtonPictures()
    {
        const QString picture = m_env->path("elma.png");
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(picture));
        QFile notAPicture(m_env->path("bozuk.png"));
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("not a picture");
        notAPicture.close();
        // ELMA gets a real picture, ARMUT a path with no file behind it and BOZUK a file that
        // holds only text. The last two must cost the tile its picture and nothing else.
        db().update("Urunler", {{"URUN_RESIM", picture}, {"BUTON_RENK", "clRed"}}, Filter().eq("UrunNo", m_elma));
        db().update("Urunler", {{"URUN_RESIM", m_env->path("yok.png")}, {"BUTON_RENK", "clYellow"}},
                    Filter().eq("UrunNo", m_armut));
        db().insert("Urunler", {{"UrunAdi", "BOZUK"}, {"HIZLIBUTON_NO", "3"}, {"URUN_RESIM", notAPicture.fileName()}});
        db().insert("Urunler", {{"UrunAdi", "KLASÖR"}, {"HIZLIBUTON_NO", "4"}, {"URUN_RESIM", m_env->path("")}});
        openTill();
        // Image8 belongs to button 2 and holds the picture in its own size of 20 × 10. Image40,
        // Image17 and Image18 belong to buttons 34, 3 and 4.
        QCOMPARE(at<QLabel>("Image8")->pixmap().size(), QSize(20, 10));
        for (const char* without : {"Image40", "Image17", "Image18"})
            QVERIFY2(at<QLabel>(without)->pixmap().isNull(), without);
        // Captions and colours are there all the same, and no message was shown.
        QCOMPARE(at<QLabel>("Label34")->text(), QStringLiteral("ARMUT\r\n0,33"));
        QCOMPARE(at("sPanel49")->property("tileColour").value<QColor>().name(), QStringLiteral("#ffff00"));
        QCOMPARE(at<QLabel>("Label3")->text(), QStringLiteral("BOZUK\r\n0,00"));
        QVERIFY(Messages::shown().isEmpty());
    }

    // Captions in the grids' type; a long name shrinks it no further than width × 7 / 1000 points
    // (8 at most) and stays within its tile, broken inside a word if it must.
    void quickButtonFonts_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("smallest");
        // The smallest size is width × 7 / 1000, rounded and held at 8: 1024 gives 7.2 and so 7,
        // 800 gives 5.6 and so 6, and 1366 gives 9.6 and stops at 8.
        QTest::newRow("1024") << 1024 << 11 << 7;
        QTest::newRow("1366") << 1366 << 15 << 8;
        QTest::newRow("1500") << 1500 << 16 << 8;
        QTest::newRow("1920") << 1920 << 20 << 8;
        QTest::newRow("800") << 800 << 9 << 6;
    }
    void quickButtonFonts()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, points);
        QFETCH(int, smallest);
        const QString longest = QStringLiteral("ÇİĞDEMOĞLU ŞEKERLEME KAHVALTILIK ÜRÜNLERİ ÖZEL SET"); // 50 letters
        db().update("Urunler", {{"UrunAdi", longest}, {"BirimSatisFiyati", m("1234567890,99")}},
                    Filter().eq("UrunNo", m_armut));
        db().insert("Urunler", {{"UrunAdi", "ÇAY"}, {"HIZLIBUTON_NO", "35"}});
        db().insert("Urunler", {{"UrunAdi", "KÜÇÜKBÜYÜKOĞLUKAHVALTILIKLARI"}, {"HIZLIBUTON_NO", "36"}});
        // The pages are built without a till. fill() is told the screen's width and does not have
        // to ask for it, so all the widths can be tried on one real screen.
        QWidget holder;
        auto* pages = new QuickButtonPages(&holder);
        pages->fill(db(), screenWidth);
        // The pages as wide as on that screen's till, as high as on a 768-pixel screen.
        pages->resize(417 * screenWidth / 1024, 740);
        // At a width of 1366 the line above gives 417 × 1366 / 1024 = 556 pixels. The holder takes
        // the same size, so the pages fit into it whole.
        holder.resize(pages->size());
        holder.show();
        // The layout is settled only once the pages are shown, so the test waits for that before
        // it measures anything.
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTest::qWait(20);
        for (int n : {2, 3, 33, 34, 65}) {
            TileCaption* caption = pages->caption(n);
            QCOMPARE(caption->font().pointSize(), points);
            QVERIFY(caption->font().bold());
        }
        // Page 2 is in front: "ÇAY" needs no shrinking, the long names do.
        QCOMPARE(pages->caption(35)->drawnPointSize(), points);
        for (int n : {34, 36}) {
            TileCaption* caption = pages->caption(n);
            QVERIFY2(caption->drawnPointSize() >= smallest, qPrintable(caption->objectName()));
            // font() keeps the full size for every caption checked here, and drawnPointSize() is
            // what a caption was shrunk to for its tile. The lines have to be measured in the
            // smaller size, because in font() they would seem too wide.
            QFont f = caption->font();
            f.setPointSize(caption->drawnPointSize());
            const QFontMetrics fm(f);
            const QStringList lines = caption->drawnLines();
            QVERIFY(fm.lineSpacing() * lines.size() <= caption->height());
            for (const QString& line : lines)
                QVERIFY2(fm.horizontalAdvance(line) <= caption->width(), qPrintable(line));
            // Every letter is drawn: only the breaks differ from the caption.
            QCOMPARE(lines.join(QString()).remove(' '), caption->text().remove(QRegularExpression("\\s")));
        }
    }

    // The picker in its till mode hands the chosen customer over by number.
    void pickerHandsTheCustomerToTheTill()
    {
        const qint64 ali = db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        // A "1" in BabaAdi is what makes a customer black-listed.
        db().insert("Musteriler", {{"AdiSoyadi", "KARA LİSTE"}, {"BabaAdi", "1"}});
        openTill();
        click(m_till, "sSpeedButton16");
        auto* picker = topLevel<TFormCARI_LISTESI>("FormCARI_LISTESI");
        QVERIFY(picker);
        // The ticked URUNSATIS box is the mark of the picker's till mode. Both windows under the
        // picker are out of use until it closes.
        QVERIFY(child<QCheckBox>(picker, "URUNSATIS")->isChecked());
        QVERIFY(!m_till->isEnabled());
        QVERIFY(!m_main->isEnabled());
        auto* grid = child<QTableView>(picker, "DBGrid1");
        grid->selectRow(1); // KARA LİSTE, in name order
        picker->DBGrid1DblClick();
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor."));
        // A refusal keeps the picker open for another choice and leaves the name box of the till
        // empty.
        QVERIFY(topLevel("FormCARI_LISTESI"));
        QCOMPARE(at<QComboBox>("comboMusteriAdi")->currentText(), QString());
        grid->selectRow(0);
        picker->DBGrid1DblClick();
        QTRY_VERIFY(topLevel("FormCARI_LISTESI") == nullptr);
        QVERIFY(m_till->isEnabled());
        // Only the till comes back into use. The main window stays disabled, because the till is
        // still open over it.
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(at<QComboBox>("comboMusteriAdi")->currentText(), QStringLiteral("ALİ VELİ"));
        QCOMPARE(m_till->customerNumber(), std::optional<qint64>(ali));
        QCOMPARE(at<QLabel>("musterino")->text(), QString::number(ali));
        // Any change of the text forgets the number.
        at<QComboBox>("comboMusteriAdi")->setEditText("ALİ VEL");
        // A number kept after the text has changed would debit someone whose name is no longer in
        // the box.
        QCOMPARE(m_till->customerNumber(), std::nullopt);
    }

    void nameBoxLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("numberKept");
        QTest::addColumn<QString>("message");
        // The name is found whatever its case, and the box takes on the stored spelling. A name
        // that two customers share, as in the last row, stays in the box but gives no number,
        // since the text cannot tell which is meant; the payment settles that through the picker.
        QTest::newRow("exact name, stored spelling") << "ali veli"
                                                     << "ALİ VELİ" << true << "";
        QTest::newRow("a part of a name empties the box") << "ALİ"
                                                          << "" << false << "";
        QTest::newRow("black-listed") << "KARA LİSTE"
                                      << "" << false
                                      << "Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.";
        // Pasted from a phone: a zero-width space, a decomposed İ.
        QTest::newRow("zero-width space") << u"ALİ VELİ\u200B"_qs << "ALİ VELİ" << true << "";
        QTest::newRow("decomposed İ") << u"ALI\u0307 VELI\u0307"_qs << "ALİ VELİ" << true << "";
        QTest::newRow("several of one name: no number") << "AYŞE KAYA"
                                                        << "AYŞE KAYA" << false << "";
    }
    void nameBoxLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(bool, numberKept);
        QFETCH(QString, message);
        db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        db().insert("Musteriler", {{"AdiSoyadi", "KARA LİSTE"}, {"BabaAdi", "1"}});
        db().insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}});
        db().insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}});
        openTill();
        // Setting the text is enough to start the lookup; no Enter is needed. The box, the number
        // and the message are read right after it.
        at<QComboBox>("comboMusteriAdi")->setEditText(typed);
        QCOMPARE(at<QComboBox>("comboMusteriAdi")->currentText(), box);
        QCOMPARE(m_till->customerNumber().has_value(), numberKept);
        QCOMPARE(Messages::lastText(), message);
    }

    void keyboardTypesTheCustomerName()
    {
        const qint64 zeynep = db().insert("Musteriler", {{"AdiSoyadi", "ZEYNEP ALTIN"}});
        openTill();
        click(m_till, "sSpeedButton19");
        auto* keyboard = topLevel<TFormKlavye>("FormKlavye");
        QVERIFY(keyboard);
        QVERIFY(!m_till->isEnabled());
        // ALT stands inside ZEYNEP ALTIN and not at its start, so a completion by first letters
        // alone would miss the name.
        keyboard->keyClick("A");
        keyboard->keyClick("L");
        keyboard->keyClick("T");
        // The keyboard completes to the first name that holds the text; the till finds it exactly.
        QCOMPARE(at<QComboBox>("comboMusteriAdi")->currentText(), QStringLiteral("ZEYNEP ALTIN"));
        keyboard->KapatClick();
        QTRY_VERIFY(topLevel("FormKlavye") == nullptr);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(at<QComboBox>("comboMusteriAdi")->currentText(), QStringLiteral("ZEYNEP ALTIN"));
        QCOMPARE(m_till->customerNumber(), std::optional<qint64>(zeynep));
    }

    void keyboardTypesTheProductName()
    {
        openTill();
        click(m_till, "sSpeedButton20");
        auto* keyboard = topLevel<TFormKlavye>("FormKlavye");
        QVERIFY(keyboard);
        QVERIFY(!m_till->isEnabled());
        keyboard->keyClick("R");
        keyboard->keyClick("M");
        QCOMPARE(at<QComboBox>("urunAdi")->currentText(), QStringLiteral("ARMUT"));
        // For the product box, closing the keyboard works like Enter: the line is added and the
        // box emptied. With a customer's name the text stays in its box.
        keyboard->KapatClick();
        QTRY_VERIFY(topLevel("FormKlavye") == nullptr);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(cartRows(db()), QStringList{"2|ARMUT|1|0,33|0,33|-|8690002|7000001"});
        QCOMPARE(at<QComboBox>("urunAdi")->currentText(), QString());
    }

    void padTypesTheBarcode()
    {
        openTill();
        click(m_till, "sSpeedButton21");
        // For the barcode box TAMAM works like a scan: the typed number is looked up and the line
        // added at once.
        padValue("8690002");
        QCOMPARE(cartRows(db()), QStringList{"2|ARMUT|1|0,33|0,33|-|8690002|7000001"});
    }

    void paymentsStoreTheSale_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tipi");
        QTest::addColumn<QString>("amounts"); // nakit|kart|borc|internet
        QTest::newRow("NAKİT") << "NakitSatis"
                               << "NAKIT"
                               << "25,00|0,00|0,00|0,00";
        QTest::newRow("KART") << "KartliSatis"
                              << "KART"
                              << "0,00|25,00|0,00|0,00";
        QTest::newRow("İNTERNET SATIŞI") << "sSpeedButton33"
                                         << "INTERNET"
                                         << "0,00|0,00|0,00|25,00";
        QTest::newRow("VERESİYE") << "VeresiyeSatis2"
                                  << "VERESIYE"
                                  << "0,00|0,00|25,00|0,00";
    }
    void paymentsStoreTheSale()
    {
        QFETCH(QString, key);
        QFETCH(QString, tipi);
        QFETCH(QString, amounts);
        // Each of the four payment keys has its own print mode. All are set to 4, so no key prints
        // or asks, and the sale is stored within the tap.
        for (const SettingDef& mode :
             {Ayar::NakitSatisFisi, Ayar::KrediKartSatisFisi, Ayar::VeresiyeSatisFisi, Ayar::INTERNETSatisFisi})
            Settings::write(mode, "4");
        const qint64 ali = db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", m("40")}});
        openTill();
        // The customer is entered for all four kinds, but only the sale on account uses it: the
        // others store MusteriNo 0 and leave the debt at 40. On account the debt becomes 40 + 25 =
        // 65.
        at<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        scan("8690001");
        scan("8690001");
        click(m_till, key);
        QCOMPARE(scalar(db(), "SELECT SatisNo || '|' || SatisTipi || '|' || MusteriNo FROM Satislar"),
                 QStringLiteral("7000001|%1|%2").arg(tipi).arg(tipi == "VERESIYE" ? ali : 0));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM SatilanUrunler WHERE SatisNo = 7000001"), QStringLiteral("2"));
        QSqlQuery q = db().select("SELECT nakit, kart, borc, internet FROM satisHareketleri");
        QVERIFY(q.next());
        QStringList stored;
        for (int i = 0; i < 4; ++i)
            stored << Money::fromUnits(q.value(i).toLongLong()).toText();
        QCOMPARE(stored.join('|'), amounts);
        QCOMPARE(Money::fromUnits(db().scalar("SELECT ToplamBorc FROM Musteriler").toLongLong()).toText(),
                 tipi == "VERESIYE" ? QStringLiteral("65,00") : QStringLiteral("40,00"));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM cariHareketleri"), tipi == "VERESIYE" ? "1" : "0");
        // The till is cleared for the next sale; the kind's box stays ticked.
        QCOMPARE(cartRows(db()), QStringList());
        QCOMPARE(total(), QStringLiteral("0,00"));
        QCOMPARE(at<QComboBox>("comboMusteriAdi")->currentText(), QString());
        // The hidden check boxes are named after the stored SatisTipi, so the same text finds the
        // box.
        QVERIFY(at<QCheckBox>(qPrintable(tipi))->isChecked());
        QCOMPARE(at<QTableView>("DBGrid1")->model()->rowCount(), 0);
    }

    void paymentRefusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("message");
        QTest::newRow("cash, empty cart") << "NakitSatis" << false << ""
                                          << "Satılacak Ürünler Listesi Boş.";
        QTest::newRow("card, empty cart") << "KartliSatis" << false << ""
                                          << "Satılacak Ürünler Listesi Boş.";
        QTest::newRow("internet, empty cart") << "sSpeedButton33" << false << ""
                                              << "Satılacak Ürünler Listesi Boş.";
        // A customer is given here so that the empty cart is the only reason left to refuse.
        QTest::newRow("on account, empty cart") << "VeresiyeSatis2" << false << "ALİ VELİ"
                                                << "Satılacak Ürünler Listesi Boş.";
        QTest::newRow("on account, no name") << "VeresiyeSatis2" << true << ""
                                             << "Lütfen Önce Müşteriyi Seçiniz.";
    }
    void paymentRefusals()
    {
        QFETCH(QString, key);
        QFETCH(bool, lines);
        QFETCH(QString, customer);
        QFETCH(QString, message);
        Settings::write(Ayar::NakitSatisFisi, "4");
        Settings::write(Ayar::VeresiyeSatisFisi, "4");
        db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        openTill();
        if (lines)
            scan("8690001");
        at<QComboBox>("comboMusteriAdi")->setEditText(customer);
        click(m_till, key);
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("0"));
        QCOMPARE(cartRows(db()).size(), lines ? 1 : 0);
    }

    // Two customers of one name: the picker opens on them, and the one chosen is debited.
    void sameNamedCustomersOpenThePicker()
    {
        Settings::write(Ayar::VeresiyeSatisFisi, "4");
        db().insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}, {"TelefonNumarasi", "05321110000"}});
        const qint64 second =
            db().insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}, {"TelefonNumarasi", "05449990000"}});
        openTill();
        scan("8690001");
        at<QComboBox>("comboMusteriAdi")->setEditText("AYŞE KAYA");
        // The name leads to two numbers, so the till cannot store the sale yet. It opens the
        // picker with the name already in the search box and waits for a choice.
        click(m_till, "VeresiyeSatis2");
        auto* picker = topLevel<TFormCARI_LISTESI>("FormCARI_LISTESI");
        QVERIFY(picker);
        QCOMPARE(child<QLineEdit>(picker, "Edit1")->text(), QStringLiteral("AYŞE KAYA"));
        auto* grid = child<QTableView>(picker, "DBGrid1");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("0"));
        // The two rows differ in the telephone number, shown in column 2, so the right one is
        // looked for by that and not by its place in the list.
        for (int row = 0; row < 2; ++row)
            if (grid->model()->index(row, 2).data().toString() == "05449990000")
                grid->selectRow(row);
        picker->DBGrid1DblClick();
        QTRY_VERIFY(topLevel("FormCARI_LISTESI") == nullptr);
        QCOMPARE(m_till->customerNumber(), std::optional<qint64>(second));
        // The picker only hands the customer over and does not go on with the payment, so the key
        // is tapped again. This time the number is known and the sale is stored.
        click(m_till, "VeresiyeSatis2");
        QCOMPARE(scalar(db(), "SELECT MusteriNo FROM Satislar"), QString::number(second));
        QCOMPARE(scalar(db(), "SELECT MusteriNo || '|' || MusteriAdi FROM cariHareketleri"),
                 QStringLiteral("%1|AYŞE KAYA").arg(second));
    }

    // A storage refusal at the completion stores nothing and leaves the sale on the till.
    void aRefusedCompletionLeavesTheSale()
    {
        Settings::write(Ayar::VeresiyeSatisFisi, "4");
        db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        openTill();
        scan("8690001");
        at<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        QVERIFY(m_till->customerNumber());
        // The till already holds a number, and the customer is deleted without its knowledge. The
        // refusal therefore comes from the completion itself, and the till has to show its message
        // and leave the cart and the total as they were.
        db().remove("Musteriler", Filter());
        click(m_till, "VeresiyeSatis2");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Müşteriyi Seçiniz."));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("0"));
        QCOMPARE(cartRows(db()).size(), 1);
        QCOMPARE(total(), QStringLiteral("12,50"));
    }

    // The discount box is read once, by the rule the total takes it by: a text the total cannot
    // take ("1.5", which dropping the dot once made 15) is refused at the sale, not stored.
    void theSaleTakesTheDiscountTheTotalTook_data()
    {
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("shown");   // the total
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::addColumn<QString>("kazanc");
        QTest::newRow("none") << ""
                              << "25,00"
                              << ""
                              << "0,00";
        QTest::newRow("an amount") << "0,5"
                                   << "24,50"
                                   << ""
                                   << "0,50";
        // The discount keeps its sign: -1 raises the total from 25,00 to 26,00 and is stored as
        // -1,00 in Kazanc.
        QTest::newRow("a surcharge") << "-1"
                                     << "26,00"
                                     << ""
                                     << "-1,00";
        // The total passes over a text it cannot read and stays at 25,00. If the sale read the
        // same text in another way, the money asked for and the discount stored would not agree,
        // so the sale stops and names the text.
        QTest::newRow("a dot") << "1.5"
                               << "25,00"
                               << "İndirim okunamadı: 1.5"
                               << "";
        QTest::newRow("five decimals") << "1,23456"
                                       << "25,00"
                                       << "İndirim okunamadı: 1,23456"
                                       << "";
        QTest::newRow("letters") << "on"
                                 << "25,00"
                                 << "İndirim okunamadı: on"
                                 << "";
    }
    void theSaleTakesTheDiscountTheTotalTook()
    {
        QFETCH(QString, indirim);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, kazanc);
        Settings::write(Ayar::NakitSatisFisi, "4");
        openTill();
        scan("8690001");
        at<QLineEdit>("indirim")->setText(indirim);
        scan("8690001"); // the total is reckoned anew with the discount box
        QCOMPARE(total(), shown);
        click(m_till, "NakitSatis");
        if (message.isEmpty()) {
            QCOMPARE(Money::fromUnits(db().scalar("SELECT Kazanc FROM Satislar").toLongLong()).toText(), kazanc);
        } else {
            QCOMPARE(Messages::lastText(), message);
            QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("0"));
            QCOMPARE(cartRows(db()).size(), 2);
        }
    }

    // Each print mode of the cash key, and the print question's three answers.
    void printModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("answer"); // the question's key; empty when no question
        QTest::addColumn<int>("receipts");   // PDFs printed
        QTest::addColumn<int>("previews");
        QTest::addColumn<bool>("stored");
        // The sale is stored in each mode and whether or not a receipt comes out. Only KAPAT,
        // which goes back from the question, leaves it open with the cart as it was.
        QTest::newRow("1 prints at once") << "1"
                                          << "" << 1 << 0 << true;
        QTest::newRow("2 previews") << "2"
                                    << "" << 0 << 1 << true;
        QTest::newRow("4 prints nothing") << "4"
                                          << "" << 0 << 0 << true;
        QTest::newRow("unset asks, EVET prints at once") << ""
                                                         << "BitBtn3" << 1 << 0 << true;
        QTest::newRow("3 asks, HAYIR prints nothing") << "3"
                                                      << "BitBtn1" << 0 << 0 << true;
        QTest::newRow("unset asks, KAPAT goes back") << ""
                                                     << "BitBtn2" << 0 << 0 << false;
    }
    void printModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, answer);
        QFETCH(int, receipts);
        QFETCH(int, previews);
        QFETCH(bool, stored);
        const QString folder = m_env->path("pdf");
        // A printer name that begins with PDF: makes each receipt a file in the folder after it,
        // so counting the files counts the prints.
        Settings::write(Ayar::FisYazicisi, "PDF:" + folder);
        Settings::write(Ayar::NakitSatisFisi, mode);
        int previewed = 0;
        // The responder answers Close in place of an operator and counts the calls. It holds a
        // reference to previewed, so it is taken off below, before that variable ends.
        ReportPreview::setResponder([&](const ReportPreview::Shown&) {
            ++previewed;
            return ReportPreview::Choice::Close;
        });
        openTill();
        scan("8690001");
        scan("8690002");
        click(m_till, "NakitSatis");
        auto* question = topLevel<TFormDialog>("FormDialog");
        // The question must be there exactly when the row names an answer for it: a question too
        // many fails just like a missing one.
        QCOMPARE(question != nullptr, !answer.isEmpty());
        if (question) {
            QVERIFY(!m_till->isEnabled());
            QCOMPARE(child<QLabel>(question, "Label1")->text(), QStringLiteral("Ödeme Türü : NAKİT "));
            // 12,50 and 0,3333 make 12,8333, shown as 12,83.
            QCOMPARE(child<QLabel>(question, "Label3")->text(), QStringLiteral("Toplam Tutar : 12,83"));
            QCOMPARE(child<QLabel>(question, "Label4")->text(), QStringLiteral("İndirim : 0 TL"));
            // The question comes before anything is stored, which lets KAPAT go back with nothing
            // to undo.
            QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("0"));
            // What is typed in the question goes with the sale as its note and ends up in the
            // MusteriAdi column of Satislar.
            child<QLineEdit>(question, "sEdit1")->setText("kapıda teslim");
            click(question, answer);
            QTRY_VERIFY(topLevel("FormDialog") == nullptr);
        }
        ReportPreview::clearResponder();
        QVERIFY(m_till->isEnabled());
        QCOMPARE(pdfs(folder).size(), receipts);
        QCOMPARE(previewed, previews);
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), stored ? "1" : "0");
        QCOMPARE(cartRows(db()).size(), stored ? 0 : 2);
        QCOMPARE(total(), stored ? QStringLiteral("0,00") : QStringLiteral("12,83"));
        if (stored)
            QCOMPARE(scalar(db(), "SELECT MusteriAdi FROM Satislar"), answer.isEmpty() ? "" : "kapıda teslim");
        if (receipts) {
            const QString text = pdfText(pdfs(folder).first());
            for (const char* seen : {"7000001", "ELMA", "ARMUT", "12,83", "Ödeme Türü : NAKIT"})
                QVERIFY2(text.contains(QString::fromUtf8(seen)), qPrintable(text));
        }
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Tablo3"), QStringLiteral("0"));
        // After KAPAT the sale is paid again, once.
        if (!stored) {
            // Going back must leave the till able to take the payment: the same key asks again,
            // and one sale with its two lines is stored, not two.
            click(m_till, "NakitSatis");
            click(topLevel<TFormDialog>("FormDialog"), "BitBtn1");
            QTRY_VERIFY(topLevel("FormDialog") == nullptr);
            QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("1"));
            QCOMPARE(scalar(db(), "SELECT count(*) FROM SatilanUrunler"), QStringLiteral("2"));
        }
    }

    // A printer that is not there, or a print service that is down: the operator is told the
    // stored sale's number, why the receipt did not print and where to print it again; the sale
    // is stored and the till cleared.
    void aPrintFailureLeavesTheSaleStored_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QString>("why");
        QTest::newRow("a printer that is not installed")
            << "YOK BÖYLE BİR YAZICI" << true
            << "\"YOK BÖYLE BİR YAZICI\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı.";
        QTest::newRow("the print service is down")
            << "RECEIPT80" << false << "\"RECEIPT80\" yazıcısına yazdırılamadı: yazdırma hizmetine ulaşılamıyor.";
    }
    void aPrintFailureLeavesTheSaleStored()
    {
        QFETCH(QString, printer);
        QFETCH(bool, serviceUp);
        QFETCH(QString, why);
        // A service that is down lists no printer.
        ReportOutput::setSystemPrinters(serviceUp ? QStringList{"Mutfak"} : QStringList(), serviceUp ? "Mutfak" : "");
        // The printer list and the state query are both replaced, so the outcome does not depend
        // on the computer the test runs on. Mutfak is the only printer there is, and only while
        // the service is up; neither row prints to it.
        PrinterState::setQuery([&](const QString& name) {
            PrinterState::State s;
            s.serviceReachable = serviceUp;
            s.known = serviceUp && name == QLatin1String("Mutfak");
            return s;
        });
        Settings::write(Ayar::FisYazicisi, printer);
        // Mode 1 prints at once, without a question, so the failure happens within the tap on the
        // card key.
        Settings::write(Ayar::KrediKartSatisFisi, "1");
        openTill();
        scan("8690001");
        click(m_till, "KartliSatis");
        PrinterState::setQuery(nullptr);
        ReportOutput::setSystemPrinters(std::nullopt);
        // The receipt is printed after the sale is stored, so a failed print does not undo the
        // sale. The message has to say so first, or the operator might ring up the same goods
        // again.
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Satış kaydedildi (Fiş No: 7000001); fişi yazdırılamadı.\n") + why +
                     QStringLiteral("\nFişi kasadaki \"FİŞ LİSTESİ\" ile yeniden yazdırabilirsiniz."));
        QCOMPARE(scalar(db(), "SELECT SatisNo FROM Satislar"), QStringLiteral("7000001"));
        QCOMPARE(scalar(db(), "SELECT SatisTipi FROM Satislar"), QStringLiteral("KART"));
        QCOMPARE(cartRows(db()), QStringList());
        QCOMPARE(total(), QStringLiteral("0,00"));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Tablo3"), QStringLiteral("0"));
    }

    // The completion the split payment will call: the ticked kind and the note in Edit4, no receipt.
    void satisTamamStoresWithTheTickedKind()
    {
        Settings::write(Ayar::FisYazicisi, "PDF:" + m_env->path("pdf"));
        openTill();
        scan("8690001");
        // No payment key is tapped here: SatisTamamClick() takes the kind from the ticked box, the
        // note from Edit4 and the sum from the lines in the cart.
        at<QCheckBox>("KART")->setChecked(true);
        at<QLineEdit>("Edit4")->setText("hediye paketi");
        m_till->SatisTamamClick();
        // ToplamTutar is read as stored: 125000 Money units are 12,50.
        QCOMPARE(scalar(db(), "SELECT SatisTipi || '|' || MusteriAdi || '|' || ToplamTutar FROM Satislar"),
                 QStringLiteral("KART|hediye paketi|125000"));
        QCOMPARE(cartRows(db()), QStringList());
        QCOMPARE(at<QLineEdit>("Edit4")->text(), QString());
        // The PDF printer was set so that a receipt, had one been printed, would show up in this
        // folder.
        QVERIFY(pdfs(m_env->path("pdf")).isEmpty());
    }

    // On the screen, every key a finger's size with its caption whole, the quick tiles apart.
    void layout()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (screen.width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        // A long name with a four-digit price, on a button of the page that lies in front, gives
        // the caption checks further down their hard case.
        db().insert(
            "Urunler",
            {{"UrunAdi", "ÇİKOLATA KAPLI FINDIK 500 GR"}, {"BirimSatisFiyati", m("1234,5")}, {"HIZLIBUTON_NO", "35"}});
        openTill();
        scan("8690001");
        QTest::qWait(50);
        QVERIFY(screen.contains(m_till->geometry()));
        Fit::checkWhole(m_till);
        // The smallest side of a key grows with the screen's height: 40 pixels at 768, and at 1080
        // it is 40 × 1080 / 768 = 56.25, cut to 56.
        const int minKey = 40 * screen.height() / 768;
        for (QPushButton* b : m_till->findChildren<QPushButton*>()) {
            // Keys hidden at the moment, such as the » keys of the other multiplier pages, are not
            // measured.
            if (!b->isVisible())
                continue;
            const QString name = b->objectName();
            QVERIFY2(b->height() >= minKey && b->width() >= minKey,
                     qPrintable(QStringLiteral("%1 %2x%3").arg(name).arg(b->width()).arg(b->height())));
            // mapTo() gives the key's corner in the till's own coordinates however deep the key is
            // nested, so one comparison of rectangles finds a key cut off by the window's edge.
            QVERIFY2(QRect(QPoint(0, 0), m_till->size()).contains(QRect(b->mapTo(m_till, QPoint(0, 0)), b->size())),
                     qPrintable(name));
            const QFontMetrics fm(b->font());
            // A push button does not wrap its text; the lines are broken by hand. So each line has
            // to fit the width by itself, with 4 pixels left over, and all of them together must
            // fit the height.
            for (const QString& line : b->text().split('\n'))
                QVERIFY2(fm.horizontalAdvance(line) <= b->width() - 4, qPrintable(name + ": " + line));
            QVERIFY2(fm.lineSpacing() * int(b->text().split('\n').size()) <= b->height(), qPrintable(name));
            // A font set in pixels reports a point size of -1, and one set in points a pixel size
            // of -1, so either of the two limits has to be enough.
            if (!b->text().isEmpty())
                QVERIFY2(b->font().pointSize() >= 9 || b->font().pixelSize() >= 12, qPrintable(name));
        }
        const int points = std::max(Skins::baseFontSize(screen.width()), QuickButtons::fontPoints(screen.width()));
        // 34 to 65 are the buttons of page 2, the one in front at opening. Page 1 is hidden, so
        // its tiles are left out.
        for (int n = 34; n <= 65; ++n) {
            auto* tile = at(qPrintable(QuickButtonPages::panelName(n)));
            QVERIFY2(tile->width() >= 80 * screen.width() / 1024 && tile->height() >= 60 * screen.height() / 768,
                     qPrintable(tile->objectName()));
            auto* caption = at<QLabel>(qPrintable(QStringLiteral("Label%1").arg(n)));
            QCOMPARE(caption->font().pointSize(), points);
            // The geometry of a caption is measured in its parent, the tile, so the two rectangles
            // can be compared directly. The caption has to cover the tile up to a border of 4
            // pixels, as it is the caption that takes the touch.
            QVERIFY2(caption->geometry().contains(tile->rect().adjusted(4, 4, -4, -4)),
                     qPrintable(caption->objectName()));
        }
        // The longest caption of the catalogue reads whole on its tile, in the type it is drawn in.
        auto* longest = at<TileCaption>("Label35");
        QFont drawn = longest->font();
        drawn.setPointSize(longest->drawnPointSize());
        const QFontMetrics fm(drawn);
        QVERIFY(fm.lineSpacing() * longest->drawnLines().size() <= longest->height());
        for (const QString& line : longest->drawnLines())
            QVERIFY2(fm.horizontalAdvance(line) <= longest->width(), qPrintable(line));
        auto* grid = at<QTableView>("DBGrid1");
        int columns = 0;
        for (int c = 0; c < 5; ++c) {
            const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(QFontMetrics(grid->horizontalHeader()->font()).horizontalAdvance(heading) <= grid->columnWidth(c),
                     qPrintable(heading));
            columns += grid->columnWidth(c);
        }
        // The five columns together must not be wider than the viewport, or the grid would have to
        // be scrolled sideways to show the amount.
        QVERIFY(columns <= grid->viewport()->width());

        // With more lines than the grid holds and the last one in sight, the rows in sight are
        // whole, the top one too, and a wide, low screen shows as many as a 1024 × 768 one.
        for (int i = 0; i < 14; ++i)
            scan(i % 2 ? "8690001" : "8690002");
        // The last scan makes row 14 the current one and brings it in sight, so the grid is
        // scrolled down when its rows are measured.
        QTest::qWait(50);
        QCOMPARE(grid->model()->rowCount(), 15);
        // rowAt(0) is the row that crosses the top edge of the viewport. Its position is 0 only if
        // it starts exactly there; a negative value would mean that its upper part is cut off.
        const int top = grid->rowAt(0);
        QCOMPARE(grid->rowViewportPosition(top), 0);
        // Counts the whole rows that fit, the division dropping the rest. The top row's height is
        // taken for all of them.
        const int whole = grid->viewport()->height() / grid->rowHeight(top);
        QVERIFY2(whole >= 8, qPrintable(QString::number(whole)));
        QVERIFY(grid->rowViewportPosition(14) + grid->rowHeight(14) <= grid->viewport()->height());
    }

    // Every window the till opens lies within the screen, its finger controls 40 px high and its
    // grids' headings whole. Run by CTest at 1024 and 1366 wide.
    void tillWindowsWhole()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        db().insert(
            "Urunler",
            {{"UrunAdi", "ÇİKOLATA KAPLI FINDIK 500 GR"}, {"BirimSatisFiyati", m("1234,5")}, {"HIZLIBUTON_NO", "35"}});
        openTill();
        scan("8690001");
        // A window may come up some time after the tap, so the top-level widgets are looked
        // through up to 100 times, 20 ms apart, for about two seconds in all. Null means that the
        // window did not become visible in that time.
        const auto shown = [](const char* name) -> QWidget* {
            for (int tries = 0; tries < 100; ++tries) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String(name) && w->isVisible())
                        return w;
                QTest::qWait(20);
            }
            return nullptr;
        };
        // Each key is paired with the object name of the window it must open. The product scanned
        // above matters, because several keys of the till refuse an empty cart.
        for (const auto& [key, name] :
             {std::pair{"sSpeedButton15", "FormURUN_LISTESI2"}, std::pair{"sSpeedButton16", "FormCARI_LISTESI"},
              std::pair{"sSpeedButton61", "FormINDIRIMLER"}, std::pair{"VeresiyeSatis", "FormCOKLUODEME2"},
              std::pair{"sSpeedButton5", "FormBeklemeyeAlma2"}, std::pair{"sSpeedButton25", "FormFIS_LISTESI"},
              std::pair{"sSpeedButton35", "formUrunSatisIptali"}}) {
            click(m_till, key);
            QWidget* w = shown(name);
            QVERIFY2(w, name);
            QVERIFY(QTest::qWaitForWindowExposed(w));
            Fit::checkWhole(w);
            w->close();
            // The next key is tapped only when this window is gone, because a window such as the
            // customer picker keeps the till out of use while it is open.
            QTRY_VERIFY(!w->isVisible());
            QTest::qWait(20);
        }
        // The price check's popup.
        click(m_till, "sSpeedButton37");
        // In price check mode the scan opens the popup and adds no line. The popup is closed by
        // the test, which does not wait for it to go by itself.
        scan("8690001");
        QWidget* popup = shown("FormFiyatGor");
        QVERIFY(popup);
        Fit::checkWhole(popup);
        popup->close();
    }

    // Every key of the till's columns is in its place and in use.
    void everyKeyIsInPlaceAndInUse()
    {
        openTill();
        for (const char* name : {"sSpeedButton25", "sSpeedButton35", "sSpeedButton61", "sSpeedButton23",
                                 "VeresiyeSatis", "sSpeedButton5", "sSpeedButton15"}) {
            // The null test comes first in the check, so a missing key fails under its own name
            // and is not followed as a pointer.
            auto* b = at<QPushButton>(name);
            QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
        }
        QCOMPARE(at<QPushButton>("sSpeedButton23")->text(), QStringLiteral("2. FİYAT"));
    }
};

TZ_WINDOW_TEST_MAIN(TestTillWindow)
#include "tst_tillwindow.moc"
