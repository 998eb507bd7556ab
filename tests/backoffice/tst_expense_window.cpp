/*
 * Drives the expense window through the whole program: a fixture seeds four expenses, opens the
 * main window, logs in and opens the expense window by its button, as an operator would. The tests
 * then type, tap and click on named child widgets and read the outcome back from the labels, the
 * list, the database table and the recorded messages and report previews. Those records and their
 * responders are shared by the whole process, so the fixture clears them around each test.
 * Expected figures follow from the four seeded rows: 1.000,00 and 200,00 and 50,00 and 12,50.
 */
#include "BackofficeParts.h"
#include "CashFixture.h"
#include "Fit.h"
#include "Messages.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "TouchGrid.h"
#include "UnitMasraflarGiderler.h"
#include "Windows.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>

using namespace CashFixture;

namespace {

// Seeded dates are counted from this day, and the expected texts spell it out. It has to agree
// with the date the program takes as today under TestEnv: the period boxes open on it, the daily
// total counts it and a saved row bears it.
const QDate Today(2024, 1, 13);

// Flattens the list to one string per row, cells in column order date, name, note, amount. An
// empty note still takes its place, so two separators stand with two spaces between them, as in
// "13.01.2024 | SİMİT |  | 12,50".
QStringList gridRows(QWidget* w)
{
    // The grid is looked up by object name and used unchecked, so this helper may only be given a
    // window that holds DBGrid1.
    auto* v = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            cells << v->model()->index(r, c).data().toString();
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

// Reads a label as displayed, formatting included, so money is compared as text such as "262,50"
// and not as a number.
QString text(QWidget* w, const char* label) { return child<QLabel>(w, QString::fromLatin1(label))->text(); }

// Expenses of today, of 30 and of 31 days ago, and of a week ago, written in that order.
struct Expenses
{
    // Declared before the main window because members are destroyed in reverse order: the
    // environment with its database must outlive the windows working on it.
    TestEnv env;
    std::unique_ptr<TMdiForm> main;

    // The order matters: skin and rows are written before the main window opens, and login comes
    // before the messages are cleared, so a test counts only what its own actions brought up. An
    // empty skin writes no setting at all.
    explicit Expenses(const QString& skin = QString())
    {
        if (!skin.isEmpty())
            Settings::write(Ayar::TEMA, skin);
        Database& d = db();
        // Fixture amounts are in hundredths, so 100000 is 1.000,00 and 1250 is 12,50. The dates
        // sit on both sides of the monthly edge: 30 days ago still counts, 31 days ago does not.
        expense(d, at(Today.addDays(-31)), 100000, QStringLiteral("ELEKTRİK"));
        expense(d, at(Today.addDays(-30)), 20000, QStringLiteral("SU"));
        expense(d, at(Today.addDays(-7)), 5000, QStringLiteral("ÇAY"));
        expense(d, at(Today), 1250, QStringLiteral("SİMİT"));
        ReportPreview::clearShown();
        // Answers every preview with Close, so a test that prints needs nobody at the screen.
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Close; });
        main = openMainWindow(env);
        logIn(main.get());
        Messages::clearShown();
    }
    ~Expenses()
    {
        // Windows go first, while the database is still there. Widgets released with deleteLater()
        // die only when their event is delivered, and no event loop is running here, so those
        // events are sent by hand before the environment is torn down.
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The responder and the shown previews are process-wide; left in place they would carry
        // over into the next test.
        ReportPreview::clearResponder();
        ReportPreview::clearShown();
    }
    Database& db() { return env.model().baglanti(); }
    // Opens the window by its button on the main window, so that path is tested as well. The
    // pointer belongs to the program: tests use it but must not delete it.
    TFormMasraflarGiderler* open()
    {
        click(main.get(), QStringLiteral("sSpeedButton59"));
        return TFormMasraflarGiderler::instance();
    }
    // Counts the table itself, past any filter of the list. A result of 4 after a refused action
    // therefore proves that nothing was written or deleted.
    qint64 rows() { return db().count(QStringLiteral("MasrafGiderler")); }
};

// The totals are plain labels that react to the mouse, so the button helper does not fit; the
// click lands in the middle of the label.
void tap(QWidget* w, const char* label)
{
    QTest::mouseClick(child<QLabel>(w, QString::fromLatin1(label)), Qt::LeftButton);
}

// The colour a grid shows in the middle of a cell that holds no text.
QColor cellColour(TouchGrid* grid, int row, int column)
{
    // The viewport is grabbed rather than the grid, because visualRect() answers in viewport
    // coordinates; a picture with headings would shift every cell.
    const QImage shot = grid->viewport()->grab().toImage();
    return shot.pixelColor(grid->visualRect(grid->model()->index(row, column)).center());
}

// Only fills the two date boxes. The list and the period total change when BtnZamanagore is
// clicked afterwards.
void setPeriod(QWidget* w, const QDate& from, const QDate& to)
{
    child<QDateEdit>(w, QStringLiteral("tarih1"))->setDate(from);
    child<QDateEdit>(w, QStringLiteral("tarih2"))->setDate(to);
}

} // namespace

// Each test builds its own fixture, so rows saved or deleted by one are never seen by another, and
// data-driven tests start afresh for every data row.
class TestExpenseWindow : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, since the windows opened by the fixture rely on this
    // registration.
    void initTestCase() { registerBackofficeParts(); }

    void opensWithBothTotalsAndTheWholeList()
    {
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Masraflar & Giderler"));
        // While the expense window is open the main window takes no input; the last check of this
        // test sees it enabled again once Button2 has been clicked.
        QVERIFY(!e.main->isEnabled());
        // Only the row of today, 12,50, is in the daily figure. The monthly one adds 50,00 of a
        // week ago and 200,00 of 30 days ago, giving 262,50.
        QCOMPARE(text(w, "LabelGunluk"), QStringLiteral("12,50"));
        // Today and the 30 days before: the one of 31 days ago is out.
        QCOMPARE(text(w, "LabelAylik"), QStringLiteral("262,50"));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("tarih1"))->date(), Today.addDays(-30));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("tarih2"))->date(), Today);
        // The period total and its caption stay hidden until a period has been accepted.
        QVERIFY(child<QLabel>(w, QStringLiteral("Label6"))->isHidden());
        QVERIFY(child<QLabel>(w, QStringLiteral("Label7"))->isHidden());
        // In a button's text a single & marks a shortcut key, so the doubled one is what shows as
        // "&" on screen.
        QCOMPARE(child<QPushButton>(w, QStringLiteral("BitBtn1"))->text(), QStringLiteral("Masraf && Gideri Kaydet"));
        // Newest entry first.
        QCOMPARE(gridRows(w), (QStringList{"13.01.2024 | SİMİT |  | 12,50", "06.01.2024 | ÇAY |  | 50,00",
                                           "14.12.2023 | SU |  | 200,00", "13.12.2023 | ELEKTRİK |  | 1.000,00"}));
        click(w, QStringLiteral("Button2"));
        QVERIFY(e.main->isEnabled());
    }

    // A saved expense stands at the top of the unfiltered list and raises both totals at once;
    // the boxes are emptied.
    void saves()
    {
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        // Narrows the list to today first. With that filter still on, the list would hold 2 rows
        // after saving; the 5 expected below show that saving drops it.
        tap(w, "LabelGunluk");
        child<QLineEdit>(w, QStringLiteral("EdtGiderAdi"))->setText(QStringLiteral("KIRTASİYE"));
        child<QPlainTextEdit>(w, QStringLiteral("EdtGiderAciklamasi"))->setPlainText(QStringLiteral("Fiş rulosu"));
        QTest::keyClicks(child<QLineEdit>(w, QStringLiteral("EdtGiderMiktari")), QStringLiteral("75"));
        click(w, QStringLiteral("BitBtn1"));
        QCOMPARE(Messages::lastText(), QStringLiteral("YENİ GİDER BAŞARIYLA KAYDEDİLDİ."));
        // Both totals rise by the 75,00 just saved: 12,50 becomes 87,50 and 262,50 becomes 337,50,
        // without a refresh being clicked.
        QCOMPARE(text(w, "LabelGunluk"), QStringLiteral("87,50"));
        QCOMPARE(text(w, "LabelAylik"), QStringLiteral("337,50"));
        QCOMPARE(gridRows(w).size(), 5);
        QCOMPARE(gridRows(w).first(), QStringLiteral("13.01.2024 | KIRTASİYE | Fiş rulosu | 75,00"));
        for (const char* box : {"EdtGiderAdi", "EdtGiderMiktari"})
            QCOMPARE(child<QLineEdit>(w, QString::fromLatin1(box))->text(), QString());
        QCOMPARE(child<QPlainTextEdit>(w, QStringLiteral("EdtGiderAciklamasi"))->toPlainText(), QString());
        QSqlQuery q =
            e.db().select(QStringLiteral("SELECT Tarih, Miktar, deger FROM MasrafGiderler WHERE GiderAdi = ?"),
                          {QStringLiteral("KIRTASİYE")});
        QVERIFY(q.next());
        // The entry is stored at midnight of its day, with no time of saving.
        QCOMPARE(q.value(0).toString(), QStringLiteral("2024-01-13 00:00:00"));
        // The table keeps amounts in ten-thousandths, so 75 is stored as 750000. That is a hundred
        // times finer than the hundredths the fixture takes.
        QCOMPARE(q.value(1).toLongLong(), 750000);
        QCOMPARE(q.value(2).toInt(), 1);
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no amount") << "KİRA"
                                   << ""
                                   << "LÜTFEN TUTARI BOŞ BIRAKMAYINIZ."
                                   << "EdtGiderMiktari";
        // With both boxes empty the amount is complained about, not the name, which fixes the
        // order of the checks.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "LÜTFEN TUTARI BOŞ BIRAKMAYINIZ."
                                 << "EdtGiderMiktari";
        QTest::newRow("no name") << ""
                                 << "100"
                                 << "LÜTFEN GİDERİN NE OLDUĞUNU BOŞ BIRAKMAYINIZ."
                                 << "EdtGiderAdi";
        // A box that is not empty is told what is wrong with its amount, never cut to another one.
        QTest::newRow("1,2,3") << "KİRA"
                               << "1,2,3"
                               << "Lütfen geçerli bir değer giriniz."
                               << "EdtGiderMiktari";
        QTest::newRow("16 digits") << "KİRA"
                                   << "1234567890123456"
                                   << "Girilen değer çok büyük: en fazla 9.999.999.999 olabilir."
                                   << "EdtGiderMiktari";
        QTest::newRow("-5") << "KİRA"
                            << "-5"
                            << "Girilen değer eksi olamaz."
                            << "EdtGiderMiktari";
    }

    // Every refusal must show exactly one message, write no row and put the cursor into the box
    // that has to be corrected.
    void refuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        w->activateWindow();
        child<QLineEdit>(w, QStringLiteral("EdtGiderAdi"))->setText(name);
        // setText() goes past the key filter of the box, which would drop the commas and the minus
        // sign. This is how texts such as "1,2,3" and "-5" reach the check made on saving.
        child<QLineEdit>(w, QStringLiteral("EdtGiderMiktari"))->setText(amount);
        click(w, QStringLiteral("BitBtn1"));
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(e.rows(), qint64(4));
        // The application has a focus widget only while one of its windows is active, which a test
        // platform may not grant. The window's own focus widget then gives the same answer.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : w->focusWidget()->objectName(),
                 focus);
    }

    // A name or note longer than its column was refused as "MasrafGiderler.GiderAdi alanına …":
    // the operator is told the box, by its caption.
    void tooLongTextNamesItsBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::newRow("name") << "EdtGiderAdi"
                              << "Gider Adı Ne Olduğu";
        QTest::newRow("note") << "EdtGiderAciklamasi"
                              << "NOT";
    }
    // The limit is crossed by exactly one character, 256 against 255, and the message must give
    // both numbers along with the caption.
    void tooLongTextNamesItsBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        w->activateWindow();
        child<QLineEdit>(w, QStringLiteral("EdtGiderAdi"))->setText(QStringLiteral("KİRA"));
        child<QLineEdit>(w, QStringLiteral("EdtGiderMiktari"))->setText(QStringLiteral("100"));
        QWidget* typed = child<QWidget>(w, box);
        // The name box was filled above and must be emptied, or the typed text would come to more
        // than 256. The note box is a QPlainTextEdit, so the cast gives null and it is left alone,
        // being empty already.
        if (auto* line = qobject_cast<QLineEdit*>(typed))
            line->clear();
        tapInto(typed);
        // İ takes two bytes in UTF-8, so a length counted in bytes would be reported as 512
        // instead of 256.
        typeOnWindow(w, QString(256, QChar(u'İ')));
        click(w, QStringLiteral("BitBtn1"));
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("\"%1\" kutusuna en fazla 255 karakter yazılabilir (256 karakter verildi).").arg(caption));
        QCOMPARE(e.rows(), qint64(4));
    }

    // The amount box takes digits and Backspace only; 0 is an amount; what is longer than an
    // amount can be is kept whole in the box and refused, never cut to another amount.
    void amountBox()
    {
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        auto* box = child<QLineEdit>(w, QStringLiteral("EdtGiderMiktari"));
        // Key by key, the comma, point, letter and minus are swallowed and the digits around them
        // stay, leaving 1234.
        QTest::keyClicks(box, QStringLiteral("1,2.3a-4"));
        QCOMPARE(box->text(), QStringLiteral("1234"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("123"));
        box->clear();
        // Seventeen digits are far beyond the ten an amount may have, yet all stay in the box.
        // Cutting them while typing would leave a plausible but wrong amount to be saved.
        QTest::keyClicks(box, QStringLiteral("12345678901234567"));
        QCOMPARE(box->text(), QStringLiteral("12345678901234567"));
        child<QLineEdit>(w, QStringLiteral("EdtGiderAdi"))->setText(QStringLiteral("BÜYÜK"));
        click(w, QStringLiteral("BitBtn1"));
        QCOMPARE(Messages::lastText(), QStringLiteral("Girilen değer çok büyük: en fazla 9.999.999.999 olabilir."));
        QCOMPARE(e.rows(), qint64(4));
        // Pasted, the same digits are the box's whole text or none of it.
        box->clear();
        box->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("99999999999999999"));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_V,
                        Qt::ControlModifier);
        // Either outcome of the paste is accepted; what must not appear is a shortened number.
        QVERIFY2(box->text().isEmpty() || box->text() == QStringLiteral("99999999999999999"), qPrintable(box->text()));
        // Zero differs from an empty box: it is saved like any other amount and brings the table
        // to 5 rows.
        box->setText(QStringLiteral("0"));
        child<QLineEdit>(w, QStringLiteral("EdtGiderAdi"))->setText(QStringLiteral("BEDAVA"));
        click(w, QStringLiteral("BitBtn1"));
        QCOMPARE(Messages::lastText(), QStringLiteral("YENİ GİDER BAŞARIYLA KAYDEDİLDİ."));
        QCOMPARE(e.rows(), qint64(5));
    }

    void periodFilter_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("rows");
        QTest::newRow("one day") << Today.addDays(-7) << Today.addDays(-7) << ""
                                 << "50,00" << 1;
        // Both ends count. The span from 31 to 8 days ago takes in 1.000,00 and 200,00, while the
        // 50,00 of 7 days ago falls just outside, so the total is 1.200,00.
        QTest::newRow("the 30 days before the last week") << Today.addDays(-31) << Today.addDays(-8) << ""
                                                          << "1.200,00" << 2;
        // Tomorrow is still accepted as a start and simply finds nothing; refusal begins one day
        // later.
        QTest::newRow("starts tomorrow") << Today.addDays(1) << Today.addDays(1) << ""
                                         << "0,00" << 0;
        QTest::newRow("starts the day after tomorrow")
            << Today.addDays(2) << Today.addDays(2)
            << "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."
            << "" << 4;
        QTest::newRow("ends the day after tomorrow")
            << Today << Today.addDays(2) << "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << "" << 4;
        QTest::newRow("start after end")
            << Today << Today.addDays(-1)
            << "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << "" << 4;
    }

    void periodFilter()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(QString, total);
        QFETCH(int, rows);
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        setPeriod(w, from, to);
        click(w, QStringLiteral("BtnZamanagore"));
        // On refusal the expected count is 4: the list keeps showing everything, as it did before
        // the click, and the period total stays hidden.
        QCOMPARE(gridRows(w).size(), rows);
        if (!message.isEmpty()) {
            QCOMPARE(Messages::lastText(), message);
            QVERIFY(child<QLabel>(w, QStringLiteral("Label6"))->isHidden());
            return;
        }
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(!child<QLabel>(w, QStringLiteral("Label6"))->isHidden());
        QVERIFY(!child<QLabel>(w, QStringLiteral("Label7"))->isHidden());
        QCOMPARE(text(w, "Label6"), total);
        QCOMPARE(text(w, "Label7"), QStringLiteral("Toplam Gideriniz"));
    }

    // A tap on a total lists its rows; a tap on the period total lists the last 30 days, not the
    // period; "Yenile" lists everything and hides the period total.
    void tapsAndRefresh()
    {
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        tap(w, "LabelGunluk");
        QCOMPARE(gridRows(w), QStringList{QStringLiteral("13.01.2024 | SİMİT |  | 12,50")});
        tap(w, "LabelAylik");
        QCOMPARE(gridRows(w).size(), 3);
        setPeriod(w, Today.addDays(-7), Today.addDays(-7));
        click(w, QStringLiteral("BtnZamanagore"));
        QCOMPARE(gridRows(w).size(), 1);
        // This tap brings back the three rows of the last 30 days, but the label keeps 50,00, the
        // total of the period chosen before. List and label may therefore differ.
        tap(w, "Label6");
        QCOMPARE(gridRows(w).size(), 3);
        QCOMPARE(text(w, "Label6"), QStringLiteral("50,00"));
        click(w, QStringLiteral("BitBtn3"));
        QCOMPARE(gridRows(w).size(), 4);
        QVERIFY(child<QLabel>(w, QStringLiteral("Label6"))->isHidden());
        QVERIFY(child<QLabel>(w, QStringLiteral("Label7"))->isHidden());
    }

    // "Sil" asks first; deleting a row of an earlier period lowers neither total, deleting one
    // of today lowers both; the list is unfiltered afterwards; an empty list asks nothing.
    void deletes()
    {
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        auto* del = w->listMenu()->findChild<QAction*>(QStringLiteral("S1"));
        QVERIFY(del);
        QCOMPARE(del->text(), QStringLiteral("Sil"));
        Dataset& list = w->tableMasraflarGiderler();
        // Makes the row of 31 days ago the current one, since "Sil" acts on the current record.
        // Being outside both totals, its removal must leave them unchanged.
        QVERIFY(list.locate(Filter().eq(QStringLiteral("GiderAdi"), QStringLiteral("ELEKTRİK"))));
        // Answers the question with no: it must be asked once and the table must keep its 4 rows.
        // The next responder says yes.
        Messages::setResponder([](const Messages::Shown&) { return false; });
        del->trigger();
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown().first().text, QStringLiteral("Seçili Kaydı Silmek İstediğinizden Emin misiniz ?"));
        QCOMPARE(Messages::shown().first().caption, QStringLiteral("Masraflar & Giderler"));
        QVERIFY(Messages::shown().first().question);
        QCOMPARE(e.rows(), qint64(4));
        Messages::setResponder([](const Messages::Shown&) { return true; });
        del->trigger();
        QCOMPARE(e.rows(), qint64(3));
        QCOMPARE(text(w, "LabelGunluk"), QStringLiteral("12,50"));
        QCOMPARE(text(w, "LabelAylik"), QStringLiteral("262,50"));
        // Filtered to today, the list holds only the 12,50 row, so that is the one deleted. The
        // daily total falls to 0,00 and the monthly one from 262,50 to 250,00.
        tap(w, "LabelGunluk");
        del->trigger();
        QCOMPARE(e.rows(), qint64(2));
        QCOMPARE(text(w, "LabelGunluk"), QStringLiteral("0,00"));
        QCOMPARE(text(w, "LabelAylik"), QStringLiteral("250,00"));
        QCOMPARE(gridRows(w).size(), 2);
        // Nothing is left for today, so the list is empty and there is no current record; "Sil"
        // must then neither ask nor delete.
        tap(w, "LabelGunluk");
        QCOMPARE(gridRows(w), QStringList());
        Messages::clearShown();
        del->trigger();
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(e.rows(), qint64(2));
    }

    // The list paints its own colours in every skin: the headings and the current row in the list
    // blue, the other rows striped by record number in the caption gradients' light blues.
    void listColours_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("AÇIKYEŞİLBEYAZ") << "AÇIKYEŞİLBEYAZ (internal)";
        QTest::newRow("GECEMAVİSİ") << "GECEMAVİSİ (internal)";
        QTest::newRow("plain style") << "0";
    }

    void listColours()
    {
        QFETCH(QString, skin);
        // The skin goes through the constructor because it has to be in the settings before the
        // main window is opened.
        Expenses e(skin);
        TFormMasraflarGiderler* w = e.open();
        auto* grid = child<TouchGrid>(w, QStringLiteral("DBGrid1"));
        // The notes are empty: the middle of a NOT cell shows the row's colour alone.
        QCOMPARE(cellColour(grid, 0, 2).name(), QStringLiteral("#51a8ff"));
        QCOMPARE(cellColour(grid, 1, 2).name(), QStringLiteral("#d7e4f2"));
        QCOMPARE(cellColour(grid, 2, 2).name(), QStringLiteral("#b9d1ea"));
        QHeaderView* header = grid->horizontalHeader();
        const QImage heading = header->grab().toImage();
        // A quarter into the wide NOT heading, clear of its centred caption.
        const QPoint inNot(header->sectionViewportPosition(2) + header->sectionSize(2) / 4, header->height() / 2);
        QCOMPARE(heading.pixelColor(inNot).name(), QStringLiteral("#51a8ff"));
    }

    // The A4 list of the rows the list shows at that moment, with their total.
    void report()
    {
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        // Puts the 30-day filter on before printing, so the report must hold three rows and
        // 262,50, and must not mention the row of 31 days ago.
        tap(w, "LabelAylik");
        click(w, QStringLiteral("BitBtn2"));
        QCOMPARE(ReportPreview::shown().size(), 1);
        const QString t = ReportPreview::shown().first().text;
        for (const char* expected :
             {"GİDERLER LİSTESİ", "GİDER\nTARİH", "GİDERİN NE OLDUĞU", "GİDER NOTU", "TUTAR", "13.01.2024", "SİMİT",
              "12,50", "ÇAY", "50,00", "SU", "200,00", "TOPLAM TUTAR:", "262,50", "*1"})
            QVERIFY2(t.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + " in " + t));
        QVERIFY(!t.contains(QStringLiteral("ELEKTRİK")));
    }

    // Whole on the screen, every key, box and date box a finger high. Run by CTest at 1024 and 1366.
    void wholeOnTheScreen()
    {
        // A narrower screen could not hold the window whole, so the test is skipped there instead
        // of failing.
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the shops' screens are 1024 and 1366 wide (CTest runs this on both)");
        Expenses e;
        TFormMasraflarGiderler* w = e.open();
        QVERIFY(w);
        Fit::checkWhole(w);
        w->close();
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included at the end,
// after the class is complete.
TZ_WINDOW_TEST_MAIN(TestExpenseWindow)
#include "tst_expense_window.moc"
