/*
 * Clicks the keys of the on-screen keyboard TFormKlavye and checks what it writes into the window
 * it was opened for, and what that window runs when the keyboard closes. Plain widgets take the
 * place of the real windows. A mode name is looked up with targetOf to get a window, a box and a
 * handler; registered turns these into callbacks, and openFor hands them to the keyboard. Text
 * then flows from the keyboard's line, completed from the database in some modes, through the
 * callback into the box. Tests that expect completion must fill the database with fixture before
 * typing.
 */
#include "TestEnv.h"
#include "Touch.h"
#include "UnitKlavye.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Stand-ins for the windows the keyboard types into: the boxes and handlers by their names,
// each handler recording the box's text when it runs.
class Target : public QWidget
{
    Q_OBJECT
public:
    // Each box is a child widget named after its entry, because box and setBox find it by that
    // name. The customer box is a combo and has to be editable: setEditText does nothing on one
    // that is not.
    Target(const QString& name, const QStringList& lineBoxes, bool customerCombo = false)
    {
        setObjectName(name);
        for (const QString& b : lineBoxes) {
            auto* e = new QLineEdit(this);
            e->setObjectName(b);
        }
        if (customerCombo) {
            auto* c = new QComboBox(this);
            c->setObjectName("comboMusteriAdi");
            c->setEditable(true);
        }
    }
    // Looks for a combo first, then for a line edit. The name must belong to one of them, as the
    // second lookup is used without a null test; callers looping over several names check with
    // findChild first.
    QString box(const QString& name) const
    {
        if (auto* c = findChild<QComboBox*>(name))
            return c->currentText();
        return findChild<QLineEdit*>(name)->text();
    }
    void setBox(const QString& name, const QString& text)
    {
        if (auto* c = findChild<QComboBox*>(name))
            c->setEditText(text);
        else
            findChild<QLineEdit*>(name)->setText(text);
    }
    // One entry per handler run, in order, as handler name and box text. The whole list is
    // compared, so a handler run twice or not at all fails the test.
    QStringList calls;

public slots:
    // Recording the box at this moment shows that the final text was written before the handler
    // ran.
    void comboMusteriAdiChange() { calls << "comboMusteriAdiChange:" + box("comboMusteriAdi"); }
    void urunAdiKeyDown(int key)
    {
        // Both values go in through one arg call, so a % in the box text, as in "ZEYTİN %50", is
        // not taken for another place marker.
        calls << QStringLiteral("urunAdiKeyDown:%1:%2").arg(key == Qt::Key_Return ? "Enter" : "?", box("urunAdi"));
    }
};

// The four target windows as the till, the product picker, the print question and the product
// record will be.
struct Targets
{
    // Box names repeat between windows on purpose of the lookup by mode: urunAdi is in three of
    // them and sEdit1 in two, so text sent to the wrong window shows up in a box of the same name.
    Target till{"FormUrunSatis", {"urunAdi"}, true};
    Target picker{"FormURUN_LISTESI2", {"urunAdi"}};
    Target dialog{"FormDialog", {"sEdit1"}};
    Target record{"FormUrunKayit2", {"sEdit1", "urunAdi"}};

    Targets()
    {
        for (Target* t : all())
            t->show();
    }
    QList<Target*> all() { return {&till, &picker, &dialog, &record}; }
    // Gives null for an unknown window name, and the tests use the result unchecked.
    Target* byName(const QString& name)
    {
        for (Target* t : all())
            if (t->objectName() == name)
                return t;
        return nullptr;
    }
};

// What closing sets off: nothing, the customer combo's change handler, or Enter in the product
// box.
enum class Handler { None, Change, Enter };

struct ModeTarget
{
    QString window;
    QString box;
    Handler handler; // what the window runs when the keyboard closes
};

// A mode without a row gives empty names, for which byName finds no window. As
// liveCopyAndStartAction runs for each name in modeNames, a new keyboard mode needs a row here
// too.
ModeTarget targetOf(const QString& mode)
{
    static const QHash<QString, ModeTarget> targets{
        {"UrunSatisCARIADI", {"FormUrunSatis", "comboMusteriAdi", Handler::Change}},
        {"UrunSatisSTOKADI", {"FormUrunSatis", "urunAdi", Handler::Enter}},
        {"URUN_LISTESI", {"FormURUN_LISTESI2", "urunAdi", Handler::Enter}},
        {"DiyalogNot", {"FormDialog", "sEdit1", Handler::None}},
        {"UrunKayit2ARA", {"FormUrunKayit2", "sEdit1", Handler::None}},
        {"UrunKayit2STOKADI", {"FormUrunKayit2", "urunAdi", Handler::None}}};
    return targets.value(mode);
}

// What each window registers for the box the mode names, as the till, the picker, the print
// question and the product record will.
InputTarget registered(Target* t, const QString& mode)
{
    const ModeTarget mt = targetOf(mode);
    InputTarget in;
    in.window = t;
    // The box name is copied into the lambda because mt is gone once this function returns.
    in.text = [t, box = mt.box](const QString& text) { t->setBox(box, text); };
    // With Handler::None, done stays unset, so those modes also check that the keyboard can close
    // without a handler.
    if (mt.handler == Handler::Change)
        in.done = [t] { t->comboMusteriAdiChange(); };
    else if (mt.handler == Handler::Enter)
        in.done = [t] { t->urunAdiKeyDown(Qt::Key_Return); };
    return in;
}

TFormKlavye* openFor(Target* t, DataModel& model, const QString& mode)
{
    return TFormKlavye::open(t, model, mode, registered(t, mode));
}

// Keys are found by object name, not by caption, so the same name still works after tusHarf has
// changed the letters. A missing key records a failure but returns only from this helper; the
// calling test goes on.
void press(QWidget* keyboard, const QString& key)
{
    auto* b = keyboard->findChild<QPushButton*>(key);
    QVERIFY2(b, qPrintable(key));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The names are chosen for the completion rows. "1001 GECE" sorts first, so it would appear if an
// empty line, or a lone _ or % read as a wildcard, matched everything. "YEŞİL ELMA" is inserted
// before "ELMA KIRMIZI", so insertion order and name order give different answers for ELMA.
void fixture(Database& db)
{
    for (const char* p : {"1001 GECE", "YEŞİL ELMA", "ELMA KIRMIZI", "ARMUT", "A_B ÜRÜN", "ZEYTİN %50"})
        db.insert("Urunler", {{"UrunAdi", QString::fromUtf8(p)}});
    for (const char* c : {"Mehmet_Ali Kaya", "Ahmet Yılmaz", "Ayşe Işık"})
        db.insert("Musteriler", {{"AdiSoyadi", QString::fromUtf8(c)}});
}

// Typing on a physical keyboard, letters beyond Latin-1 included.
void type(QWidget* box, const QString& text)
{
    for (QChar c : text) {
        // The key code is 0 and the letter travels only as the event's text, which is what a line
        // edit inserts. Sending the event straight to the box needs no focus.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Objects given to deleteLater are freed only when their deferred delete event is handled. A test
// function does not return to the event loop before its checks, so it has to be forced here.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// Qt Test runs each slot as a test, once per row where a slot of the same name ending in _data
// builds rows. The tests share no state: each makes its own TestEnv, declared before the windows
// and the keyboard that use its model.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void caseKeyTurkishLetters_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("small");
        QTest::newRow("I is dotless") << "tusI"
                                      << "I"
                                      << "ı";
        QTest::newRow("İ is dotted") << "tusİ"
                                     << "İ"
                                     << "i";
        QTest::newRow("Q") << "tusQ"
                           << "Q"
                           << "q";
        QTest::newRow("Ğ") << "tusĞ"
                           << "Ğ"
                           << "ğ";
        QTest::newRow("Ş") << "tusŞ"
                           << "Ş"
                           << "ş";
        QTest::newRow("Ö") << "tusÖ"
                           << "Ö"
                           << "ö";
        QTest::newRow("Ç") << "tusÇ"
                           << "Ç"
                           << "ç";
        QTest::newRow("Ü") << "tusÜ"
                           << "Ü"
                           << "ü";
        // Equal columns mean the case key must leave this key alone.
        QTest::newRow("digits stay") << "tus7"
                                     << "7"
                                     << "7";
        QTest::newRow("signs stay") << "tusAltCizgi"
                                    << "_"
                                    << "_";
        QTest::newRow("comma stays") << "tusVirgul"
                                     << ","
                                     << ",";
    }
    // Types one key before, between and after two presses of the case key. For tusI the line grows
    // from "I" to "Iı" to "IıI".
    void caseKeyTurkishLetters()
    {
        QFETCH(QString, key);
        QFETCH(QString, capital);
        QFETCH(QString, small);
        TestEnv env;
        QPointer<TFormKlavye> k = new TFormKlavye(nullptr, env.model());
        k->show();
        auto* caseKey = k->findChild<QPushButton*>("tusHarf");
        // The caption tells what the next press will do, so it offers small letters while the keys
        // still type capitals.
        QCOMPARE(caseKey->text(), Touch::caption("Harfleri\r\nKüçült"));

        press(k, key);
        QCOMPARE(k->line()->text(), capital);
        press(k, "tusHarf");
        QCOMPARE(caseKey->text(), Touch::caption("Harfleri\r\nBüyüt"));
        // The key's own caption changes case along with what it types.
        QCOMPARE(k->findChild<QPushButton*>(key)->text(), small);
        press(k, key);
        // Switching changes what the keys type, never what was typed.
        QCOMPARE(k->line()->text(), capital + small);
        press(k, "tusHarf");
        QCOMPARE(caseKey->text(), Touch::caption("Harfleri\r\nKüçült"));
        press(k, key);
        QCOMPARE(k->line()->text(), capital + small + capital);
        k->close();
    }

    void editingKeys()
    {
        TestEnv env;
        QPointer<TFormKlavye> k = new TFormKlavye(nullptr, env.model());
        k->show();
        press(k, "tusSil"); // an empty line stays empty
        QCOMPARE(k->line()->text(), QString());
        // Seven keys give "A 1@.-+", and tusSil then takes off only the last character, the plus.
        for (const char* key : {"tusA", "tusBosluk", "tus1", "tusAt", "tusNokta", "tusEksi", "tusArti"})
            press(k, key);
        QCOMPARE(k->line()->text(), QStringLiteral("A 1@.-+"));
        press(k, "tusSil");
        QCOMPARE(k->line()->text(), QStringLiteral("A 1@.-"));
        // A physical keyboard types into the line as well.
        type(k->line(), "ış");
        QCOMPARE(k->line()->text(), QStringLiteral("A 1@.-ış"));
        k->close();
    }

    void liveCopyAndStartAction_data()
    {
        QTest::addColumn<QString>("mode");
        // Rows come from the keyboard's own list of modes, so a new mode is tested without adding
        // a row here.
        for (const QString& m : TFormKlavye::modeNames())
            QTest::newRow(qPrintable(m)) << m;
    }
    void liveCopyAndStartAction()
    {
        QFETCH(QString, mode);
        TestEnv env;
        Targets targets;
        const ModeTarget mt = targetOf(mode);
        Target* target = targets.byName(mt.window);
        QPointer<TFormKlavye> k = openFor(target, env.model(), mode);
        // Only the window being typed into is blocked while the keyboard is open; closeActions
        // checks that it is enabled again afterwards.
        QVERIFY(!target->isEnabled());
        for (Target* other : targets.all())
            if (other != target)
                QVERIFY(other->isEnabled());

        // Nothing in the empty fixture completes, so the box shows what the line holds.
        press(k, "tusK");
        QCOMPARE(target->box(mt.box), QStringLiteral("K"));
        press(k, "tusBosluk");
        press(k, "tus2");
        QCOMPARE(target->box(mt.box), QStringLiteral("K 2"));
        press(k, "tusSil");
        QCOMPARE(target->box(mt.box), QStringLiteral("K "));
        type(k->line(), "x");
        QCOMPARE(target->box(mt.box), QStringLiteral("K x"));
        // Only the mode's own box is written.
        for (Target* other : targets.all())
            for (const char* name : {"urunAdi", "sEdit1", "comboMusteriAdi"})
                if (other->findChild<QWidget*>(name) && (other != target || mt.box != name))
                    QVERIFY2(other->box(name).isEmpty(), name);
        k->close();
    }

    void autocomplete_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        // Two products contain ELMA; "ELMA KIRMIZI" wins because it comes first by name.
        QTest::newRow("first product in name order") << "UrunSatisSTOKADI"
                                                     << "ELMA"
                                                     << "ELMA KIRMIZI";
        QTest::newRow("any case, Turkish rules") << "UrunSatisSTOKADI"
                                                 << "yeşil"
                                                 << "YEŞİL ELMA";
        QTest::newRow("no product: typed text stays") << "UrunSatisSTOKADI"
                                                      << "KİRAZ"
                                                      << "KİRAZ";
        // In an SQL LIKE pattern _ stands for one character and % for any run of them. Read that
        // way, either would match all the products and put "1001 GECE" in the box.
        QTest::newRow("_ matches itself") << "UrunSatisSTOKADI"
                                          << "_"
                                          << "A_B ÜRÜN";
        QTest::newRow("% matches itself") << "UrunSatisSTOKADI"
                                          << "%"
                                          << "ZEYTİN %50";
        // Matches no name, so it must come back unchanged; text that got into the SQL as code
        // would give a product or an error instead.
        QTest::newRow("a quote is plain text") << "UrunSatisSTOKADI"
                                               << "A' OR '1'='1"
                                               << "A' OR '1'='1";
        // The search folds case the Turkish way: IŞIK becomes ışık and is found inside "Ayşe
        // Işık".
        QTest::newRow("customer, dotless ı") << "UrunSatisCARIADI"
                                             << "IŞIK"
                                             << "Ayşe Işık";
        QTest::newRow("customer contains") << "UrunSatisCARIADI"
                                           << "yılm"
                                           << "Ahmet Yılmaz";
        // As a wildcard this would match all three customers and give "Ahmet Yılmaz", the first by
        // name.
        QTest::newRow("customer _") << "UrunSatisCARIADI"
                                    << "_"
                                    << "Mehmet_Ali Kaya";
        QTest::newRow("no customer") << "UrunSatisCARIADI"
                                     << "Zeki"
                                     << "Zeki";
        // ELMA would become "ELMA KIRMIZI" if this mode completed, so the unchanged text shows
        // that it does not.
        QTest::newRow("picker does not complete") << "URUN_LISTESI"
                                                  << "ELMA"
                                                  << "ELMA";
        QTest::newRow("record does not complete") << "UrunKayit2STOKADI"
                                                  << "ELMA"
                                                  << "ELMA";
    }
    void autocomplete()
    {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        TestEnv env;
        fixture(env.model().baglanti());
        Targets targets;
        const ModeTarget mt = targetOf(mode);
        Target* target = targets.byName(mt.window);
        QPointer<TFormKlavye> k = openFor(target, env.model(), mode);
        // Sets the whole text at once without key presses, so completion has to follow the line's
        // text, not the keys.
        k->line()->setText(typed);
        QCOMPARE(target->box(mt.box), box);
        // The line keeps what was typed; the next key continues from it.
        QCOMPARE(k->line()->text(), typed);
        k->close();
    }

    void autocompleteFollowsEveryKey()
    {
        TestEnv env;
        fixture(env.model().baglanti());
        Targets targets;
        QPointer<TFormKlavye> k = openFor(&targets.till, env.model(), "UrunSatisSTOKADI");
        press(k, "tusA");
        QCOMPARE(targets.till.box("urunAdi"), QStringLiteral("A_B ÜRÜN"));
        press(k, "tusR");
        QCOMPARE(targets.till.box("urunAdi"), QStringLiteral("ARMUT"));
        QCOMPARE(k->line()->text(), QStringLiteral("AR"));
        press(k, "tusK");
        // No product contains ARK, so the box goes back to the typed text and does not keep ARMUT
        // from the key before.
        QCOMPARE(targets.till.box("urunAdi"), QStringLiteral("ARK"));
        // An emptied line picks no product: closing must not put the first name on the sale.
        for (int i = 0; i < 3; ++i)
            press(k, "tusSil");
        QCOMPARE(targets.till.box("urunAdi"), QString());
        k->close();
        // The Enter handler runs even for an empty box; the text after the last colon is what it
        // saw.
        QCOMPARE(targets.till.calls, QStringList{"urunAdiKeyDown:Enter:"});
    }

    // With byKey the keyboard is closed by its tusKapat key, otherwise by closing its window; both
    // must have the same effect. The calls column holds the box text as the handler saw it,
    // boxAfter what is left once closing is done.
    void closeActions_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("boxAfter");
        QTest::newRow("till customer") << "UrunSatisCARIADI"
                                       << "ışık" << true << QStringList{"comboMusteriAdiChange:Ayşe Işık"}
                                       << "Ayşe Işık";
        // The handler sees "ELMA KIRMIZI", yet the box ends up empty. Nothing in Target clears it,
        // so the keyboard must do so, and only after the handler has run.
        QTest::newRow("till product") << "UrunSatisSTOKADI"
                                      << "ELMA" << true << QStringList{"urunAdiKeyDown:Enter:ELMA KIRMIZI"} << "";
        QTest::newRow("till product, window closed")
            << "UrunSatisSTOKADI"
            << "arm" << false << QStringList{"urunAdiKeyDown:Enter:ARMUT"} << "";
        // The same handler as for the till product, but the text is neither completed nor cleared:
        // "arm" stays in the box.
        QTest::newRow("picker searches") << "URUN_LISTESI"
                                         << "arm" << true << QStringList{"urunAdiKeyDown:Enter:arm"} << "arm";
        QTest::newRow("picker, empty text: full list") << "URUN_LISTESI"
                                                       << "" << true << QStringList{"urunAdiKeyDown:Enter:"} << "";
        QTest::newRow("print question note") << "DiyalogNot"
                                             << "KAPIDA ÖDEME" << true << QStringList{} << "KAPIDA ÖDEME";
        QTest::newRow("product record search") << "UrunKayit2ARA"
                                               << "elma" << false << QStringList{} << "elma";
        QTest::newRow("product record name") << "UrunKayit2STOKADI"
                                             << "ELMA" << true << QStringList{} << "ELMA";
    }
    void closeActions()
    {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(bool, byKey);
        QFETCH(QStringList, calls);
        QFETCH(QString, boxAfter);
        TestEnv env;
        fixture(env.model().baglanti());
        Targets targets;
        const ModeTarget mt = targetOf(mode);
        Target* target = targets.byName(mt.window);
        QPointer<TFormKlavye> k = openFor(target, env.model(), mode);
        k->line()->setText(typed);
        // Typing alone must not run a handler; only closing may.
        QVERIFY(target->calls.isEmpty());
        if (byKey)
            press(k, "tusKapat");
        else
            k->close();
        QVERIFY(target->isEnabled());
        QCOMPARE(target->calls, calls);
        QCOMPARE(target->box(mt.box), boxAfter);
        flushDeletes();
        QVERIFY(k.isNull()); // freed on close
    }

    // Height scales with the screen's width, not its height: at 1024 pixels 344 becomes 352.256,
    // rounded to 352, and at 1366 it becomes 469.904, rounded to 470.
    void placedAcrossTheFootOfTheScreen()
    {
        TestEnv env;
        Targets targets;
        QPointer<TFormKlavye> k = openFor(&targets.till, env.model(), "UrunSatisSTOKADI");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(k->windowTitle(), QStringLiteral("TELVORA KLAVYE"));
        QCOMPARE(k->geometry().left(), screen.left());
        QCOMPARE(k->geometry().width(), screen.width());
        QCOMPARE(k->geometry().bottom(), screen.bottom());
        QVERIFY(k->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(k->windowFlags() & Qt::FramelessWindowHint);
        // Designed 999 × 344 on a 1000-pixel screen.
        QCOMPARE(k->height(), Touch::roundHalfEven(344.0 * screen.width() / 1000));
        k->close();
    }

    void goesWithItsOwner()
    {
        TestEnv env;
        // On the heap, so that it can be deleted while its keyboard is still open.
        auto* owner = new Target("FormUrunSatis", {"urunAdi"}, true);
        QPointer<TFormKlavye> k = openFor(owner, env.model(), "UrunSatisSTOKADI");
        delete owner;
        flushDeletes();
        QVERIFY(k.isNull());
    }

    // Every key inside the window, none over another, each big enough for a finger and its
    // caption not cut off. Run at 1024 and 1366 pixels wide; TZ_SCREENSHOTS saves a picture.
    void layout()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        TestEnv env;
        Targets targets;
        QPointer<TFormKlavye> k = openFor(&targets.till, env.model(), "UrunSatisSTOKADI");
        // Lets the event loop run so that showing and placing the keys is finished before they are
        // measured.
        QTest::qWait(50);
        const QList<QPushButton*> keys = k->findChildren<QPushButton*>();
        // 52 keys in all. The loop below checks only the keys it finds, so a lost one would go
        // unnoticed without this count.
        QCOMPARE(keys.size(), 10 + 32 + 6 + 4);
        for (QPushButton* b : keys) {
            QVERIFY2(k->rect().contains(b->geometry()), qPrintable(b->objectName()));
            QVERIFY2(b->height() >= 24, qPrintable(b->objectName()));
            QVERIFY2(b->width() >= 40, qPrintable(b->objectName()));
            const QFontMetrics fm(b->font());
            for (const QString& line : b->text().split('\n'))
                QVERIFY2(fm.horizontalAdvance(line) <= b->width() - 4, qPrintable(b->objectName()));
            const QStringList lines = b->text().split('\n');
            // A single line is measured by the height of its drawn letters, several lines by full
            // line spacing times their number. Either way 4 pixels of the key's height must stay
            // free.
            const int needed =
                lines.size() == 1 ? fm.tightBoundingRect(b->text()).height() : fm.lineSpacing() * int(lines.size());
            QVERIFY2(needed <= b->height() - 4, qPrintable(b->objectName()));
            // Keys may touch: rectangles that only share an edge do not intersect.
            for (QPushButton* other : keys)
                if (other != b)
                    QVERIFY2(!b->geometry().intersects(other->geometry()), qPrintable(b->objectName()));
        }
        QVERIFY(k->rect().contains(k->line()->geometry()));
        // Unset, the variable reads as empty and no picture is saved.
        const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS");
        if (!dir.isEmpty()) {
            k->line()->setText("ELMA");
            QDir().mkpath(dir);
            // The width in the name keeps pictures from runs at different screen widths apart; the
            // second one shows the small letters.
            k->grab().save(QStringLiteral("%1/keyboard-%2.png").arg(dir).arg(k->width()));
            press(k, "tusHarf");
            k->grab().save(QStringLiteral("%1/keyboard-small-%2.png").arg(dir).arg(k->width()));
        }
        k->close();
    }
};

// Starts a full QApplication, which widgets need. The .moc include after it is required because
// classes with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
