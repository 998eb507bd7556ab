#include "Clock.h"
#include "Contrast.h"
#include "CustomerPicking.h"
#include "Desktop.h"
#include "FigureFit.h"
#include "Fit.h"
#include "Messages.h"
#include "Openers.h"
#include "Settings.h"
#include "Skins.h"
#include "UnitGUVENLIK.h"
#include "UnitTUTARGIR.h"
#include "Windows.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Stands in for the customer picker: records what the counter hands it.
class FakePicker : public QWidget, public CustomerPicking
{
    Q_OBJECT
    Q_INTERFACES(CustomerPicking)
public:
    FakePicker() { setObjectName("FormCARI_LISTESI"); }
    static inline QStringList calls;
    void handChoiceTo(Target) override {}
    void searchName(const QString& text) override { calls << "name:" + text; }
    void searchPhone(const QString& text) override { calls << "phone:" + text; }
};

struct Counter
{
    TestEnv env;
    std::unique_ptr<TMdiForm> main;
    ServiceCounter* counter = nullptr;

    explicit Counter(const std::function<void(Database&)>& fixture = {})
    {
        Database& db = env.model().baglanti();
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"},
                                        {"Sira", 1},
                                        {"Fiyat", QVariant::fromValue(Money::fromInt(4))},
                                        {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "PAKETLEME"},
                                        {"Sira", 2},
                                        {"Fiyat", QVariant::fromValue(Money::cents(250))},
                                        {"IslemicinZelvakMiktari", QVariant::fromValue(Money())}});
        if (fixture)
            fixture(db);
        // The take-in commit prints nothing here: its receipt is another test's.
        Settings::write(Ayar::TamamlaSatisFisi, "4");
        main = openMainWindow(env);
        logIn(main.get());
        counter = main->findChild<ServiceCounter*>("GroupBox1");
    }
    template <typename T = QWidget> T* w(const char* name) const { return child<T>(main.get(), name); }
    QLineEdit* edit(const char* name) const { return w<QLineEdit>(name); }
    QString label(const char* name) const { return w<QLabel>(name)->text(); }
    void press(int operation) { counter->ButtonGroup1ButtonClicked(operation); }
    qint64 lines() { return env.model().baglanti().count("gecici_uretim_hizmet"); }
    QString lineValue(int row, const char* column)
    {
        Dataset& l = env.model().dataset("tablegeciciuretimhizmet");
        l.moveTo(row);
        return l.text(column);
    }
};

TFormTUTARGIR* openPad()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* pad = qobject_cast<TFormTUTARGIR*>(w); pad && pad->isVisible())
            return pad;
    return nullptr;
}

} // namespace

class TestCounter : public QObject
{
    Q_OBJECT
private slots:
    void linesAndTotals()
    {
        Counter c;
        c.press(0);
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Zelvak Miktarı Giriniz."));
        c.edit("Edit6")->setText("100");
        QCOMPARE(c.label("olanMiktar"), QStringLiteral("100,00"));
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("100,00"));
        QCOMPARE(c.edit("Edit26")->text(), QStringLiteral("100")); // the next line takes the crop quantity
        c.edit("Edit26")->clear();
        c.press(0);
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen İşlem Miktarı Giriniz."));
        QCOMPARE(c.lines(), qint64(0));

        c.edit("Edit26")->setText("100");
        c.press(0); // YIKAMA 100 × 4, uses up crop
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("400,00"));
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("0,00"));
        click(c.main.get(), "Button305"); // 5X
        QCOMPARE(c.edit("Edit26")->text(), QStringLiteral("5"));
        c.press(1); // PAKETLEME 5 × 2,50, does not use up crop
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("412,50"));
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("0,00"));
        QCOMPARE(c.lineValue(1, "tutar"), QStringLiteral("12,5"));
        QCOMPARE(c.counter->hizmetToplami(), Money::cents(41250));
        QCOMPARE(c.counter->sonSatirMiktari(), Money::fromInt(5));
        // The operations dataset stays filtered on the last operation pressed.
        QCOMPARE(c.env.model().dataset("tableYapilacakIslemler").recordCount(), 1);

        // The total shown is the lines less the discount, after every change.
        c.edit("Edit1")->setText("12,5");
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("400,00"));
        click(c.main.get(), "Button301");
        c.press(0);
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("404,00"));

        // Delete the selected line.
        c.w<QTableView>("DBGrid1")->selectRow(1);
        click(c.main.get(), "Button26");
        QCOMPARE(c.lines(), qint64(2));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("391,50"));

        // A new crop quantity restarts the remaining quantity without the listed lines.
        c.edit("Edit6")->setText("150");
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("150,00"));
    }

    // The remaining crop is kept as a value: reading back its two-decimal label lost a part of
    // a kg at every line (99,67 less 0,333 showed 99,34).
    void remainingCropIsKeptWhole()
    {
        Counter c;
        c.edit("Edit6")->setText("100");
        c.edit("Edit26")->setText("0,333");
        c.press(0);
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("99,67"));
        c.press(0);
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("99,33"));
        c.press(0);
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("99,00"));
    }

    void emptyCounterRefusesLineActions()
    {
        Counter c;
        c.edit("Edit6")->setText("10");
        c.edit("Edit26")->setText("0");
        c.press(0); // a line of amount 0: the counter still counts as empty
        QCOMPARE(c.lines(), qint64(1));
        for (const char* key : {"Button26", "Button27", "Button28"}) {
            Messages::clearShown();
            click(c.main.get(), key);
            QCOMPARE(Messages::lastText(), QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş."));
        }
        QVERIFY(!openPad());
    }

    void padEditsTheSelectedLine()
    {
        Counter c;
        c.edit("Edit6")->setText("100");
        c.press(0); // 100 × 4 = 400
        c.edit("Edit26")->setText("10");
        c.press(1); // 10 × 2,50 = 25
        c.w<QTableView>("DBGrid1")->selectRow(0);
        click(c.main.get(), "Button27"); // SATIR MİKTAR
        TFormTUTARGIR* pad = openPad();
        QVERIFY(pad);
        QVERIFY(!c.main->isEnabled());
        QCOMPARE(child<QLabel>(pad, "UrunMiktar")->text(), QStringLiteral("100"));
        QCOMPARE(child<QLabel>(pad, "LabelToplamTutar")->text(), QStringLiteral("425,00"));
        click(pad, "btnTamam");
        QCOMPARE(Messages::lastText(), QStringLiteral("Değer Boş Gönderemezsiniz. Lütfen Değer giriniz."));
        click(pad, "tusVirgul");
        click(pad, "btnTamam");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        QVERIFY(pad->isVisible());
        click(pad, "tusSil");
        click(pad, "tusSil"); // on an empty display
        QCOMPARE(pad->display()->text(), QString());
        for (const char* k : {"tus8", "tus0", "tusVirgul", "tus5"})
            click(pad, k);
        click(pad, "btnTamam");
        QCoreApplication::processEvents();
        QVERIFY(c.main->isEnabled());
        QCOMPARE(c.lineValue(0, "miktar"), QStringLiteral("80,5"));
        QCOMPARE(c.lineValue(0, "tutar"), QStringLiteral("322"));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("347,00"));
        // Every line counts against the crop after a quantity edit: 100 − (80,5 + 10).
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("9,50"));

        c.w<QTableView>("DBGrid1")->selectRow(1);
        click(c.main.get(), "Button28"); // SATIR FİYAT
        pad = openPad();
        for (const char* k : {"tus3"})
            click(pad, k);
        click(pad, "btnTamam");
        QCOMPARE(c.lineValue(1, "fiyat"), QStringLiteral("3"));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("352,00"));

        click(c.main.get(), "Button27");
        pad = openPad();
        click(pad, "tus9");
        click(pad, "btnVazgec");
        QCoreApplication::processEvents();
        QVERIFY(c.main->isEnabled());
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("352,00"));
    }

    void paidSwitch()
    {
        Counter c;
        c.edit("Edit6")->setText("100");
        c.edit("Edit26")->setText("3");
        c.press(1); // 7,5
        auto* paid = c.w<QCheckBox>("sSlider1");
        auto* received = c.edit("Edit2");
        QVERIFY(!paid->isChecked());
        QVERIFY(c.w("Button30")->isVisible());
        QVERIFY(!c.w("Button24")->isVisible());

        paid->click(); // on with an empty box: the undiscounted total as plain text
        QVERIFY(paid->isChecked());
        QCOMPARE(received->text(), QStringLiteral("7,5"));
        QVERIFY(!c.w("Button30")->isVisible());
        for (const char* k : {"Button22", "Button23", "Button24", "Button36", "sSpeedButton27"})
            QVERIFY2(c.w(k)->isVisible(), k);

        QTest::keyClicks(received, "1"); // typing while on: off, and the box is emptied
        QVERIFY(!paid->isChecked());
        QCOMPARE(received->text(), QString());
        QVERIFY(c.w("Button30")->isVisible());

        QTest::keyClicks(received, "5"); // typing while off: stays off, the amount stays
        QVERIFY(!paid->isChecked());
        QCOMPARE(received->text(), QStringLiteral("5"));
        paid->click(); // on with an amount: it stays
        QVERIFY(paid->isChecked());
        QCOMPARE(received->text(), QStringLiteral("5"));
        paid->click(); // off: emptied
        QVERIFY(!paid->isChecked());
        QCOMPARE(received->text(), QString());
        received->setText("2");
        received->clear(); // emptied while off: on, filled with the total
        QVERIFY(paid->isChecked());
        QCOMPARE(received->text(), QStringLiteral("7,5"));
    }

    void clearAndLeftoverLines()
    {
        Counter c([](Database& db) {
            // Lines left by a run that ended without closing the main window.
            db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}, {"miktar", 10}, {"fiyat", 4}, {"tutar", 40}});
            db.update("SMS_AYARI", {{"AKTIFLIK", 1}, {"SMS_MESAJ_KABUL", "Alındı."}}, Filter().eq("NO", 1));
        });
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("40,00"));
        QCOMPARE(c.counter->hizmetToplami(), Money::fromInt(40));
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ");
        c.edit("Edit6")->setText("10");
        c.w<QCheckBox>("torpilli")->setChecked(true);
        c.w<QCheckBox>("sSlider1")->click();
        c.w("Panel28")->show();
        click(c.main.get(), "Button29");
        QCOMPARE(c.lines(), qint64(0));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("0,00"));
        QCOMPARE(c.w<QComboBox>("comboMusteriAdi")->currentText(), QString());
        QCOMPARE(c.edit("Edit5")->text(), QStringLiteral("05"));
        QCOMPARE(c.edit("Edit6")->text(), QString());
        QCOMPARE(c.edit("Edit2")->text(), QString());
        QVERIFY(!c.w<QCheckBox>("sSlider1")->isChecked());
        QVERIFY(!c.w<QCheckBox>("torpilli")->isChecked());
        QVERIFY(c.w("Button30")->isVisible());
        QVERIFY(!c.w("Panel28")->isVisible());
        QVERIFY(c.w<QPlainTextEdit>("Memo1")->isEnabled());
        QCOMPARE(c.w<QPlainTextEdit>("Memo1")->toPlainText(), QString());
    }

    void lookups()
    {
        FakePicker::calls.clear();
        Openers::addFactory("TFormCARI_LISTESI", [](QWidget*, DataModel&) { return new FakePicker; });
        Counter c([](Database& db) {
            db.insert("Musteriler",
                      {{"AdiSoyadi", "ALİ VELİ"}, {"TelefonNumarasi", "05321112233"}, {"Aciklama", "Borcu var"}});
            db.insert("Musteriler", {{"AdiSoyadi", "ALİ KAYA"}, {"TelefonNumarasi", "05329998877"}});
            db.insert("Musteriler",
                      {{"AdiSoyadi", "AYŞE ÇELİK"}, {"TelefonNumarasi", "05331234567"}, {"BabaAdi", "1"}});
            db.insert("Musteriler", {{"AdiSoyadi", "CAN ÖZ"}, {"TelefonNumarasi", "05440000000"}});
            db.insert("Musteriler", {{"AdiSoyadi", "CEM ÖZ"}, {"TelefonNumarasi", "05440000000"}});
            for (int kg : {50, 25})
                db.insert("cariHareketleri", {{"MusteriNo", "1"}, {"ZelvakMiktari", kg}, {"SatisNo", "7000001"}});
        });
        auto* name = c.w<QComboBox>("comboMusteriAdi");
        tapInto(name);
        typeOnWindow(c.main.get(), QString(60, 'A'));
        QCOMPARE(name->currentText().size(), 50); // no longer than the customer name column
        name->setEditText("ali veli");
        QCOMPARE(name->currentText(), QStringLiteral("ALİ VELİ")); // forced to upper case
        pressOnWindow(c.main.get(), Qt::Key_Return);
        QCOMPARE(c.edit("Edit5")->text(), QStringLiteral("05321112233"));
        QCOMPARE(c.label("MusteriNoGizli"), QStringLiteral("1"));
        QCOMPARE(c.label("cariUyari"), QStringLiteral("Borcu var"));
        QVERIFY(c.w("cariUyari")->isVisible() && c.w("cariUyariResim")->isVisible());
        QVERIFY(c.w<QTimer>("Timer2")->isActive());
        QVERIFY(c.w("Panel28")->isVisible());
        QCOMPARE(c.label("Label17"), QStringLiteral("2"));
        QCOMPARE(c.label("Label18"), QStringLiteral("75,00"));
        // The blink keeps picture and label in step.
        c.counter->Timer2Timer();
        QVERIFY(c.w("cariUyari")->isHidden() && c.w("cariUyariResim")->isHidden());
        c.counter->Timer2Timer();
        QVERIFY(!c.w("cariUyari")->isHidden() && !c.w("cariUyariResim")->isHidden());

        // Part of a name matching one customer takes that one; an empty note stops the blinking.
        name->setEditText("kaya");
        c.counter->comboMusteriAdiKeyDown(Qt::Key_Return);
        QCOMPARE(name->currentText(), QStringLiteral("ALİ KAYA"));
        QCOMPARE(c.label("MusteriNoGizli"), QStringLiteral("2"));
        QVERIFY(!c.w<QTimer>("Timer2")->isActive());
        QVERIFY(c.w("cariUyari")->isHidden());
        QCOMPARE(c.label("Label17"), QStringLiteral("0"));

        // Several matches go to the picker with the typed name.
        name->setEditText("ALİ");
        c.counter->comboMusteriAdiKeyDown(Qt::Key_Return);
        QCOMPARE(FakePicker::calls, QStringList{"name:ALİ"});

        // Black-listed: refused, the box emptied.
        name->setEditText("AYŞE");
        c.counter->comboMusteriAdiKeyDown(Qt::Key_Return);
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor."));
        QCOMPARE(name->currentText(), QString());

        // No match: the typed name stays for a new customer.
        c.label("MusteriNoGizli");
        name->setEditText("YENİ MÜŞTERİ");
        c.counter->comboMusteriAdiKeyDown(Qt::Key_Return);
        QCOMPARE(name->currentText(), QStringLiteral("YENİ MÜŞTERİ"));
        QCOMPARE(c.label("MusteriNoGizli"), QStringLiteral("2")); // not touched

        // Phones.
        auto* phone = c.edit("Edit5");
        phone->setText("05321112233");
        c.counter->Edit5KeyDown(Qt::Key_Return);
        QCOMPARE(name->currentText(), QStringLiteral("ALİ VELİ"));
        QCOMPARE(c.label("MusteriNoGizli"), QStringLiteral("1"));
        // Two customers with one phone: nobody is taken.
        phone->setText("05440000000");
        c.counter->Edit5KeyDown(Qt::Key_Return);
        QCOMPARE(c.label("MusteriNoGizli"), QStringLiteral("1"));
        QCOMPARE(name->currentText(), QStringLiteral("ALİ VELİ"));
        // Part of a phone matching one black-listed customer.
        phone->setText("0533");
        c.counter->Edit5KeyDown(Qt::Key_Return);
        QCOMPARE(phone->text(), QString());
        // Part of a phone matching several: the picker gets it.
        phone->setText("0532");
        c.counter->Edit5KeyDown(Qt::Key_Return);
        QCOMPARE(FakePicker::calls.last(), QStringLiteral("phone:0532"));
        // Leaving the box at "05" searches nothing.
        FakePicker::calls.clear();
        phone->setText("05");
        c.counter->Edit5Exit();
        QVERIFY(FakePicker::calls.isEmpty());
        Openers::clear();
    }

    // A crop of fourteen nines at price 10 would wrap the line's amount: the line is refused and
    // nothing changes.
    void amountsBeyondAColumnAreRefused()
    {
        Counter c([](Database& db) {
            db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "ÖĞÜTME"},
                                            {"Sira", 3},
                                            {"Fiyat", QVariant::fromValue(Money::fromInt(10))},
                                            {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
        });
        c.edit("Edit6")->setText("99999999999999");
        QCOMPARE(c.edit("Edit26")->text(), QStringLiteral("99999999999999"));
        c.press(2);
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        QCOMPARE(c.lines(), qint64(0));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("0,00"));
        // A quantity the parser cannot hold at all is refused the same way.
        c.edit("Edit26")->setText("9999999999999999");
        c.press(0);
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        QCOMPARE(c.lines(), qint64(0));
        // An ordinary line still goes in, and the crop beyond a column is refused at commit.
        c.edit("Edit26")->setText("10");
        c.press(2);
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("100,00"));
        c.edit("Edit6")->setText("100000000000000");
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        c.edit("Edit5")->setText("05321112233");
        click(c.main.get(), "Button30");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        QCOMPARE(c.env.model().baglanti().count("uretim_hizmet"), qint64(0));
    }

    // A line near the largest amount (a stored price far above what a box takes, times the
    // largest quantity a box takes), then one that would carry the total past it: the second is
    // refused at the counter and the counter goes on.
    void runningTotalBeyondAColumnIsRefused()
    {
        Counter c([](Database& db) {
            db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "ÖĞÜTME"},
                                            {"Sira", 3},
                                            {"Fiyat", QVariant::fromValue(Money::fromInt(100000))},
                                            {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(0))}});
        });
        c.edit("Edit6")->setText("1000000000");
        c.edit("Edit26")->setText("9000000000");
        c.press(2);
        QCOMPARE(c.lines(), qint64(1));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("900.000.000.000.000,00"));
        c.edit("Edit26")->setText("1000000000");
        c.press(2);
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        QCOMPARE(c.lines(), qint64(1));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("900.000.000.000.000,00"));
        // A line that still fits goes in.
        c.edit("Edit26")->setText("1");
        c.press(2);
        QCOMPARE(c.lines(), qint64(2));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("900.000.000.100.000,00"));
    }

    // Free lines of the largest quantity a box takes go in; a larger one is refused, nothing of
    // it written.
    void quantitiesBeyondAColumnAreRefused()
    {
        Counter c([](Database& db) {
            db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "ÖĞÜTME"},
                                            {"Sira", 3},
                                            {"Fiyat", QVariant::fromValue(Money())},
                                            {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(0))}});
        });
        // A quantity beyond the ten whole digits every box takes is refused at the box, so the
        // lines' quantity stays far inside a column; the largest a box takes goes in.
        c.edit("Edit6")->setText("9999999999");
        for (int i = 0; i < 9; ++i) {
            c.edit("Edit26")->setText("9999999999");
            c.press(2);
        }
        QCOMPARE(c.lines(), qint64(9));
        QCOMPARE(Messages::lastText(), QString());
        c.edit("Edit26")->setText("99999999999999");
        c.press(2);
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        QCOMPARE(c.lines(), qint64(9));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("0,00"));
    }

    // The main window's closing empties the counter's unsaved lines.
    void closingEmptiesTheLines()
    {
        Counter c([](Database& db) {
            db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "ÖĞÜTME"},
                                            {"Sira", 3},
                                            {"Fiyat", QVariant::fromValue(Money::fromInt(10))},
                                            {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(0))}});
        });
        c.edit("Edit6")->setText("100");
        c.edit("Edit26")->setText("10");
        c.press(2);
        QCOMPARE(c.lines(), qint64(1));
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        c.main->close();
        Desktop::clearRecorder();
        QCOMPARE(c.lines(), qint64(0));
    }

    // The commit takes its amounts from the lines and the discount, never from the total's label.
    void commitReadsValuesNotTheLabel()
    {
        Counter c;
        c.edit("Edit6")->setText("100");
        c.press(0); // 100 × 4
        c.edit("Edit1")->setText("50");
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        c.edit("Edit5")->setText("05321112233");
        c.w<QLabel>("labelToplamTutar")->setText("-844.674.407.370.965,16");
        click(c.main.get(), "Button30");
        Database& db = c.env.model().baglanti();
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        QCOMPARE(db.scalar("SELECT Tutar FROM uretim_hizmet").toLongLong(), 3500000LL);
        QCOMPARE(db.scalar("SELECT indirim FROM uretim_hizmet").toLongLong(), 500000LL);
    }

    // A phone is 11 digits: letters or an emoji that reached the box (pasted, or from a customer
    // stored so by an older version and found by name) are refused at every commit key.
    void phoneWithLettersIsRefused_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::newRow("letters") << "0532ABC1234";
        QTest::newRow("emoji") << QStringLiteral("0532\U0001F600111000");
        QTest::newRow("a blank") << "0532 111223";
    }
    void phoneWithLettersIsRefused()
    {
        QFETCH(QString, phone);
        Counter c;
        c.edit("Edit6")->setText("100");
        c.press(0);
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        c.edit("Edit5")->setText(phone);
        for (const char* key : {"Button30", "Button24", "Button23", "Button22"}) {
            Messages::clearShown();
            click(c.main.get(), key);
            QCOMPARE(Messages::lastText(), QStringLiteral("Müşteri Telefon Numarası 11 haneli olmalı."));
        }
        Database& db = c.env.model().baglanti();
        QCOMPARE(db.count("uretim_hizmet"), qint64(0));
        QCOMPARE(db.count("Musteriler"), qint64(0));
        QCOMPARE(c.lines(), qint64(1));
    }

    void discountRefusedAtCommit_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above the lines") << "400,01"
                                         << "İndirim, fiş tutarından büyük olamaz."
                                         << "-0,01";
        QTest::newRow("negative, pasted") << "-5"
                                          << "Lütfen geçerli bir değer giriniz."
                                          << "400,00";
        QTest::newRow("all of the lines") << "400"
                                          << ""
                                          << "0,00";
    }
    void discountRefusedAtCommit()
    {
        QFETCH(QString, discount);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Counter c;
        c.edit("Edit6")->setText("100");
        c.press(0); // 100 × 4
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        c.edit("Edit5")->setText("05321112233");
        c.edit("Edit1")->setText(discount);
        QCOMPARE(c.label("labelToplamTutar"), shown);
        Messages::clearShown();
        for (const char* key : {"Button30", "Button36"}) {
            if (message.isEmpty())
                break;
            click(c.main.get(), key);
            QCOMPARE(Messages::lastText(), message);
            QCOMPARE(c.env.model().baglanti().count("uretim_hizmet"), qint64(0));
            QCOMPARE(c.lines(), qint64(1));
        }
        if (message.isEmpty()) {
            click(c.main.get(), "Button30");
            QCOMPARE(c.env.model().baglanti().scalar("SELECT Tutar FROM uretim_hizmet").toLongLong(), 0LL);
        }
    }

    // Leaving the crop or phone box counts only when the operator leaves it.
    void exitHandlersOnlyWhenTheOperatorLeaves_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("runs");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("back tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("a touch elsewhere") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("a message box or the pad") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("a pop-up") << int(Qt::PopupFocusReason) << false;
        QTest::newRow("the program moving the focus") << int(Qt::OtherFocusReason) << false;
    }
    void exitHandlersOnlyWhenTheOperatorLeaves()
    {
        QFETCH(int, reason);
        QFETCH(bool, runs);
        Counter c([](Database& db) {
            // Capacity used up: leaving the crop box warns.
            db.update("Ureticiler", {{"KapasiteYenile", 0}, {"SonucKapasite", 100}, {"ToplamKapasite", 100}},
                      Filter().eq("UreticiNo", 1));
            db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"TelefonNumarasi", "05321112233"}});
        });
        c.edit("Edit6")->setText("10");
        Messages::clearShown();
        QFocusEvent cropOut(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(c.edit("Edit6"), &cropOut);
        QCOMPARE(Messages::shown().size(), runs ? 1 : 0);
        if (runs)
            QCOMPARE(Messages::lastText(), QStringLiteral("Güncel Kapasitenizi Yükselmeniz Gerekmektedir. Lütfen "
                                                          "Kapasitenizi artırın ya da Son Randevu tarihinden sonraki "
                                                          "güne randevu verilecektir. "));
        c.edit("Edit5")->setText("05321112233");
        QFocusEvent phoneOut(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(c.edit("Edit5"), &phoneOut);
        QCOMPARE(c.w<QComboBox>("comboMusteriAdi")->currentText(), runs ? QStringLiteral("ALİ VELİ") : QString());
    }

    void orderNoteUpperCase()
    {
        Counter c([](Database& db) { db.update("Ureticiler", {{"SiparisNotu", "1"}}, Filter().eq("UreticiNo", 1)); });
        auto* note = c.edit("SiparisNotu");
        QVERIFY(note->isVisible());
        // Typed key by key, as the operator (or the on-screen keyboard) would.
        for (const QChar ch : QStringLiteral("kabuklu, ıslak iç")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(note, &press);
        }
        QCOMPARE(note->text(), QStringLiteral("KABUKLU, ISLAK İÇ"));
        c.edit("Edit6")->setText("10");
        c.press(0);
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        c.edit("Edit5")->setText("05321112233");
        click(c.main.get(), "Button30");
        QCOMPARE(c.env.model().baglanti().scalar("SELECT SiparisNotu FROM uretim_hizmet").toString(),
                 QStringLiteral("KABUKLU, ISLAK İÇ"));
    }

    // Lines left by a killed run are the uncommitted order shown at the next start: committed
    // once with it, they never come back into a later order.
    void leftoverLinesAreCommittedOnce()
    {
        Counter c([](Database& db) {
            db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}, {"miktar", 10}, {"fiyat", 4}, {"tutar", 40}});
            db.insert("gecici_uretim_hizmet", {{"IslemAdi", "ELEME"}, {"miktar", 10}, {"fiyat", 1}, {"tutar", 10}});
        });
        QCOMPARE(c.w<QTableView>("DBGrid1")->model()->rowCount(), 2);
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("50,00"));
        auto commit = [&c](const char* name) {
            c.edit("Edit6")->setText("10");
            c.w<QComboBox>("comboMusteriAdi")->setEditText(name);
            c.edit("Edit5")->setText("05321112233");
            click(c.main.get(), "Button30");
        };
        commit("ALİ VELİ");
        QCOMPARE(c.lines(), qint64(0));
        c.edit("Edit6")->setText("5");
        c.press(1); // PAKETLEME 5 × 2,50
        commit("AYŞE KAYA");
        Database& db = c.env.model().baglanti();
        QSqlQuery q = db.select("SELECT h.MusteriAdi, count(*), sum(i.tutar) FROM uretim_hizmet h JOIN "
                                "uretim_hizmette_islemler i ON i.HizmetNo = h.HizmetNo GROUP BY h.HizmetNo "
                                "ORDER BY h.HizmetNo");
        QStringList orders;
        while (q.next())
            orders << QStringLiteral("%1 %2 %3")
                          .arg(q.value(0).toString(), q.value(1).toString(),
                               Money::fromUnits(q.value(2).toLongLong()).toText());
        QCOMPARE(orders, QStringList({"ALİ VELİ 2 50,00", "AYŞE KAYA 1 12,50"}));
    }

    // At the program's screen sizes, in every skin and the plain style: keys and boxes for a
    // finger, every figure of the grid whole, readable colours, the grid's sky-blue titles.
    void layout_data()
    {
        QTest::addColumn<QString>("tema");
        for (const char* t : {"AÇIKYEŞİLBEYAZ (internal)", "MAVİBEYAZ (internal)", "GECEMAVİSİ (internal)", "0"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void layout()
    {
        QFETCH(QString, tema);
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        Counter c([&tema](Database& db) {
            Settings::write(Ayar::TEMA, tema); // the test's own settings, read as the main window opens
            db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "ÇEKİRDEK AYIKLAMA VE İNCE ÖĞÜTME"},
                                            {"Sira", 3},
                                            {"Fiyat", QVariant::fromValue(Money::fromInt(12500))}});
            db.insert("uretim_hizmet", {{"HizmetNo", 7000001},
                                        {"ZelvakMiktari", 215},
                                        {"Hazir", 1},
                                        {"TeslimatTarihi", QDateTime(QDate(2024, 1, 13), QTime(10, 0))}});
        });
        c.main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QTest::qWait(50);
        c.edit("Edit6")->setText("1250");
        c.press(2); // 1.250 × 12.500 = 15.625.000,00
        c.edit("Edit26")->setText("5");
        c.press(0);
        QTest::qWait(50);
        auto* counter = c.w("GroupBox1");

        // The whole window stays on the screen, a fifteen-million total and the board included.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(c.main->width() <= screen.width() && c.main->height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(c.main->width()).arg(c.main->height())));
        auto* total = c.w<QLabel>("labelToplamTutar");
        QVERIFY(total->text().startsWith(QStringLiteral("15.6"))); // wider than its room in its full type

        // Keys and boxes at least 40 px both ways; the operation keys keep their height
        // formula, the quantity column's eighteen keys share the counter's height.
        for (QPushButton* b : counter->findChildren<QPushButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || b->property("role") == "op" || b->property("role") == "qty")
                continue;
            QVERIFY2(b->width() >= 40 && b->height() >= 40, qPrintable(b->objectName()));
        }
        for (QWidget* box : counter->findChildren<QWidget*>())
            if (box->isVisible() &&
                (qobject_cast<QLineEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box) ||
                 qobject_cast<QComboBox*>(box) || qobject_cast<QCheckBox*>(box)) &&
                box->parentWidget() != c.w("comboMusteriAdi"))
                QVERIFY2(box->width() >= 40 && box->height() >= 40, qPrintable(box->objectName()));
        // A long operation name shows whole on its key, and the hold key reads like its neighbours.
        auto* longKey = c.w<QPushButton>("islemButon2");
        QVERIFY(longKey->fontMetrics().horizontalAdvance(longKey->text()) <= longKey->width() - 4);
        QCOMPARE(c.w<QPushButton>("Button31")->font().pointSize(), c.w<QPushButton>("Button26")->font().pointSize());

        // Every heading and figure of the grid whole, titles centred on sky blue.
        auto* grid = c.w<QTableView>("DBGrid1");
        QFont bold = grid->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int column = 1; column <= 3; ++column) {
            const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(metrics.horizontalAdvance(heading) < grid->columnWidth(column), qPrintable(heading));
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QString value = grid->model()->index(row, column).data().toString();
                QVERIFY2(metrics.horizontalAdvance(value) < grid->columnWidth(column), qPrintable(value));
            }
        }
        QVERIFY(grid->columnViewportPosition(3) + grid->columnWidth(3) <= grid->viewport()->width());
        QVERIFY(grid->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter);
        const QImage header = grid->horizontalHeader()->grab().toImage();
        QCOMPARE(header.pixelColor(grid->columnViewportPosition(2) + 3, 3), QColor(0x87, 0xce, 0xeb));
        // The grid takes the room the window leaves it: four whole lines at least, on a screen
        // 768 pixels high in the larger type of 1366 too.
        QVERIFY2(grid->viewport()->height() / grid->rowHeight(0) >= 4, qPrintable(QString::number(grid->height())));
        QVERIFY(grid->verticalScrollBar()->sizeHint().width() >= 40); // more lines, scrolled by finger
        // Captions over the boxes stay on one line where the screen leaves their widths open.
        if (QGuiApplication::primaryScreen()->geometry().width() != 1024)
            for (const char* box : {"Edit6", "Edit26", "Edit1", "Edit2"}) {
                auto* caption = c.w(box)->parentWidget()->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
                QVERIFY2(caption->height() < 2 * caption->fontMetrics().height(), box);
            }

        // The current line: the orange fill, its text readable.
        grid->selectRow(0);
        QTest::qWait(20);
        const QImage rows =
            c.main->grab(QRect(grid->viewport()->mapTo(c.main.get(), QPoint(0, 0)), grid->viewport()->size()))
                .toImage();
        const QRect line(0, grid->rowViewportPosition(0), grid->viewport()->width(), grid->rowHeight(0));
        const auto [fill, text] = Contrast::drawn(rows, line.adjusted(1, 1, -1, -1), 1, 0);
        QCOMPARE(fill, QColor(239, 155, 63));
        QVERIFY2(Contrast::ratio(fill, text) >= 4.5, qPrintable(text.name()));

        // The board's amounts, readable on the board, in the type of the rest or close to it.
        auto* amount = c.w<QLabel>("Label101");
        QVERIFY(!amount->text().isEmpty());
        // Taken from the whole window: a label alone is drawn on white, not on what lies behind it.
        const QImage board = c.main->grab(QRect(amount->mapTo(c.main.get(), QPoint(0, 0)), amount->size())).toImage();
        const auto [ground, figures] = Contrast::drawn(board, board.rect().adjusted(0, 0, -1, -1), 1, 0);
        QVERIFY2(Contrast::ratio(ground, figures) >= 4.5, qPrintable(ground.name() + " " + figures.name()));
        QVERIFY(amount->fontMetrics().horizontalAdvance(amount->text()) <= amount->width());
        QVERIFY(amount->font().pointSize() >= 8);
        QCOMPARE(Skins::current(), tema == "0" ? QString() : tema);
    }

    // The largest crop and amount the boxes take, on the board, the remaining quantity and the
    // total: every figure whole on the screen, in smaller type where its room is short.
    void figuresWholeAtTheLargestAmounts()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        const QVariant largest = QVariant::fromValue(Money::cents(999999999999));
        Counter c([&](Database& db) {
            db.insert(
                "YapilacakIslemler",
                {{"YapilacakIslemAdi", "TARTIM"}, {"Sira", 3}, {"Fiyat", QVariant::fromValue(Money::fromInt(1))}});
            for (int day = 0; day < 12; day += 5)
                db.insert("uretim_hizmet", {{"HizmetNo", 7000001 + day},
                                            {"ZelvakMiktari", largest},
                                            {"Hazir", 1},
                                            {"TeslimatTarihi", QDateTime(Clock::today().addDays(day), QTime(10, 0))}});
        });
        c.main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        c.edit("Edit6")->setText("9999999999,99");
        c.edit("Edit26")->setText("9999999999,99");
        c.press(2);
        QTest::qWait(50);
        QCOMPARE(c.label("Label101"), QStringLiteral("9.999.999.999,99 / 9.999.999.999,99"));
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("9.999.999.999,99"));
        QCOMPARE(c.label("olanMiktar"), QStringLiteral("9.999.999.999,99"));
        FigureFit::checkFiguresWhole(c.main.get());
    }

    // A real shop's day on the board, whole and in the grids' type at both sizes; the dates too.
    void boardDayInTheGridsType()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        Counter c([&](Database& db) {
            const QDateTime today(Clock::today(), QTime(10, 0));
            db.insert("uretim_hizmet", {{"HizmetNo", 7000001},
                                        {"ZelvakMiktari", QVariant::fromValue(Money::cents(195890))},
                                        {"Hazir", 0},
                                        {"TeslimatTarihi", today}});
            db.insert("uretim_hizmet", {{"HizmetNo", 7000002},
                                        {"ZelvakMiktari", QVariant::fromValue(Money::cents(220260))},
                                        {"Hazir", 1},
                                        {"TeslimatTarihi", today}});
        });
        c.main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        QTest::qWait(50);
        QCOMPARE(c.label("Label101"), QStringLiteral("4.161,50 / 2.202,60"));
        QFont grids = c.main->font();
        grids.setPointSize(9);
        auto* amount = c.w<FittingLabel>("Label101");
        QVERIFY2(amount->drawnPixelSize() >= QFontInfo(grids).pixelSize(),
                 qPrintable(QStringLiteral("%1 px in %2, needs %3")
                                .arg(amount->drawnPixelSize())
                                .arg(amount->contentsRect().width())
                                .arg(QFontMetrics(amount->font()).horizontalAdvance(amount->text()))));
        QVERIFY(!amount->drawnWrapped());
        QVERIFY(c.w<QLabel>("Label201")->font().pointSize() >= 9);
        FigureFit::checkFiguresWhole(c.main.get());
        Fit::checkReachable(c.main.get(), false);
    }

    // Without the outside keyboard program, "KLAVYE" says only what the operator can do.
    void keyboardKeyWithoutItsProgram()
    {
        Counter c;
        Settings::write(Ayar::KlavyeProgrami, "tz-klavye-yok");
        auto* key = c.w<QPushButton>("Button1");
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Ekran klavyesi programı (tz-klavye-yok) bulunamadı. Lütfen kurunuz."));
    }

    // A name typed with an invisible character or a no-break space is the stored customer's:
    // Enter finds that customer, and the take-in stores no second one.
    void nameWithCharactersNobodySees_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no-break space") << u"AYŞE\u00A0YILMAZ"_qs;
        QTest::newRow("zero-width space") << u"AYŞE \u200BYILMAZ"_qs;
        QTest::newRow("right-to-left mark") << u"AYŞE YILMAZ\u200F"_qs;
    }
    void nameWithCharactersNobodySees()
    {
        QFETCH(QString, typed);
        Counter c([](Database& db) {
            db.insert("Musteriler", {{"AdiSoyadi", "AYŞE YILMAZ"}, {"TelefonNumarasi", "05321112233"}});
        });
        auto* name = c.w<QComboBox>("comboMusteriAdi");
        tapInto(name);
        typeOnWindow(c.main.get(), typed);
        pressOnWindow(c.main.get(), Qt::Key_Return);
        QCOMPARE(c.label("MusteriNoGizli"), QStringLiteral("1"));
        QCOMPARE(c.edit("Edit5")->text(), QStringLiteral("05321112233"));
        QCOMPARE(name->currentText(), QStringLiteral("AYŞE YILMAZ"));

        // Typed again and taken in without the look-up: still the one customer.
        name->setEditText(typed);
        c.edit("Edit6")->setText("10");
        c.press(0);
        click(c.main.get(), "Button30");
        Database& db = c.env.model().baglanti();
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        QCOMPARE(db.count("Musteriler"), qint64(1));
        QCOMPARE(db.scalar("SELECT MusteriAdi FROM uretim_hizmet").toString(), QStringLiteral("AYŞE YILMAZ"));
    }

    void intakeSms_data()
    {
        QTest::addColumn<int>("isim");
        QTest::addColumn<int>("tarih");
        QTest::addColumn<int>("kg");
        QTest::addColumn<QString>("text");
        const QString body = " Zelvağınız alındı. ";
        QTest::newRow("name, date, kg") << 1 << 1 << 1 << "Sayın ALİ VELİ 250 Kg " + body + " 15.01.2024 09:40";
        QTest::newRow("name, date") << 1 << 1 << 0 << "Sayın ALİ VELİ " + body + " 15.01.2024 09:40";
        QTest::newRow("name, kg") << 1 << 0 << 1 << "Sayın ALİ VELİ 250 Kg " + body;
        QTest::newRow("name") << 1 << 0 << 0 << "Sayın ALİ VELİ " + body;
        QTest::newRow("date, kg") << 0 << 1 << 1 << "250 Kg " + body + " 15.01.2024 09:40";
        QTest::newRow("date") << 0 << 1 << 0 << body + " 15.01.2024 09:40";
        QTest::newRow("kg") << 0 << 0 << 1 << "250 Kg " + body;
        QTest::newRow("none") << 0 << 0 << 0 << body;
        QTest::newRow("2 is not on") << 2 << 2 << 2 << body;
    }
    void intakeSms()
    {
        QFETCH(int, isim);
        QFETCH(int, tarih);
        QFETCH(int, kg);
        QFETCH(QString, text);
        Counter c([&](Database& db) {
            db.update("SMS_AYARI",
                      {{"AKTIFLIK", 1},
                       {"SMS_MESAJ_KABUL", " Zelvağınız alındı. "},
                       {"SMS_KABUL_ISIM", isim},
                       {"SMS_KABUL_TARIH", tarih},
                       {"SMS_KABUL_KG", kg}},
                      Filter().eq("NO", 1));
        });
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ VELİ");
        c.edit("Edit6")->setText("250");
        c.w<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 1, 15));
        c.w<QTimeEdit>("sTimePicker1")->setTime(QTime(9, 40));
        QCOMPARE(c.w<QPlainTextEdit>("Memo1")->toPlainText(), text);
    }

    void intakeSmsEdges()
    {
        Counter c([](Database& db) {
            db.update("SMS_AYARI",
                      {{"AKTIFLIK", 1},
                       {"SMS_MESAJ_KABUL", "BODY"},
                       {"SMS_KABUL_ISIM", 1},
                       {"SMS_KABUL_TARIH", 1},
                       {"SMS_KABUL_KG", 1}},
                      Filter().eq("NO", 1));
        });
        auto* memo = c.w<QPlainTextEdit>("Memo1");
        c.w<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 1, 11));
        c.w<QTimeEdit>("sTimePicker1")->setTime(QTime(9, 40));
        // Name typed before the quantity: an empty quantity between two blanks.
        c.w<QComboBox>("comboMusteriAdi")->setEditText("ALİ");
        QCOMPARE(memo->toPlainText(), QStringLiteral("Sayın ALİ  Kg BODY 11.01.2024 09:40"));
        c.edit("Edit6")->setText("12,5");
        QCOMPARE(memo->toPlainText(), QStringLiteral("Sayın ALİ 12,5 Kg BODY 11.01.2024 09:40"));
        // Emptying the crop box leaves the quantity out and a line break at the end.
        c.edit("Edit6")->clear();
        QCOMPARE(memo->toPlainText(), QStringLiteral("Sayın ALİ BODY 11.01.2024 09:40\n"));

        // Only the time changes while both boxes are empty: the memo stays.
        c.w<QComboBox>("comboMusteriAdi")->setEditText("");
        memo->setPlainText("elle yazıldı");
        c.w<QTimeEdit>("sTimePicker1")->setTime(QTime(10, 0));
        QCOMPARE(memo->toPlainText(), QStringLiteral("elle yazıldı"));

        // SMS off: the memo is disabled and keeps its text.
        c.env.model().baglanti().update("SMS_AYARI", {{"AKTIFLIK", 0}}, Filter().eq("NO", 1));
        c.w<QComboBox>("comboMusteriAdi")->setEditText("VELİ");
        QVERIFY(!memo->isEnabled());
        QCOMPARE(memo->toPlainText(), QStringLiteral("elle yazıldı"));
    }
};

QTEST_MAIN(TestCounter)
#include "tst_counter.moc"
