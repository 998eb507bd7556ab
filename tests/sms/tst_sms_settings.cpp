/*
 * Drives the SMS settings window through its own widgets and checks what follows in the window, in
 * the database and in the requests a fake gateway receives. Each case builds a Fixture, may write
 * the settings row first, and then calls open(), because the window takes its contents from the
 * database as it opens. In the bulk tab, data runs from the customers' grid into the TopluSMS
 * table, from there into the list grid, and at last into the numbers of one posted request. The
 * gateway's answers and the record of shown messages are shared by the whole process, so the
 * fixture sets and resets the former and some cases clear the latter midway.
 */
#include "Contrast.h"
#include "FakeGateway.h"
#include "Messages.h"
#include "Settings.h"
#include "Skins.h"
#include "SmsGateway.h"
#include "SmsWindows.h"
#include "Touch.h"
#include "UnitBekleyin.h"
#include "UnitSMSAYARI.h"
#include "Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <cmath>

using namespace std::chrono_literals;

namespace {

const QString Saved = QStringLiteral("İşleminiz Başarıyla Kaydedilmiştir.");
const QString NoInternet =
    QStringLiteral("İnternet Bağlantınız olmadığı için SMS gönderme işleminizi gerçekleştiremiyoruz.");

// The name is read as UTF-8, while the other two fields go through fromLatin1, so those two must
// stay plain ASCII.
struct Customer
{
    const char* name;
    const char* phone;
    // "1" marks a black-listed customer; "0" and an empty text both count as not listed. The value
    // reaches the list's KaraListe as it stands, which is why DİLEK ÖZ's row ends in a blank when
    // list() prints it.
    const char* babaAdi;
};

// The customers of every case, in the order they are written: the grid shows them by name.
const QList<Customer> customers{{"AHMET YILMAZ", "05321110001", "0"}, {"AYŞE KARA", "05321110002", "1"},
                                {"BEKİR ŞEN", "05321110003", "1"},    {"CEMİL İNCE", "05321110004", "1"},
                                {"DİLEK ÖZ", "05321110005", ""},      {"ahmet yılmaz", "05321110006", "0"},
                                {"ERSİN AK", "05321110007", "0"}};

// The main window on a fresh database with its SMS menu entry, a connected machine and a fake
// gateway as the configured address.
struct Fixture
{
    TestEnv env;
    FakeGateway gateway;
    std::unique_ptr<TMdiForm> main;
    // A QPointer turns null once the window is deleted, which is how reopen() and the closing case
    // tell a destroyed window from a hidden one.
    QPointer<TFormSMSAYARI> w;

    Fixture()
    {
        // Fixes the answer to the connection question, so that a case does not depend on the
        // network of the machine it runs on.
        SmsGateway::setInternetAnswer(true);
        // Bounds how long a case can wait for a reply; the failure case shortens it further after
        // the fixture is built.
        SmsGateway::setTransferTimeout(2s);
        SmsGateway::forgetNotices();
        Settings::write(Ayar::SmsAdresi, gateway.address());
        // The order matters for the two customers of one name: "AHMET YILMAZ" is written before
        // "ahmet yılmaz", and the cases expect the number ending in 0001, not 0006, in the list.
        for (const Customer& c : customers)
            db().insert("Musteriler", {{"AdiSoyadi", QString::fromUtf8(c.name)},
                                       {"TelefonNumarasi", QString::fromLatin1(c.phone)},
                                       {"BabaAdi", QString::fromLatin1(c.babaAdi)}});
    }
    // The settings window goes first and its deferred deletion is carried out while the main
    // window still exists; only then is the main window destroyed. The gateway's process-wide
    // answers are put back last, so nothing set by this case reaches the next one.
    ~Fixture()
    {
        if (w)
            w->close();
        flush();
        main.reset();
        flush();
        SmsGateway::setInternetAnswer(std::nullopt);
        SmsGateway::setTransferTimeout(SmsGateway::DefaultTimeout);
        SmsGateway::forgetNotices();
    }
    // Objects released with deleteLater() normally wait for control to return to the event loop,
    // which does not happen between two statements of a case. This carries out the waiting
    // deletions of all objects at once.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    Database& db() { return env.model().baglanti(); }

    // Through the PIN pad, then the settings menu's "SMS Ayarları".
    void open()
    {
        // The main window is made and logged into only on the first call. A later open() in the
        // same case goes straight to the menu entry, so a window can be closed and opened again
        // within one session.
        registerSmsWindows();
        if (!main) {
            main = openMainWindow(env);
            logIn(main.get());
        }
        main->openRegistered("MenuItem4");
        w = TFormSMSAYARI::instance();
        QVERIFY(w);
        QVERIFY(w->isVisible());
    }
    // The check for a null pointer shows that the old window is gone, so what the new one displays
    // was read back from the database and not left over in its boxes.
    void reopen()
    {
        w->close();
        flush();
        QVERIFY(!w);
        open();
    }
    void bulkTab() { c<QTabWidget>("PageControl1")->setCurrentIndex(1); }

    // Looks up by object name inside the settings window, so a name that the main window also
    // uses, such as Memo1, means the settings window's own here.
    template <typename T = QWidget> T* c(const char* name) { return child<T>(w, name); }
    QLineEdit* edit(const char* name) { return c<QLineEdit>(name); }
    QCheckBox* check(const char* name) { return c<QCheckBox>(name); }
    QPlainTextEdit* memo(const char* name) { return c<QPlainTextEdit>(name); }
    void press(const char* name) { click(w, name); }

    // The column name is pasted into the statement because SQL cannot bind a name as a parameter.
    // Pass only column names written in the tests.
    QVariant setting(const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM SMS_AYARI WHERE NO = 1").arg(column));
    }
    // Changes only the columns given and relies on row 1 being there already. Call it before
    // open() when the window is to show the values.
    void setRow(const RowValues& values) { db().update("SMS_AYARI", values, Filter().eq("NO", 1)); }

    // The list table in its order: "name phone flag" per row.
    QStringList list()
    {
        // Reads the table and not the grid, in order of NO, so it also sees rows that a search
        // hides. A row prints as "AHMET YILMAZ 05321110001 0".
        QStringList rows;
        QSqlQuery q = db().select("SELECT MusteriAdiSoyadi, Telefon, KaraListe FROM TopluSMS ORDER BY NO");
        while (q.next())
            rows << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return rows;
    }
    QStringList names()
    {
        QStringList rows;
        QSqlQuery q = db().select("SELECT MusteriAdiSoyadi FROM TopluSMS ORDER BY NO");
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }
    // What a grid shows, top to bottom.
    QStringList shown(const char* gridName)
    {
        // Asks the model and not the screen, so rows scrolled out of view count too. Only the
        // first column, the name, is taken.
        QAbstractItemModel* m = c<QTableView>(gridName)->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    // The match is exact and case-sensitive, so the two spellings of AHMET YILMAZ are separate
    // rows here. The events go to the viewport because visualRect() gives its coordinates. The
    // method returns right after the double click, since that may have added or removed rows and
    // the loop must not read on in a changed model.
    void doubleClick(const char* gridName, const QString& text)
    {
        auto* grid = c<QTableView>(gridName);
        QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == text) {
                const QRect at = grid->visualRect(m->index(r, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at.center());
                return;
            }
        QFAIL(qPrintable(QStringLiteral("%1 is not in %2").arg(text, gridName)));
    }
    void addAll() { press("BitBtnTumunuEkle"); }
};

// Gives the texts of all recorded messages, so comparing it with a list of one also proves that no
// second message came up.
QStringList shownTexts()
{
    QStringList texts;
    for (const Messages::Shown& s : Messages::shown())
        texts << s.text;
    return texts;
}

// Builds the whole request body for a byte-for-byte comparison, the blanks between the tags
// included. The account values are fixed and must match the row that sendingToTheList() writes,
// with its password "gizli&1" in escaped form. The caller passes mesaj already escaped.
QByteArray formB(const QString& mesaj, const QString& numaralar)
{
    return (QStringLiteral("<sms><kno>4711</kno> <kulad>dükkân</kulad> <sifre>gizli&amp;1</sifre> <tur>Turkce</tur> "
                           "<gonderen>TELVORA</gonderen> <mesaj>") +
            mesaj + QStringLiteral("</mesaj>  <numaralar>") + numaralar + QStringLiteral("</numaralar>  </sms> "))
        .toUtf8();
}

} // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data supplies the rows for the
// slot named before that ending. The class holds no state: every case makes its own Fixture and so
// starts on a fresh database.
class TestSmsSettings : public QObject
{
    Q_OBJECT
private slots:
    void opening()
    {
        Fixture f;
        // A second settings row as a decoy: if the window read any row but number 1, "BAŞKA" would
        // turn up in its first box.
        f.db().insert("SMS_AYARI", {{"NO", 2}, {"API_KUL_NO", "BAŞKA"}});
        f.setRow({{"API_KUL_NO", "4711"},
                  {"API_KUL_ADI", "dükkân"},
                  {"API_SIFRE", "gizli"},
                  {"ORGINATOR", "TELVORA"},
                  {"SMS_MESAJ_KABUL", "ürününüz alındı"},
                  {"SMS_MESAJ_BITTI", "ürününüz hazır"},
                  {"SMS_KABUL_ISIM", 1},
                  {"SMS_KABUL_KG", 0},
                  {"SMS_KABUL_TARIH", 1},
                  {"SMS_BITT_ISIM", 1},
                  {"SMS_HATAKODU_UYARI", 1},
                  {"SMS_OK_UYARI", 1},
                  {"SMS_OK2_UYARI", 0},
                  {"AKTIFLIK", 1}});
        // Rows another window left, among them the bulk-by-receipt list's (KaraListe a receipt number).
        f.db().insert("TopluSMS",
                      {{"MusteriAdiSoyadi", "FİŞ MÜŞTERİSİ"}, {"Telefon", "05329990000"}, {"KaraListe", "7000001"}});
        f.db().insert("TopluSMS", {{"MusteriAdiSoyadi", "ESKİ"}, {"Telefon", "05329990001"}, {"KaraListe", "1"}});
        f.open();

        QCOMPARE(f.w->windowTitle(), QStringLiteral("SMS"));
        // The main window is disabled for as long as the settings window is open; other cases
        // check that closing enables it again.
        QVERIFY(!f.main->isEnabled());
        QCOMPARE(f.c<QTabWidget>("PageControl1")->tabText(0), QStringLiteral("GENEL SMS AYARLARI "));
        QCOMPARE(f.c<QTabWidget>("PageControl1")->tabText(1), QStringLiteral("TOPLU SMS GÖNDER"));
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("4711"));
        // The keyboard starts in the first box, not in the tab strip above it.
        QVERIFY(QTest::qWaitForWindowActive(f.w));
        // Focus arrives through the event loop after the window becomes active, so the comparison
        // is retried and not made once.
        QTRY_COMPARE(QApplication::focusWidget(), f.edit("Edit1"));
        QCOMPARE(f.edit("Edit2")->text(), QStringLiteral("dükkân"));
        QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("TELVORA"));
        // The password box shows masks only.
        QCOMPARE(f.edit("Edit3")->echoMode(), QLineEdit::Password);
        QVERIFY(!f.edit("Edit3")->displayText().contains(QStringLiteral("gizli")));
        // Five masks, one for each letter of "gizli".
        QCOMPARE(f.edit("Edit3")->displayText().size(), 5);
        QCOMPARE(f.memo("Memo1")->toPlainText(), QStringLiteral("ürününüz alındı"));
        QCOMPARE(f.memo("Memo2")->toPlainText(), QStringLiteral("ürününüz hazır"));
        // The numbered boxes do not follow the order of the columns: CheckBox3 belongs to
        // SMS_BITT_ISIM and CheckBox4 to SMS_KABUL_KG, the only intake option switched off in the
        // row above.
        const QList<QPair<const char*, bool>> ticks{{"CheckBox1", true},  {"CheckBox4", false},     {"CheckBox2", true},
                                                    {"CheckBox3", true},  {"HATAKODU_UYARI", true}, {"OK_UYARI", true},
                                                    {"OK2_UYARI", false}, {"sSlider1", true}};
        for (const auto& [name, on] : ticks)
            QVERIFY2(f.check(name)->isChecked() == on, name);
        // The box is ticked from the row although it is hidden. Its value must therefore survive a
        // save the operator makes without seeing it, which saving() checks.
        QVERIFY(f.check("OK_UYARI")->isHidden());
        // The whole program reads row 1 from now on.
        Dataset& row = f.env.model().dataset("tableSMSAYARI");
        QVERIFY(row.isFiltered());
        // The table holds two rows by now, so a count of one shows that the filter is at work.
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.integer("NO"), 1);
        // The list starts empty: nothing of another window's list reaches this one.
        QCOMPARE(f.list(), QStringList());
        f.bulkTab();
        QCOMPARE(f.shown("DBGrid2"), QStringList());
        // "ahmet yılmaz" was written sixth and appears second, so the order by name ignores case.
        // The grid shows both customers of that name; they are reduced to one only when added to
        // the list.
        QCOMPARE(f.shown("DBGrid1"), (QStringList{"AHMET YILMAZ", "ahmet yılmaz", "AYŞE KARA", "BEKİR ŞEN",
                                                  "CEMİL İNCE", "DİLEK ÖZ", "ERSİN AK"}));

        // One window at a time: the entry raises the open one.
        QPointer<TFormSMSAYARI> first = f.w;
        f.main->openRegistered("MenuItem4");
        QCOMPARE(TFormSMSAYARI::instance(), first.data());
    }

    // Starts from stored values that differ from most of what is typed, saves, and then compares
    // the row column by column before opening the window again.
    void saving()
    {
        Fixture f;
        // SMS_OK_UYARI belongs to the hidden box and is not touched below, so finding 1 in it
        // afterwards proves that saving carries it along. SMS_HATAKODU_UYARI starts at 0 and has
        // to change.
        f.setRow({{"SMS_OK_UYARI", 1}, {"SMS_HATAKODU_UYARI", 0}});
        f.open();
        f.edit("Edit1")->setText("4711");
        // The blanks at both ends must come back unchanged: the text is stored without trimming.
        f.edit("Edit2")->setText(" dükkân ");
        // Characters special to XML are stored as typed; escaping them belongs to the request, not
        // to the database.
        f.edit("Edit3")->setText("p&s<gizli>");
        f.edit("Edit4")->setText("");
        f.memo("Memo1")->setPlainText("Ürününüz teslim alınmıştır.");
        f.memo("Memo2")->setPlainText("Ürününüz hazırdır, bekliyoruz.");
        for (const char* on : {"CheckBox1", "CheckBox2", "HATAKODU_UYARI", "OK2_UYARI", "sSlider1"})
            f.check(on)->setChecked(true);
        for (const char* off : {"CheckBox3", "CheckBox4"})
            f.check(off)->setChecked(false);
        f.press("Button2");

        QCOMPARE(shownTexts(), QStringList{Saved});
        QVERIFY(f.w && f.w->isVisible()); // saving leaves it open
        const QList<QPair<const char*, QVariant>> stored{{"API_KUL_NO", "4711"},
                                                         {"API_KUL_ADI", " dükkân "},
                                                         {"API_SIFRE", "p&s<gizli>"},
                                                         {"ORGINATOR", ""},
                                                         {"SMS_MESAJ_KABUL", "Ürününüz teslim alınmıştır."},
                                                         {"SMS_MESAJ_BITTI", "Ürününüz hazırdır, bekliyoruz."},
                                                         {"SMS_KABUL_ISIM", 1},
                                                         {"SMS_KABUL_TARIH", 1},
                                                         {"SMS_BITT_ISIM", 0},
                                                         {"SMS_KABUL_KG", 0},
                                                         {"AKTIFLIK", 1},
                                                         {"SMS_HATAKODU_UYARI", 1},
                                                         {"SMS_OK_UYARI", 1},
                                                         {"SMS_OK2_UYARI", 1}};
        // Values are compared as text, so the number 1 matches "1", and an empty text cannot be
        // told from NULL.
        for (const auto& [column, value] : stored)
            QVERIFY2(f.setting(column).toString() == value.toString(),
                     qPrintable(QStringLiteral("%1: %2").arg(column, f.setting(column).toString())));
        // Saving updated row 1 and did not add a second row.
        QCOMPARE(f.db().count("SMS_AYARI"), 1);

        // Reopening shows what was saved, the password as masks.
        f.reopen();
        QCOMPARE(f.edit("Edit2")->text(), QStringLiteral(" dükkân "));
        QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("p&s<gizli>"));
        QVERIFY(!f.edit("Edit3")->displayText().contains(QStringLiteral("gizli")));
        QVERIFY(f.check("OK_UYARI")->isChecked());
        QVERIFY(!f.check("CheckBox3")->isChecked());
    }

    // A text too long for its column was refused as "SMS_AYARI.SMS_MESAJ_KABUL alanına …": the
    // operator is told the box, by its caption.
    void tooLongTextNamesItsBox_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        QTest::newRow("intake text") << "Memo1"
                                     << "SMS_MESAJ_KABUL"
                                     << "Ürün Kabul Mesaj İçeriği";
        QTest::newRow("ready text") << "Memo2"
                                    << "SMS_MESAJ_BITTI"
                                    << "Ürün Hazır Mesaj İçeriği";
    }
    // Types one character too many into the box, tries to save, and expects a message with the
    // box's caption and an unchanged column.
    void tooLongTextNamesItsBox()
    {
        QFETCH(QString, memo);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        Fixture f;
        // A known earlier value, so the last check can tell that the refused save wrote nothing.
        f.setRow({{column, "eski"}});
        f.open();
        QPlainTextEdit* box = f.memo(qPrintable(memo));
        box->clear();
        tapInto(box);
        QVERIFY(box->hasFocus());
        // 255 letters plus "ş" make 256 characters but 257 bytes in UTF-8. The message has to say
        // 256, so the limit counts characters and not bytes.
        typeOnWindow(f.w, QString(255, QLatin1Char('a')) + QStringLiteral("ş"));
        // The box itself accepts all 256 characters; the limit is applied on saving, not while
        // typing.
        QCOMPARE(box->toPlainText().size(), 256);
        Messages::clearShown();
        f.press("Button2");
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("\"%1\" kutusuna en fazla 255 karakter yazılabilir (256 "
                                                          "karakter verildi).")
                                               .arg(caption)});
        QCOMPARE(f.setting(qPrintable(column)).toString(), QStringLiteral("eski"));
    }

    // Runs one refused and one successful save with a password in the box, and searches every
    // message shown and every line logged on the way for it.
    void passwordNeverShown()
    {
        Fixture f;
        QStringList logged;
        // Qt's message handler is a plain function pointer, so the lambda cannot capture anything.
        // It reaches the local list through this static pointer, which must be set before the
        // handler is installed.
        static QStringList* sink = nullptr;
        sink = &logged;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { *sink << m; });
        // Opened only after the handler is in place, so lines logged while the window is being
        // built are searched as well.
        f.open();
        f.edit("Edit3")->setText("çokgizli");
        f.memo("Memo1")->setPlainText(QString(300, QLatin1Char('x'))); // refused: longer than the column
        f.press("Button2");
        f.memo("Memo1")->setPlainText("kısa");
        f.press("Button2");
        // Put back before the checks, because the handler writes into a local list and the output
        // of a failing check should take its normal way.
        qInstallMessageHandler(previous);
        QCOMPARE(Messages::shown().size(), 2);
        QVERIFY(Messages::shown().first().text.contains("Ürün Kabul Mesaj İçeriği"));
        QCOMPARE(Messages::lastText(), Saved);
        for (const QString& t : shownTexts() + logged)
            QVERIFY2(!t.contains(QStringLiteral("çokgizli")), qPrintable(t));
        // The password did reach the database, so the search above did not pass merely because
        // there was nothing to leak.
        QCOMPARE(f.setting("API_SIFRE").toString(), QStringLiteral("çokgizli"));
    }

    void sliderGovernsCounterSms_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("off disables") << false;
        QTest::newRow("on enables") << true;
    }
    void sliderGovernsCounterSms()
    {
        QFETCH(bool, on);
        Fixture f;
        // Row and counter box both start in the state opposite to the one wanted, so neither check
        // can pass unless the save and the closing did their work.
        f.setRow({{"AKTIFLIK", on ? 0 : 1}});
        f.open();
        // Looked up from the main window, since c() searches only the settings window, which has a
        // Memo1 of its own.
        QWidget* counterSms = f.main->findChild<QWidget*>("Memo1");
        QVERIFY(counterSms);
        counterSms->setEnabled(!on);
        f.check("sSlider1")->setChecked(on);
        f.press("Button2");
        QCOMPARE(Messages::lastText(), Saved);
        QCOMPARE(f.setting("AKTIFLIK").toInt(), on ? 1 : 0);
        f.w->close();
        // Checked only after closing: a widget counts as disabled while its window is, so with the
        // slider on this could not hold while the settings window is open.
        QCOMPARE(counterSms->isEnabled(), on);
        QVERIFY(f.main->isEnabled());
    }

    // Follows one list through the adding and removing keys and the double clicks. Every step
    // starts from the rows the step before left, so the order of the steps is part of the expected
    // values.
    void addingAndRemoving()
    {
        Fixture f;
        f.open();
        f.bulkTab();

        // Black-listed customers are skipped; of two customers of one name only the first is added.
        f.press("BitBtnKaraListeHaricEkle");
        // Of seven customers three are black-listed, and "ahmet yılmaz" repeats a name already
        // taken when case is ignored, which leaves three.
        QCOMPARE(f.list(),
                 (QStringList{"AHMET YILMAZ 05321110001 0", "DİLEK ÖZ 05321110005 ", "ERSİN AK 05321110007 0"}));

        // "Tümünü Ekle" adds the black-listed ones too, and twice adds each name once.
        f.addAll();
        f.addAll();
        // The three rows already there keep their places and the newly added ones follow, so the
        // table's order is the order of adding and not of names.
        QCOMPARE(f.names(),
                 (QStringList{"AHMET YILMAZ", "DİLEK ÖZ", "ERSİN AK", "AYŞE KARA", "BEKİR ŞEN", "CEMİL İNCE"}));
        QCOMPARE(f.shown("DBGrid2"), f.names()); // in the table's order until a search

        // Three black-listed rows one after another go; the others stay.
        f.press("BitBtnKaraListeCikar");
        QCOMPARE(f.names(), (QStringList{"AHMET YILMAZ", "DİLEK ÖZ", "ERSİN AK"}));

        // A double click adds one customer, black-listed or not, and removes one row.
        f.doubleClick("DBGrid1", "BEKİR ŞEN");
        // The second double click on the same customer adds nothing: the rule of one row per name
        // holds here as it does for the keys.
        f.doubleClick("DBGrid1", "BEKİR ŞEN");
        QCOMPARE(f.names(), (QStringList{"AHMET YILMAZ", "DİLEK ÖZ", "ERSİN AK", "BEKİR ŞEN"}));
        f.doubleClick("DBGrid2", "DİLEK ÖZ");
        QCOMPARE(f.names(), (QStringList{"AHMET YILMAZ", "ERSİN AK", "BEKİR ŞEN"}));

        f.press("BitBtnTumunuCikar");
        QCOMPARE(f.names(), QStringList());
        // Emits the signal with an invalid index, and the next line calls the handler directly.
        // Both ways must cope with a list that has no current row.
        f.c<QTableView>("DBGrid2")->doubleClicked(QModelIndex()); // an empty list: nothing happens
        f.w->DBGrid2DblClick();
        QCOMPARE(f.names(), QStringList());
        // No step above raises a message, not even where a customer was skipped as a duplicate.
        QCOMPARE(Messages::shown().size(), 0);
    }

    // Checks that the adding and removing keys act on the rows a search leaves visible, and that
    // letters are matched by Turkish rules whatever their case.
    void searchesNarrowTheRules()
    {
        Fixture f;
        f.open();
        f.bulkTab();

        // With a customer search active only the customers found are added; case does not matter.
        f.edit("Edit5")->setText("Ş");
        QCOMPARE(f.shown("DBGrid1"), (QStringList{"AYŞE KARA", "BEKİR ŞEN"}));
        // "i" is the dotted İ, not the I of YILMAZ.
        f.edit("Edit5")->setText("i");
        // Upper-casing "i" by Turkish rules gives "İ", which these four names contain. AHMET
        // YILMAZ has only the undotted letter and stays out.
        QCOMPARE(f.shown("DBGrid1"), (QStringList{"BEKİR ŞEN", "CEMİL İNCE", "DİLEK ÖZ", "ERSİN AK"}));
        f.addAll();
        QCOMPARE(f.names(), (QStringList{"BEKİR ŞEN", "CEMİL İNCE", "DİLEK ÖZ", "ERSİN AK"}));
        f.press("SpeedButton1");
        QCOMPARE(f.edit("Edit5")->text(), QString());
        QCOMPARE(f.shown("DBGrid1").size(), customers.size());
        f.addAll();
        // The four rows from the search plus AHMET YILMAZ and AYŞE KARA; adding everyone again did
        // not repeat the first four.
        QCOMPARE(f.names().size(), 6);

        // The list search: its rows by name; the removing keys act on the rows found only.
        f.edit("Edit6")->setText("K");
        QCOMPARE(f.shown("DBGrid2"), (QStringList{"AYŞE KARA", "BEKİR ŞEN", "DİLEK ÖZ", "ERSİN AK"}));
        // Three black-listed rows are in the list, but CEMİL İNCE has no K and is hidden by the
        // search. Only AYŞE KARA and BEKİR ŞEN may go.
        f.press("BitBtnKaraListeCikar");
        QCOMPARE(f.shown("DBGrid2"), (QStringList{"DİLEK ÖZ", "ERSİN AK"}));
        QCOMPARE(f.names(), (QStringList{"CEMİL İNCE", "DİLEK ÖZ", "ERSİN AK", "AHMET YILMAZ"}));
        f.edit("Edit6")->setText("");
        // After a search has been emptied the grid stays ordered by name, whereas before the first
        // search it follows the table, as the line above reads it.
        QCOMPARE(f.shown("DBGrid2"), (QStringList{"AHMET YILMAZ", "CEMİL İNCE", "DİLEK ÖZ", "ERSİN AK"}));
        f.edit("Edit6")->setText("ö");
        f.press("BitBtnTumunuCikar");
        QCOMPARE(f.names(), (QStringList{"CEMİL İNCE", "ERSİN AK", "AHMET YILMAZ"}));
        // A search text is never SQL.
        f.edit("Edit6")->setText("%' OR 1=1 --");
        QCOMPARE(f.shown("DBGrid2"), QStringList());
        // Removing all with a search that finds nothing must remove nothing; the three rows left
        // by the step before are still there.
        f.press("BitBtnTumunuCikar");
        QCOMPARE(f.names().size(), 3);
    }

    void blackListedRowsAreGrey()
    {
        Fixture f;
        f.open();
        f.bulkTab();
        f.addAll();
        QTest::qWait(20);
        for (const char* name : {"DBGrid1", "DBGrid2"}) {
            auto* grid = f.c<QTableView>(name);
            // A selected row is painted in the selection colour, which would cover the grey that
            // is being looked for.
            grid->clearSelection();
            QAbstractItemModel* m = grid->model();
            const QImage image = grid->viewport()->grab().toImage();
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString text = m->index(r, 0).data().toString();
                const bool black = text == "AYŞE KARA" || text == "BEKİR ŞEN" || text == "CEMİL İNCE";
                const QRect at = grid->visualRect(m->index(r, 0));
                // Taken close to the right edge at half height, to hit the row's fill and not the
                // letters of the name.
                const QColor pixel = image.pixelColor(at.right() - 3, at.center().y());
                // Works in both directions: a black-listed row must have exactly this grey, and
                // any other row must not.
                QVERIFY2((pixel == QColor(158, 158, 158)) == black,
                         qPrintable(QStringLiteral("%1 %2 %3").arg(name, text, pixel.name())));
            }
        }
    }

    // The grey of a black-listed customer stands out from the other rows, and its name reads at
    // arm's length, whatever the skin.
    void blackListedRowsReadInEverySkin_data()
    {
        QTest::addColumn<QString>("tema");
        for (const char* t : {"AÇIKYEŞİLBEYAZ (internal)", "MAVİBEYAZ (internal)", "GECEMAVİSİ (internal)", "0"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    // Finds three colours by reading pixels: the fill of an ordinary row, the fill of the
    // black-listed AYŞE KARA, and the colour of her name. It then compares their contrast.
    void blackListedRowsReadInEverySkin()
    {
        QFETCH(QString, tema);
        Fixture f;
        // Written before open(), which creates the main window and then the settings window.
        Settings::write(Ayar::TEMA, tema);
        f.open();
        f.bulkTab();
        QTest::qWait(20);
        auto* grid = f.c<QTableView>("DBGrid1");
        grid->clearSelection();
        QAbstractItemModel* m = grid->model();
        const QImage image = grid->viewport()->grab().toImage();
        // A default QColor is invalid, so the check after the loop fails if either kind of row was
        // not found.
        QColor plain;
        QColor grey;
        QColor text;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QRect at = grid->visualRect(m->index(r, 0));
            const QColor fill = image.pixelColor(at.right() - 3, at.center().y());
            if (m->index(r, 0).data().toString() != "AYŞE KARA") {
                // Each ordinary row overwrites the last, so the fill of the lowest one is what
                // gets compared.
                plain = fill;
                continue;
            }
            grey = fill;
            // Starts at the fill itself and moves to whichever pixel contrasts with it most. That
            // picks the core of a letter and not its smoothed edge; a row without visible letters
            // would leave text equal to the fill and fail the check.
            text = fill;
            // Keeps clear of the cell's border, so that a grid line is not mistaken for the
            // darkest part of the text.
            for (int y = at.top() + 2; y < at.bottom() - 1; ++y)
                for (int x = at.left() + 2; x < at.right() - 1; ++x)
                    if (const QColor c = image.pixelColor(x, y); Contrast::ratio(c, grey) > Contrast::ratio(text, grey))
                        text = c;
        }
        QVERIFY(grey.isValid() && plain.isValid());
        QVERIFY2(Contrast::ratio(grey, plain) >= 1.5, qPrintable(grey.name() + " beside " + plain.name()));
        QVERIFY2(Contrast::ratio(text, grey) >= 4.5, qPrintable(text.name() + " on " + grey.name()));
        // The skin applies to the whole program and not to this window alone, so it is set back
        // for the cases that follow.
        Skins::apply(QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
    }

    void sendingToTheList()
    {
        Fixture f;
        // The account values must match the ones written into formB(). AKTIFLIK is 0 here, so the
        // case also shows that bulk sending works with the slider off.
        f.setRow({{"API_KUL_NO", "4711"},
                  {"API_KUL_ADI", "dükkân"},
                  {"API_SIFRE", "gizli&1"},
                  {"ORGINATOR", "TELVORA"},
                  {"AKTIFLIK", 0}});
        f.open();
        f.bulkTab();
        f.addAll();
        // A number typed with blanks, and a row without a number, add no blank and no empty place.
        f.db().update("TopluSMS", {{"Telefon", " 0532 111 0003 "}}, Filter().eq("MusteriAdiSoyadi", "BEKİR ŞEN"));
        f.db().update("TopluSMS", {{"Telefon", ""}}, Filter().eq("MusteriAdiSoyadi", "CEMİL İNCE"));
        // The two updates above went straight to the table, so the window's dataset has to read it
        // again before it sees them.
        f.w->liste().requery();
        f.memo("Memo3")->setPlainText("Kampanya: şeker & çay\nbugün");

        // While the post runs the wait popup is up and the SMS window is disabled.
        QStringList during;
        // The request arrives while press() is still waiting for the reply, so this is the moment
        // to look at the popup. The findings are only collected here and compared after the send.
        QObject::connect(&f.gateway, &FakeGateway::requestReceived, &f.gateway, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TFormBekleyin*>(top); p && p->isVisible())
                    during << p->objectName() << p->findChild<QPushButton*>("Button1")->text()
                           << QString::number(p->findChild<QCheckBox*>("SMSAYAR")->isChecked())
                           << QString::number(p->owner() == f.w.data());
            during << QStringLiteral("enabled %1").arg(f.w->isEnabled());
        });

        f.press("Button4");
        // Checked without waiting: press() returns only once the send is over.
        QCOMPARE(f.gateway.requests().size(), 1);
        // A reference into the gateway's own record. It must not be used after gateway.clear()
        // further down.
        const FakeGateway::Request& r = f.gateway.requests().first();
        QCOMPARE(r.path, QByteArray("/panel/smsgonder1Npost.php"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/xml"));
        // Six rows give five numbers. CEMİL İNCE's empty one leaves no double comma, BEKİR ŞEN's "
        // 0532 111 0003 " goes out as 05321110003, and the number ending in 0006 is absent because
        // its customer was not added. The "&" is escaped and the line break kept.
        QCOMPARE(r.body, formB("Kampanya: şeker &amp; çay\nbugün",
                               "05321110001,05321110002,05321110003,05321110005,05321110007"));
        QCOMPARE(f.edit("Edit7")->text(),
                 QStringLiteral("05321110001,05321110002,05321110003,05321110005,05321110007"));
        QCOMPARE(during, (QStringList{"FormBekleyin", "İŞLEMİNİZ BİRAZ ZAMAN ALABİLİR\nLÜTFEN BEKLEYİNİZ...", "1", "1",
                                      "enabled 0"}));
        // After it: no popup, the window usable, nothing said, the list kept.
        Fixture::flush();
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TFormBekleyin*>(top));
        QVERIFY(f.w->isEnabled());
        QVERIFY(!f.main->isEnabled());
        QCOMPARE(shownTexts(), QStringList());
        QCOMPARE(f.names().size(), 6);

        // With the list search active only the rows found are sent to.
        f.gateway.clear();
        // The connection made above is still in force and fills this list again on the next send.
        during.clear();
        f.edit("Edit6")->setText("a");
        QCOMPARE(f.shown("DBGrid2"), (QStringList{"AHMET YILMAZ", "AYŞE KARA", "ERSİN AK"}));
        f.press("Button4");
        QCOMPARE(f.gateway.requests().size(), 1);
        QCOMPARE(f.gateway.requests().first().body,
                 formB("Kampanya: şeker &amp; çay\nbugün", "05321110001,05321110002,05321110007"));
    }

    void sendingWithoutInternetOrWithAFailure()
    {
        Fixture f;
        f.open();
        f.bulkTab();
        f.addAll();
        // With no connection the send stops before any request is made, and the list stays as it
        // was, so the operator can try again.
        SmsGateway::setInternetAnswer(false);
        f.press("Button4");
        QCOMPARE(shownTexts(), QStringList{NoInternet});
        QCOMPARE(f.gateway.requests().size(), 0);
        QCOMPARE(f.names().size(), 6);
        QVERIFY(f.w->isEnabled());

        // A gateway that never answers: the popup closes first, then the failure is shown.
        SmsGateway::setInternetAnswer(true);
        // Keeps the wait for the silent gateway short; the fixture's two seconds would only slow
        // the case down.
        SmsGateway::setTransferTimeout(300ms);
        f.gateway.answerNothing();
        Messages::clearShown();
        bool popupGoneWhenTold = false;
        // Runs at the moment the message is shown, the only time when it can be seen whether the
        // popup has gone first. After press() returns, the popup would be gone in either order.
        Messages::setResponder([&](const Messages::Shown&) {
            popupGoneWhenTold = f.w->isEnabled();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (qobject_cast<TFormBekleyin*>(top) && top->isVisible())
                    popupGoneWhenTold = false;
            return true;
        });
        f.press("Button4");
        // The request did reach the gateway and was not repeated after the timeout.
        QCOMPARE(f.gateway.requests().size(), 1);
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::lastText().startsWith("SMS gönderilemedi"));
        QVERIFY(!Messages::lastText().contains("4711"));
        QVERIFY(popupGoneWhenTold);
        QVERIFY(f.w->isEnabled());
    }

    void closingEmptiesTheWholeList()
    {
        Fixture f;
        f.open();
        f.bulkTab();
        f.addAll();
        // Narrows the list to one row of six before closing. Unlike the removing keys, closing
        // must empty the hidden rows too.
        f.edit("Edit6")->setText("AHMET");
        QCOMPARE(f.shown("DBGrid2"), QStringList{"AHMET YILMAZ"});
        f.press("Button5");
        Fixture::flush();
        QVERIFY(!f.w);
        QVERIFY(f.main->isEnabled());
        QCOMPARE(f.list(), QStringList());
        // The settings dataset stays on row 1.
        QVERIFY(f.env.model().dataset("tableSMSAYARI").isFiltered());

        // Closed by the title bar's button, the same.
        f.open();
        f.bulkTab();
        f.addAll();
        f.w->close();
        Fixture::flush();
        QCOMPARE(f.list(), QStringList());
        QVERIFY(f.main->isEnabled());
    }

    // Both tabs and the wait popup inside the screen, every key large enough for a finger. Run
    // at 1024 and 1366 pixels wide; TZ_SCREENSHOTS saves pictures.
    void layout()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        Fixture f;
        f.setRow({{"API_KUL_NO", "4711"},
                  {"API_KUL_ADI", "dukkan"},
                  {"API_SIFRE", "gizli"},
                  {"ORGINATOR", "TELVORA"},
                  {"SMS_MESAJ_KABUL", "Ürününüz teslim alınmıştır. Teşekkür ederiz."},
                  {"SMS_MESAJ_BITTI", "Ürününüz hazırdır, teslim alabilirsiniz."},
                  {"AKTIFLIK", 1},
                  {"SMS_KABUL_ISIM", 1}});
        f.open();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS");
        if (!dir.isEmpty())
            QDir().mkpath(dir);
        // Inspects the tab now in front, so it is called once per tab after switching. It saves a
        // picture only if a folder was given, and waits first so that the layout has settled.
        auto check = [&](const QString& shot) {
            QTest::qWait(50);
            if (!dir.isEmpty())
                f.w->grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, shot).arg(screen.width()));
            QVERIFY(screen.contains(f.w->frameGeometry()));
            QVERIFY(f.w->height() + 32 <= screen.height());
            // If the contents needed more room than the window has, they would be squeezed or cut
            // off.
            QVERIFY(f.w->minimumSizeHint().height() <= f.w->height());
            QVERIFY(f.w->minimumSizeHint().width() <= f.w->width());
            QWidget* page = f.c<QTabWidget>("PageControl1")->currentWidget();
            for (QWidget* wgt : page->findChildren<QWidget*>()) {
                // Only direct children of the page are measured. Widgets nested deeper, such as
                // the inner parts of a grid, are left to their parents.
                if (!wgt->isVisibleTo(f.w) || wgt->isWindow() || wgt->parentWidget() != page)
                    continue;
                const QRect r(wgt->mapTo(page, QPoint(0, 0)), wgt->size());
                QVERIFY2(page->rect().contains(r),
                         qPrintable(wgt->objectName() + " " + wgt->metaObject()->className()));
                if (auto* b = qobject_cast<QPushButton*>(wgt)) {
                    QVERIFY2(b->height() >= 40 && b->width() >= 44, qPrintable(b->objectName()));
                    // Each line is measured by itself, because the width of the whole text would
                    // add up all lines of a key labelled on two or more.
                    for (const QString& line : b->text().split('\n'))
                        QVERIFY2(b->fontMetrics().horizontalAdvance(line) < b->width(), qPrintable(b->objectName()));
                }
                // A label may be narrower than its text asks for only if it can wrap onto further
                // lines.
                if (auto* l = qobject_cast<QLabel*>(wgt))
                    QVERIFY2(l->width() >= l->sizeHint().width() || l->wordWrap(), qPrintable(l->text()));
                if (auto* c = qobject_cast<QCheckBox*>(wgt))
                    QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName()));
            }
        };
        check("sms-settings");
        QCOMPARE(f.c<QTabWidget>("PageControl1")->tabBar()->tabRect(0).height(), 47);
        f.bulkTab();
        // Fills the list so that the second tab is measured and pictured with rows in its grids.
        f.press("BitBtnTumunuEkle");
        f.memo("Memo3")->setPlainText("Kampanya: bu hafta tüm kurutma işlemlerinde indirim.");
        check("sms-bulk");

        // The popup, as the send shows it.
        const SmsWait wait = TFormBekleyin::waitOver(f.w);
        // Raises the popup without sending anything, so it can be measured at leisure. The window
        // beneath is disabled until wait.close().
        wait.show();
        TFormBekleyin* popup = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TFormBekleyin*>(top); p && p->isVisible())
                popup = p;
        QVERIFY(popup);
        QVERIFY(!f.w->isEnabled());
        const int sw = QGuiApplication::primaryScreen()->geometry().width();
        // The popup grows with the width of the screen, measured against 1024 pixels, so the
        // expected size is worked out and not fixed.
        QCOMPARE(popup->size(), QSize(Touch::scaled(381, sw, 1024), Touch::scaled(182, sw, 1024)));
        QCOMPARE(popup->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        QVERIFY(!popup->mask().isEmpty());
        auto* message = popup->findChild<QPushButton*>("Button1");
        QCOMPARE(message->geometry(), popup->rect());
        // The message key fills the whole popup, so each line has to fit the popup's width with
        // some room to spare.
        for (const QString& line : message->text().split('\n'))
            QVERIFY2(message->fontMetrics().horizontalAdvance(line) < popup->width() - 16, qPrintable(line));
        QTest::qWait(50);
        if (!dir.isEmpty())
            popup->grab().save(QStringLiteral("%1/sms-wait-%2.png").arg(dir).arg(screen.width()));
        wait.close();
        QVERIFY(f.w->isEnabled());
    }
};

// The test class is declared with Q_OBJECT in a source file and not in a header, so the code moc
// generates for it has to be included at the end of this same file.
TZ_WINDOW_TEST_MAIN(TestSmsSettings)
#include "tst_sms_settings.moc"
