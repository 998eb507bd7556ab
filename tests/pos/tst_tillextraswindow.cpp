/*
 * Drives the till window and the windows opened from it by object name, then compares what the
 * screen shows with what the database holds. Each test starts on a fresh shop with three products,
 * opens the till, builds a sale by scanning or clicking, and goes through one of the side windows:
 * picker, discount pad, split keypad, hold window. The sale in progress lives in the
 * GeciciSatilanUrunler table, so the same rows can be checked after each window closes. The side
 * windows mostly disable the till while they are up, so many tests check that it is enabled again
 * before going on.
 */
#include "Messages.h"
#include "PdfText.h"
#include "PosParts.h"
#include "Settings.h"
#include "TillFixture.h"
#include "TillHold.h"
#include "TillPricing.h"
#include "TillWindowTest.h"
#include "UnitBeklemeyeAlma2.h"
#include "UnitCARI_LISTESI.h"
#include "UnitCOKLUODEME.h"
#include "UnitCOKLUODEME2.h"
#include "UnitDialog.h"
#include "UnitGUVENLIK.h"
#include "UnitINDIRIMLER.h"
#include "UnitKlavye.h"
#include "UnitURUN_LISTESI2.h"
#include "UnitUrunSatis.h"
#include "Windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>

namespace {

// The cart as stored: "UrunAdi|BirimAdedi|BirimSatisFiyati|UrunSatisTutari", amounts as shown.
QStringList cart(Database& db)
{
    // The order by UrunSatisNo makes the list follow the line numbers, so a test can compare whole
    // carts and take last() as the newest line.
    QSqlQuery q = db.select("SELECT UrunAdi, BirimAdedi, BirimSatisFiyati, UrunSatisTutari FROM GeciciSatilanUrunler "
                            "ORDER BY UrunSatisNo");
    QStringList rows;
    // A NULL amount shows as "-", which keeps a product without a price apart from one priced 0.
    // Amounts are stored as whole ten-thousandths: 125000 units is 12,5. toPlainText drops
    // trailing zeros, so the expected rows read "12,5" and "11", not "12,50" and "11,00".
    const auto amount = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("-") : Money::fromUnits(v.toLongLong()).toPlainText();
    };
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), amount(q.value(2)), amount(q.value(3))}.join(
            '|');
    return rows;
}

// A NULL result comes back as an empty string. In SQL a single NULL makes a whole || chain NULL,
// so queries that join columns which may be NULL wrap them in coalesce first.
QString scalar(Database& db, const QString& sql) { return db.scalar(sql).toString(); }
// Unlike the amounts in cart(), toText gives two decimals with a thousands separator, as the
// screen does: 150000 units reads "15,00".
QString amountOf(Database& db, const QString& sql) { return Money::fromUnits(db.scalar(sql).toLongLong()).toText(); }

// Reads the display text through the view's own model, so the result has the rows in the order and
// wording the operator sees.
QStringList gridColumn(QTableView* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, column).data().toString();
    return out;
}

} // namespace

// The till's extras driven as the operator drives them: the price level, the product picker and
// the quick buttons' menu, the discount pad, the split keypad and the held sales.
class TestTillExtrasWindow : public TillWindowTest
{
    Q_OBJECT

    qint64 m_elma = 0, m_armut = 0, m_kalem = 0;

    // Presses the pad's keys one after another by object name. On the number pads used here
    // Label426 is 1, Label1 is 2, Label2 is 3, Label4 is 4, Label5 is 5, Label13 is 0, Label12 is
    // the comma and Label14 is SİL, which takes off the last character.
    void keys(QWidget* pad, const QStringList& names)
    {
        for (const QString& n : names)
            click(pad, n);
    }

private slots:
    // Qt Test runs this once, before the first init(), so the registration is in place when the
    // first window is built.
    void initTestCase() { registerPosParts(); }
    // Runs before each test and each data row, so no sale, setting or parked slot carries over.
    // ELMA sits on quick button 2 and ARMUT on 34; KALEM has neither a price nor a button. ARMUT's
    // 0,3333 is there for the rounding of line amounts, and its second price 0,3 differs from it
    // after two decimals.
    void init()
    {
        newShop();
        m_elma = addProduct(db(), "ELMA", "8690001", m("12,5"), m("11"), m("6"), m("20"), "2");
        m_armut = addProduct(db(), "ARMUT", "8690002", m("0,3333"), m("0,3"), {}, m("3"), "34");
        m_kalem = addProduct(db(), "KALEM", "8690003", {}, {}, {}, {}, "");
    }
    // Qt Test calls this after a failed test too, so a window left open by a failing check does
    // not reach the next test.
    void cleanup() { closeShop(); }

    // "2. FİYAT": the lines, the total and the buttons follow the level; the caption is the state.
    void priceLevelSwitch()
    {
        // The discount of 1 has to survive both switches. At the second price the lines are 3 x 11
        // = 33 and 0,3, so the total is 33,30 - 1 = 32,30.
        openTill();
        click(m_till, "sSpeedButton3"); // 3x
        scan("8690001");
        scan("8690002");
        at<QLineEdit>("indirim")->setText("1");
        click(m_till, "sSpeedButton23");
        QCOMPARE(at<QPushButton>("sSpeedButton23")->text(), QStringLiteral("2. FİYAT\nAKTİF"));
        QVERIFY(at<QCheckBox>("FiyatModu")->isChecked());
        QCOMPARE(cart(db()), (QStringList{"ELMA|3|11|33", "ARMUT|1|0,3|0,3"}));
        // A switch is a line change: the lines less the discount.
        QCOMPARE(total(), QStringLiteral("32,30"));
        QCOMPARE(at<QLabel>("Label2")->text(), QStringLiteral("ELMA\r\n11,00"));
        QCOMPARE(at<QLabel>("Label34")->text(), QStringLiteral("ARMUT\r\n0,30"));
        // KALEM is on no button, so tile 3 stays blank when the tiles are redrawn for the new
        // level.
        QCOMPARE(at<QLabel>("Label3")->text(), QString());
        // Scanning the same product again adds a line of its own instead of raising the first one
        // to 4, and the 3x applied to the first scan alone. The new line takes the price of the
        // level in force.
        scan("8690001");
        QCOMPARE(cart(db()).last(), QStringLiteral("ELMA|1|11|11"));

        click(m_till, "sSpeedButton23");
        QCOMPARE(at<QPushButton>("sSpeedButton23")->text(), QStringLiteral("2. FİYAT"));
        QVERIFY(!at<QCheckBox>("FiyatModu")->isChecked());
        // Switching back reprices the line added at the second level as well. The unit price keeps
        // four decimals while the line amount is rounded to cents: 0,3333 gives 0,33. The total is
        // 37,50 + 0,33 + 12,50 - 1 = 49,33.
        QCOMPARE(cart(db()), (QStringList{"ELMA|3|12,5|37,5", "ARMUT|1|0,3333|0,33", "ELMA|1|12,5|12,5"}));
        QCOMPARE(total(), QStringLiteral("49,33"));
        QCOMPARE(at<QLabel>("Label2")->text(), QStringLiteral("ELMA\r\n12,50"));
    }

    // The switch has no lines to reprice here, but the tiles must still change to the second price
    // and the total must stay at zero.
    void priceLevelOnAnEmptySale()
    {
        openTill();
        click(m_till, "sSpeedButton23");
        QCOMPARE(total(), QStringLiteral("0,00"));
        QCOMPARE(at<QLabel>("Label2")->text(), QStringLiteral("ELMA\r\n11,00"));
        QVERIFY(m_till->isEnabled());
    }

    // The picker's searches take the typed text as it is: a quote, "%" and "_" are letters.
    void pickerSearches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The seven names are the three from init() and the four added in the test. The order is
        // part of the check: signs come before letters, and Ç comes after A and before E.
        QTest::newRow("nothing typed: all by name")
            << "" << QStringList{"%50 İNDİRİMLİ", "A_B KALEM", "ARMUT", "AXB KALEM", "ÇİFTÇİ'NİN", "ELMA", "KALEM"};
        QTest::newRow("an apostrophe") << "'N" << QStringList{"ÇİFTÇİ'NİN"};
        QTest::newRow("a percent sign") << "%" << QStringList{"%50 İNDİRİMLİ"};
        // AXB KALEM is in the list for this row. If "_" worked as an SQL wildcard, it would match
        // any character and every product would be found; the same goes for "%" in the row above.
        QTest::newRow("an underscore") << "_" << QStringList{"A_B KALEM"};
        // Lower case "i" must meet the dotted capital "İ". A plain upper-casing gives "I", which
        // is a different letter in Turkish, and the row would find nothing.
        QTest::newRow("Turkish case") << "çi" << QStringList{"ÇİFTÇİ'NİN"};
        QTest::newRow("part of a name") << "kalem" << QStringList{"A_B KALEM", "AXB KALEM", "KALEM"};
        QTest::newRow("nothing found") << "ZZZ" << QStringList{};
    }
    void pickerSearches()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // The extra products go in before the till and picker open, so the picker's first listing
        // already has them.
        for (const char* name : {"ÇİFTÇİ'NİN", "%50 İNDİRİMLİ", "A_B KALEM", "AXB KALEM"})
            addProduct(db(), name, QString(), m("1"));
        openTill();
        click(m_till, "sSpeedButton15");
        auto* picker = topLevel<TFormURUN_LISTESI2>("FormURUN_LISTESI2");
        QVERIFY(picker);
        QCOMPARE(picker->windowTitle(), QStringLiteral("Ürün/Stok Listesi"));
        // URUNSATIS marks the picker as opened for the sale: the product chosen becomes a line,
        // and the till is disabled meanwhile. The quick button tests expect the opposite of both.
        QVERIFY(child<QCheckBox>(picker, "URUNSATIS")->isChecked());
        QVERIFY(!m_till->isEnabled());
        child<QLineEdit>(picker, "urunAdi")->setText(text);
        // Calls the key handler directly after setText, so the search sees the whole text at once.
        // The lag of real typing is tested separately below.
        picker->urunAdiKeyDown(Qt::Key_Return);
        QCOMPARE(gridColumn(child<QTableView>(picker, "DBGrid1"), 1), names);
    }

    // The search runs on the key press, before the box has taken the character, so each key
    // searches for the text as it was before it. Return adds no character, which makes it the key
    // that brings the list up to date.
    void pickerFollowsTheTypingOneKeyBehind()
    {
        openTill();
        click(m_till, "sSpeedButton15");
        auto* picker = topLevel<TFormURUN_LISTESI2>("FormURUN_LISTESI2");
        auto* box = child<QLineEdit>(picker, "urunAdi");
        auto* grid = child<QTableView>(picker, "DBGrid1");
        // The box has to receive the focus by itself when the picker opens; the wait gives the
        // window system time to deliver it.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, 'k');
        QCOMPARE(grid->model()->rowCount(), 3); // searched before the k: everything
        QTest::keyClick(box, 'a');
        // After the second key the box holds "ka", but the search was for "k". KALEM is the one
        // product of the three with a K in its name.
        QCOMPARE(gridColumn(grid, 1), QStringList{"KALEM"}); // "k"
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(gridColumn(grid, 1), QStringList{"KALEM"});
        QCOMPARE(gridColumn(grid, 0), QStringList{"8690003"});
    }

    void pickerChoosesForTheSale()
    {
        openTill();
        click(m_till, "sSpeedButton15");
        auto* picker = topLevel<TFormURUN_LISTESI2>("FormURUN_LISTESI2");
        // "SEÇ" without a search takes the first product by name.
        click(picker, "Label3");
        // Polls with the event loop running, since a closed window may go only after the click has
        // returned. Checking at once could still find it in the list of top-level windows.
        QTRY_VERIFY(topLevel("FormURUN_LISTESI2") == nullptr);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(cart(db()), QStringList{"ARMUT|1|0,3333|0,33"});
        QCOMPARE(total(), QStringLiteral("0,33"));
    }

    void pickerOnAnEmptyListAndClose()
    {
        openTill();
        click(m_till, "sSpeedButton15");
        auto* picker = topLevel<TFormURUN_LISTESI2>("FormURUN_LISTESI2");
        // Empties the list first, so that SEÇ has no row to take. The picker must then stay open
        // and keep the till disabled, rather than add a line or close.
        child<QLineEdit>(picker, "urunAdi")->setText("ZZZ");
        picker->urunAdiKeyDown(Qt::Key_Return);
        click(picker, "Label3"); // SEÇ on nothing: nothing happens
        QVERIFY(topLevel("FormURUN_LISTESI2"));
        QVERIFY(!m_till->isEnabled());
        click(picker, "Label15"); // TEMİZLE
        QCOMPARE(child<QLineEdit>(picker, "urunAdi")->text(), QString());
        // TEMİZLE clears the box and also lists again: the three products are back without another
        // search key.
        QCOMPARE(child<QTableView>(picker, "DBGrid1")->model()->rowCount(), 3);
        click(picker, "sBitBtn4"); // KAPAT
        QTRY_VERIFY(topLevel("FormURUN_LISTESI2") == nullptr);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(cart(db()), QStringList());
    }

    void pickerTakesTheKeyboard()
    {
        openTill();
        click(m_till, "sSpeedButton15");
        auto* picker = topLevel<TFormURUN_LISTESI2>("FormURUN_LISTESI2");
        click(picker, "Label2"); // KLAVYE
        auto* keyboard = topLevel<TFormKlavye>("FormKlavye");
        QVERIFY(keyboard);
        // The windows are stacked: the keyboard disables the picker, as the picker disabled the
        // till. Closing the keyboard must give the picker back.
        QVERIFY(!picker->isEnabled());
        keyboard->keyClick("A");
        keyboard->keyClick("R");
        QCOMPARE(child<QLineEdit>(picker, "urunAdi")->text(), QStringLiteral("AR"));
        keyboard->KapatClick();
        QTRY_VERIFY(picker->isEnabled());
        // By now the list must reflect both letters. "A" alone would match all three products, so
        // the single row ARMUT shows that the search ran on "AR".
        QCOMPARE(gridColumn(child<QTableView>(picker, "DBGrid1"), 1), QStringList{"ARMUT"});
    }

    // The quick buttons' menu and the picker's choice for a button.
    void quickButtonAdministration()
    {
        openTill();
        // Only a press is sent, without a release: the press alone notes the button's number in
        // Label450 and opens the menu. The menu's actions later take the number from this marking,
        // so the press has to come before the trigger.
        QTest::mousePress(at("Label3"), Qt::RightButton);
        QCOMPARE(at<QLabel>("Label450")->text(), QStringLiteral("3"));
        auto* menu = at<QMenu>("PopupMenu2");
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("BUTONA ÜRÜN EKLE"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("BUTONDAN ÜRÜN KALDIR"));
        menu->hide();
        // The action is triggered directly after the menu is hidden, so the test does not depend
        // on where the popup appears on the screen.
        m_till->findChild<QAction*>("N1")->trigger();
        auto* picker = topLevel<TFormURUN_LISTESI2>("FormURUN_LISTESI2");
        QVERIFY(picker);
        QVERIFY(child<QCheckBox>(picker, "hizlibutodangeldi")->isChecked());
        // With hizlibutodangeldi ticked and URUNSATIS not, the same picker writes the chosen
        // product's button number and adds nothing to the sale. The till also stays enabled in
        // this mode.
        QVERIFY(!child<QCheckBox>(picker, "URUNSATIS")->isChecked());
        QCOMPARE(child<QLabel>(picker, "hizlibutonNo")->text(), QStringLiteral("3"));
        QVERIFY(m_till->isEnabled());
        // Rows are by name from 0: ARMUT, ELMA, KALEM.
        child<QTableView>(picker, "DBGrid1")->selectRow(2); // KALEM
        picker->DBGrid1DblClick();
        QTRY_VERIFY(topLevel("FormURUN_LISTESI2") == nullptr);
        QCOMPARE(scalar(db(), "SELECT HIZLIBUTON_NO FROM Urunler WHERE UrunAdi = 'KALEM'"), QStringLiteral("3"));
        // The tile shows a missing price as 0,00, while the cart row further down keeps the unit
        // price NULL ("-") with a line amount of 0.
        QCOMPARE(at<QLabel>("Label3")->text(), QStringLiteral("KALEM\r\n0,00"));
        QCOMPARE(cart(db()), QStringList());

        // ELMA, on 2, chosen for 3: it leaves 2, and KALEM leaves 3.
        QTest::mousePress(at("Label3"), Qt::LeftButton); // a left press marks the button too
        // The popup is hidden between press and release so that the release reaches the button.
        // That release completes the tap, which sells KALEM.
        at<QMenu>("PopupMenu2")->hide();
        QTest::mouseRelease(at("Label3"), Qt::LeftButton);
        QCOMPARE(cart(db()), QStringList{"KALEM|1|-|0"});
        // Builds the picker directly and gives it the button number with tickQuickButton, without
        // going through the menu. The result must be the same as by the menu path.
        auto* admin = new TFormURUN_LISTESI2(m_till, m_env->model());
        admin->show();
        admin->tickQuickButton(3);
        child<QTableView>(admin, "DBGrid1")->selectRow(1); // ELMA
        admin->DBGrid1DblClick();
        // A button number belongs to one product and a product to one button. Giving 3 to ELMA
        // therefore takes 3 from KALEM and also frees 2, while ARMUT on 34 is left alone.
        QCOMPARE(scalar(db(), "SELECT group_concat(UrunAdi || ':' || coalesce(HIZLIBUTON_NO, ''), ' ') FROM Urunler"),
                 QStringLiteral("ELMA:3 ARMUT:34 KALEM:"));
        QCOMPARE(at<QLabel>("Label2")->text(), QString());
        QCOMPARE(at<QLabel>("Label3")->text(), QStringLiteral("ELMA\r\n12,50"));

        // "BUTONDAN ÜRÜN KALDIR" takes it off and resets the tile.
        db().update("Urunler", {{"BUTON_RENK", "clRed"}}, Filter().eq("UrunNo", m_elma));
        // The colour was set just before in the table, so the checks below cover both columns: the
        // action must bring the button number and the colour back to NULL, which reads as "--".
        QTest::mousePress(at("Label3"), Qt::RightButton);
        at<QMenu>("PopupMenu2")->hide();
        m_till->findChild<QAction*>("N2")->trigger();
        QCOMPARE(scalar(db(), "SELECT coalesce(HIZLIBUTON_NO, '-') || coalesce(BUTON_RENK, '-') FROM Urunler WHERE "
                              "UrunAdi = 'ELMA'"),
                 QStringLiteral("--"));
        QCOMPARE(at<QLabel>("Label3")->text(), QString());
    }

    void removingFromAnEmptyButtonAsks()
    {
        openTill();
        // The responder stands in for the operator and answers every message with No, so nothing
        // waits for a click and the text can be read from Messages afterwards.
        Messages::setResponder([](const Messages::Shown&) { return false; });
        QTest::mousePress(at("Label5"), Qt::RightButton);
        at<QMenu>("PopupMenu2")->hide();
        m_till->findChild<QAction*>("N2")->trigger();
        QCOMPARE(Messages::lastText(), QStringLiteral("Ürünü olan butona Ürün eklemek ister misiniz?"));
        QCOMPARE(Messages::shown().last().caption, QStringLiteral("HIZLI SATIŞ BUTONA ÜRÜN EKLE"));
        QVERIFY(topLevel("FormURUN_LISTESI2") == nullptr);
        // ELMA and ARMUT keep their buttons: answering No changes nothing in the table.
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Urunler WHERE HIZLIBUTON_NO IS NOT NULL"), QStringLiteral("2"));
        // A tap on an empty button answered with Yes opens the picker for it.
        Messages::setResponder([](const Messages::Shown&) { return true; });
        QTest::mouseClick(at("Label5"), Qt::LeftButton);
        auto* picker = topLevel<TFormURUN_LISTESI2>("FormURUN_LISTESI2");
        QVERIFY(picker);
        QCOMPARE(child<QLabel>(picker, "hizlibutonNo")->text(), QStringLiteral("5"));
    }

    // "İNDİRİM": steps, texts and the stored discount.
    void wholeSaleDiscount()
    {
        // With a print mode set, the cash key at the end of the test stores the sale straight
        // away, without a dialog to answer.
        Settings::write(Ayar::NakitSatisFisi, "4");
        openTill();
        click(m_till, "sSpeedButton61");
        QCOMPARE(Messages::lastText(), QStringLiteral("Satılacak Ürünler Listesi Boş."));
        QVERIFY(topLevel("FormINDIRIMLER") == nullptr);
        click(m_till, "sSpeedButton2"); // 2x
        scan("8690001");
        click(m_till, "sSpeedButton61");
        auto* pad = topLevel<TFormINDIRIMLER>("FormINDIRIMLER");
        QVERIFY(pad);
        QVERIFY(!m_till->isEnabled());
        // Captures pad by reference because the pad is closed and opened again further down. The
        // lambda then reads the new window instead of the one that is gone.
        const auto box = [&pad](const char* name) { return child<QLineEdit>(pad, name)->text(); };
        // sEdit6 is the sum of the lines and sEdit4 what is left to pay. sEdit1 holds the discount
        // and sEdit7 the stepped number, which Label15 takes as a percentage and Label19 as an
        // amount.
        QCOMPARE(box("sEdit6"), QStringLiteral("25,00"));
        QCOMPARE(box("sEdit4"), QStringLiteral("25,00"));
        click(pad, "Label15"); // % with nothing stepped
        QCOMPARE(Messages::lastText(), QStringLiteral("artı eksi olarak, Lütfen % Değer Giriniz"));
        click(pad, "Label19");
        QCOMPARE(Messages::lastText(), QStringLiteral("artı eksi olarak, Lütfen Değer Giriniz"));
        click(pad, "Label20"); // apply with nothing
        QCOMPARE(Messages::lastText(), QStringLiteral("İndirim Boş Olamaz."));
        keys(pad, {"Label18", "Label18", "Label18"});
        QCOMPARE(box("sEdit7"), QStringLiteral("3"));
        click(pad, "Label15"); // 3 % of 25,00
        // 3 % of 25,00 is 0,75, leaving 24,25. The percent key only fills in the boxes; the sale
        // changes when Label20 is clicked.
        QCOMPARE(box("sEdit1"), QStringLiteral("0,75"));
        QCOMPARE(box("sEdit4"), QStringLiteral("24,25"));
        click(pad, "Label20");
        QTRY_VERIFY(topLevel("FormINDIRIMLER") == nullptr);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(total(), QStringLiteral("24,25"));
        QCOMPARE(at<QLineEdit>("indirim")->text(), QStringLiteral("0,75"));

        // Reopened: the lines, the discount in force and the till's total.
        click(m_till, "sSpeedButton61");
        pad = topLevel<TFormINDIRIMLER>("FormINDIRIMLER");
        QCOMPARE(box("sEdit6"), QStringLiteral("25,00"));
        QCOMPARE(box("sEdit1"), QStringLiteral("0,75"));
        QCOMPARE(box("sEdit4"), QStringLiteral("24,25"));
        // Typed on the keys: "1", "0", SİL, "5" gives 15; a lone "," is refused.
        keys(pad, {"Label14", "Label14", "Label14", "Label14", "Label12"});
        click(pad, "Label20");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        // The first SİL removes the comma that was refused. Then come 1, 0, SİL for the 0, and 5.
        // The typed 15 replaces the earlier 0,75 and is not added to it: 25 - 15 = 10.
        keys(pad, {"Label14", "Label426", "Label13", "Label14", "Label5"});
        QCOMPARE(box("sEdit1"), QStringLiteral("15"));
        QCOMPARE(box("sEdit4"), QStringLiteral("10,00"));
        click(pad, "Label20");
        QCOMPARE(total(), QStringLiteral("10,00"));
        // A line added later: the lines less the discount.
        scan("8690002");
        // The discount stays an amount when the lines change: 25,00 + 0,33 - 15,00 = 10,33.
        QCOMPARE(total(), QStringLiteral("10,33"));

        click(m_till, "NakitSatis");
        // Raw units: 103300 is 10,33, the amount after the discount. The discount itself goes to
        // satisHareketleri next to the cash taken.
        QCOMPARE(scalar(db(), "SELECT ToplamTutar || '|' || Kazanc FROM Satislar"), QStringLiteral("103300|150000"));
        QCOMPARE(amountOf(db(), "SELECT indirim FROM satisHareketleri"), QStringLiteral("15,00"));
        QCOMPARE(amountOf(db(), "SELECT nakit FROM satisHareketleri"), QStringLiteral("10,33"));
    }

    // A discount larger than what it comes off is refused on either apply key, the pad stays
    // open, and the sale is stored with its own amounts: never a negative total or line.
    void aDiscountAboveTheSaleIsRefused_data()
    {
        QTest::addColumn<QString>("typed"); // typed on the keyboard into İNDİRİM; empty: 150 % stepped
        QTest::newRow("30 on 12,50") << "30";
        QTest::newRow("150 %") << "";
    }
    void aDiscountAboveTheSaleIsRefused()
    {
        QFETCH(QString, typed);
        Settings::write(Ayar::NakitSatisFisi, "4");
        openTill();
        scan("8690001");
        // Hides the helper of the same name inside this test. It reads the raw units in one
        // string, so even a change too small to show in the formatted amounts would be noticed.
        const auto cart = [this] {
            return scalar(db(),
                          "SELECT group_concat(BirimAdedi || '|' || BirimSatisFiyati || '|' || UrunSatisTutari, ';') "
                          "FROM GeciciSatilanUrunler");
        };
        const QString lines = cart();
        click(m_till, "sSpeedButton61");
        auto* pad = topLevel<TFormINDIRIMLER>("FormINDIRIMLER");
        QVERIFY(pad);
        if (typed.isEmpty()) {
            // The stepper itself has no stop at 100, so 150 clicks give 150 %. Of 12,50 that is
            // 18,75, more than the sale, and the refusal comes on the apply keys.
            for (int i = 0; i < 150; ++i)
                click(pad, "Label18");
            click(pad, "Label15");
            QCOMPARE(child<QLineEdit>(pad, "sEdit1")->text(), QStringLiteral("18,75"));
        } else {
            auto* box = child<QLineEdit>(pad, "sEdit1");
            box->setFocus();
            // Keys go to the widget that has the focus, as real typing does, and to the box itself
            // if the application has no focus widget at that moment.
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : box, typed);
            QCOMPARE(box->text(), typed);
        }
        // Label20 applies the discount to the whole sale and Label7 to the current line. Each has
        // its own limit and message, so both are tried with the same value while the pad stays
        // open.
        click(pad, "Label20");
        QCOMPARE(Messages::lastText(), TillCart::SaleDiscountTooLarge);
        QVERIFY(topLevel("FormINDIRIMLER"));
        click(pad, "Label7");
        QCOMPARE(Messages::lastText(), TillCart::LineDiscountTooLarge);
        QVERIFY(topLevel("FormINDIRIMLER"));
        QCOMPARE(cart(), lines);
        click(pad, "Label11");
        QTRY_VERIFY(topLevel("FormINDIRIMLER") == nullptr);
        // Leaving by ÇIKIŞ after two refusals must bring the till back with the full 12,50. The
        // sale is then completed to check that the stored rows carry it too.
        QCOMPARE(total(), QStringLiteral("12,50"));
        click(m_till, "NakitSatis");
        QCOMPARE(amountOf(db(), "SELECT nakit FROM satisHareketleri"), QStringLiteral("12,50"));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar WHERE ToplamTutar < 0"), QStringLiteral("0"));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM SatilanUrunler WHERE UrunSatisTutari < 0"), QStringLiteral("0"));
    }

    void stepperAndSurcharge()
    {
        openTill();
        scan("8690001");
        click(m_till, "sSpeedButton61");
        auto* pad = topLevel<TFormINDIRIMLER>("FormINDIRIMLER");
        // Stepping down from an empty box gives 0 first and then -1, while stepping up from empty
        // starts at 1.
        keys(pad, {"Label17"});
        QCOMPARE(child<QLineEdit>(pad, "sEdit7")->text(), QStringLiteral("0"));
        keys(pad, {"Label17"});
        QCOMPARE(child<QLineEdit>(pad, "sEdit7")->text(), QStringLiteral("-1"));
        click(pad, "Label19"); // TL İNDİRİM
        // A negative discount is allowed and works as a surcharge: 12,50 - (-1) = 13,50. The limit
        // on discounts applies upwards only.
        QCOMPARE(child<QLineEdit>(pad, "sEdit1")->text(), QStringLiteral("-1"));
        QCOMPARE(child<QLineEdit>(pad, "sEdit4")->text(), QStringLiteral("13,50"));
        click(pad, "Label20");
        QCOMPARE(total(), QStringLiteral("13,50"));
    }

    void percentOfACentIsRounded()
    {
        addProduct(db(), "ÜÇLÜ", "333", m("33,33"));
        openTill();
        scan("333");
        click(m_till, "sSpeedButton61");
        auto* pad = topLevel<TFormINDIRIMLER>("FormINDIRIMLER");
        for (int i = 0; i < 10; ++i)
            click(pad, "Label18");
        click(pad, "Label15");
        // 10 % of 33,33 is 3,333, rounded to 3,33 before it is taken off. The total is then
        // exactly 30,00, with no fraction of a cent left over.
        QCOMPARE(child<QLineEdit>(pad, "sEdit1")->text(), QStringLiteral("3,33"));
        click(pad, "Label20");
        QCOMPARE(total(), QStringLiteral("30,00"));
    }

    void lineDiscount()
    {
        // A free-sale line has product number 0. It is put in the table before the till opens, and
        // the till takes it up as the first line of the sale.
        db().insert("GeciciSatilanUrunler", {{"SatisNo", 7000001},
                                             {"UrunNo", 0},
                                             {"UrunAdi", "SERBEST"},
                                             {"BirimAdedi", 1},
                                             {"BirimSatisFiyati", m("5")},
                                             {"UrunSatisTutari", m("5")}});
        openTill();
        click(m_till, "sSpeedButton3"); // 3x
        scan("8690001");                // 37,50, the current line
        click(m_till, "sSpeedButton61");
        auto* pad = topLevel<TFormINDIRIMLER>("FormINDIRIMLER");
        click(pad, "Label7"); // nothing typed
        QCOMPARE(Messages::lastText(), QStringLiteral("İndirim Boş Olamaz."));
        keys(pad, {"Label5"}); // 5
        click(pad, "Label7");
        QTRY_VERIFY(topLevel("FormINDIRIMLER") == nullptr);
        // The 5 comes off the line as a whole: 37,5 - 5 = 32,5. The unit price is worked out from
        // that, 32,5 / 3 = 10,8333. The line keeps 32,5, although 3 x 10,8333 would give 32,4999.
        QCOMPARE(cart(db()), (QStringList{"SERBEST|1|5|5", "ELMA|3|10,8333|32,5"}));
        // 5 + 32,50. It happens to equal ELMA's line before the discount, so the cart rows above
        // are what prove the change.
        QCOMPARE(total(), QStringLiteral("37,50"));
        // A line discount is contained in the line itself. If it also appeared in the sale's
        // discount box, it would be taken off twice.
        QCOMPARE(at<QLineEdit>("indirim")->text(), QString());
        QCOMPARE(at<QLabel>("geciciurunno")->text(), QString::number(m_elma));

        // The free-sale line takes none.
        auto* grid = at<QTableView>("DBGrid1");
        // Selecting the row makes SERBEST the current line, which is the one Label7 works on.
        grid->selectRow(0);
        click(m_till, "sSpeedButton61");
        pad = topLevel<TFormINDIRIMLER>("FormINDIRIMLER");
        keys(pad, {"Label5"});
        click(pad, "Label7");
        QCOMPARE(Messages::lastText(), QStringLiteral("Serbest Satış Ürüne İndirim uygulanamaz.."));
        QVERIFY(topLevel("FormINDIRIMLER"));
        click(pad, "Label11"); // ÇIKIŞ
        QTRY_VERIFY(m_till->isEnabled());
        QCOMPARE(cart(db()), (QStringList{"SERBEST|1|5|5", "ELMA|3|10,8333|32,5"}));
    }

    // "ÇOKLU ÖDEME": the checks of the keypad, the customer through CARİ SEÇ, the rows written.
    void splitPaymentWithAnOnAccountPart()
    {
        Settings::write(Ayar::CokluOdemeSatisFisi, "4");
        // The customer starts with a debt of 40, so the test can tell a balance that was added to
        // from one that was overwritten.
        const qint64 ali = db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", m("40")}});
        openTill();
        click(m_till, "VeresiyeSatis");
        QCOMPARE(Messages::lastText(), QStringLiteral("Satılacak Ürünler Listesi Boş."));
        click(m_till, "sSpeedButton2"); // 2x
        scan("8690001");                // 25,00
        click(m_till, "VeresiyeSatis");
        auto* pad = topLevel<TFormCOKLUODEME2>("FormCOKLUODEME2");
        QVERIFY(pad);
        QCOMPARE(pad->windowTitle(), QStringLiteral("ÇOKLU ÖDEME"));
        QCOMPARE(child<QPushButton>(pad, "Label3")->text(), QStringLiteral("CARİ\nSEÇ"));
        QCOMPARE(child<QLineEdit>(pad, "sEdit6")->text(), QStringLiteral("25,00"));
        QVERIFY(!m_till->isEnabled());
        click(pad, "Label7");
        QCOMPARE(Messages::lastText(), QStringLiteral("Değerleriniz boş olamaz."));
        keys(pad, {"Label426", "Label5"}); // VERESİYE 15
        // Moves the keys to the cash box. Until then they go to the on-account box, where the pad
        // starts.
        pad->sEdit2Click();
        keys(pad, {"Label426", "Label13", "Label12", "Label13", "Label426"}); // NAKİT 10,01
        // The rest is 25 - 15 - 10,01 = -0,01. An overpayment of one cent is refused just like a
        // shortfall.
        QCOMPARE(child<QLineEdit>(pad, "sEdit4")->text(), QStringLiteral("-0,01"));
        click(pad, "Label7");
        QCOMPARE(Messages::lastText(), QStringLiteral("Kalan değeriniz \"0,00\"(sıfır) olmalıdır."));
        // SİL turns "10,01" into "10,0", so the rest is zero and the next check is reached: an
        // on-account part needs a customer. Nothing may be stored until all checks have passed.
        click(pad, "Label14");
        click(pad, "Label7");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Cari Müşteri Seçiniz."));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("0"));

        click(pad, "Label3"); // CARİ SEÇ
        auto* picker = topLevel<TFormCARI_LISTESI>("FormCARI_LISTESI");
        QVERIFY(picker);
        QVERIFY(child<QCheckBox>(picker, "COKLUODEME")->isChecked());
        QVERIFY(!pad->isEnabled());
        // Takes the current row; ALİ VELİ is the one customer added here.
        picker->DBGrid1DblClick();
        QTRY_VERIFY(topLevel("FormCARI_LISTESI") == nullptr);
        // Only the keypad comes back; the till stays under it, the main window under the till.
        QVERIFY(pad->isEnabled());
        QVERIFY(!m_till->isEnabled());
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(at<QComboBox>("comboMusteriAdi")->currentText(), QStringLiteral("ALİ VELİ"));

        click(pad, "Label7");
        QTRY_VERIFY(topLevel("FormCOKLUODEME2") == nullptr);
        QVERIFY(m_till->isEnabled());
        // The till's labels receive the parts as they were typed, "10,0" included, and an unused
        // part stays empty. The stored amounts and the ledger text use the numeric values.
        QCOMPARE(at<QLabel>("COKLUODEMEborc")->text(), QStringLiteral("15"));
        QCOMPARE(at<QLabel>("COKLUODEMEnakit")->text(), QStringLiteral("10,0"));
        QCOMPARE(at<QLabel>("COKLUODEMEkart")->text(), QString());
        QCOMPARE(scalar(db(), "SELECT SatisTipi || '|' || MusteriNo || '|' || ToplamTutar FROM Satislar"),
                 QStringLiteral("COKLUODEME|%1|250000").arg(ali));
        QCOMPARE(scalar(db(), "SELECT nakit || '|' || kart || '|' || borc || '|' || internet FROM satisHareketleri"),
                 QStringLiteral("100000|0|150000|0"));
        // Only the on-account part is added to the debt: 40 + 15 = 55.
        QCOMPARE(amountOf(db(), "SELECT ToplamBorc FROM Musteriler"), QStringLiteral("55,00"));
        // Borc is the 15 now owed. Bakiye is 400000, the balance of 40 from before this sale, not
        // the new 55.
        QCOMPARE(
            scalar(db(), "SELECT Borc || '|' || Bakiye || '|' || MusteriNo || '|' || Aciklama FROM cariHareketleri"),
            QStringLiteral("150000|400000|%1|7000001 nolu fişe ait ürünler, Bölünmüş Ödeme, NAKİT:10,00, "
                           "KART:0,00, BORÇ:15,00")
                .arg(ali));
        QCOMPARE(cart(db()), QStringList());
    }

    // With no print mode the question is asked: the till stays disabled until it is answered.
    void splitPaymentAsksAndHoldsTheTill()
    {
        const qint64 ali = db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        openTill();
        // Typing a customer's full name is enough to select them: the till finds the number for
        // the text. The on-account check on the pad then passes without CARİ SEÇ.
        at<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        QCOMPARE(m_till->customerNumber(), std::optional<qint64>(ali));
        scan("8690001");
        click(m_till, "VeresiyeSatis");
        auto* pad = topLevel<TFormCOKLUODEME2>("FormCOKLUODEME2");
        keys(pad, {"Label426", "Label13"}); // VERESİYE 10
        pad->sEdit2Click();
        keys(pad, {"Label1", "Label12", "Label5"}); // NAKİT 2,5
        click(pad, "Label7");
        QTRY_VERIFY(topLevel("FormCOKLUODEME2") == nullptr);
        auto* question = topLevel<TFormDialog>("FormDialog");
        QVERIFY(question);
        QVERIFY(!m_till->isEnabled());
        // The question lists the parts in use, cash before on account, whatever the order they
        // were typed in. The card part is left out because it was not used.
        QCOMPARE(child<QLabel>(question, "Label1")->text(),
                 QStringLiteral("Müşteri :ALİ VELİ Ödeme Türü : NAKİT(2,50) +VERESİYE(10,00) "));
        click(question, "BitBtn2"); // KAPAT: back to the sale
        QTRY_VERIFY(topLevel("FormDialog") == nullptr);
        QVERIFY(m_till->isEnabled());
        // The sale must not be stored before the question is answered with a print choice, so
        // after KAPAT the line is still in the cart and Satislar is empty.
        QCOMPARE(cart(db()).size(), 1);
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Satislar"), QStringLiteral("0"));
    }

    // The split's print mode and printer under the barcode key first: printed at once, its
    // receipt carries the split's payment line and no customer line.
    void splitReceiptPrintsThePartsInUse()
    {
        const QString folder = m_env->path("pdf");
        // The "PDF:" prefix sends the receipt to a folder as a file, so its text can be read back.
        Settings::write(Ayar::BarcodeKeyFisYazicisi, "PDF:" + folder);
        Settings::write(Ayar::BarcodeKeyCokluOdemeSatisFisi, "1");
        Settings::write(Ayar::CokluOdemeSatisFisi, "4"); // the barcode key's value wins
        addProduct(db(), "BÜYÜK", "1234", m("1234,5"));
        openTill();
        scan("1234");
        click(m_till, "VeresiyeSatis");
        auto* pad = topLevel<TFormCOKLUODEME2>("FormCOKLUODEME2");
        // Goes straight to cash and leaves the on-account box empty. No customer is needed then:
        // the sale is stored with MusteriNo 0 and no ledger row is written.
        pad->sEdit2Click();
        keys(pad, {"Label426", "Label13", "Label13", "Label13"}); // NAKİT 1000
        pad->sEdit3Click();
        keys(pad, {"Label1", "Label2", "Label4", "Label12", "Label5"}); // KART 234,5
        click(pad, "Label7");
        QTRY_VERIFY(topLevel("FormCOKLUODEME2") == nullptr);
        QVERIFY(topLevel("FormDialog") == nullptr);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(scalar(db(), "SELECT SatisTipi || '|' || MusteriNo FROM Satislar"), QStringLiteral("COKLUODEME|0"));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM cariHareketleri"), QStringLiteral("0"));
        const QStringList files = QDir(folder).entryList({"*.pdf"}, QDir::Files);
        // Exactly one file: the receipt is printed once, without the dialog. A second file would
        // mean that the general setting had been followed as well.
        QCOMPARE(files.size(), 1);
        const QString text = pdfText(QDir(folder).filePath(files.first()));
        QVERIFY2(text.contains(QStringLiteral("Ödeme Türü : NAKİT(1.000,00) +KART(234,50)")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Müşteri :")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1.234,50")), qPrintable(text));
        QCOMPARE(scalar(db(), "SELECT count(*) FROM Tablo3"), QStringLiteral("0"));
    }

    void theSharedKeypadsKeepTheirKeys()
    {
        // Built by itself, without a till. CARİ SEÇ (Label3) belongs to the till's keypad and must
        // not appear on this one.
        TFormCOKLUODEME counter(SplitPaymentOpener{});
        QVERIFY(counter.findChild<QWidget*>("Label3") == nullptr);
        // Label7 is 250/150 as high as Label11. The multiplication comes first because the heights
        // are integers: 250 / 150 alone would be 1.
        QCOMPARE(counter.findChild<QWidget*>("Label7")->height(),
                 counter.findChild<QWidget*>("Label11")->height() * 250 / 150);
    }

    // "MÜŞTERİ BEKLET": park and recall.
    void parkAndRecall()
    {
        addProduct(db(), "BÜYÜK", "1250", m("1250"));
        openTill();
        click(m_till, "sSpeedButton5");
        QCOMPARE(Messages::lastText(), QStringLiteral("Beklemeye Alınacak Ürünler Listesi Boş."));
        QVERIFY(topLevel("FormBeklemeyeAlma2") == nullptr);

        click(m_till, "sSpeedButton4"); // 4x
        scan("8690001");                // 50,00
        scan("1250");
        at<QComboBox>("comboMusteriAdi")->setEditText("KİMSE");
        click(m_till, "sSpeedButton5");
        auto* hold = topLevel<TFormBeklemeyeAlma2>("FormBeklemeyeAlma2");
        QVERIFY(hold);
        QCOMPARE(hold->windowTitle(), QStringLiteral("BEKLEMEYE AL/ÇEK"));
        QVERIFY(!m_till->isEnabled());
        // The caption tells whether the slot is taken: BEKLEMEYE AL on a free slot, BEKLEYEN ÇEK
        // on one that holds a sale. The same key parks or recalls accordingly.
        QCOMPARE(child<QPushButton>(hold, "beklemeBtn2")->text(), QStringLiteral("BEKLEMEYE\nAL"));
        click(hold, "beklemeBtn2");
        QTRY_VERIFY(topLevel("FormBeklemeyeAlma2") == nullptr);
        QVERIFY(m_till->isEnabled());
        QCOMPARE(cart(db()), QStringList());
        QCOMPARE(total(), QStringLiteral("0,00"));
        QCOMPARE(at<QPushButton>("sSpeedButton5")->text(), QStringLiteral("BEKLEYEN\nÇEK"));
        // The parked lines keep their amounts as text, and 1250,00 has no thousands separator
        // here, while the hold window shows the sum as 1.300,00. Amounts of a thousand or more
        // must therefore survive the trip through text.
        QCOMPARE(scalar(db(), "SELECT group_concat(Alan4 || ':' || Alan8, ' ') FROM BeklemeTablo2"),
                 QStringLiteral("ELMA:50,00 BÜYÜK:1250,00"));

        // A second sale, a discount on it, and the parked one called back in its place.
        scan("8690002");
        // The discount belongs to the second sale alone; after the recall it must be gone.
        at<QLineEdit>("indirim")->setText("0,33");
        click(m_till, "sSpeedButton5");
        hold = topLevel<TFormBeklemeyeAlma2>("FormBeklemeyeAlma2");
        QCOMPARE(child<QPushButton>(hold, "beklemeBtn2")->text(), QStringLiteral("BEKLEYEN\nÇEK"));
        QCOMPARE(child<QLabel>(hold, "sLabelFX7")->text(), QStringLiteral("Tutar :1.300,00"));
        QCOMPARE(child<QLabel>(hold, "sLabelFX4")->text(), QString());
        // Recalling replaces the lines now in the till, so it asks first. On No the current sale
        // stays as it is, and the hold window stays open for the second try.
        Messages::setResponder([](const Messages::Shown&) { return false; });
        click(hold, "beklemeBtn2");
        QCOMPARE(Messages::lastText(), QStringLiteral("Bu işlemi yapmak istediğinize emin misiniz?"));
        QCOMPARE(cart(db()), QStringList{"ARMUT|1|0,3333|0,33"});
        Messages::setResponder([](const Messages::Shown&) { return true; });
        click(hold, "beklemeBtn2");
        QTRY_VERIFY(topLevel("FormBeklemeyeAlma2") == nullptr);
        // The recalled lines come back with their quantity and unit price, not merged with ARMUT,
        // whose line is dropped. The total is 50 + 1250 with no discount.
        QCOMPARE(cart(db()), (QStringList{"ELMA|4|12,5|50", "BÜYÜK|1|1250|1250"}));
        QCOMPARE(total(), QStringLiteral("1.300,00"));
        QCOMPARE(at<QLineEdit>("indirim")->text(), QString());
        QCOMPARE(at<QPushButton>("sSpeedButton5")->text(), QStringLiteral("MÜŞTERİ\nBEKLET"));
        // A recall empties the slot; otherwise the same sale could be called back and sold twice.
        QVERIFY(!tillHoldSlots(db()).anyOccupied());
        // Recalled lines carry no barcode: the column is NULL on both.
        QCOMPARE(scalar(db(), "SELECT group_concat(coalesce(barkod, '-'), ' ') FROM GeciciSatilanUrunler"),
                 QStringLiteral("- -"));
    }

    void thirdSlotsAmountHasItsBlank()
    {
        openTill();
        scan("8690001");
        click(m_till, "sSpeedButton5");
        click(topLevel("FormBeklemeyeAlma2"), "beklemeBtn3");
        QTRY_VERIFY(topLevel("FormBeklemeyeAlma2") == nullptr);
        click(m_till, "sSpeedButton5");
        // The third slot's label has a blank after the colon, while the second slot's, checked
        // above as "Tutar :1.300,00", has none.
        QCOMPARE(child<QLabel>(topLevel("FormBeklemeyeAlma2"), "sLabelFX9")->text(), QStringLiteral("Tutar : 12,50"));
        click(topLevel("FormBeklemeyeAlma2"), "BitBtn1");
        QTRY_VERIFY(topLevel("FormBeklemeyeAlma2") == nullptr);
        QVERIFY(m_till->isEnabled());
        // A parked sale outlives the till; the hold key starts as "MÜŞTERİ BEKLET".
        m_till->close();
        // m_till becomes null once the window is destroyed. Waiting for that ensures the lookup
        // below finds the new till and not the old one.
        QTRY_VERIFY(m_till.isNull());
        click(m_main.get(), "sSpeedButton34");
        m_till = topLevel<TFormUrunSatis>("FormUrunSatis");
        // The caption on the till does not come from the slots when it opens, so it reads MÜŞTERİ
        // BEKLET although slot 3 is taken. The hold window reads the slots and shows the true
        // state.
        QCOMPARE(at<QPushButton>("sSpeedButton5")->text(), QStringLiteral("MÜŞTERİ\nBEKLET"));
        click(m_till, "sSpeedButton5");
        QCOMPARE(child<QPushButton>(topLevel("FormBeklemeyeAlma2"), "beklemeBtn3")->text(),
                 QStringLiteral("BEKLEYEN\nÇEK"));
    }
};

// Supplies the test program's main function. The .moc include after it is needed because a class
// with Q_OBJECT is declared in this .cpp and not in a header.
TZ_WINDOW_TEST_MAIN(TestTillExtrasWindow)
#include "tst_tillextraswindow.moc"
