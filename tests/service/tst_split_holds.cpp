/*
 * Drives the split-payment keypad and the parking of orders through their widgets, then checks the
 * screen and the database. RecordingPad gives the keypad a fake opener that logs the parts handed
 * over and can refuse them. Counter opens the main window over a small price list, so one sum
 * recurs: 100 × 4 + 5 × 2,50 = 412,50. The windows go by deferred deletion, which a test must
 * flush before it asks whether one is gone. Messages, skin and responder are shared by the whole
 * process, so init or the test that changes them resets them.
 */
#include "DataError.h"
#include "Messages.h"
#include "Settings.h"
#include "Skins.h"
#include "SplitParts.h"
#include "UnitBeklemeyeAlma.h"
#include "UnitCOKLUODEME.h"
#include "Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace {

// The keypad's keys by the character they add.
QString keyFor(QChar c)
{
    // There is no key for a dot or a minus sign, so amounts such as "1.5" and "-5" are tested on
    // the parts functions directly, not by tapping. A character outside this table yields an empty
    // widget name.
    static const QHash<QChar, QString> keys{{'1', "Label426"}, {'2', "Label1"},  {'3', "Label2"}, {'4', "Label4"},
                                            {'5', "Label5"},   {'6', "Label6"},  {'7', "Label8"}, {'8', "Label9"},
                                            {'9', "Label10"},  {'0', "Label13"}, {',', "Label12"}};
    return keys.value(c);
}

// Taps the part box, then the keys of the text.
void typeOnPad(QWidget* pad, const char* box, const QString& text)
{
    // The click makes this box the target of the keys that follow. An empty text still taps the
    // box but adds nothing to it.
    QTest::mouseClick(child<QLineEdit>(pad, box), Qt::LeftButton);
    for (QChar c : text)
        click(pad, keyFor(c));
}

// Objects given to deleteLater go only when their DeferredDelete event is delivered, which a test
// without a running event loop has to force. Until then a QPointer to a closed keypad is not null
// yet.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Gives the first record only, by column name, so a query for the newest order needs its own
// descending ORDER BY. With no record the map is empty, and a column read from it counts as null.
QVariantMap row(Database& db, const QString& sql)
{
    QSqlQuery q = db.select(sql);
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

// Stored amounts are in ten-thousandths, so 412,50 is stored as 4125000 and gives 41250 here. A
// null gives -1, which lets a test tell a part that was never paid from one of zero.
qint64 cents(const QVariant& v) { return v.isNull() ? -1 : v.toLongLong() / 100; }

// A logged-in main window with its service counter. The lines can be read three ways: lineTexts
// gives the stored values with their islemID, gridTexts what the grid displays, and storedTexts
// the stored values in the grid's format, so that the last two can be compared directly.
struct Counter
{
    // Declared before main because members are destroyed in reverse order: the window has to go
    // while the environment and its database still exist.
    TestEnv env;
    std::unique_ptr<TMdiForm> main;
    // Not owned: it is found inside main and lives as long as that window.
    ServiceCounter* counter = nullptr;

    // The order matters: prices, templates and the fixture's rows are in the database before the
    // main window opens, so the window starts on them as it would on data left by an earlier run.
    // The counter is looked up only after the login.
    explicit Counter(const std::function<void(Database&)>& fixture = {})
    {
        Database& db = env.model().baglanti();
        // The two operations differ in crop use: a unit of YIKAMA takes 1 from the crop, a unit of
        // PAKETLEME takes 0. The tests of the remaining crop rest on this difference, and fill
        // presses them as buttons 0 and 1.
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"},
                                        {"Sira", 1},
                                        {"Fiyat", QVariant::fromValue(Money::fromInt(4))},
                                        {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "PAKETLEME"},
                                        {"Sira", 2},
                                        {"Fiyat", QVariant::fromValue(Money::cents(250))},
                                        {"IslemicinZelvakMiktari", QVariant::fromValue(Money())}});
        // 1: uses up crop first; 2: uses it up last; 3: names an operation since removed.
        for (const auto& [table, op] : QList<QPair<QString, QString>>{{"islemSablon1", "YIKAMA"},
                                                                      {"islemSablon1", "PAKETLEME"},
                                                                      {"islemSablon2", "PAKETLEME"},
                                                                      {"islemSablon2", "YIKAMA"},
                                                                      {"islemSablon3", "ESKİ İŞLEM"}})
            db.insert(table, {{"sablon_buton_adi", "ŞABLON"}, {"islem_adi", op}});
        Settings::write(Ayar::CokluOdemeSatisFisi, "4");
        if (fixture)
            fixture(db);
        main = openMainWindow(env);
        logIn(main.get());
        counter = main->findChild<ServiceCounter*>("GroupBox1");
    }
    template <typename T = QWidget> T* w(const char* name) const { return child<T>(main.get(), name); }
    QLineEdit* edit(const char* name) const { return w<QLineEdit>(name); }
    QString label(const char* name) const { return w<QLabel>(name)->text(); }
    QComboBox* name() const { return w<QComboBox>("comboMusteriAdi"); }
    qint64 lines() { return env.model().baglanti().count("gecici_uretim_hizmet"); }
    QStringList lineTexts()
    {
        QStringList out;
        // A line without an islemID reads as -1, which keeps it apart from a recalled line, whose
        // islemID is 0. Ordering by ID gives the lines in the order they were added, and the
        // expected lists depend on that.
        QSqlQuery q = env.model().baglanti().select(
            "SELECT IslemAdi, miktar, fiyat, tutar, coalesce(islemID, -1) FROM gecici_uretim_hizmet ORDER BY ID");
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(0).toString(), Money::fromUnits(q.value(1).toLongLong()).toPlainText(),
                            Money::fromUnits(q.value(2).toLongLong()).toPlainText(),
                            Money::fromUnits(q.value(3).toLongLong()).toPlainText(), q.value(4).toString());
        return out;
    }
    // What the lines grid shows, a row a line: its cells as the operator reads them.
    QStringList gridTexts() const
    {
        // The model is asked for on every call and not kept, so the texts are those of whatever
        // model the grid has at that moment.
        QAbstractItemModel* m = w<QTableView>("DBGrid1")->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < m->columnCount(); ++col)
                cells << m->index(r, col).data().toString();
            out << cells.join(' ');
        }
        return out;
    }
    // The stored lines in the grid's form.
    QStringList storedTexts()
    {
        QStringList out;
        // The same columns and order as the grid, but with toText, which writes 2,5 as "2,50". The
        // plain form used in lineTexts would not match the cells.
        QSqlQuery q = env.model().baglanti().select(
            "SELECT IslemAdi, miktar, fiyat, tutar FROM gecici_uretim_hizmet ORDER BY ID");
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString(), Money::fromUnits(q.value(1).toLongLong()).toText(),
                            Money::fromUnits(q.value(2).toLongLong()).toText(),
                            Money::fromUnits(q.value(3).toLongLong()).toText());
        return out;
    }
    // A finger on a key of the main window or of a window over it.
    void tap(QWidget* parent, const char* name)
    {
        auto* key = child<QWidget>(parent, name);
        // Fails on a key that is absent or hidden, which calling the slot directly would not
        // notice. QVERIFY2 returns from the function it stands in, so this helper has to be void,
        // and a failure here ends the tap but not the calling test.
        QVERIFY2(key && key->isVisible(), name);
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        // The tap may have closed a window; flushing here lets the caller look for the next window
        // straight away.
        flushDeletes();
    }
    // 100 kg: YIKAMA × 100 and PAKETLEME × 5 (412,50), for a customer.
    void fill(const QString& crop = "100")
    {
        name()->setEditText("ALİ VELİ");
        edit("Edit5")->setText("05321112233");
        edit("Edit6")->setText(crop);
        edit("Edit26")->setText(crop);
        // The operation buttons take their quantity from Edit26, so it is set before each press:
        // first the crop, then 5. With "100" the lines are 400 and 12,50; with "100,5" they are
        // 402 and 12,50, together 414,50; with "7" they are 28 and 12,50, together 40,50.
        counter->ButtonGroup1ButtonClicked(0);
        edit("Edit26")->setText("5");
        counter->ButtonGroup1ButtonClicked(1);
    }
    // Finds an open window by its type, derived types included, and gives null when none is
    // visible. Hidden windows are passed over, so null after a tap means that the window has
    // closed or never opened.
    template <typename T> T* window() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
                return t;
        return nullptr;
    }
};

// A keypad whose opener records what it is handed.
struct RecordingPad
{
    // Stands in for the window that opens the keypad; the tests watch whether it is disabled while
    // the keypad is open and enabled again afterwards.
    QWidget opener;
    QList<SplitParts> commits;
    // Read by the opener's callback at the moment it is called, so a test may set it after the
    // keypad is already open. Empty means that the customer may take an on-account part.
    QString debtProblem;
    int failures = 0;    // the opener's first commits record nothing
    bool throws = false; // and throw a storage error instead of answering so
    // Turns null by itself once the keypad is deleted, which is how the tests see that it closed.
    QPointer<TFormCOKLUODEME> pad;

    // The callbacks capture this object's address, so a RecordingPad must stay where it was built
    // and must not be copied.
    explicit RecordingPad(const QString& total, bool orderWindow = false)
    {
        opener.setObjectName("FormUrunHazir");
        SplitPaymentOpener o;
        o.window = &opener;
        o.debtProblem = [this] { return debtProblem; };
        o.commit = [this](const SplitParts& p) {
            commits << p;
            // The attempt has already been added to the list, so with failures at 1 the first
            // commit gives 1 > 1 and fails, and the second gives 2 > 1 and succeeds. Failed
            // attempts therefore count in commits too.
            if (commits.size() > failures)
                return true;
            if (throws)
                throw DataError("disk dolu");
            return false;
        };
        pad = orderWindow ? new TFormCOKLUODEME3(std::move(o), "URUNHAZIR") : new TFormCOKLUODEME(std::move(o));
        pad->show();
        // A total that cannot be parsed becomes zero instead of stopping the test, so the rows
        // have to spell their totals correctly.
        const Money amount = Money::parse(total).value_or(Money());
        pad->setAmount(amount, amount);
    }
    // Removes a keypad that a test left open. The opener is still alive here, since members go
    // after this body, and if the keypad has already closed the pointer is null and the delete
    // does nothing.
    ~RecordingPad() { delete pad.data(); }
    QString box(const char* name) const { return child<QLineEdit>(pad, name)->text(); }
};

} // namespace

// Qt Test runs the private slots as tests; one that has a slot of the same name ending in _data
// runs once for each row of it.
class TestSplitHolds : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so lastText and the message counts below speak of
    // the current row only.
    void init() { Messages::clearShown(); }

    // The keypad's parts are read as every amount box is: what its keys could not type is no part.
    void splitParts_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("problem"); // empty: taken
        QTest::newRow("balanced") << "12,5"
                                  << ""
                                  << "";
        QTest::newRow("two parts") << "10"
                                   << "2,50"
                                   << "";
        // The dot separates thousands in this notation ("1.250,50"), so dropping it would turn 1.5
        // into 15. The text is refused instead of being read as either amount.
        QTest::newRow("1.5 pasted is no 15") << "1.5"
                                             << ""
                                             << "Lütfen geçerli bir değer giriniz.";
        // The two add up to exactly 12,50, so a check of the sum alone would let them pass; the
        // negative part has to be refused for itself.
        QTest::newRow("-5 against 17,5") << "-5"
                                         << "17,5"
                                         << "Lütfen geçerli bir değer giriniz.";
        QTest::newRow("16 digits") << "9999999999999999"
                                   << ""
                                   << "Lütfen geçerli bir değer giriniz.";
    }
    void splitParts()
    {
        QFETCH(QString, cash);
        QFETCH(QString, card);
        QFETCH(QString, problem);
        const SplitParts parts{QString(), cash, card};
        // The parts are in the order on account, cash, card, and the first is left empty here. The
        // total is 12,50.
        QCOMPARE(splitPartsProblem(Money::cents(1250), parts).value_or(QString()), problem);
        // Both functions have to agree: a remaining amount exists exactly when there is no problem
        // to report.
        QCOMPARE(splitRemaining(Money::cents(1250), parts).has_value(), problem.isEmpty());
    }

    void keypadParts_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("debt");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("message"); // empty: handed over
        // Shown when the parts do not add up to the total, whether they fall short or go over.
        const QString balance = "Kalan değeriniz \"0,00\"(sıfır) olmalıdır.";
        QTest::newRow("exact") << "250,00"
                               << "100"
                               << "150"
                               << ""
                               << "0,00"
                               << "";
        // 10,10 + 20,20 has to equal 30,30 to the cent. Amounts summed as binary fractions could
        // miss it by a tiny rest and be refused.
        QTest::newRow("cents add up") << "30,30"
                                      << "10,10"
                                      << "20,20"
                                      << ""
                                      << "0,00"
                                      << "";
        QTest::newRow("three parts, thousands") << "1.250,50"
                                                << "250"
                                                << "500,5"
                                                << "500"
                                                << "0,00"
                                                << "";
        // 30,30 less 10,10 and 20,19 leaves 0,01, the smallest difference there can be in cents,
        // and even that blocks the commit.
        QTest::newRow("one cent short") << "30,30"
                                        << "10,10"
                                        << "20,19"
                                        << ""
                                        << "0,01" << balance;
        QTest::newRow("over") << "250,00"
                              << ""
                              << "300"
                              << ""
                              << "-50,00" << balance;
        QTest::newRow("all empty") << "250,00"
                                   << ""
                                   << ""
                                   << ""
                                   << "250,00"
                                   << "Değerleriniz boş olamaz.";
        // Nothing remains to be paid here, yet the parts are still refused: at least one box has
        // to be filled, whatever the total is.
        QTest::newRow("all empty, zero") << "0,00"
                                         << ""
                                         << ""
                                         << ""
                                         << "0,00"
                                         << "Değerleriniz boş olamaz.";
        // A comma with no digits after it is accepted and "12," counts as 12. The text is handed
        // to the opener as typed, with its comma.
        QTest::newRow("trailing comma") << "12,00"
                                        << ""
                                        << "12,"
                                        << ""
                                        << "0,00"
                                        << "";
        // The remaining amount already shows 0,00, because the lone comma takes nothing from it,
        // but the box is not empty and holds no number, so the commit refuses it.
        QTest::newRow("lone comma") << "12,00"
                                    << "12"
                                    << ","
                                    << ""
                                    << "0,00"
                                    << "Lütfen geçerli bir değer giriniz.";
        // The remaining amount is more lenient than the commit: it takes "1,2,3" as 1,20 and shows
        // 12,00 - 1,20 = 10,80, while the commit refuses the text. The pad's comma key allows a
        // second comma; typing on a keyboard does not, as keypadKeys shows.
        QTest::newRow("two commas") << "12,00"
                                    << ""
                                    << "1,2,3"
                                    << ""
                                    << "10,80"
                                    << "Lütfen geçerli bir değer giriniz.";
    }
    void keypadParts()
    {
        QFETCH(QString, total);
        QFETCH(QString, debt);
        QFETCH(QString, cash);
        QFETCH(QString, card);
        QFETCH(QString, remaining);
        QFETCH(QString, message);
        TestEnv env;
        RecordingPad p(total);
        // The opener is locked as long as the keypad is open. The two branches below check that
        // this holds after a refusal and ends after a commit.
        QVERIFY(!p.opener.isEnabled());
        typeOnPad(p.pad, "sEdit1", debt);
        typeOnPad(p.pad, "sEdit2", cash);
        typeOnPad(p.pad, "sEdit3", card);
        // The boxes keep exactly what was tapped: no thousands dot is put in and no decimals are
        // filled up.
        QCOMPARE(p.box("sEdit1"), debt);
        QCOMPARE(p.box("sEdit2"), cash);
        QCOMPARE(p.box("sEdit3"), card);
        QCOMPARE(p.box("sEdit4"), remaining);
        click(p.pad, "Label7");
        flushDeletes();
        if (message.isEmpty()) {
            QVERIFY(Messages::shown().isEmpty());
            QCOMPARE(p.commits.size(), 1);
            // The opener is handed the texts as typed, not parsed amounts.
            QCOMPARE(p.commits[0].debt, debt);
            QCOMPARE(p.commits[0].cash, cash);
            QCOMPARE(p.commits[0].card, card);
            QVERIFY(!p.pad);
            QVERIFY(p.opener.isEnabled());
        } else {
            QCOMPARE(Messages::lastText(), message);
            QVERIFY(p.commits.isEmpty());
            QVERIFY(p.pad && p.pad->isVisible());
            QVERIFY(!p.opener.isEnabled());
        }
    }

    void keypadKeys()
    {
        TestEnv env;
        RecordingPad p("250,00");
        click(p.pad, "Label14"); // SİL on an empty box
        QCOMPARE(p.box("sEdit1"), QString());
        // No box has been tapped yet, so these keys show which one a fresh keypad starts in.
        for (const char* k : {"Label426", "Label13", "Label13"}) // 1 0 0 lands in the on-account box
            click(p.pad, k);
        QCOMPARE(p.box("sEdit1"), QStringLiteral("100"));
        QCOMPARE(p.box("sEdit4"), QStringLiteral("150,00"));
        QVERIFY(child<QCheckBox>(p.pad, "indirim")->isChecked());
        QTest::mouseClick(child<QLineEdit>(p.pad, "sEdit3"), Qt::LeftButton);
        // Tapping a box moves the check mark with it, so only the box that takes the keys is
        // marked.
        QVERIFY(child<QCheckBox>(p.pad, "kart")->isChecked());
        QVERIFY(!child<QCheckBox>(p.pad, "indirim")->isChecked());
        click(p.pad, "Label12"); // the comma key adds even to an empty box
        QCOMPARE(p.box("sEdit3"), QStringLiteral(","));
        click(p.pad, "Label14");
        QCOMPARE(p.box("sEdit3"), QString());
        // A keyboard: a first "," and a second one are dropped.
        auto* cash = child<QLineEdit>(p.pad, "sEdit2");
        cash->setFocus();
        // Of ",1,5,0" the first comma is dropped because the box is empty and the third because
        // there is one already, which leaves "1,50". With 100 on account the rest is 250 - 100 -
        // 1,50 = 148,50.
        QTest::keyClicks(cash, ",1,5,0");
        QCOMPARE(cash->text(), QStringLiteral("1,50"));
        QCOMPARE(p.box("sEdit4"), QStringLiteral("148,50"));
        click(p.pad, "Label11"); // VAZGEÇ
        flushDeletes();
        QVERIFY(!p.pad);
        QVERIFY(p.commits.isEmpty());
        QVERIFY(p.opener.isEnabled());
    }

    // An opener whose commit records nothing keeps the keypad open with its parts; a later
    // commit that records closes it.
    void keypadStaysOpenWhileTheCommitFails_data()
    {
        QTest::addColumn<bool>("orderWindow");
        QTest::addColumn<bool>("throws");
        QTest::newRow("counter, refused") << false << false;
        QTest::newRow("counter, storage error") << false << true;
        QTest::newRow("order window, refused") << true << false;
    }
    void keypadStaysOpenWhileTheCommitFails()
    {
        QFETCH(bool, orderWindow);
        QFETCH(bool, throws);
        TestEnv env;
        RecordingPad p("250,00", orderWindow);
        // One failed attempt, then success, so the second tap on the same keypad has to go through
        // without any part being typed again.
        p.failures = 1;
        p.throws = throws;
        typeOnPad(p.pad, "sEdit2", "250");
        click(p.pad, "Label7");
        flushDeletes();
        QCOMPARE(p.commits.size(), 1);
        // The keypad itself shows a message only for a thrown error. A commit that merely answers
        // false brings none from the keypad.
        QCOMPARE(Messages::shown().size(), throws ? 1 : 0);
        if (throws)
            QCOMPARE(Messages::lastText(), QStringLiteral("disk dolu"));
        QVERIFY(p.pad && p.pad->isVisible());
        QCOMPARE(p.box("sEdit2"), QStringLiteral("250"));
        QVERIFY(!p.opener.isEnabled());
        click(p.pad, "Label7");
        flushDeletes();
        QCOMPARE(p.commits.size(), 2);
        QVERIFY(!p.pad);
        QVERIFY(p.opener.isEnabled());
    }

    // The counter's commit fails in the database: the error is shown over the keypad, which
    // stays open, and nothing of the order is stored; once the database takes it, it closes.
    void counterKeypadStaysOpenWhenTheCommitFails()
    {
        Counter c;
        Database& db = c.env.model().baglanti();
        // The trigger makes the database refuse the order's row itself, so the error comes up
        // through the real commit and not from a check made before it.
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON uretim_hizmet BEGIN SELECT RAISE(ABORT, 'disk dolu'); END",
                   {}, {});
        c.fill();
        c.counter->Button36Click();
        QPointer<TFormCOKLUODEME> pad = c.window<TFormCOKLUODEME>();
        QVERIFY(pad);
        typeOnPad(pad, "sEdit2", "412,5");
        Messages::clearShown();
        click(pad, "Label7");
        flushDeletes();
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY2(Messages::lastText().startsWith(QStringLiteral("Veritabanı hatası oluştu: ")),
                 qPrintable(Messages::lastText()));
        QVERIFY(Messages::lastText().contains(QStringLiteral("disk dolu")));
        QVERIFY(pad && pad->isVisible());
        QCOMPARE(child<QLineEdit>(pad, "sEdit2")->text(), QStringLiteral("412,5"));
        QVERIFY(!c.main->isEnabled());
        QCOMPARE(db.count("uretim_hizmet"), qint64(0));
        QCOMPARE(c.lines(), qint64(2)); // the counter keeps its lines

        // With the trigger gone the same keypad, its parts untouched, completes the order: one row
        // with 412,50 in cash, and the counter's lines are cleared only now.
        db.execute("DROP TRIGGER refuse", {}, {});
        click(pad, "Label7");
        flushDeletes();
        QVERIFY(!c.window<TFormCOKLUODEME>());
        QVERIFY(c.main->isEnabled());
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        QCOMPARE(cents(row(db, "SELECT nakit FROM uretim_hizmet")["nakit"]), 41250);
        QCOMPARE(c.lines(), qint64(0));
    }

    // In every skin and the plain style: every caption whole, every key big enough for a finger,
    // nothing over another and the keypad on the screen. Run at 1024 and 1366 pixels wide.
    void keypadLayout_data()
    {
        QTest::addColumn<QString>("skin");
        for (const QString& s : Skins::names())
            QTest::newRow(qPrintable(s)) << s;
        QTest::newRow("plain") << "0";
    }
    void keypadLayout()
    {
        QFETCH(QString, skin);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The layout is judged for these two widths only; on any other screen the row is skipped
        // and does not fail.
        if (screen.width() != 1024 && screen.width() != 1366)
            QSKIP("run on the 1024 and 1366 pixel screens");
        TestEnv env;
        Skins::apply(skin);
        RecordingPad p("1.350,50");
        // Gives the skin and the layout time to settle before sizes are measured.
        QTest::qWait(20);
        QVERIFY(screen.contains(p.pad->geometry()));
        const QList<QWidget*> parts = p.pad->findChildren<QWidget*>();
        for (QWidget* w : parts) {
            if (!w->isVisible())
                continue;
            const QString name = w->objectName();
            QVERIFY2(p.pad->rect().contains(w->geometry()), qPrintable(name));
            for (QWidget* other : parts)
                if (other != w && other->isVisible() && other->parentWidget() == p.pad)
                    QVERIFY2(!w->geometry().intersects(other->geometry()), qPrintable(name));
            QString text;
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                // 40 pixels each way is the least a key may measure here.
                QVERIFY2(b->width() >= 40 && b->height() >= 40, qPrintable(name));
                text = b->text();
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                text = l->text();
            }
            // Captions may hold line breaks, so each line is measured by itself against the width
            // inside the widget's frame. A widget that is neither key nor label has an empty text
            // here and passes.
            for (const QString& line : text.split('\n'))
                QVERIFY2(w->fontMetrics().horizontalAdvance(line) <= w->contentsRect().width(), qPrintable(name));
        }
        QCOMPARE(child<QLabel>(p.pad, "sLabel2")->text(), QStringLiteral("VERESİYE"));
        QCOMPARE(child<QPushButton>(p.pad, "Label7")->text(), QStringLiteral("TAMAMLA"));
        // The skin and the style sheet belong to the application, not to this keypad, and would
        // otherwise carry over into the tests that follow.
        Skins::apply("0");
        qApp->setStyleSheet(QString());
    }

    void orderCustomerCheck_data()
    {
        QTest::addColumn<int>("customer"); // 0 none, 1 known, 2 black-listed, 3 a number that is not stored
        QTest::addColumn<QString>("message");
        QTest::newRow("no customer") << 0 << "Lütfen Cari Müşteri Seçiniz.";
        QTest::newRow("unknown number") << 3 << "Lütfen Cari Müşteri Seçiniz.";
        QTest::newRow("black-listed") << 2
                                      << "Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.";
        QTest::newRow("known") << 1 << "";
    }
    void orderCustomerCheck()
    {
        QFETCH(int, customer);
        QFETCH(QString, message);
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 known = db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        // In this table a BabaAdi of "1" is what marks a customer as black-listed.
        const qint64 black = db.insert("Musteriler", {{"AdiSoyadi", "KARA"}, {"BabaAdi", "1"}});
        // The row's number picks from this list. 999 is an id that neither insert produced, and it
        // has to get the same answer as no customer at all.
        const qint64 number = QList<qint64>{0, known, black, 999}[customer];
        QCOMPARE(orderCustomerProblem(env.model(), number), message);

        // The order windows' keypad asks it for an on-account part only.
        RecordingPad p("100,00", true);
        QCOMPARE(p.pad->objectName(), QStringLiteral("FormCOKLUODEME3"));
        QVERIFY(child<QCheckBox>(p.pad, "URUNHAZIR")->isChecked());
        QVERIFY(!child<QCheckBox>(p.pad, "URUNTESLIM")->isChecked());
        // Set after the keypad was opened; the callback reads it when TAMAMLA is tapped.
        p.debtProblem = orderCustomerProblem(env.model(), number);
        typeOnPad(p.pad, "sEdit1", "100");
        click(p.pad, "Label7");
        QCOMPARE(p.commits.size(), message.isEmpty() ? 1 : 0);
        if (!message.isEmpty()) {
            QCOMPARE(Messages::lastText(), message);
            // Without an on-account part the customer does not matter.
            click(p.pad, "Label14");
            click(p.pad, "Label14");
            click(p.pad, "Label14");
            typeOnPad(p.pad, "sEdit2", "100");
            click(p.pad, "Label7");
            QCOMPARE(p.commits.size(), 1);
        }
    }

    void splitOpenerChecks_data()
    {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("received"); // empty: the paid switch stays off
        QTest::addColumn<QString>("message");
        QTest::newRow("no lines") << false << "ALİ"
                                  << "05321112233"
                                  << ""
                                  << "Üretim Yapılacak Hizmet Listeniz Boş.";
        QTest::newRow("no name") << true << ""
                                 << "05321112233"
                                 << ""
                                 << "Müşteri Adı Boş Olamaz.";
        // "05" is what the phone box holds when nothing has been entered, so it counts as empty
        // and not as a number that is too short.
        QTest::newRow("phone at rest") << true << "ALİ"
                                       << "05"
                                       << ""
                                       << "Müşteri Telefon Boş Olamaz.";
        QTest::newRow("phone empty") << true << "ALİ"
                                     << ""
                                     << ""
                                     << "Müşteri Telefon Boş Olamaz.";
        QTest::newRow("ten digits") << true << "ALİ"
                                    << "0532111223"
                                    << ""
                                    << "Müşteri Telefon Numarası 11 haneli olmalı.";
        QTest::newRow("not 05") << true << "ALİ"
                                << "03321112233"
                                << ""
                                << "Müşteri Telefon Numarası 05 ile başlamalı.";
        QTest::newRow("paid, nothing received")
            << true << "ALİ"
            << "05321112233"
            << "0"
            << "Para Alındı olarak işaretlemişsiniz ama Tutar Yazmamışsınız. Tutar Sıfırdan büyük olmalıdır.";
        QTest::newRow("opens") << true << "ALİ"
                               << "05321112233"
                               << "50"
                               << "";
    }
    void splitOpenerChecks()
    {
        QFETCH(bool, lines);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, received);
        QFETCH(QString, message);
        Counter c;
        if (lines) {
            c.fill();
            c.edit("Edit1")->setText("12,5"); // the keypad's TUTAR is the total as shown
        }
        // Set after fill, which writes a valid name and phone of its own; the row's values have to
        // win so that only the rule under test is broken.
        c.name()->setEditText(name);
        c.edit("Edit5")->setText(phone);
        if (!received.isEmpty()) {
            c.edit("Edit2")->setText(received);
            // The amount is typed before the switch is clicked. The switch goes on even for "0",
            // and it is the opener that refuses it afterwards.
            c.w<QCheckBox>("sSlider1")->click(); // on, with the amount typed
        }
        QCOMPARE(c.w<QCheckBox>("sSlider1")->isChecked(), !received.isEmpty());
        Messages::clearShown();
        c.counter->Button36Click();
        auto* pad = c.window<TFormCOKLUODEME>();
        if (!message.isEmpty()) {
            QCOMPARE(Messages::lastText(), message);
            QVERIFY(!pad);
            QVERIFY(c.main->isEnabled());
            return;
        }
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(pad);
        QCOMPARE(pad->objectName(), QStringLiteral("FormCOKLUODEME"));
        // sEdit6 has the 12,50 discount taken off, 412,50 - 12,50 = 400,00, while the remaining
        // box starts from the full sum of the lines.
        QCOMPARE(child<QLineEdit>(pad, "sEdit6")->text(), QStringLiteral("400,00"));
        QCOMPARE(child<QLineEdit>(pad, "sEdit4")->text(), QStringLiteral("412,50"));
        QVERIFY(!c.main->isEnabled());
    }

    // The split key refuses what the other commits refuse before its keypad opens.
    void splitKeyUsesTheCommitChecks_data()
    {
        QTest::addColumn<QString>("crop");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("message");
        QTest::newRow("crop box emptied") << ""
                                          << ""
                                          << "Lütfen Önce Zelvak Miktarı Giriniz.";
        // 500 is above the 412,50 that the lines add up to.
        QTest::newRow("discount above the lines") << "100"
                                                  << "500"
                                                  << "İndirim, fiş tutarından büyük olamaz.";
        QTest::newRow("negative discount") << "100"
                                           << "-1"
                                           << "Lütfen geçerli bir değer giriniz.";
    }
    void splitKeyUsesTheCommitChecks()
    {
        QFETCH(QString, crop);
        QFETCH(QString, discount);
        QFETCH(QString, message);
        Counter c;
        c.fill();
        // Changed after fill, so the lines already exist and the crop box is found empty at the
        // split key itself.
        c.edit("Edit6")->setText(crop);
        c.edit("Edit1")->setText(discount);
        c.counter->Button36Click();
        QCOMPARE(Messages::lastText(), message);
        QVERIFY(!c.window<TFormCOKLUODEME>());
        // Nor does the split commit itself store the order.
        c.counter->CokluOdemeButonClick();
        QCOMPARE(Messages::lastText(), message);
        // The count shows that neither call wrote an order.
        QCOMPARE(c.env.model().baglanti().count("uretim_hizmet"), qint64(0));
    }

    void counterSplitCommits()
    {
        Counter c;
        c.fill();
        c.counter->Button36Click();
        auto* pad = c.window<TFormCOKLUODEME>();
        QVERIFY(pad);
        typeOnPad(pad, "sEdit3", "412,5");
        click(pad, "Label7");
        flushDeletes();
        QVERIFY(!c.window<TFormCOKLUODEME>());
        QVERIFY(c.main->isEnabled());
        Database& db = c.env.model().baglanti();
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        QVariantMap o = row(db, "SELECT * FROM uretim_hizmet");
        QCOMPARE(cents(o["kart"]), 41250);
        // A part left empty is stored as null, not as zero, hence the -1.
        QCOMPARE(cents(o["nakit"]), -1);
        QCOMPARE(c.lines(), qint64(0)); // cleared after the commit

        // A second split, cash and on account: the card label of the first is gone.
        c.fill();
        c.counter->Button36Click();
        pad = c.window<TFormCOKLUODEME>();
        typeOnPad(pad, "sEdit1", "100");
        typeOnPad(pad, "sEdit2", "312,50");
        // The main window is disabled for the operator but its box can still be changed from code.
        // The customer is checked again at TAMAMLA because the order has an on-account part.
        c.name()->setEditText(QString()); // the customer box emptied behind the keypad
        click(pad, "Label7");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Cari Müşteri Seçiniz."));
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        c.name()->setEditText("ALİ VELİ");
        // The refused keypad is still open with its parts, so the second tap completes the same
        // split: 100 + 312,50 = 412,50.
        click(pad, "Label7");
        flushDeletes();
        QCOMPARE(c.label("COKLUODEMEborc"), QStringLiteral("100"));
        QCOMPARE(c.label("COKLUODEMEnakit"), QStringLiteral("312,50"));
        QCOMPARE(c.label("COKLUODEMEkart"), QString());
        QCOMPARE(db.count("uretim_hizmet"), qint64(2));
        o = row(db, "SELECT * FROM uretim_hizmet ORDER BY HizmetNo DESC");
        QCOMPARE(cents(o["kart"]), -1);
        QCOMPARE(cents(o["nakit"]), 31250);
        QCOMPARE(cents(o["borc"]), 10000);
    }

    void templates_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("remaining");
        // The template ends with PAKETLEME, which uses no crop, so 100,00 remains although YIKAMA
        // stands above it. The total is 2 × 4 + 2 × 2,50 = 13,00.
        QTest::newRow("last does not use crop")
            << "Button35" << QStringList{"YIKAMA 2 4 8 -1", "PAKETLEME 2 2,5 5 -1"} << "13,00"
            << "100,00";
        // The same two operations in the other order: YIKAMA now comes last and takes 2 × 1 from
        // the crop, which leaves 98,00.
        QTest::newRow("last uses crop once")
            << "Button33" << QStringList{"PAKETLEME 2 2,5 5 -1", "YIKAMA 2 4 8 -1"} << "13,00"
            << "98,00";
        // The template names an operation that the price list lacks. The line is still added, with
        // an empty name, the quantity 2 and a price of zero.
        QTest::newRow("operation removed") << "Button34" << QStringList{" 2 0 0 -1"} << "0,00"
                                           << "100,00";
        QTest::newRow("empty template") << "Button32" << QStringList{} << "0,00"
                                        << "100,00";
    }
    void templates()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        QFETCH(QString, remaining);
        Counter c;
        click(c.main.get(), button);
        // The crop is asked for before the quantity, and neither refusal may add a line, as the
        // count further down checks.
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Zelvak Miktarı Giriniz."));
        c.edit("Edit6")->setText("100");
        c.edit("Edit26")->clear();
        click(c.main.get(), button);
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen İşlem Miktarı Giriniz."));
        QCOMPARE(c.lines(), qint64(0));
        Messages::clearShown();
        c.edit("Edit26")->setText("2");
        click(c.main.get(), button);
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(c.lineTexts(), lines);
        QCOMPARE(c.label("labelToplamTutar"), total);
        QCOMPARE(c.label("kalanMiktar"), remaining);
        // Lines listed before the press count in the total too.
        click(c.main.get(), button);
        QCOMPARE(c.lines(), qint64(2 * lines.size()));
        // The second press adds the same lines again, so 13,00 becomes 26,00.
        QCOMPARE(c.counter->hizmetToplami(), Money::parse(total).value() * 2);
    }

    void openers()
    {
        Counter c;
        // The order windows are not built yet: their keys stay disabled.
        for (const char* key : {"Button2", "Button37", "Button4"})
            QVERIFY2(!c.w<QPushButton>(key)->isEnabled(), key);
        QVERIFY(c.w<QPushButton>("Button1")->isEnabled());
        c.counter->Button31Click();
        // With no lines at the counter and nothing parked in a slot there is nothing to park or
        // recall, so a message comes instead of the window.
        QCOMPARE(Messages::lastText(), QStringLiteral("Beklemeye Alınacak Hizmet Listesi Boş."));
        QVERIFY(!c.window<TFormBeklemeyeAlma>());
    }

    void parkAndRecall()
    {
        Counter c;
        c.fill("100,5");
        c.edit("Edit1")->setText("10");
        const QStringList parkedLines = c.lineTexts();
        QCOMPARE(parkedLines, (QStringList{"YIKAMA 100,5 4 402 -1", "PAKETLEME 5 2,5 12,5 -1"}));
        c.counter->Button31Click();
        auto* hold = c.window<TFormBeklemeyeAlma>();
        QVERIFY(hold);
        QVERIFY(!c.main->isEnabled());
        // The window shows what is due with the discount off: 402 + 12,50 - 10 = 404,50.
        QCOMPARE(child<QLabel>(hold, "Label1")->text(), QStringLiteral("404,50"));
        QCOMPARE(child<QLabel>(hold, "sLabelFX7")->text(), QString());
        QCOMPARE(child<QPushButton>(hold, "beklemeBtn2")->text(), QStringLiteral("BEKLEMEYE\nAL"));
        click(hold, "beklemeBtn2");
        flushDeletes();
        QVERIFY(!c.window<TFormBeklemeyeAlma>());
        QVERIFY(c.main->isEnabled());

        Database& db = c.env.model().baglanti();
        const QVariantMap first = row(db, "SELECT * FROM BeklemeHizmetTablo2 ORDER BY Kimlik");
        const QStringList stored{first["Alan1"].toString(), first["Alan2"].toString(), first["Alan3"].toString(),
                                 first["Alan4"].toString(), first["Alan5"].toString(), first["Alan6"].toString(),
                                 first["Alan7"].toString(), first["Alan8"].toString(), first["Alan9"].toString()};
        // Every value is kept as plain text, and name, phone and crop stand in the line's own row
        // beside its operation, quantity, price and amount. That lets a recall rebuild the counter
        // from the slot alone.
        QCOMPARE(stored, (QStringList{"0", "ALİ VELİ", "0", "YIKAMA", "100,5", "05321112233", "4", "402", "100,5"}));
        QCOMPARE(db.count("BeklemeHizmetTablo2"), qint64(2));
        QCOMPARE(c.lines(), qint64(0));
        QCOMPARE(c.name()->currentText(), QString());
        // A cleared counter goes back to "05" in the phone box, not to an empty one.
        QCOMPARE(c.edit("Edit5")->text(), QStringLiteral("05"));
        QCOMPARE(c.w<QPushButton>("Button31")->text(), QStringLiteral("BEKLEYEN\nÇEK"));

        // Slot 3 as well, to see both prefixes.
        c.fill("7");
        c.counter->Button31Click();
        click(c.window<TFormBeklemeyeAlma>(), "beklemeBtn3");
        flushDeletes();

        // Empty counter, parked slots: the window opens to recall them.
        c.counter->Button31Click();
        hold = c.window<TFormBeklemeyeAlma>();
        QVERIFY(hold);
        QCOMPARE(child<QLabel>(hold, "sLabelFX4")->text(), QString());
        // The slot shows the plain sum of its lines, 402 + 12,50 = 414,50, without the discount of
        // 10 that was set when it was parked. The total after the recall is the same 414,50.
        QCOMPARE(child<QLabel>(hold, "sLabelFX7")->text(), QStringLiteral("Tutar :414,50"));
        QCOMPARE(child<QLabel>(hold, "sLabelFX9")->text(), QStringLiteral("Tutar : 40,50"));
        QCOMPARE(child<QPushButton>(hold, "beklemeBtn")->text(), QStringLiteral("BEKLEMEYE\nAL"));
        QCOMPARE(child<QPushButton>(hold, "beklemeBtn2")->text(), QStringLiteral("BEKLEYEN\nÇEK"));
        c.edit("Edit5")->clear(); // an emptied phone box takes the parked phone back
        click(hold, "beklemeBtn2");
        flushDeletes();
        // The counter was empty, so the recall had nothing to overwrite and must not ask for
        // confirmation.
        QVERIFY(Messages::shown().isEmpty() || !Messages::shown().last().question);
        // A line parked without an islemID comes back with 0.
        QCOMPARE(c.lineTexts(), (QStringList{"YIKAMA 100,5 4 402 0", "PAKETLEME 5 2,5 12,5 0"}));
        QCOMPARE(c.name()->currentText(), QStringLiteral("ALİ VELİ"));
        QCOMPARE(c.edit("Edit5")->text(), QStringLiteral("05321112233"));
        QCOMPARE(c.edit("Edit6")->text(), QStringLiteral("100,5"));
        // 100,5 - 100,5 - 5 = -5: the PAKETLEME quantity is taken off as well, although that
        // operation uses no crop when it is entered at the counter.
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("-5,00")); // every recalled line counts
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("414,50"));
        // A recall empties its slot, so the same order cannot be fetched twice.
        QCOMPARE(db.count("BeklemeHizmetTablo2"), qint64(0));
        QVERIFY(c.main->isEnabled());
        // Slot 3 still holds an order: the opener keeps its caption.
        QCOMPARE(c.w<QPushButton>("Button31")->text(), QStringLiteral("BEKLEYEN\nÇEK"));
    }

    // Every change of the lines shows in the grid at once, and "SATIR SİL" deletes the line the
    // operator tapped: after a recall straight after the start (slot 1 holds an order of an
    // earlier run), after a park and after the clear.
    void gridShowsTheStoredLines()
    {
        // Runs before the main window opens, so slot 1 is already filled when the counter starts.
        // Two lines share the name YIKAMA but differ in quantity, which shows exactly which lines
        // are left after a delete.
        Counter c([](Database& db) {
            for (const QStringList& line :
                 {QStringList{"YIKAMA", "100", "4", "400"}, QStringList{"PAKETLEME", "5", "2,5", "12,5"},
                  QStringList{"YIKAMA", "10", "4", "40"}})
                db.insert("BeklemeHizmetTablo1", {{"Alan1", "0"},
                                                  {"Alan2", "ALİ VELİ"},
                                                  {"Alan3", "0"},
                                                  {"Alan4", line[0]},
                                                  {"Alan5", line[1]},
                                                  {"Alan6", "05321112233"},
                                                  {"Alan7", line[2]},
                                                  {"Alan8", line[3]},
                                                  {"Alan9", "100"}});
        });
        QCOMPARE(c.gridTexts(), QStringList());
        c.tap(c.main.get(), "Button31");
        c.tap(c.window<TFormBeklemeyeAlma>(), "beklemeBtn");
        // 400 + 12,50 + 40 = 452,50; once the middle line is deleted, 440,00 is left.
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("452,50"));
        const QStringList recalled{"YIKAMA 100,00 4,00 400,00", "PAKETLEME 5,00 2,50 12,50", "YIKAMA 10,00 4,00 40,00"};
        QCOMPARE(c.storedTexts(), recalled);
        QCOMPARE(c.gridTexts(), recalled);

        // The line under the finger, as the grid shows it, is the one deleted.
        auto* grid = c.w<QTableView>("DBGrid1");
        // The row's position on the screen is needed for the click, so the window has to be shown
        // and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(c.main.get()));
        QTest::qWait(20);
        // A table view takes its mouse events in the viewport, and visualRect is in the viewport's
        // coordinates. Row 1 is the PAKETLEME line.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
        c.tap(c.main.get(), "Button26");
        const QStringList left{"YIKAMA 100,00 4,00 400,00", "YIKAMA 10,00 4,00 40,00"};
        QCOMPARE(c.storedTexts(), left);
        QCOMPARE(c.gridTexts(), left);
        QCOMPARE(c.label("labelToplamTutar"), QStringLiteral("440,00"));

        // Parked: nothing is stored, nothing is shown.
        c.tap(c.main.get(), "Button31");
        c.tap(c.window<TFormBeklemeyeAlma>(), "beklemeBtn2");
        QCOMPARE(c.storedTexts(), QStringList());
        QCOMPARE(c.gridTexts(), QStringList());

        // Cleared: the same; "SATIR SİL" then finds the list empty.
        c.fill();
        QCOMPARE(c.gridTexts(), c.storedTexts());
        c.tap(c.main.get(), "Button29");
        QCOMPARE(c.storedTexts(), QStringList());
        QCOMPARE(c.gridTexts(), QStringList());
        c.tap(c.main.get(), "Button26");
        QCOMPARE(Messages::lastText(), QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş."));
        // Clearing the counter leaves parked orders alone: the two lines parked in slot 2 are
        // still there.
        QCOMPARE(c.env.model().baglanti().count("BeklemeHizmetTablo2"), qint64(2));
    }

    void recallOverFilledCounter_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void recallOverFilledCounter()
    {
        QFETCH(bool, yes);
        Counter c;
        c.fill("7");
        c.counter->Button31Click();
        click(c.window<TFormBeklemeyeAlma>(), "beklemeBtn");
        flushDeletes();
        c.name()->setEditText("AYŞE");
        c.edit("Edit6")->setText("50");
        c.edit("Edit26")->setText("3");
        c.counter->ButtonGroup1ButtonClicked(1);
        const QStringList composed = c.lineTexts();
        // Only a question gets the row's answer; any other message is acknowledged as usual.
        Messages::setResponder([yes](const Messages::Shown& s) { return s.question ? yes : true; });
        c.counter->Button31Click();
        auto* hold = c.window<TFormBeklemeyeAlma>();
        click(hold, "beklemeBtn");
        flushDeletes();
        // Put back before the first check, because a failed QCOMPARE leaves the test at once and
        // the row's answer would stay in force for later tests.
        Messages::setResponder([](const Messages::Shown&) { return true; });
        QCOMPARE(Messages::lastText(), Messages::ConfirmText);
        QVERIFY(Messages::shown().last().question);
        Database& db = c.env.model().baglanti();
        if (!yes) {
            // Answering no changes nothing: the composed lines, the slot and the open window all
            // stay, and BitBtn1 then closes the window without a recall.
            QCOMPARE(c.lineTexts(), composed);
            QCOMPARE(db.count("BeklemeHizmetTablo1"), qint64(2));
            QVERIFY(c.window<TFormBeklemeyeAlma>());
            QVERIFY(!c.main->isEnabled());
            click(c.window<TFormBeklemeyeAlma>(), "BitBtn1");
            flushDeletes();
            QVERIFY(c.main->isEnabled());
            QCOMPARE(c.w<QPushButton>("Button31")->text(), QStringLiteral("BEKLEYEN\nÇEK"));
            return;
        }
        // The parked lines replace the composed one and are not added to it. The crop is back at
        // 7, so 7 - 7 - 5 = -5 remains.
        QCOMPARE(c.lineTexts(), (QStringList{"YIKAMA 7 4 28 0", "PAKETLEME 5 2,5 12,5 0"}));
        QCOMPARE(c.name()->currentText(), QStringLiteral("AYŞE")); // a typed name stays
        QCOMPARE(c.edit("Edit6")->text(), QStringLiteral("7"));    // the crop always comes back
        QCOMPARE(c.label("kalanMiktar"), QStringLiteral("-5,00"));
        QCOMPARE(db.count("BeklemeHizmetTablo1"), qint64(0));
        // No slot holds an order any more, so the key's caption changes back from recalling to
        // parking.
        QCOMPARE(c.w<QPushButton>("Button31")->text(), QStringLiteral("MÜŞTERİ\nBEKLET"));
    }

    // Run with TZ_SCREENSHOTS=folder under each screen configuration.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("TZ_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("TZ_SCREENSHOTS not set");
        QDir().mkpath(folder);
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        Counter c;
        c.fill();
        c.counter->Button36Click();
        auto* pad = c.window<TFormCOKLUODEME>();
        typeOnPad(pad, "sEdit1", "100");
        // These parts go over the total on purpose of showing long figures only; the keypad is
        // cancelled below, so they are never committed.
        typeOnPad(pad, "sEdit2", "1250,50");
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(pad->geometry()));
        for (auto* w : pad->findChildren<QWidget*>())
            if (w->isVisible())
                QVERIFY2(pad->rect().contains(w->geometry()), qPrintable(w->objectName()));
        QVERIFY(pad->grab().save(QStringLiteral("%1/keypad-%2.png").arg(folder).arg(width)));
        // Cancelling keeps the counter's lines, which the next steps park in slot 3 so that the
        // hold window is pictured with a filled slot.
        click(pad, "Label11");
        flushDeletes();
        c.counter->Button31Click();
        click(c.window<TFormBeklemeyeAlma>(), "beklemeBtn3");
        flushDeletes();
        c.counter->Button31Click();
        auto* hold = c.window<TFormBeklemeyeAlma>();
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(hold->geometry()));
        QVERIFY(hold->grab().save(QStringLiteral("%1/hold-%2.png").arg(folder).arg(width)));
        click(hold, "BitBtn1");
        flushDeletes();
        auto* key = c.w<QPushButton>("Button31");
        QCOMPARE(key->text(), QStringLiteral("BEKLEYEN\nÇEK"));
        // The caption has two lines, and each has to fit the key by itself.
        for (const QString& line : key->text().split('\n'))
            QVERIFY2(key->fontMetrics().horizontalAdvance(line) <= key->contentsRect().width(), qPrintable(line));
        QVERIFY(c.main->grab().save(QStringLiteral("%1/counter-%2.png").arg(folder).arg(width)));
    }
};

// Supplies main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSplitHolds)
#include "tst_split_holds.moc"
