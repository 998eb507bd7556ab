/*
 * Drives the two service editors, the operation list behind entry "N1" and the template editor
 * behind "a1", from the main window over a test database, and compares both the screen and the
 * stored rows with what is expected. Each test builds its own Editors: rows go in first, the main
 * window opens on them, and then an editor is opened by its entry and worked with clicks, keys or
 * direct calls to its handlers. While an editor is open the main window is disabled; closing the
 * editor enables it again and brings the counter's buttons up to date. That is why many checks
 * come in two halves, one before the close and one after it.
 */
#include "Fit.h"
#include "Messages.h"
#include "ServiceWindows.h"
#include "UnitGUVENLIK.h"
#include "UnitHizmetSablon.h"
#include "UnitYapilacakIslemler.h"
#include "Windows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace {

// One seeded operation. The constructor of Editors uses sira for the price as well, so {"KURUTMA",
// 2} appears in the list as "2 | KURUTMA | 2,00".
struct Op
{
    // Read as UTF-8, so Turkish letters in a literal reach the table intact.
    const char* name;
    int sira;
};

// The main window over a test database holding `ops`, with the settings entries registered.
struct Editors
{
    // Declared before main so that it outlives the window, which works on this environment's
    // model.
    TestEnv env;
    std::unique_ptr<TMdiForm> main;

    // The order matters: rows and fixture data go in before the main window opens, because the
    // tests read the counter's buttons straight after construction and expect them to match the
    // tables. The fixture runs after the rows of ops, so it can add to them or fill other tables.
    explicit Editors(const QList<Op>& ops = {}, const std::function<void(Database&)>& fixture = {})
    {
        for (const Op& op : ops)
            db().insert("YapilacakIslemler", {{"YapilacakIslemAdi", QString::fromUtf8(op.name)},
                                              {"Sira", op.sira},
                                              {"Fiyat", QVariant::fromValue(Money::fromInt(op.sira))},
                                              {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
        if (fixture)
            fixture(db());
        main = openMainWindow(env);
        // The login window is closed first and the main window enabled by hand, so no test has to
        // log in. Starting from an enabled window also gives meaning to the later checks that an
        // open editor disables it.
        main->loginWindow()->close();
        main->setEnabled(true);
        registerServiceWindows();
    }
    // Editors are top-level windows, and a closed template editor is hidden rather than freed, so
    // leftovers are deleted here by type. They go before the main window and the environment, and
    // none can be found by the next test's open().
    ~Editors()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormYapilacakIslemler*>(w) || qobject_cast<TFormHizmetSablon*>(w))
                delete w;
        main.reset();
    }
    Database& db() { return env.model().baglanti(); }
    Dataset& operations() { return env.model().dataset("tableYapilacakIslemler"); }

    // Opens an editor by its registered entry and returns the visible window of type T, or nullptr
    // if there is none. The visibility test is needed because a closed editor of the same type may
    // still exist, hidden, beside the new one.
    template <typename T> T* open(const char* entry)
    {
        main->openRegistered(entry);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<T*>(w); e && e->isVisible())
                return e;
        return nullptr;
    }

    // The counter's operation buttons, in order.
    QStringList buttons()
    {
        QStringList captions;
        // The buttons are numbered from 0 without gaps, so the first number not found ends the
        // list. With two operations, islemButon0 and islemButon1 are read and the search for
        // islemButon2 returns.
        for (int i = 0;; ++i) {
            auto* b = main->findChild<QPushButton*>(QStringLiteral("islemButon%1").arg(i));
            if (!b)
                return captions;
            captions << b->text();
        }
    }
    // The box around the operation buttons, whose height groupHeight() checks.
    QWidget* group() { return child(main.get(), "ButtonGroup1"); }

    // Reads one column straight from the database, past the datasets, so a test sees what was
    // really written. Rowid order puts a newly added row last, which addOperation() relies on when
    // it calls last(). NULL becomes "<null>" so that it can't be mistaken for an empty string.
    // Both names are pasted into the SQL, so pass plain identifiers.
    QStringList column(const QString& table, const QString& col)
    {
        QStringList values;
        QSqlQuery q = db().select(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(col, table));
        while (q.next())
            values << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
        return values;
    }
};

// Typing on a physical keyboard, letters beyond Latin-1 included.
void type(QWidget* box, const QString& text)
{
    for (QChar c : text) {
        // The key code is 0 and the character travels as the event's text, which is what a line
        // edit inserts. Going through key events matters: setText() would pass by the handling of
        // single keys that the "keys the boxes drop" row tests.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Joins each row's cells with " | ", as in "1 | YIKAMA | 1,00". The text comes from the model's
// display role, so number formatting is included, and so is a column that the view might hide.
QStringList gridRows(QTableView* grid)
{
    QStringList rows;
    QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->data(m->index(r, c)).toString();
        rows << cells.join(" | ");
    }
    return rows;
}

// Carries out pending deleteLater() calls at once. Tests run outside a running event loop, where
// processEvents() can leave such deletions waiting.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A key's or a tab's caption as drawn, its lines read as one: Qt takes a single "&" as the mark
// under a shortcut letter and draws "&&" as one "&".
QString drawn(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        // The increment steps over the "&" and the character after it is copied. "A && B" gives "A
        // & B", while "A & B" gives "A  B" with the mark gone, so an undoubled "&" makes the
        // comparison fail. A lone "&" at the end has nothing to mark and is dropped.
        if (caption[i] == QLatin1Char('&') && ++i >= caption.size())
            break;
        out += caption[i] == QLatin1Char('\n') ? QChar(' ') : caption[i];
    }
    return out;
}

// Opens the editor of one cell and returns its line edit, or nullptr if the cell did not open one.
// Editors closed earlier must be gone first, since findChild() would otherwise be free to return
// the old box.
QLineEdit* openCellEditor(QTableView* grid, int row, int column)
{
    flushDeletes(); // the editor closed before
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    return grid->viewport()->findChild<QLineEdit*>();
}

} // namespace

// Qt Test calls each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name. Since each test has its own Editors, rows written by one are not seen by the
// next.
class TestEditors : public QObject
{
    Q_OBJECT
private slots:
    void operationsListShowsEveryOperationBySira()
    {
        // Inserted in the order 3, 1, 2, so a list that followed insertion order instead of Sira
        // would fail.
        Editors e({{"PAKETLEME", 3}, {"YIKAMA", 1}, {"KURUTMA", 2}});
        // The counter leaves the dataset filtered on the operation it last looked up.
        e.operations().applyFilter(Filter().eq("YapilacakIslemAdi", "YIKAMA"));
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Yapilacak İşlem Ekle Sil"));
        QVERIFY(!e.main->isEnabled());
        auto* grid = child<QTableView>(w, "DBGrid1");
        // All three rows must be there although the filter above matches YIKAMA alone.
        QCOMPARE(gridRows(grid), (QStringList{"1 | YIKAMA | 1,00", "2 | KURUTMA | 2,00", "3 | PAKETLEME | 3,00"}));
        const QStringList headings{grid->model()->headerData(0, Qt::Horizontal).toString(),
                                   grid->model()->headerData(1, Qt::Horizontal).toString(),
                                   grid->model()->headerData(2, Qt::Horizontal).toString()};
        QCOMPARE(headings, (QStringList{"Sıra", "Yapılacak Işlem Adı", "Fiyat"}));
    }

    void addOperation_data()
    {
        // The first four columns are what the user enters, the last four what the table must hold
        // afterwards. Prices are stored as whole ten-thousandths: "12,5" becomes 125000. An
        // unticked dusme stores a quantity of 1, read back as 10000, and a ticked one stores 0.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("dusme");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedSira");
        QTest::addColumn<QString>("storedFiyat");
        QTest::addColumn<QString>("storedFlag");
        QTest::newRow("capitals as typed") << "kurutma"
                                           << "2"
                                           << "12,5" << false << "KURUTMA"
                                           << "2"
                                           << "125000"
                                           << "10000";
        // Turkish capitals differ from the general Unicode rule: dotted "i" becomes "İ" and
        // dotless "ı" becomes "I". Position and price left empty are stored as NULL, not as 0.
        QTest::newRow("Turkish capitals, not deducted") << "iş ılık"
                                                        << ""
                                                        << "" << true << "İŞ ILIK"
                                                        << "<null>"
                                                        << "<null>"
                                                        << "0";
        // An operation without a name is accepted. Its name is an empty string, while the empty
        // position and price are NULL.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << false << ""
                                   << "<null>"
                                   << "<null>"
                                   << "10000";
        // Letters vanish from the number boxes, so "1a2" is 12. In ",5a,3," the leading comma, the
        // letter and the last comma count for nothing, which leaves 5,3, stored as 53000. The name
        // box keeps digits and turns "a1" into "A1".
        QTest::newRow("keys the boxes drop") << "a1"
                                             << "1a2"
                                             << ",5a,3," << false << "A1"
                                             << "12"
                                             << "53000"
                                             << "10000";
    }
    void addOperation()
    {
        QFETCH(QString, name);
        QFETCH(QString, position);
        QFETCH(QString, price);
        QFETCH(bool, dusme);
        QFETCH(QString, storedName);
        QFETCH(QString, storedSira);
        QFETCH(QString, storedFiyat);
        QFETCH(QString, storedFlag);
        Editors e({{"YIKAMA", 1}});
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        type(child(w, "Edit1"), name);
        type(child(w, "Edit2"), position);
        type(child(w, "Edit3"), price);
        // Checked before saving: the capitals must already show in the box while typing, not just
        // in the stored row.
        QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), storedName);
        child<QCheckBox>(w, "dusme")->setChecked(dusme);
        click(w, "Button3");
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(e.column("YapilacakIslemler", "YapilacakIslemAdi"), (QStringList{"YIKAMA", storedName}));
        // last() is the row just added, after the seeded YIKAMA.
        QCOMPARE(e.column("YapilacakIslemler", "Sira").last(), storedSira);
        QCOMPARE(e.column("YapilacakIslemler", "Fiyat").last(), storedFiyat);
        QCOMPARE(e.column("YapilacakIslemler", "IslemicinZelvakMiktari").last(), storedFlag);
        // A successful save leaves the form ready for the next operation, with the boxes empty and
        // the tick removed.
        for (const char* box : {"Edit1", "Edit2", "Edit3"})
            QCOMPARE(child<QLineEdit>(w, box)->text(), QString());
        QVERIFY(!child<QCheckBox>(w, "dusme")->isChecked());
        // The open list shows the new row at once, without being reopened.
        QCOMPARE(child<QTableView>(w, "DBGrid1")->model()->rowCount(), 2);
    }

    // Button4 resets the form without touching the table, hence the count of 0 at the end. The
    // boxes are filled with setText() because key handling plays no part here.
    void temizleEmptiesTheBoxes()
    {
        Editors e;
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        child<QLineEdit>(w, "Edit1")->setText("ELEME");
        child<QLineEdit>(w, "Edit2")->setText("4");
        child<QLineEdit>(w, "Edit3")->setText("2");
        child<QCheckBox>(w, "dusme")->setChecked(true);
        click(w, "Button4");
        for (const char* box : {"Edit1", "Edit2", "Edit3"})
            QCOMPARE(child<QLineEdit>(w, box)->text(), QString());
        QVERIFY(!child<QCheckBox>(w, "dusme")->isChecked());
        QCOMPARE(e.db().count("YapilacakIslemler"), qint64(0));
    }

    void positionBeyondItsRangeIsRefused()
    {
        Editors e;
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        child<QLineEdit>(w, "Edit1")->setText("ELEME");
        // Eleven digits, well past 2147483647, the largest 32-bit integer.
        child<QLineEdit>(w, "Edit2")->setText("99999999999");
        click(w, "Button3");
        // A refused save names the column, writes no row and keeps what was entered, so the user
        // can correct one box and press the button again.
        QVERIFY(Messages::lastText().contains("Sira"));
        QCOMPARE(e.db().count("YapilacakIslemler"), qint64(0));
        QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QStringLiteral("ELEME"));
        // Nothing is left half-added: the next save works.
        child<QLineEdit>(w, "Edit2")->setText("5");
        click(w, "Button3");
        QCOMPARE(e.column("YapilacakIslemler", "Sira"), QStringList{"5"});
    }

    void deleteTheSelectedOperation()
    {
        Editors e({{"YIKAMA", 1}, {"KURUTMA", 2}, {"ELEME", 3}});
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        auto* grid = child<QTableView>(w, "DBGrid1");
        // Clicks the middle of the name cell in the second row, KURUTMA, so the selection is made
        // the way a user makes it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        click(w, "Button2");
        QCOMPARE(e.column("YapilacakIslemler", "YapilacakIslemAdi"), (QStringList{"YIKAMA", "ELEME"}));
        QCOMPARE(gridRows(grid), (QStringList{"1 | YIKAMA | 1,00", "3 | ELEME | 3,00"}));
        QVERIFY(Messages::shown().isEmpty()); // no question asked
        // Nothing is selected again between these clicks: after a deletion a remaining row becomes
        // current, so two more clicks remove the two rows left.
        click(w, "Button2");
        click(w, "Button2");
        QCOMPARE(e.db().count("YapilacakIslemler"), qint64(0));
        click(w, "Button2"); // an empty list ignores the click
        QVERIFY(Messages::shown().isEmpty());
    }

    // Covers the three ways out of a cell editor: a value accepted with Return, a value refused,
    // and a window closed in mid-edit.
    void editingInTheList()
    {
        Editors e({{"YIKAMA", 1}, {"KURUTMA", 2}});
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        auto* grid = child<QTableView>(w, "DBGrid1");
        QLineEdit* price = openCellEditor(grid, 0, 2);
        QVERIFY(price);
        price->setText("7,5");
        QTest::keyClick(price, Qt::Key_Return);
        // Qt's item delegates queue the commit that Return asks for, so the value reaches the
        // table when events are processed. Without this call the next check would read the old
        // price.
        QCoreApplication::processEvents();
        // 7,5 is stored as 75000 and shown with two decimals as 7,50.
        QCOMPARE(e.column("YapilacakIslemler", "Fiyat").first(), QStringLiteral("75000"));
        QCOMPARE(gridRows(grid).first(), QStringLiteral("1 | YIKAMA | 7,50"));

        // A value the column cannot take is refused with the data layer's message.
        QLineEdit* sira = openCellEditor(grid, 0, 0);
        sira->setText("bir");
        QTest::keyClick(sira, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(Messages::lastText().contains("Sira"));
        // The refused text leaves the stored position as it was.
        QCOMPARE(e.column("YapilacakIslemler", "Sira"), (QStringList{"1", "2"}));

        // A cell still being edited when the window closes is written first, and the counter
        // shows it.
        QLineEdit* name = openCellEditor(grid, 1, 1);
        QVERIFY(name);
        name->setText("KURUTMA 2");
        // No Return is sent, so closing the window is what has to write the cell.
        w->close();
        QCOMPARE(e.column("YapilacakIslemler", "YapilacakIslemAdi"), (QStringList{"YIKAMA", "KURUTMA 2"}));
        QCOMPARE(e.buttons(), (QStringList{"YIKAMA", "KURUTMA 2"}));
    }

    void closingRebuildsTheCounterButtons()
    {
        Editors e({{"YIKAMA", 2}, {"KURUTMA", 3}});
        QCOMPARE(e.buttons(), (QStringList{"YIKAMA", "KURUTMA"}));
        // A QPointer becomes null when its window is destroyed, which lets the test tell a freed
        // editor from a hidden one.
        QPointer<TFormYapilacakIslemler> w = e.open<TFormYapilacakIslemler>("N1");
        // The two new rows share the name YIKAMA and take positions 1 and 4, on either side of the
        // seeded positions 2 and 3.
        for (const char* position : {"1", "4"}) {
            child<QLineEdit>(w, "Edit1")->setText("YIKAMA");
            child<QLineEdit>(w, "Edit2")->setText(position);
            click(w, "Button3");
        }
        QCOMPARE(e.buttons(), (QStringList{"YIKAMA", "KURUTMA"})); // not before closing
        click(w, "Button1");
        // The window is freed by a deferred deletion, so it has to be run before the pointer is
        // checked.
        flushDeletes();
        QVERIFY(w.isNull());
        QVERIFY(e.main->isEnabled());
        // A name that exists already is a second operation with a button of its own.
        QCOMPARE(e.buttons(), (QStringList{"YIKAMA", "YIKAMA", "KURUTMA", "YIKAMA"}));
        // Closing also leaves the operations dataset unfiltered and holding all four rows, so
        // later lookups start from the full list.
        QVERIFY(!e.operations().isFiltered());
        QCOMPARE(e.operations().recordCount(), 4);
    }

    // The counter's list is narrowed to the operation last pressed: the editor still lists every
    // operation, and closing it gives every operation its button again.
    void afterAnOperationPressedAtTheCounter()
    {
        Editors e({{"YIKAMA", 1}, {"KURUTMA", 2}});
        child<QLineEdit>(e.main.get(), "Edit6")->setText("10");
        child<QLineEdit>(e.main.get(), "Edit26")->setText("10");
        // Buttons count from 0, so this is KURUTMA, the second operation.
        click(e.main.get(), "islemButon1");
        // Confirms that the press was accepted. Had it been ignored, the list would never have
        // been narrowed and the checks below would prove nothing.
        QCOMPARE(e.db().count("gecici_uretim_hizmet"), qint64(1));
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        QCOMPARE(gridRows(child<QTableView>(w, "DBGrid1")), (QStringList{"1 | YIKAMA | 1,00", "2 | KURUTMA | 2,00"}));
        child<QLineEdit>(w, "Edit1")->setText("ELEME");
        child<QLineEdit>(w, "Edit2")->setText("3");
        click(w, "Button3");
        w->close();
        QCOMPARE(e.buttons(), (QStringList{"YIKAMA", "KURUTMA", "ELEME"}));
    }

    void groupHeight_data()
    {
        QTest::addColumn<int>("operations");
        QTest::addColumn<int>("height");
        // Operations × screen height × 3,93 / 100 on a 600-pixel screen, halves to even.
        QTest::newRow("none left") << 0 << 0;
        QTest::newRow("1: 23,58") << 1 << 24;
        QTest::newRow("2: 47,16") << 2 << 47;
        // One operation takes 600 × 3,93 / 100 = 23,58 pixels, so 25 take 589,5 and 75 take
        // 1768,5. Halves go to the even neighbour, giving 590 and 1768. Rounding halves up would
        // give 1769 for the second and cutting off would give 589 for the first, so the two rows
        // together pin the rule down.
        QTest::newRow("25: 589,5 up to even") << 25 << 590;
        QTest::newRow("75: 1768,5 down to even") << 75 << 1768;
    }
    void groupHeight()
    {
        QFETCH(int, operations);
        QFETCH(int, height);
        // The expected heights hold for a screen 600 pixels high, so a different screen is
        // reported here rather than as a puzzling wrong height.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().height(), 600);
        // One more than asked, which the editor deletes: the last one can go too.
        Editors e({}, [operations](Database& db) {
            // The loop includes its upper bound and so inserts operations + 1 rows, with Sira from
            // 0. For "none left" that is a single row, whose deletion empties the table and must
            // bring the height to 0.
            for (int i = 0; i <= operations; ++i)
                db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", QStringLiteral("İŞLEM %1").arg(i)}, {"Sira", i}});
        });
        auto* w = e.open<TFormYapilacakIslemler>("N1");
        auto* grid = child<QTableView>(w, "DBGrid1");
        grid->setCurrentIndex(grid->model()->index(0, 1));
        click(w, "Button2");
        click(w, "Button1");
        QCoreApplication::processEvents();
        QCOMPARE(int(e.buttons().size()), operations);
        // Equal minimum and maximum mean that the layout can neither stretch nor squeeze the
        // group.
        QCOMPARE(e.group()->minimumHeight(), height);
        QCOMPARE(e.group()->maximumHeight(), height);
    }

    void templateOfAnEmptyTableTakesThePageCaption()
    {
        Editors e({{"YIKAMA", 1}, {"KURUTMA", 2}});
        // A QPointer, because the end of the test checks that closing hides this editor without
        // destroying it.
        QPointer<TFormHizmetSablon> w = e.open<TFormHizmetSablon>("a1");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("İşlem Şablon Ayarları"));
        QVERIFY(!e.main->isEnabled());
        auto* pages = child<QTabWidget>(w, "PageControl1");
        // With no rows stored, each page falls back to its numbered caption, and the name box
        // starts with the same text.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(pages->tabText(i), QStringLiteral("ŞABLON %1").arg(i + 1));
        QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QStringLiteral("ŞABLON 1"));

        // A real double-click on the second operation.
        auto* left = child<QTableView>(w, "DBGrid1");
        // Row 1, counting from 0, is KURUTMA. The single click comes first, as with a real mouse,
        // and makes the row current before the double-click adds it.
        const QPoint row2 = left->visualRect(left->model()->index(1, 0)).center();
        QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, row2);
        QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, row2);
        QCOMPARE(e.column("islemSablon1", "islem_adi"), QStringList{"KURUTMA"});
        QCOMPARE(e.column("islemSablon1", "islem_no"), QStringList{"2"});
        // The first row added takes its template name from the box, which here still holds the
        // page's default caption.
        QCOMPARE(e.column("islemSablon1", "sablon_buton_adi"), QStringList{"ŞABLON 1"});
        QCOMPARE(gridRows(child<QTableView>(w, "DBGrid2")), QStringList{"KURUTMA"});

        click(w, "Button1");
        QVERIFY(e.main->isEnabled());
        QVERIFY(!w.isNull() && w->isHidden()); // hidden, not freed
        // The stored name is one line; the empty templates keep the two-line default.
        QCOMPARE(child<QPushButton>(e.main.get(), "Button35")->text(), QStringLiteral("ŞABLON 1"));
        QCOMPARE(child<QPushButton>(e.main.get(), "Button33")->text(), QStringLiteral("ŞABLON\n2"));
        QCOMPARE(child<QPushButton>(e.main.get(), "Button34")->text(), QStringLiteral("ŞABLON\n3"));
        QCOMPARE(child<QPushButton>(e.main.get(), "Button32")->text(), QStringLiteral("ŞABLON\n4"));
    }

    // Template 2 holds one operation named "ESKİ"; the counter button shows the name of the
    // row that is current when the window closes.
    void templateNames_data()
    {
        // steps is a list of words separated by spaces, which templateNames() carries out in
        // order. names is the stored name of each row, oldest first, and caption is the text of
        // the counter button after closing.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("caption");
        // Typing alone changes no stored row. The box's text goes to the row being added, and that
        // row becomes current, so the button reads YENİ.
        QTest::newRow("typed, not confirmed: only the new row") << "type add" << QStringList{"ESKİ", "YENİ"} << "YENİ";
        QTest::newRow("then the old row clicked") << "type add click0" << QStringList{"ESKİ", "YENİ"} << "ESKİ";
        // Return writes the box to all rows of the template. Both become YENİ even though the old
        // row was clicked just before, so the click has not loaded ESKİ back into the box.
        QTest::newRow("Enter names every row") << "type add click0 enter" << QStringList{"YENİ", "YENİ"} << "YENİ";
        // An empty box has two outcomes: Return stores an empty string, while adding a row stores
        // NULL, as the next row shows. Either way the button is blank rather than back at its
        // default.
        QTest::newRow("Enter on an empty box clears the name") << "clear enter" << QStringList{""} << "";
        QTest::newRow("empty box: the new row has no name") << "clear add" << QStringList{"ESKİ", "<null>"} << "";
        // With its last row gone the template has no name left, and the button returns to the
        // two-line default.
        QTest::newRow("last row removed") << "click0 remove" << QStringList{} << "ŞABLON\n2";
        QTest::newRow("same operation twice") << "add add" << QStringList{"ESKİ", "ESKİ", "ESKİ"} << "ESKİ";
    }
    void templateNames()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, names);
        QFETCH(QString, caption);
        Editors e({{"YIKAMA", 1}, {"KURUTMA", 2}}, [](Database& db) {
            // Goes in before the main window opens, so the button already reads ESKİ at the first
            // check.
            db.insert("islemSablon2", {{"sablon_buton_adi", "ESKİ"}, {"islem_adi", "YIKAMA"}, {"islem_no", 1}});
        });
        QCOMPARE(child<QPushButton>(e.main.get(), "Button33")->text(), QStringLiteral("ESKİ"));
        auto* w = e.open<TFormHizmetSablon>("a1");
        // Pages count from 0, so index 1 is template 2. Its controls are Edit2 for the name,
        // DBGrid4 for the operations to choose from and DBGrid3 for the template's own rows.
        child<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        QCOMPARE(child<QTabWidget>(w, "PageControl1")->tabText(1), QStringLiteral("ESKİ"));
        auto* name = child<QLineEdit>(w, "Edit2");
        QCOMPARE(name->text(), QStringLiteral("ESKİ"));
        auto* list = child<QTableView>(w, "DBGrid3");
        // Makes YIKAMA current, since "add" calls the double-click handler directly and no mouse
        // click selects a row first.
        child<QTableView>(w, "DBGrid4")->setCurrentIndex(child<QTableView>(w, "DBGrid4")->model()->index(0, 0));
        // Each word stands for one user action; a new word in the data needs a branch of its own
        // here.
        for (const QString& step : steps.split(' ')) {
            if (step == "type")
                name->setText("YENİ");
            else if (step == "clear")
                name->clear();
            else if (step == "add")
                w->DBGrid4DblClick();
            else if (step == "remove")
                w->DBGrid3DblClick();
            else if (step == "click0")
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(list->model()->index(0, 0)).center());
            else if (step == "enter")
                QTest::keyClick(name, Qt::Key_Return);
        }
        QCOMPARE(e.column("islemSablon2", "sablon_buton_adi"), names);
        // The page keeps the caption it had at opening.
        QCOMPARE(child<QTabWidget>(w, "PageControl1")->tabText(1), QStringLiteral("ESKİ"));
        w->close();
        QCOMPARE(child<QPushButton>(e.main.get(), "Button33")->text(), caption);
        QVERIFY(Messages::shown().isEmpty());
    }

    // Names the shop stores show on their keys and tabs as stored, "&" and all.
    void storedNamesShowAsStored()
    {
        Editors e({{"KIRMA & ELEME", 1}, {"YIKAMA", 2}}, [](Database& db) {
            db.insert("islemSablon1", {{"sablon_buton_adi", "GMBH & CO"}, {"islem_adi", "YIKAMA"}, {"islem_no", 2}});
        });
        // The pointer is kept and clicked after the template editor has closed, so the test relies
        // on that editor leaving the operation buttons in place.
        auto* op = child<QPushButton>(e.main.get(), "islemButon0");
        // Buttons and tabs are compared through drawn(), because Qt gives "&" a meaning there.
        // Line edits and table columns show or hold it as it is and are compared directly.
        QCOMPARE(drawn(op->text()), QStringLiteral("KIRMA & ELEME"));
        QCOMPARE(drawn(child<QPushButton>(e.main.get(), "Button35")->text()), QStringLiteral("GMBH & CO"));
        auto* w = e.open<TFormHizmetSablon>("a1");
        QCOMPARE(drawn(child<QTabWidget>(w, "PageControl1")->tabText(0)), QStringLiteral("GMBH & CO"));
        auto* name = child<QLineEdit>(w, "Edit1");
        QCOMPARE(name->text(), QStringLiteral("GMBH & CO"));
        name->setText("A & B");
        QTest::keyClick(name, Qt::Key_Return);
        w->close();
        QCOMPARE(e.column("islemSablon1", "sablon_buton_adi"), QStringList{"A & B"});
        QCOMPARE(drawn(child<QPushButton>(e.main.get(), "Button35")->text()), QStringLiteral("A & B"));
        // The key still adds its own operation.
        child<QLineEdit>(e.main.get(), "Edit6")->setText("10");
        QTest::mouseClick(op, Qt::LeftButton, {}, op->rect().center());
        // The stored name has its single "&", so the doubling needed for the button's caption does
        // not reach the table.
        QCOMPARE(e.column("gecici_uretim_hizmet", "IslemAdi"), QStringList{"KIRMA & ELEME"});
    }

    void emptyTemplatesAndLists()
    {
        Editors e;
        auto* w = e.open<TFormHizmetSablon>("a1");
        // No operation to add, and no name to keep on an empty template.
        w->DBGrid1DblClick();
        // Template 4 has no row that could carry a name, so Return stores nothing and the button
        // keeps its default.
        child<QLineEdit>(w, "Edit4")->setText("HAZIR");
        QTest::keyClick(child<QLineEdit>(w, "Edit4"), Qt::Key_Return);
        // DBGrid7 lists a template's own rows; the double-click that removes one must do nothing
        // when the list is empty.
        w->DBGrid7DblClick();
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(e.db().count(QStringLiteral("islemSablon%1").arg(i)), qint64(0));
        w->close();
        QCOMPARE(child<QPushButton>(e.main.get(), "Button32")->text(), QStringLiteral("ŞABLON\n4"));
    }

    void operationListsShareOneSelection()
    {
        Editors e({{"YIKAMA", 1}, {"KURUTMA", 2}, {"ELEME", 3}});
        // As after a press at the counter, the dataset starts out filtered on one operation, and
        // the four lists must still show all of them.
        e.operations().applyFilter(Filter().eq("YapilacakIslemAdi", "KURUTMA"));
        auto* w = e.open<TFormHizmetSablon>("a1");
        for (const char* left : {"DBGrid1", "DBGrid4", "DBGrid6", "DBGrid8"})
            QCOMPARE(gridRows(child<QTableView>(w, left)), (QStringList{"YIKAMA", "KURUTMA", "ELEME"}));
        auto* first = child<QTableView>(w, "DBGrid1");
        first->setCurrentIndex(first->model()->index(2, 0));
        // Selecting ELEME on the first page selects it in the third page's list too, so the
        // double-click below adds it to template 3 without any selection made there.
        QCOMPARE(child<QTableView>(w, "DBGrid6")->currentIndex().row(), 2);
        w->DBGrid6DblClick();
        QCOMPARE(e.column("islemSablon3", "islem_adi"), QStringList{"ELEME"});
        QCOMPARE(e.column("islemSablon3", "islem_no"), QStringList{"3"});
    }

    void eachOpeningMakesANewEditor()
    {
        Editors e;
        QPointer<TFormHizmetSablon> first = e.open<TFormHizmetSablon>("a1");
        first->close();
        QPointer<TFormHizmetSablon> second = e.open<TFormHizmetSablon>("a1");
        // The first editor was merely hidden by its close. Opening the second schedules its
        // deletion, which is run here so that the pointer can be checked.
        flushDeletes();
        QVERIFY(first.isNull());
        QVERIFY(second && second->isVisible());
        // Freeing the old editor must not enable the main window while the new one is open.
        QVERIFY(!e.main->isEnabled());
    }

    // Both editors on the screen, their buttons and lists inside them, big enough for a finger.
    // Run at 1024 and 1366 pixels wide; TZ_SCREENSHOTS saves pictures.
    void layout()
    {
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        // groupHeight() needs a screen 600 pixels high and this test at least 768, so no single
        // run can exercise both.
        if (size.width() < 1024 || size.height() < 768)
            QSKIP("the program's screens are 1024×768 or more (CTest runs this at 1024 and 1366)");
        Editors e({{"YIKAMA", 1}, {"KURUTMA", 2}, {"SOĞUK SIKIM", 3}}, [](Database& db) {
            db.insert("islemSablon1", {{"sablon_buton_adi", "KAHVALTILIK"}, {"islem_adi", "YIKAMA"}, {"islem_no", 1}});
            // Names as long as the operation names may be.
            db.insert("islemSablon2", {{"sablon_buton_adi", "ÇİFTE YIKAMA ÖĞÜTME KURUTMA ŞİŞELEME PAKETLEME İŞİ"},
                                       {"islem_adi", "YIKAMA"},
                                       {"islem_no", 1}});
            db.insert("islemSablon3", {{"sablon_buton_adi", "SOĞUK SIKIM ZEYTİNYAĞI ÜRETİMİ ÖZEL MÜŞTERİ İÇİN"},
                                       {"islem_adi", "SOĞUK SIKIM"},
                                       {"islem_no", 3}});
            db.insert("islemSablon4", {{"sablon_buton_adi", "GÜNLÜK BÜYÜK PARTİ İŞLEME KURUTMA VE ELEME ŞABLONU"},
                                       {"islem_adi", "KURUTMA"},
                                       {"islem_no", 2}});
        });
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS");
        for (int i = 0; i < 2; ++i) {
            // The casts give both branches the common type QWidget*, which the conditional
            // operator needs. The editors are handled one at a time, and the first is closed
            // before the second opens.
            QWidget* w = i == 0 ? static_cast<QWidget*>(e.open<TFormYapilacakIslemler>("N1"))
                                : static_cast<QWidget*>(e.open<TFormHizmetSablon>("a1"));
            QVERIFY(w);
            // Gives the window time to be shown and laid out before its geometry is measured.
            QTest::qWait(50);
            QVERIFY(screen.contains(w->frameGeometry()));
            if (i == 1)
                Fit::checkWhole(w);
            // A window smaller than its minimum size hint would have its contents squeezed or cut
            // off.
            QVERIFY(w->minimumSizeHint().width() <= w->width() && w->minimumSizeHint().height() <= w->height());
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                QVERIFY2(b->height() >= 44 && b->width() >= 100, qPrintable(b->objectName()));
                // The caption must be narrower than the button itself, so that no text is cut at
                // the sides.
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->objectName()));
            }
            for (QTableView* t : w->findChildren<QTableView*>())
                if (t->isVisible())
                    QVERIFY2(w->rect().contains(QRect(t->mapTo(w, QPoint(0, 0)), t->size())),
                             qPrintable(t->objectName()));
            // Every template's tab in sight and a finger's height, none behind scroll arrows.
            if (auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) {
                QTabBar* bar = pages->tabBar();
                for (int t = 0; t < pages->count(); ++t) {
                    QVERIFY2(bar->rect().contains(bar->tabRect(t)), qPrintable(pages->tabText(t)));
                    QVERIFY2(bar->tabRect(t).height() >= 40, qPrintable(pages->tabText(t)));
                }
                // The arrows are buttons that belong to the tab bar. They show when the tabs don't
                // fit, which the long template names above put to the test.
                for (QAbstractButton* arrow : bar->findChildren<QAbstractButton*>())
                    QVERIFY(!arrow->isVisible());
            }
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                // The file name joins the window's object name and the screen width, so pictures
                // taken at different widths do not overwrite each other.
                w->grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, w->objectName()).arg(screen.width()));
            }
            w->close();
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
