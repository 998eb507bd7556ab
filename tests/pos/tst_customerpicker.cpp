/*
 * Drives the customer picker and the counter that opens it through their real widgets, on a test
 * database holding eight known customers. Before each test or data row a new environment is built
 * and filled; the test then opens the main window and the picker, by the counter's key or by
 * typing at the counter, and acts with clicks, keys, wheel events or direct calls to the picker's
 * search methods. Results are read back from the picker's grid and from the counter's boxes,
 * labels and timer. The main window is disabled while the picker is open, and the picker is
 * deleted some time after it closes, so tests wait for the guarded pointer to become null before
 * they look at the counter. Teardown destroys the main window before the environment it was opened
 * on.
 */
#include "Desktop.h"
#include "Messages.h"
#include "Openers.h"
#include "PosParts.h"
#include "Settings.h"
#include "UnitCARI_LISTESI.h"
#include "UnitGUVENLIK.h"
#include "Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace {

// The full refusal text, compared letter for letter with the last message shown.
const QString KaraListe = QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");

// One row of test data, as UTF-8 literals that addCustomers decodes. The black list mark is text:
// "1" is refused, while customers with "" or "0" can be chosen.
struct Customer
{
    const char* name;
    const char* phone;
    const char* blackList;
    const char* note;
};

// Customer numbers 1 to 8, in this order.
const QList<Customer> Customers{
    {"ALİ VELİ", "05321112233", "", ""},     {"MEHMET ÖZ", "05559998877", "0", "Borcu var, dikkat"},
    {"veli ışık", "05321110000", "", ""},    {"YÜZDE %50 LTD", "05001234567", "", ""},
    {"ALT_ÇİZGİ AŞ", "05002223344", "", ""}, {"KARA LİSTE", "05440001122", "1", "Ödemiyor"},
    {"DAVUT O'NEİL", "05441234567", "", ""}, {"ZEYNEP ALTIN", "05322223344", "", ""},
};

// The order on opening and after a search with text. Case does not count: "veli ışık" stands
// between MEHMET and YÜZDE. The wheel test uses positions in this list, so a new customer shifts
// its expected names.
const QStringList ByName{"ALİ VELİ",  "ALT_ÇİZGİ AŞ", "DAVUT O'NEİL",  "KARA LİSTE",
                         "MEHMET ÖZ", "veli ışık",    "YÜZDE %50 LTD", "ZEYNEP ALTIN"};
// Customers in reverse order of insertion, number 8 down to 1; the picker lists them so when the
// search text is empty or has been cleared.
const QStringList NewestFirst{"ZEYNEP ALTIN",  "DAVUT O'NEİL", "KARA LİSTE", "ALT_ÇİZGİ AŞ",
                              "YÜZDE %50 LTD", "veli ışık",    "MEHMET ÖZ",  "ALİ VELİ"};

// Inserts in list order, which is what gives the customers the numbers 1 to 8 that the tests
// expect. The black list mark goes into the BabaAdi column, and each customer owes 125050 cents,
// shown as 1.250,50.
void addCustomers(Database& db)
{
    for (const Customer& c : Customers)
        db.insert("Musteriler", {{"AdiSoyadi", QString::fromUtf8(c.name)},
                                 {"TelefonNumarasi", QString::fromUtf8(c.phone)},
                                 {"BabaAdi", QString::fromUtf8(c.blackList)},
                                 {"Aciklama", QString::fromUtf8(c.note)},
                                 {"FaturaAdresi", "Çarşı Mah. 12"},
                                 {"ToplamBorc", QVariant::fromValue(Money::cents(125050))}});
}

// Ties a movement to its customer by the number as text, so a lookup has to match the whole value:
// "12" must not count for customer 1 or 2.
void addMovement(Database& db, const QString& customerNumber, Money crop)
{
    db.insert("cariHareketleri", {{"MusteriNo", customerNumber}, {"ZelvakMiktari", QVariant::fromValue(crop)}});
}

// The names the grid lists, top to bottom.
QStringList listed(TFormCARI_LISTESI* picker)
{
    // Reads the grid's model, not the painted cells, so rows scrolled out of view are included.
    // Column 1 holds the name.
    auto* grid = child<QTableView>(picker, "DBGrid1");
    QStringList names;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        names << grid->model()->index(row, 1).data().toString();
    return names;
}

// Clicks the first row with exactly this name. The name must be in the current list; if it is not,
// QVERIFY2 records the failure and leaves this helper, not the slot that called it.
void clickRow(TFormCARI_LISTESI* picker, const QString& name, bool twice = false)
{
    auto* grid = child<QTableView>(picker, "DBGrid1");
    const int row = int(listed(picker).indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
    // not to the grid itself.
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    // A double click is a click followed by the double-click event, as the system delivers it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Holds the environment, main window and picker of the running test. Each slot starts with only
// the environment ready and opens the windows itself, so it can change the database or settings
// first.
class TestCustomerPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Declared after the environment, so it would also be destroyed first if cleanup did not reset
    // it.
    std::unique_ptr<TMdiForm> m_main;
    // Guards without owning: it becomes null when the picker is deleted, and the tests take that
    // as the sign that the picker is gone.
    QPointer<TFormCARI_LISTESI> m_picker;

    // The main window past its PIN pad, and the picker opened by the counter's key.
    void openPicker()
    {
        // No PIN is typed: the test hides the pad and enables the main window by hand, and only
        // then can the counter's key be used.
        m_main = openMainWindow(*m_env);
        m_main->loginWindow()->hide();
        m_main->setEnabled(true);
        click(m_main.get(), "Button25");
        m_picker = shownPicker();
        QVERIFY(m_picker);
        // Key and focus checks need this wait, because QApplication::focusWidget() is null while
        // no window of the program is active.
        QVERIFY(waitUntilActive(m_picker));
    }
    // Looks among the visible top-level windows, as the counter opens the picker itself and hands
    // out no pointer. Returns null when none is shown, which callers check at once.
    static TFormCARI_LISTESI* shownPicker()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("FormCARI_LISTESI") && w->isVisible())
                return qobject_cast<TFormCARI_LISTESI*>(w);
        return nullptr;
    }
    // Finds a line edit of the picker by object name, so the picker has to be open.
    QLineEdit* box(const char* name) { return child<QLineEdit>(m_picker, name); }
    // Finds an object of the main window by name. The default type is enough for visibility
    // checks; other types, QTimer among them, are named by the caller.
    template <typename T = QWidget> T* onMain(const char* name) { return child<T>(m_main.get(), name); }

private slots:
    // Runs once, before the first init(), so the registration serves every test in the program.
    void initTestCase() { registerPosParts(); }
    void init()
    {
        // Requests to the desktop go to this callback during the test. The list is emptied as
        // well, so a test that counts requests sees only its own.
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        Desktop::clearRequests();
        m_env = std::make_unique<TestEnv>();
        addCustomers(m_env->model().baglanti());
    }
    void cleanup()
    {
        // The picker belongs to the main window and goes with it, so the next check also catches a
        // picker left open. The environment is released last, because the main window was opened
        // on its model.
        m_main.reset();
        QVERIFY(m_picker.isNull()); // the picker goes with its owner
        m_env.reset();
        Desktop::clearRecorder();
    }

    void opensOverTheDisabledMainWindow()
    {
        openPicker();
        QCOMPARE(m_picker->objectName(), QStringLiteral("FormCARI_LISTESI"));
        QCOMPARE(m_picker->windowTitle(), QStringLiteral("Cari Listesi"));
        QVERIFY(m_picker->isWindow());
        // The picker blocks the counter by disabling the main window, yet stays enabled itself
        // because it is a window of its own.
        QVERIFY(!m_main->isEnabled());
        QVERIFY(m_picker->isEnabled());
        QCOMPARE(QApplication::focusWidget(), box("Edit1"));
        QCOMPARE(listed(m_picker), ByName);
        // The check box is a hidden mode switch; opening from the counter's key leaves it
        // unchecked.
        auto* mode = child<QCheckBox>(m_picker, "URUNSATIS");
        QVERIFY(!mode->isChecked());
        QVERIFY(!mode->isVisible());
        QCOMPARE(child<QTableView>(m_picker, "DBGrid1")->model()->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("BORÇ/BAKİYE"));
        // Row 0 is ALİ VELİ, whose 125050 cents must appear with a dot for thousands and a comma
        // for decimals.
        QCOMPARE(child<QTableView>(m_picker, "DBGrid1")->model()->index(0, 4).data().toString(),
                 QStringLiteral("1.250,50"));
    }

    // The counter hands the typed text to the name or the phone search.
    void searches_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("name, Turkish case") << "Edit1"
                                            << "ali" << QStringList{"ALİ VELİ"};
        QTest::newRow("name, İ and i") << "Edit1"
                                       << "VELİ" << QStringList{"ALİ VELİ", "veli ışık"};
        QTest::newRow("name, I and ı") << "Edit1"
                                       << "IŞIK" << QStringList{"veli ışık"};
        QTest::newRow("name, contained") << "Edit1"
                                         << "altın" << QStringList{"ZEYNEP ALTIN"};
        // In an SQL LIKE pattern % matches any text and would list all eight customers; taken
        // literally it finds the one name that contains it.
        QTest::newRow("name, % literal") << "Edit1"
                                         << "%" << QStringList{"YÜZDE %50 LTD"};
        // Making _ literal must not stop it from matching the underscore that is really in the
        // name.
        QTest::newRow("name, _ literal") << "Edit1"
                                         << "T_Ç" << QStringList{"ALT_ÇİZGİ AŞ"};
        // A quote ends a string in SQL, so this row fails if the typed text reaches the statement
        // unescaped.
        QTest::newRow("name, quote") << "Edit1"
                                     << "o'ne" << QStringList{"DAVUT O'NEİL"};
        QTest::newRow("name, no match") << "Edit1"
                                        << "xyz" << QStringList{};
        // An empty search lists everyone, newest first and not by name as on opening.
        QTest::newRow("name, empty") << "Edit1"
                                     << "" << NewestFirst;
        QTest::newRow("phone, by name") << "Edit2"
                                        << "0532" << QStringList{"ALİ VELİ", "veli ışık", "ZEYNEP ALTIN"};
        QTest::newRow("phone, middle") << "Edit2"
                                       << "112233" << QStringList{"ALİ VELİ"};
        // Pasted: a zero-width space, a decomposed İ, a direction mark.
        QTest::newRow("name, zero-width space") << "Edit1" << u"VELİ\u200B"_qs << QStringList{"ALİ VELİ", "veli ışık"};
        // VELI followed by U+0307, the combining dot above, is the two-character form of VELİ and
        // must find the same customers.
        QTest::newRow("name, İ decomposed") << "Edit1" << u"VELI\u0307"_qs << QStringList{"ALİ VELİ", "veli ışık"};
        QTest::newRow("phone, direction mark") << "Edit2" << u"\u200E112233"_qs << QStringList{"ALİ VELİ"};
        QTest::newRow("phone, empty") << "Edit2"
                                      << "" << NewestFirst;
    }
    void searches()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        openPicker();
        if (boxName == "Edit1")
            m_picker->searchName(text);
        else
            m_picker->searchPhone(text);
        // The box keeps the text exactly as given, invisible characters included; only the search
        // disregards them.
        QCOMPARE(box(qPrintable(boxName))->text(), text);
        QCOMPARE(listed(m_picker), expected);
    }

    // The counter opens the picker itself when what was typed matches several customers.
    void theCounterOpensThePickerOnItsMatches_data()
    {
        QTest::addColumn<QString>("counterBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pickerBox");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("name") << "comboMusteriAdi"
                              << "VELİ"
                              << "Edit1" << QStringList{"ALİ VELİ", "veli ışık"};
        QTest::newRow("phone") << "Edit5"
                               << "0532"
                               << "Edit2" << QStringList{"ALİ VELİ", "veli ışık", "ZEYNEP ALTIN"};
    }
    // Does not use openPicker(), because here Return in the counter's own box has to open the
    // picker. The picker must take over the typed text and already list the matches.
    void theCounterOpensThePickerOnItsMatches()
    {
        QFETCH(QString, counterBox);
        QFETCH(QString, typed);
        QFETCH(QString, pickerBox);
        QFETCH(QStringList, expected);
        m_main = openMainWindow(*m_env);
        m_main->loginWindow()->hide();
        m_main->setEnabled(true);
        QWidget* typedInto = onMain(qPrintable(counterBox));
        // The name is typed into an editable combo box and the phone into a line edit, which need
        // different setters.
        if (auto* combo = qobject_cast<QComboBox*>(typedInto))
            combo->setEditText(typed);
        else
            qobject_cast<QLineEdit*>(typedInto)->setText(typed);
        QTest::keyClick(typedInto, Qt::Key_Return);
        // Read without waiting, so the picker has to be on screen by the time the key press has
        // been handled.
        m_picker = shownPicker();
        QVERIFY(m_picker);
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(box(qPrintable(pickerBox))->text(), typed);
        QCOMPARE(listed(m_picker), expected);

        clickRow(m_picker, "veli ışık", true);
        QTRY_VERIFY(m_picker.isNull());
        QVERIFY(m_main->isEnabled());
        // The counter's name box keeps its text in upper case.
        QCOMPARE(onMain<QComboBox>("comboMusteriAdi")->currentText(), QStringLiteral("VELİ IŞIK"));
        QCOMPARE(onMain<QLineEdit>("Edit5")->text(), QStringLiteral("05321110000"));
        // "veli ışık" was the third customer inserted, hence number 3.
        QCOMPARE(onMain<QLabel>("MusteriNoGizli")->text(), QStringLiteral("3"));
    }

    // The search runs on key down, before the box takes the character, so the list is one key
    // behind: A searches for nothing, l searches for "A". Return adds no character, so it searches
    // for the full "Al" and narrows five names to three.
    void typingSearchesWithTheTextBeforeTheKey()
    {
        openPicker();
        QLineEdit* name = box("Edit1");
        QTest::keyClick(name, 'A');
        QCOMPARE(name->text(), QStringLiteral("A"));
        QCOMPARE(listed(m_picker), NewestFirst); // the box was still empty when A went down
        QTest::keyClick(name, 'l');
        QCOMPARE(listed(m_picker),
                 (QStringList{"ALİ VELİ", "ALT_ÇİZGİ AŞ", "DAVUT O'NEİL", "KARA LİSTE", "ZEYNEP ALTIN"}));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(listed(m_picker), (QStringList{"ALİ VELİ", "ALT_ÇİZGİ AŞ", "ZEYNEP ALTIN"}));
        // Down leaves the name box for the grid, so the operator can go on to pick a row from the
        // keyboard.
        QTest::keyClick(name, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(m_picker, "DBGrid1"));

        QLineEdit* phone = box("Edit2");
        phone->setFocus();
        QTest::keyClicks(phone, "0544");
        QTest::keyClick(phone, Qt::Key_Return);
        QCOMPARE(listed(m_picker), (QStringList{"DAVUT O'NEİL", "KARA LİSTE"}));
    }

    // The phone box takes what stored numbers hold, blanks and "+" among them.
    void phoneAsStored()
    {
        // Added before the picker opens and in the spelling a user might have stored, so the
        // search has to match blanks, plus sign and hyphen as typed.
        m_env->model().baglanti().insert("Musteriler",
                                         {{"AdiSoyadi", "YABANCI NUMARA"}, {"TelefonNumarasi", "+90 544 123-45 67"}});
        openPicker();
        QLineEdit* phone = box("Edit2");
        phone->setFocus();
        QTest::keyClicks(phone, "+90 544 123-4");
        QCOMPARE(phone->text(), QStringLiteral("+90 544 123-4"));
        QTest::keyClick(phone, Qt::Key_Return);
        QCOMPARE(listed(m_picker), (QStringList{"YABANCI NUMARA"}));
        // No longer than the column.
        phone->clear();
        // Forty digits are typed and thirty must remain.
        QTest::keyClicks(phone, QString(40, '5'));
        QCOMPARE(phone->text().size(), 30);
    }

    void clearingListsNewestFirst()
    {
        openPicker();
        box("Edit1")->setText("ali");
        // setText() sends no key event, so the handler is called directly to narrow the list
        // before it is cleared.
        m_picker->Edit1KeyDown(Qt::Key_Return);
        box("Edit2")->setText("0532");
        // Clearing empties the name box only. The phone text stays, but it no longer limits the
        // list.
        click(m_picker, "Label15");
        QCOMPARE(listed(m_picker), NewestFirst);
        QCOMPARE(box("Edit1")->text(), QString());
        QCOMPARE(box("Edit2")->text(), QStringLiteral("0532"));
    }

    void choosingFillsTheCounter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("warning"); // empty: hidden and not blinking
        QTest::addColumn<QString>("movements");
        QTest::addColumn<QString>("crop");
        // The sums come from the movements added in the test: 1.250,50 + 300,00 + 0,00 = 1.550,50
        // over three movements.
        QTest::newRow("with a note and movements, SEÇ") << "MEHMET ÖZ" << false << "05559998877"
                                                        << "2"
                                                        << "Borcu var, dikkat"
                                                        << "3"
                                                        << "1.550,50";
        QTest::newRow("no note, no movements, double-click") << "ALİ VELİ" << true << "05321112233"
                                                             << "1"
                                                             << ""
                                                             << "0"
                                                             << "0,00";
    }
    void choosingFillsTheCounter()
    {
        QFETCH(QString, name);
        QFETCH(bool, doubleClick);
        QFETCH(QString, phone);
        QFETCH(QString, number);
        QFETCH(QString, warning);
        QFETCH(QString, movements);
        QFETCH(QString, crop);
        Database& db = m_env->model().baglanti();
        addMovement(db, "2", Money::cents(125050));
        addMovement(db, "2", Money::fromInt(300));
        addMovement(db, "2", Money()); // a collection counts as a movement too
        // Other customers' numbers, as text: neither 12 nor 21 is customer 1 or 2.
        addMovement(db, "12", Money::fromInt(7));
        addMovement(db, "21", Money::fromInt(9));
        openPicker();
        // A warning left from the customer before.
        onMain<QLabel>("cariUyari")->setText("ESKİ UYARI");
        // The warning, its picture and the timer are switched on beforehand, so the row without a
        // note proves that choosing switches them off.
        onMain<QLabel>("cariUyari")->show();
        onMain("cariUyariResim")->show();
        onMain<QTimer>("Timer2")->start();

        clickRow(m_picker, name, doubleClick);
        if (!doubleClick)
            click(m_picker, "Label10");

        // From here the picker is gone and only the counter is read.
        QTRY_VERIFY(m_picker.isNull());
        QVERIFY(m_main->isEnabled());
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(onMain<QComboBox>("comboMusteriAdi")->currentText(), name);
        QCOMPARE(onMain<QLineEdit>("Edit5")->text(), phone);
        QCOMPARE(onMain<QLabel>("MusteriNoGizli")->text(), number);
        const bool warned = !warning.isEmpty();
        QCOMPARE(onMain<QLabel>("cariUyari")->isVisible(), warned);
        QCOMPARE(onMain("cariUyariResim")->isVisible(), warned);
        QCOMPARE(onMain<QTimer>("Timer2")->isActive(), warned);
        // The interval has to stay the same whether the timer was left running or stopped.
        QCOMPARE(onMain<QTimer>("Timer2")->interval(), 1247);
        if (warned)
            QCOMPARE(onMain<QLabel>("cariUyari")->text(), warning);
        QVERIFY(onMain("Panel28")->isVisible());
        QCOMPARE(onMain<QLabel>("Label17")->text(), movements);
        QCOMPARE(onMain<QLabel>("Label18")->text(), crop);
        // Counting one customer's movements must not leave a filter on the shared dataset, where
        // it would hide the other customers' movements from later readers.
        QVERIFY(!m_env->model().dataset("tableCariHareketleri").isFiltered());
    }

    // With no row to choose, SEÇ still closes the picker and enters "no customer": name, phone and
    // number are emptied, the warning stops and the totals go to zero. Old values are put in first
    // so that the emptying shows.
    void choosingFromAnEmptyListEmptiesTheCounter()
    {
        openPicker();
        onMain<QComboBox>("comboMusteriAdi")->setEditText("ESKİ MÜŞTERİ");
        onMain<QLabel>("MusteriNoGizli")->setText("5");
        onMain<QTimer>("Timer2")->start();
        box("Edit1")->setText("xyz");
        m_picker->Edit1KeyDown(Qt::Key_Return);
        click(m_picker, "Label10");
        QTRY_VERIFY(m_picker.isNull());
        QCOMPARE(onMain<QComboBox>("comboMusteriAdi")->currentText(), QString());
        QCOMPARE(onMain<QLineEdit>("Edit5")->text(), QString());
        QCOMPARE(onMain<QLabel>("MusteriNoGizli")->text(), QString());
        QVERIFY(!onMain<QTimer>("Timer2")->isActive());
        QVERIFY(!onMain("cariUyari")->isVisible());
        QCOMPARE(onMain<QLabel>("Label17")->text(), QStringLiteral("0"));
        QCOMPARE(onMain<QLabel>("Label18")->text(), QStringLiteral("0,00"));
    }

    void blackListedIsRefused_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("SEÇ") << false;
        QTest::newRow("double-click") << true;
    }
    void blackListedIsRefused()
    {
        QFETCH(bool, doubleClick);
        openPicker();
        // A name the picker did not supply; finding it unchanged later shows that the refusal
        // wrote nothing to the counter.
        onMain<QComboBox>("comboMusteriAdi")->setEditText("ÖNCEKİ");
        clickRow(m_picker, "KARA LİSTE", doubleClick);
        if (!doubleClick)
            click(m_picker, "Label10");
        // Lets posted events run first, so a picker that was about to close would not pass as
        // still open.
        QCoreApplication::processEvents();
        QCOMPARE(Messages::lastText(), KaraListe);
        // A double click delivers a plain click as well, yet the refusal may be shown only once.
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(m_picker && m_picker->isVisible());
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(onMain<QComboBox>("comboMusteriAdi")->currentText(), QStringLiteral("ÖNCEKİ"));
        // "05" is what the phone box holds before a customer is chosen.
        QCOMPARE(onMain<QLineEdit>("Edit5")->text(), QStringLiteral("05"));
        QCOMPARE(onMain<QLabel>("MusteriNoGizli")->text(), QString());
        QVERIFY(!onMain("Panel28")->isVisible());
        QVERIFY(!onMain("cariUyari")->isVisible());
    }

    void closingEnablesTheMainWindow_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("KAPAT") << true;
        QTest::newRow("window closed") << false;
    }
    // Leaving without a choice, by the key or by the window itself, must enable the main window
    // again and leave the counter without a customer.
    void closingEnablesTheMainWindow()
    {
        QFETCH(bool, byKey);
        openPicker();
        if (byKey)
            click(m_picker, "Label1");
        else
            m_picker->close();
        QTRY_VERIFY(m_picker.isNull());
        QVERIFY(m_main->isEnabled());
        QCOMPARE(onMain<QComboBox>("comboMusteriAdi")->currentText(), QString());
        QVERIFY(!onMain("Panel28")->isVisible());
    }

    void wheelMovesTheCurrentRow_data()
    {
        QTest::addColumn<QList<int>>("notches"); // +1 away from the user, -1 towards
        QTest::addColumn<QString>("chosen");
        // With three scroll lines set, one notch moves the current row by four: 0 to 4. Three
        // notches go to 4 and then stop at 7, the last row; one notch back from 4 returns to 0.
        QTest::newRow("one towards the user") << QList<int>{-1} << ByName[4];
        QTest::newRow("towards, then away") << QList<int>{-1, 1} << ByName[0];
        QTest::newRow("stops at the last row") << QList<int>{-1, -1, -1} << ByName[7];
        QTest::newRow("stops at the first row") << QList<int>{1} << ByName[0];
    }
    void wheelMovesTheCurrentRow()
    {
        QFETCH(QList<int>, notches);
        QFETCH(QString, chosen);
        Database& db = m_env->model().baglanti();
        db.update("Musteriler", {{"BabaAdi", ""}}, Filter()); // anyone may be chosen here
        // Fixed here because the distance per notch depends on it, and the desktop's own setting
        // could differ.
        QApplication::setWheelScrollLines(3);
        openPicker();
        auto* grid = child<QTableView>(m_picker, "DBGrid1");
        const QPointF at = grid->viewport()->rect().center();
        for (int n : notches) {
            // Qt reports one wheel notch as 120, with a negative value for turning towards the
            // user.
            QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * n), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &wheel);
        }
        // Chosen with the key and not by clicking a row, since a click would move the current row
        // that the wheel has just set.
        click(m_picker, "Label10");
        QTRY_VERIFY(m_picker.isNull());
        QCOMPARE(onMain<QComboBox>("comboMusteriAdi")->currentText(), chosen);
    }

    void keyboardKeyStartsTheOutsideKeyboard()
    {
        // Written before the picker opens; the same path must come back as the target of the
        // recorded request.
        Settings::write(Ayar::KlavyeProgrami, "/bin/true");
        openPicker();
        click(m_picker, "Label3");
        QCOMPARE(Desktop::requests().size(), 1);
        QCOMPARE(Desktop::requests().first().kind, QStringLiteral("program"));
        QCOMPARE(Desktop::requests().first().target, QStringLiteral("/bin/true"));
        // Starting the keyboard is no choice: the picker stays open and the main window stays
        // disabled.
        QVERIFY(m_picker->isVisible());
        QVERIFY(!m_main->isEnabled());
    }
};

// Real widgets need an application object, which QTEST_MAIN creates before running the slots.
QTEST_MAIN(TestCustomerPicker)
#include "tst_customerpicker.moc"
