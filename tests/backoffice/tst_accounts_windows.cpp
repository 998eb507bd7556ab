/*
 * Seeds a fresh database for each test, works the accounts windows with clicks, keys and menu
 * actions, and compares grids, labels, messages, stored rows, workbook cells and PDF texts with
 * literal expectations. init builds the environment and the recorders that answer in place of a
 * person; a test then inserts its rows, opens the hub from the main window and goes on to the
 * collection, payment or statement window. The windows and the tests share global pointers and
 * open flags, which cleanup checks after the main window is gone. Closed windows are deleted
 * later, so a test calls settle before it looks at what their closing changed.
 */
#include "BackofficeParts.h"
#include "Desktop.h"
#include "FinanceEntries.h"
#include "Fit.h"
#include "Messages.h"
#include "PdfText.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "SqlSteps.h"
#include "TouchGrid.h"
#include "UnitAylikOdemeler3.h"
#include "UnitCariHesapEkstresi3.h"
#include "UnitExcelSec.h"
#include "UnitOdeme3.h"
#include "UnitTahsilat3.h"
#include "Windows.h"
#include "WorkbookCells.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// The clock handed to the test environment. Expected dates hang on it: the statement's first
// picker stands on 14.12.2023, thirty days earlier, the calendar opens on "Ocak", and the range
// checks count their today from the same 13 January.
const QDateTime Now{QDate(2024, 1, 13), QTime(10, 0, 0), Qt::UTC};

// Builds the Money value the tables take from an amount written with a decimal comma, such as
// "1250,5". The parse result is dereferenced without a check, so pass only well-formed amounts.
QVariant m(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }
// Reads a money column as its stored whole units and writes it as the windows do. A null column
// becomes an empty text rather than "0,00", so a test can tell an unset balance from a zero one.
QString moneyText(const QVariant& v) { return v.isNull() ? QString() : Money::fromUnits(v.toLongLong()).toText(); }

// Collects the displayed text of one column, top to bottom. It covers the rows the model holds at
// that moment; a movement list reads its rows in portions, so this can be fewer than the customer
// has.
QStringList column(QTableView* grid, int col)
{
    // Tests also use the result to find a row by its text with indexOf, which gives -1 when
    // nothing matches.
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, col).data().toString();
    return out;
}

// Clicks the middle of the row's first cell on the viewport, where a table view takes its mouse
// events. The row has to exist and be in view, because visualRect answers in viewport coordinates.
void clickRow(QTableView* grid, int row, bool twice = false)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    // The plain click goes first even for a double click, so the row is already the current one
    // when the double click arrives.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Fires a menu entry by its object name without opening the menu, so it acts on whatever row is
// current. A disabled action ignores trigger().
void trigger(QWidget* window, const char* action)
{
    auto* a = window->findChild<QAction*>(QString::fromLatin1(action));
    // QVERIFY2 returns from this helper only. After a missing action the test is marked failed,
    // yet its next lines still run.
    QVERIFY2(a, action);
    a->trigger();
}

// The width a column title needs, as the header itself measures it.
struct HeaderSize : QHeaderView
{
    using QHeaderView::sectionSizeFromContents;
    // The using line makes the protected function reachable, but it is still a member of
    // QHeaderView. The pointer therefore applies to any header, not just to a HeaderSize, and
    // since the function is virtual, a header's own override is the one called.
    static constexpr QSize (QHeaderView::*of)(int) const = &HeaderSize::sectionSizeFromContents;
};

} // namespace

// The customer hub, the collection and payment windows and the statement, driven offscreen on
// the real main window by their controls' names.
class TestAccountsWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Declared after env, so even without cleanup it is destroyed first; the window works on the
    // database that env owns.
    std::unique_ptr<TMdiForm> main;
    bool answer = true; // Yes or No to the next questions
    // Folders inside the environment's own path, set afresh by init: receipts arrive in pdfs as
    // PDF files, spreadsheets in exports.
    QString pdfs;
    QString exports;

    // Valid only between init and cleanup, while env exists.
    Database& db() { return env->model().baglanti(); }

    // Inserts a customer and returns the new number. Numbers start at 1 in each test's fresh
    // database, which expectations such as "Cari No : 1" and "MusteriNo = 2" rely on.
    qint64 customer(const QString& name, const QString& phone, const char* balance = nullptr)
    {
        RowValues v{{"AdiSoyadi", name}, {"TelefonNumarasi", phone}};
        // Without a balance the column is left out and stays null. Several tests need that state:
        // the hub must show it as "0,00" and a first payment must count up from it.
        if (balance)
            v << qMakePair(QStringLiteral("ToplamBorc"), m(balance));
        return db().insert("Musteriler", v);
    }
    // Reads the stored balance past every window and cache, so a test can compare it with what a
    // label shows.
    QString balanceOf(qint64 no)
    {
        return moneyText(db().scalar("SELECT \"ToplamBorc\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {no}));
    }

    // Presses the main window's key and picks the hub up from its global pointer. It returns null
    // when no hub came up, which callers that go straight on to use it do not check.
    TformAylikOdemeler3* openHub()
    {
        click(main.get(), QStringLiteral("sSpeedButton4"));
        TformAylikOdemeler3* hub = formAylikOdemeler3;
        // Work the hub queued while opening is done here, before a test reads its lists or counts
        // rows.
        if (hub)
            QCoreApplication::processEvents();
        return hub;
    }
    // The default name fits two windows: DBGrid1 is the customer list in the hub and the movement
    // list in the statement. The hub's own movement list is DBGrid2.
    QTableView* grid(QWidget* w, const char* name = "DBGrid1") { return child<QTableView>(w, name); }
    // Takes the first row with that name. Where two customers are both called "ALİ", the test
    // checks selectedNumber() afterwards to be sure which one it got.
    void selectCustomer(TformAylikOdemeler3* hub, const QString& name)
    {
        const int row = int(column(grid(hub), 0).indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        clickRow(grid(hub), row);
    }
    // Finds a visible top-level window by its type. A closed window still waiting for deletion is
    // hidden and so passed over, and null means none is open. If several are visible the last one
    // found is returned; a test that cares about the number counts for itself.
    template <typename T> T* only()
    {
        T* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && !t->testAttribute(Qt::WA_WState_Hidden) && t->isVisible())
                found = t;
        return found;
    }
    // Runs the pending deleteLater calls. processEvents() may leave those alone, so tests call
    // this after closing a window and before they check open flags, enabled states or null
    // pointers.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A customer with `count` collections, a minute apart up to now, noted with the name and their
    // number from 0 (the oldest).
    void withMovements(const QString& name, int count)
    {
        const qint64 no = customer(name, "05320000001");
        // One transaction around the loop commits up to 4000 inserts once instead of row by row.
        Transaction t(db());
        // The movement row gets the customer number as text, while Finans and SatilanUrunler rows
        // are given it as a number in the tests below.
        for (int i = 0; i < count; ++i) {
            // With 40 movements, number 0 lies 40 minutes before Now and number 39 one minute
            // before. With 4000, number 0 falls on 10 January at 15:20, so the rows also spread
            // over several days.
            const QDateTime at = Now.addSecs(-60LL * (count - i));
            db().insert("cariHareketleri", {{"MusteriNo", QString::number(no)},
                                            {"MusteriAdi", name},
                                            {"HareketTipi", QStringLiteral("Tahsilat")},
                                            {"Aciklama", QStringLiteral("%1 %2").arg(name).arg(i)},
                                            {"Alacak", m("1")},
                                            {"Tarih", at.date()},
                                            {"DetayliTarih", at}});
        }
        t.commit();
    }

    // A new collection or payment through the window, as the operator types it.
    void fill(QWidget* w, const char* amountBox, const QString& amount, int kind, const QString& discount,
              const QString& note)
    {
        // The amount is typed key by key so that it passes the box's key filter and whatever
        // follows a change; clear() comes first because a box in use may still hold a text.
        auto* box = child<QLineEdit>(w, amountBox);
        box->clear();
        QTest::keyClicks(box, amount);
        // In both windows the index stands for the same kinds: 0 is "Nakit", 1 "Kredi Kartı", 2
        // "Çek".
        child<QComboBox>(w, "TahsilatTipi")->setCurrentIndex(kind);
        // Only the collection window has a discount box. The plain findChild lets the payment
        // window pass without one, and the discount argument is then ignored.
        if (auto* d = w->findChild<QLineEdit*>(QStringLiteral("Edit1"))) {
            d->clear();
            QTest::keyClicks(d, discount);
        }
        child<QPlainTextEdit>(w, "Aciklama")->setPlainText(note);
    }
    // Returns one text per receipt printed so far, in file name order. Its size tells how many
    // receipts there were, and an empty list means that nothing was printed.
    QStringList pdfTexts()
    {
        QStringList out;
        for (const QString& f : QDir(pdfs).entryList({"*.pdf"}, QDir::Files, QDir::Name))
            out << pdfText(QDir(pdfs).filePath(f));
        return out;
    }

private slots:
    // Runs once before the first test, while init and cleanup run around every test and every row
    // of its data.
    void initTestCase() { registerBackofficeParts(); }

    // The settings and the responders are in place before the main window opens, so a message or
    // preview raised while it opens or logs in already has an answer.
    void init()
    {
        env = std::make_unique<TestEnv>(Now);
        pdfs = env->path("pdf");
        exports = env->path("exports");
        answer = true;
        // The lambda captures this and reads answer at each question, so a test can switch between
        // Yes and No in the middle of a run.
        Messages::setResponder([this](const Messages::Shown&) { return answer; });
        // The "PDF:" form of the printer setting turns receipts into files in that folder, which
        // is where pdfTexts looks for them.
        Settings::write(Ayar::FisYazicisi, QStringLiteral("PDF:") + pdfs);
        Settings::write(Ayar::DisaAktarmaKlasoru, exports);
        Desktop::clearRequests();
        // Requests to open a file are recorded instead of reaching the desktop; statementExport
        // reads them back.
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        ReportPreview::clearShown();
        // Previews close without printing unless a test sets another answer. Their text is
        // recorded either way.
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Close; });
        main = openMainWindow(*env);
        logIn(main.get());
        // Drops what opening and login may have shown, so a test's message list starts empty.
        Messages::clearShown();
    }

    void cleanup()
    {
        // The main window and everything under it go before env, because they use its database.
        // settle() then finishes the deferred deletes, without which the next checks could still
        // see a live hub.
        main.reset();
        settle();
        // The pointer and the flags are global and outlast a test. Checking them here puts the
        // blame on the test that left a window open, not on the one that runs next.
        QVERIFY(formAylikOdemeler3.isNull());
        QVERIFY(!TahsilatFormuAcik && !OdemeFormuAcik && !EkstreFormuAcik);
        env.reset();
        Desktop::clearRecorder();
        ReportPreview::clearResponder();
        // Only the print dialog test sets these two, but they are undone after every test, so it
        // leaves no printer list or dialog answer behind even when it fails half way.
        ReportOutput::clearPrintDialogResponder();
        ReportOutput::setSystemPrinters(std::nullopt);
    }

    // Every window whole on the screen, its keys finger-sized and inside it, their captions
    // whole; the lists' rows a finger high. Run by CTest at 1024 and 1366 wide.
    void windowsFitTheScreenForATouchOperator()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // On a narrower screen the measurements below would say nothing about the shops, so the
        // test is skipped there rather than failed.
        if (screen.width() < 1024)
            QSKIP("the shops' screens are 1024 and 1366 wide (CTest runs this on both)");
        // Measures one open window. The checks return from the lambda alone, so a window that
        // fails does not stop the test from going on to the next one.
        const auto check = [&](QWidget* w) {
            QVERIFY(w);
            QVERIFY2(screen.contains(w->geometry()), qPrintable(w->objectName()));
            Fit::checkWhole(w);
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                // Keys that a window hides in its present mode are not measured. A key that has to
                // be measured must therefore be known to be visible, as is checked for the
                // payment's delete key below.
                if (!b->isVisible())
                    continue;
                const QString name = w->objectName() + QLatin1Char('.') + b->objectName();
                QVERIFY2(b->height() >= 48, qPrintable(name));
                // mapTo turns the key's corner into window coordinates, so a key nested in a panel
                // is measured against the whole window and not just against its parent.
                QVERIFY2(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())), qPrintable(name));
                // A caption may run over several lines. Each line is measured alone, since the
                // widest one decides whether it fits.
                for (const QString& line : b->text().split(QLatin1Char('\n')))
                    QVERIFY2(b->fontMetrics().horizontalAdvance(line) <= b->width(), qPrintable(name));
            }
            for (QTableView* g : w->findChildren<QTableView*>()) {
                QVERIFY2(g->verticalHeader()->defaultSectionSize() >= 30, qPrintable(g->objectName()));
                // A list that does not scroll sideways shows every column title whole.
                if (g->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                    continue;
                QHeaderView* head = g->horizontalHeader();
                for (int c = 0; c < head->count(); ++c) {
                    // Put together only for the failure message, so that it names the window, the
                    // list and the column title.
                    const QString name = w->objectName() + QLatin1Char('.') + g->objectName() + QLatin1Char(' ') +
                                         g->model()->headerData(c, Qt::Horizontal).toString();
                    // Calls the protected size function through the member pointer and compares
                    // the width the title asks for with the width the column has.
                    QVERIFY2((head->*HeaderSize::of)(c).width() <= head->sectionSize(c), qPrintable(name));
                }
            }
        };
        // One collection and one payment give the statement a row of each kind, so both change
        // windows can be opened from it further down.
        const qint64 ali = customer("ALİ", "05320000001", "12");
        addFinanceEntry(db(), FinanceKind::Collection, ali, {"10", "Nakit", "1", "kasa"}, Now);
        addFinanceEntry(db(), FinanceKind::Payment, ali, {"20", "Çek", QString(), "avans"}, Now);
        TformAylikOdemeler3* hub = openHub();
        check(hub);
        // The movements take the window's height: a wider screen of the same height, with its larger
        // type and keys, still shows more than five of them.
        auto* moves = child<QTableView>(hub, "DBGrid2");
        // Five whole rows and 20 pixels of a sixth: with rows of 30 pixels the viewport must be at
        // least 5 * 30 + 20 = 170 high.
        QVERIFY2(moves->viewport()->height() >= 5 * moves->verticalHeader()->defaultSectionSize() + 20,
                 qPrintable(QString::number(moves->viewport()->height())));
        click(hub, "BitBtn2");
        check(only<TFormTahsilat3>());
        // Each window is closed and its deletion settled before the next is opened, so the hub is
        // usable again and only<T>() cannot pick up the old one.
        click(only<TFormTahsilat3>(), "BitBtn3");
        settle();
        click(hub, "BitBtn3");
        check(only<TFormOdeme3>());
        click(only<TFormOdeme3>(), "BitBtn3");
        settle();
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        check(st);
        // The change windows: the collection without "Yenile", the payment with all four keys.
        clickRow(grid(st), int(column(grid(st), 1).indexOf("Tahsilat")), true);
        check(only<TFormTahsilat3>());
        click(only<TFormTahsilat3>(), "BitBtn3");
        settle();
        clickRow(grid(st), int(column(grid(st), 1).indexOf("Ödeme")), true);
        // The delete key is hidden for a new payment and shown for a stored one. Asserting it
        // first makes sure that check() really measures all four keys.
        QVERIFY(child<QPushButton>(only<TFormOdeme3>(), "BitBtn2")->isVisible());
        check(only<TFormOdeme3>());
        click(only<TFormOdeme3>(), "BitBtn3");
        settle();
        st->close();
        settle();
        hub->close();
    }

    // "EXCEL" opens the spreadsheet chooser over the hub, which waits disabled until it closes.
    void excelKeyOpensTheSpreadsheetChooser()
    {
        TformAylikOdemeler3* hub = openHub();
        auto* key = hub->findChild<QPushButton*>("BitBtn5");
        // Joined in one condition so that a missing key fails the test instead of being
        // dereferenced.
        QVERIFY(key && key->isEnabled());
        QCOMPARE(key->text(), QStringLiteral("EXCEL"));
        click(hub, "BitBtn5");
        auto* chooser = only<TFormExcelSec>();
        QVERIFY(chooser && chooser->isVisible());
        QVERIFY(!hub->isEnabled());
        // The hub's state is read after settle(), once the chooser's deferred deletion has run as
        // well.
        click(chooser, "sButton3");
        settle();
        QVERIFY(hub->isEnabled());
        hub->close();
    }

    // Covers the order of the customer list, the balance label for each customer, and what the hub
    // leaves alone in the dataset it shares with the main window.
    void hubOpensListsAndCloses()
    {
        // The lower case name shows the ordering: it must stand between "ALİ VELİ" and "ZEYNEP
        // ALTIN", where an order by character code would put it last.
        customer("ZEYNEP ALTIN", "05322223344", "-12,5");
        customer("ALİ VELİ", "05321112233", "1250,5");
        customer("veli ışık", "05321110000");
        // The main window's dataset is filtered to one customer before the hub opens. The hub must
        // still list all three, and the filter must still be there when it closes.
        Dataset& shared = env->model().dataset("tableMusteriler");
        shared.applyFilter(Filter().eq("AdiSoyadi", "ALİ VELİ"));

        TformAylikOdemeler3* hub = openHub();
        QVERIFY(hub);
        QCOMPARE(hub->windowTitle(), QStringLiteral("FİNANS"));
        QVERIFY(hub->isWindow() && hub->isVisible());
        QVERIFY(!main->isEnabled());
        QCOMPARE(column(grid(hub), 0), (QStringList{"ALİ VELİ", "veli ışık", "ZEYNEP ALTIN"}));
        // No row has been clicked yet: the hub opens with its first customer chosen, and 1250,5 is
        // shown with a thousands point and two decimals.
        QCOMPARE(child<QLabel>(hub, "lBorc")->text(), QStringLiteral("1.250,50"));
        QCOMPARE(child<QLineEdit>(hub, "musteriAdi")->text(), QStringLiteral("ALİ VELİ"));
        selectCustomer(hub, "veli ışık");
        // This customer was inserted without a balance, and the label shows the null as zero.
        QCOMPARE(child<QLabel>(hub, "lBorc")->text(), QStringLiteral("0,00"));
        selectCustomer(hub, "ZEYNEP ALTIN");
        QCOMPARE(child<QLabel>(hub, "lBorc")->text(), QStringLiteral("-12,50"));
        QCOMPARE(child<QLineEdit>(hub, "musteriAdi")->text(), QStringLiteral("ZEYNEP ALTIN"));

        // Esc closes it: the main window comes back, its customer list as the hub found it.
        QTest::keyClick(hub, Qt::Key_Escape);
        settle();
        QVERIFY(formAylikOdemeler3.isNull());
        QVERIFY(main->isEnabled());
        QVERIFY(shared.isFiltered());
    }

    // After every key of a search the movements under the list are the chosen customer's, newest
    // first, and reach back to the oldest as the operator scrolls; and a key reads a screen of
    // them, as many for a customer of thousands of movements as for one of a few screens.
    void movementsFollowTheSearch()
    {
        // The two names share "ERKAN " and differ at the next letter, so a single key decides
        // which customer is found.
        withMovements("ERKAN AZ", 40);
        withMovements("ERKAN BOL", 4000);
        TformAylikOdemeler3* hub = openHub();
        auto* name = child<QLineEdit>(hub, "musteriAdi");
        auto* moves = grid(hub, "DBGrid2");
        // Types a search and returns how many movement rows its last key made the database
        // deliver. For "erkan a", the part "erkan " is typed before the counter exists and only
        // the "a" is measured.
        const auto typed = [&](const QString& text) {
            name->setFocus();
            name->clear();
            QTest::keyClicks(QApplication::focusWidget(), text.chopped(1));
            RowsRead read(db(), "cariHareketleri");
            // The last character goes out as a Latin-1 key, so a search text given to this lambda
            // must not end in a letter such as "ş" or "ı".
            QTest::keyClick(QApplication::focusWidget(), text.back().toLatin1());
            // Reads that the list puts off until the event loop runs still belong to the key, so
            // they are let through before the count is taken.
            QCoreApplication::processEvents();
            return read.rows();
        };
        const qint64 few = typed("erkan a");
        QCOMPARE(hub->selectedName(), QStringLiteral("ERKAN AZ"));
        // Column 2 holds the note in the hub's list. Of 40 movements numbered from 0, number 39 is
        // the newest.
        QCOMPARE(moves->model()->index(0, 2).data().toString(), QStringLiteral("ERKAN AZ 39"));
        const qint64 many = typed("erkan b");
        QCOMPARE(hub->selectedName(), QStringLiteral("ERKAN BOL"));
        QCOMPARE(moves->model()->index(0, 2).data().toString(), QStringLiteral("ERKAN BOL 3999"));
        QCOMPARE(moves->model()->index(1, 2).data().toString(), QStringLiteral("ERKAN BOL 3998"));
        // A screen of rows and a few, not the whole first page of a long list: as many for the
        // customer of thousands as for the one of a few screens (whose first rows the hub may have
        // read as it opened on them).
        const int screen = static_cast<TouchGrid*>(moves)->rowsOnScreen() + 2;
        // The lower bound matters too: a count of 0 would mean that the movements had not been
        // read again for the new customer. With 8 rows on the screen, 1 to 10 rows pass.
        QVERIFY2(few > 0 && few <= screen, qPrintable(QString::number(few)));
        QVERIFY2(many > 0 && many <= screen, qPrintable(QString::number(many)));
        // Scrolled to its end, the list goes on to the customer's oldest movement.
        moves->setFocus();
        // One press of End has to reach the very oldest of the 4000 movements, not just the last
        // row loaded so far.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCoreApplication::processEvents();
        // The row comes from the list's own current index, because its number depends on how many
        // rows have been read by then.
        QCOMPARE(moves->model()->index(moves->currentIndex().row(), 2).data().toString(),
                 QStringLiteral("ERKAN BOL 0"));
        hub->close();
    }

    // The statement opens on the customer's newest movements and reads about a screen of them
    // (counted once the opening has settled, the rows the list asks for at its size included), as
    // many for a customer of thousands as for one of a few screens, and they fill the list; the
    // list goes on to the oldest as the operator scrolls.
    void statementReadsAScreen()
    {
        withMovements("ERKAN AZ", 40);
        withMovements("ERKAN BOL", 4000);
        TformAylikOdemeler3* hub = openHub();
        // Both customers are read through the same hub, one after the other, and held to the same
        // limit, so a cost that grows with the number of movements fails on the second round.
        for (const auto& [name, count] : {std::pair{"ERKAN AZ", 40}, std::pair{"ERKAN BOL", 4000}}) {
            selectCustomer(hub, name);
            QCoreApplication::processEvents();
            qint64 read = 0;
            {
                // The counter lives in its own block, so that the reads of the later End key are
                // not mixed into the opening's figure.
                RowsRead rows(db(), "cariHareketleri");
                click(hub, "BitBtn6");
                // Everything the opening reads, the rows the list asks for once it stands at its
                // size included.
                QTest::qWait(100);
                read = rows.rows();
            }
            auto* st = only<TFormCariHesapEkstresi3>();
            QVERIFY(st);
            QTableView* moves = grid(st);
            // In the statement the note is column 3, one further than in the hub. For 4000
            // movements the first two rows must read "ERKAN BOL 3999" and "ERKAN BOL 3998".
            QCOMPARE(column(moves, 3).mid(0, 2), (QStringList{QStringLiteral("%1 %2").arg(name).arg(count - 1),
                                                              QStringLiteral("%1 %2").arg(name).arg(count - 2)}));
            const int screen = static_cast<TouchGrid*>(moves)->rowsOnScreen() + 2;
            // The opening may read twice the figure that one search key may: with 12 rows on the
            // screen, screen is 14 and up to 28 rows pass.
            QVERIFY2(read > 0 && read <= 2 * screen, qPrintable(QStringLiteral("%1 of %2").arg(read).arg(screen)));
            // The rows read fill the list's screen: none missing under the last one shown.
            const int held = moves->model()->rowCount();
            // Compares the lower edge of the last row held with the height of the list. If 15 rows
            // of 40 pixels are held, the last starts at 560 and ends at 600, so a viewport of up
            // to 600 is filled.
            QVERIFY2(moves->rowViewportPosition(held - 1) + moves->rowHeight(held - 1) >= moves->viewport()->height(),
                     qPrintable(QStringLiteral("%1 rows held, the last ending at %2 of %3")
                                    .arg(held)
                                    .arg(moves->rowViewportPosition(held - 1) + moves->rowHeight(held - 1))
                                    .arg(moves->viewport()->height())));
            moves->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QCoreApplication::processEvents();
            QCOMPARE(moves->model()->index(moves->currentIndex().row(), 3).data().toString(),
                     QStringLiteral("%1 0").arg(name));
            // The statement is closed and settled in each round, because the hub stays disabled
            // while one is open and the next round clicks in it.
            click(st, "BitBtn2");
            settle();
        }
        hub->close();
    }

    // Shows how the two search boxes take turns: the one typed in last decides both the rows and
    // their order.
    void searches()
    {
        customer("DAVUT O'NEİL", "05441234567");
        customer("ALİ VELİ", "05329990000");
        customer("MEHMET ÖZ", "05321112233");
        // This phone holds 0532 at its end, which shows that the search looks anywhere in the
        // number and not just at its beginning.
        customer("ZEYNEP", "05551110532");
        TformAylikOdemeler3* hub = openHub();
        auto* phone = child<QLineEdit>(hub, "Edit4");
        phone->setFocus();
        QTest::keyClicks(phone, "0532");
        // Every phone containing 0532, by phone, and not by name until "Temizle".
        QCOMPARE(column(grid(hub), 1), (QStringList{"05321112233", "05329990000", "05551110532"}));
        auto* name = child<QLineEdit>(hub, "musteriAdi");
        name->setFocus();
        name->clear();
        // Three things at once: the apostrophe must not upset the query, small letters must find
        // capitals, and the phone search must no longer apply, since this customer's phone does
        // not contain 0532.
        QTest::keyClicks(name, "o'n");
        QCOMPARE(column(grid(hub), 0), (QStringList{"DAVUT O'NEİL"}));
        // The box keeps what is typed while it has the focus.
        QCOMPARE(name->text(), QStringLiteral("o'n"));
        // Clearing brings all the customers back in name order but leaves the text in the phone
        // box, even though it no longer narrows the list.
        click(hub, "BitBtn10");
        QCOMPARE(column(grid(hub), 0), (QStringList{"ALİ VELİ", "DAVUT O'NEİL", "MEHMET ÖZ", "ZEYNEP"}));
        QCOMPARE(phone->text(), QStringLiteral("0532"));
        hub->close();
    }

    // Text pasted from a phone or another program: a letter sent as a base letter and a combining
    // mark, a zero-width space, a direction mark. The quick entry takes the phone and stores both
    // boxes as the customer's row keeps them (and shows that after the save); the search boxes
    // find by that form, so a pasted "İzmir" and a typed one find the same customer.
    void pastedTextInTheHubsBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("found");
        // This customer is not seeded: the test enters it through the quick entry first, from a
        // pasted text, and then has to find it again.
        const QStringList izmirli{QStringLiteral("İzmirli Ayşe")};
        const QStringList veli{QStringLiteral("ALİ VELİ")};
        // Needs Turkish casing, in which small "i" pairs with "İ"; the ordinary pairing of "i"
        // with "I" would not match the stored name.
        QTest::newRow("name, izmir") << "musteriAdi" << u"izmir"_qs << izmirli;
        QTest::newRow("name, İzmir") << "musteriAdi" << u"İzmir"_qs << izmirli;
        QTest::newRow("name, İZMİR") << "musteriAdi" << u"İZMİR"_qs << izmirli;
        QTest::newRow("name, İ decomposed") << "musteriAdi" << u"I\u0307zmir"_qs << izmirli;
        QTest::newRow("name, zero-width space") << "musteriAdi" << u"VELİ\u200B"_qs << veli;
        QTest::newRow("name, direction mark") << "musteriAdi" << u"\u200FVELİ"_qs << veli;
        QTest::newRow("phone, zero-width space") << "Edit4" << u"0532\u200B"_qs << veli;
        QTest::newRow("phone, direction mark") << "Edit4" << u"\u200E0544"_qs << izmirli;
    }
    void pastedTextInTheHubsBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QStringList, found);
        customer("ALİ VELİ", "05329990000");
        TformAylikOdemeler3* hub = openHub();
        // Pastes with Ctrl+V as a person does. Selecting everything first makes the paste replace
        // what is there, such as the "05" the phone box starts with. The last check shows that the
        // box keeps the raw text: it is tidied at the save or for the search, not on arrival.
        const auto paste = [hub](QLineEdit* into, const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            tapInto(into);
            into->selectAll();
            QTest::keyClick(hub->windowHandle(), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(into->text(), text);
        };
        paste(child<QLineEdit>(hub, "Edit2"), u"I\u0307zmirli Ayşe"_qs);
        // Thirteen characters for eleven digits. The save has to drop the two invisible ones
        // before it judges the length, or the number would be refused.
        paste(child<QLineEdit>(hub, "Edit3"), u"0544\u200B1234567\u200E"_qs);
        click(hub, "Button1");
        // The seeded customer and the pasted one, which therefore has number 2 in the query below.
        QCOMPARE(db().count("Musteriler"), 2);
        // Both columns are joined into one text, so a single comparison covers them, and an
        // invisible character left at either end would show.
        QCOMPARE(
            db().scalar("SELECT AdiSoyadi || '|' || TelefonNumarasi FROM Musteriler WHERE MusteriNo = 2").toString(),
            u"İzmirli Ayşe|05441234567"_qs);
        QCOMPARE(child<QLineEdit>(hub, "Edit2")->text(), u"İzmirli Ayşe"_qs);
        QCOMPARE(child<QLineEdit>(hub, "Edit3")->text(), u"05441234567"_qs);
        paste(child<QLineEdit>(hub, qPrintable(box)), pasted);
        QCOMPARE(column(grid(hub), 0), found);
        hub->close();
    }

    void quickEntry_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        // The box starts with "05", so that text alone counts as nothing entered and gets the same
        // message as an empty box.
        QTest::newRow("just 05") << "05"
                                 << "Müşteri Telefon Boş Olamaz.";
        QTest::newRow("empty") << ""
                               << "Müşteri Telefon Boş Olamaz.";
        QTest::newRow("ten digits") << "0532123456"
                                    << "Müşteri Telefon Numarası 11 haneli olmalı.";
        // Eleven digits, so the length is in order and the check of the first two digits is the
        // one that speaks.
        QTest::newRow("starting with 1") << "15321234567"
                                         << "Müşteri Telefon Numarası 05 ile başlamalı.";
        // The box has no key filter: whatever is typed is checked at the save.
        QTest::newRow("letters") << "0532ABC1234"
                                 << "Müşteri Telefon Numarası 11 haneli olmalı.";
        // The emoji takes two UTF-16 units, so the text is twelve units and eleven visible
        // characters long but has only ten digits. The message shows that digits are what counts.
        QTest::newRow("emoji") << QStringLiteral("0532\U0001F600111000")
                               << "Müşteri Telefon Numarası 11 haneli olmalı.";
        // An empty message marks the row whose save must succeed; quickEntry branches on it.
        QTest::newRow("fine") << "05321234567"
                              << "";
    }

    void quickEntry()
    {
        QFETCH(QString, phone);
        QFETCH(QString, message);
        TformAylikOdemeler3* hub = openHub();
        // A fresh hub already offers the beginning of a mobile number.
        QCOMPARE(child<QLineEdit>(hub, "Edit3")->text(), QStringLiteral("05"));
        child<QLineEdit>(hub, "Edit2")->setText("AYŞE KARA");
        child<QLineEdit>(hub, "Edit3")->setText(phone);
        child<QPlainTextEdit>(hub, "Memo1")->setPlainText("Çarşı 12");
        child<QLineEdit>(hub, "Edit5")->setText("dikkat");
        click(hub, "Button1");
        // The refused phones end here: the right message and no customer stored. Only the "fine"
        // row goes on to the changes below.
        if (!message.isEmpty()) {
            QCOMPARE(Messages::lastText(), message);
            QCOMPARE(db().count("Musteriler"), 0);
            hub->close();
            return;
        }
        QCOMPARE(db().count("Musteriler"), 1);
        QCOMPARE(column(grid(hub), 0), (QStringList{"AYŞE KARA"}));
        // The counter and the till see the new customer.
        QCOMPARE(env->model().dataset("tableMusteriler").recordCount(), 1);
        // Changed through "Cari Düzenle": the same customer, twice.
        trigger(hub, "C1");
        // The same key saves new and changed customers, and its caption shows which of the two it
        // will do.
        QCOMPARE(child<QPushButton>(hub, "Button1")->text(), QStringLiteral("Güncelle"));
        QCOMPARE(child<QPlainTextEdit>(hub, "Memo1")->toPlainText(), QStringLiteral("Çarşı 12"));
        child<QLineEdit>(hub, "Edit2")->setText("AYŞE KARA YILMAZ");
        click(hub, "Button1");
        // Saves a second time without choosing "Cari Düzenle" again. The boxes must still belong
        // to the stored customer, otherwise this click would add a second one.
        child<QLineEdit>(hub, "Edit5")->setText("yeni not");
        click(hub, "Button1");
        QCOMPARE(db().count("Musteriler"), 1);
        QSqlQuery q = db().select("SELECT \"AdiSoyadi\", \"Aciklama\", \"ToplamBorc\" FROM \"Musteriler\"");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("AYŞE KARA YILMAZ"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("yeni not"));
        // Neither the entry nor the two changes wrote a balance: the column is still null although
        // the label shows "0,00".
        QVERIFY(q.value(2).isNull());
        QCOMPARE(child<QLabel>(hub, "lBorc")->text(), QStringLiteral("0,00"));
        // Leaves the change mode: the key reads "Kaydet" again, the phone box is back at "05" and
        // the name is empty, so the next save adds a customer.
        click(hub, "Button2");
        QCOMPARE(child<QPushButton>(hub, "Button1")->text(), QStringLiteral("Kaydet"));
        QCOMPARE(child<QLineEdit>(hub, "Edit3")->text(), QStringLiteral("05"));
        QCOMPARE(child<QLineEdit>(hub, "Edit2")->text(), QString());
        hub->close();
    }

    // Covers who can be deleted, the black list mark, and that answering No leaves the data as it
    // was.
    void deleteAndBlackList()
    {
        TformAylikOdemeler3* hub = openHub();
        // With no customers at all there is no row to act on, and the delete key says so.
        click(hub, "BitBtn1");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."));
        // The hub is closed while the customers are inserted straight into the database; the next
        // one reads them as it opens.
        hub->close();
        settle();

        // A single hundredth, and a negative one, is enough to refuse the deletion; the test is
        // for a balance other than zero, not for a debt.
        const qint64 owes = customer("BORÇLU", "05320000001", "-0,01");
        // Has no balance at all, which counts as zero and allows the deletion further down.
        const qint64 free = customer("SERBEST", "05320000002");
        hub = openHub();
        selectCustomer(hub, "BORÇLU");
        click(hub, "BitBtn1");
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize İzin Verilmedi."));
        QCOMPARE(db().count("Musteriler"), 2);

        // Black list: asked first; No changes nothing.
        selectCustomer(hub, "SERBEST");
        answer = false;
        trigger(hub, "K1");
        QCOMPARE(Messages::lastText(), QStringLiteral("Kara Listeye Almak İstediğinizden Emin misiniz ?"));
        QCOMPARE(Messages::shown().last().caption, QStringLiteral("TELVORA"));
        // The column BabaAdi carries the black list mark: null before it was ever set, "1" when
        // listed, and "0" rather than null once taken off again.
        QVERIFY(db().scalar("SELECT \"BabaAdi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {free}).isNull());
        answer = true;
        trigger(hub, "K1");
        QCOMPARE(db().scalar("SELECT \"BabaAdi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {free}).toString(),
                 QStringLiteral("1"));
        auto* tg = qobject_cast<TouchGrid*>(grid(hub));
        // The mark must also be visible in the list, on that customer's row.
        QVERIFY(tg->isMarked(int(column(grid(hub), 0).indexOf("SERBEST"))));
        trigger(hub, "K2");
        QCOMPARE(Messages::lastText(), QStringLiteral("Kara Listeden Çıkarmak İstediğinizden Emin misiniz ?"));
        QCOMPARE(db().scalar("SELECT \"BabaAdi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {free}).toString(),
                 QStringLiteral("0"));

        // Deleting at a zero balance asks, then deletes.
        answer = false;
        // The first try is answered with No and both customers remain. The second, with Yes,
        // removes only the chosen one.
        click(hub, "BitBtn1");
        QCOMPARE(Messages::shown().last().caption, QStringLiteral("Cari Listesi"));
        QCOMPARE(db().count("Musteriler"), 2);
        answer = true;
        click(hub, "BitBtn1");
        QCOMPARE(db().count("Musteriler", Filter().eq("MusteriNo", free)), 0);
        QCOMPARE(column(grid(hub), 0), (QStringList{"BORÇLU"}));
        QCOMPARE(balanceOf(owes), QStringLiteral("-0,01"));
        hub->close();
    }

    void contextMenusOnTheRowUnderTheCursor()
    {
        customer("ALİ", "05320000001");
        const qint64 veli = customer("VELİ", "05320000002");
        TformAylikOdemeler3* hub = openHub();
        auto* list = grid(hub);
        // The second row, since the hub opens with the first one chosen. Only a menu that moves
        // the choice to the row under the pointer makes the last checks of this test come out as
        // "VELİ".
        const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
        auto* menu = child<QMenu>(hub, "PopupMenu1");
        QVERIFY(menu->isVisible());
        menu->hide();
        // A finger resting on a row opens it too; one that moves on does not.
        static QPointingDevice* finger = QTest::createTouchDevice();
        // Builds the mouse event that Qt delivers for a finger: a left button event whose source
        // is a touch device. At the release no button is held any more, as with a real one.
        const auto touch = [&](QEvent::Type type, const QPoint& pos) {
            QMouseEvent e(type, pos, list->viewport()->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {}, finger);
            QApplication::sendEvent(list->viewport(), &e);
        };
        touch(QEvent::MouseButtonPress, at);
        // The finger slides 40 pixels and stays down for the 900 ms wait, which is how scrolling
        // begins; the menu must not come up.
        touch(QEvent::MouseMove, at + QPoint(40, 0));
        QTest::qWait(900);
        QVERIFY(!menu->isVisible());
        // Ends the first touch, so the next press starts a new one from nothing.
        touch(QEvent::MouseButtonRelease, at + QPoint(40, 0));
        touch(QEvent::MouseButtonPress, at);
        // Waits for the menu while the finger is still down, because resting must open it, not
        // letting go. The check passes as soon as the menu shows and gives up after two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
        touch(QEvent::MouseButtonRelease, at);
        menu->hide();
        // The entries act on the row the menu was opened over.
        trigger(hub, "C1");
        QCOMPARE(child<QLineEdit>(hub, "Edit2")->text(), QStringLiteral("VELİ"));
        // Label10 carries the number of the customer being changed, which shows that the right row
        // was loaded and not just its name.
        QCOMPARE(child<QLabel>(hub, "Label10")->text(), QString::number(veli));
        hub->close();
    }

    void collectionFromTheHub()
    {
        // Two customers share a name and differ in number and balance. What the collection changes
        // must go by the number, so the twin's 50 has to stay as it is.
        const qint64 ali = customer("ALİ", "05320000001", "300");
        const qint64 twin = customer("ALİ", "05320000002", "50");
        TformAylikOdemeler3* hub = openHub();
        selectCustomer(hub, "ALİ");
        const qint64 chosen = hub->selectedNumber();
        QCOMPARE(chosen, ali);
        click(hub, "BitBtn2");
        auto* w = only<TFormTahsilat3>();
        QVERIFY(w);
        QVERIFY(!hub->isEnabled());
        QVERIFY(TahsilatFormuAcik);
        // A second collection window is not opened meanwhile.
        hub->BitBtn2Click();
        QCOMPARE(QApplication::topLevelWidgets().count(w), 1);
        QCOMPARE(child<QLabel>(w, "Label5")->text(), QStringLiteral("ALİ"));
        QCOMPARE(child<QComboBox>(w, "TahsilatTipi")->count(), 3);
        QCOMPARE(child<QComboBox>(w, "TahsilatTipi")->itemText(1), QStringLiteral("Kredi Kartı"));

        // Checks first, in their order; "Yenile" leaves "0".
        click(w, "kaydet");
        QCOMPARE(Messages::lastText(), QStringLiteral("Tahsilat Miktarınız boş olamaz."));
        // The amount is now "0" and no kind is chosen, so two checks would fail. The kind is asked
        // for first, and the size of the amount only once a kind is set.
        QTest::keyClicks(child<QLineEdit>(w, "tahsilatMiktari"), "0");
        click(w, "kaydet");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Tahsilat Tipini Seçiniz."));
        child<QComboBox>(w, "TahsilatTipi")->setCurrentIndex(0);
        click(w, "kaydet");
        QCOMPARE(Messages::lastText(), QStringLiteral("Tahsilat Miktarınız \"0\" dan büyük olmalıdır."));
        QCOMPARE(child<QLineEdit>(w, "tahsilatMiktari")->text(), QStringLiteral("0"));
        click(w, "yenile");
        // Refreshing empties the kind as well: -1 is no choice, not the first one.
        QCOMPARE(child<QComboBox>(w, "TahsilatTipi")->currentIndex(), -1);
        QCOMPARE(db().count("Finans"), 0);

        fill(w, "tahsilatMiktari", "100", 1, "5", "kasa");
        QCOMPARE(child<QLabel>(w, "Label7")->text(), QStringLiteral("100,00"));
        click(w, "kaydet");
        settle();
        QCOMPARE(Messages::lastText(), QStringLiteral("Tahsilat Başarıyla Eklendi. Yazdırmak İster misiniz?"));
        QCOMPARE(Messages::shown().last().caption, QStringLiteral("TAHSİLAT - PARA ALDIM"));
        QVERIFY(!TahsilatFormuAcik);
        QVERIFY(hub->isEnabled());
        // The discount counts as collected too: 300 - (100 + 5) = 195.
        QCOMPARE(balanceOf(ali), QStringLiteral("195,00"));
        QCOMPARE(balanceOf(twin), QStringLiteral("50,00"));
        QCOMPARE(child<QLabel>(hub, "lBorc")->text(), QStringLiteral("195,00"));
        QCOMPARE(column(grid(hub, "DBGrid2"), 1), (QStringList{"Tahsilat"}));
        // The movement carries amount and discount together, while the receipt below lists 100,00
        // and the discount of 5 apart.
        QCOMPARE(column(grid(hub, "DBGrid2"), 3), (QStringList{"105,00"}));

        const QStringList printed = pdfTexts();
        // answer is Yes here, so the question after the save leads to exactly one receipt.
        QCOMPARE(printed.size(), 1);
        for (const char* piece :
             {"TAHSİLAT DEKONTU", "Belge Kodu : 1", "Sayın : ALİ", "Cari No : 1", "TAHSİLAT TUTAR : 100,00",
              "Tahsilat Tipi : Kredi Kartı", "İNDİRİM : 5", "GÜNCEL BAKİYE : 195,00", "*** MALİ DEĞERİ YOKTUR ***"})
            QVERIFY2(printed[0].contains(QString::fromUtf8(piece)), qPrintable(printed[0]));
        QCOMPARE(db().count("YEDEK_1"), 0);
        hub->close();
    }

    // Texts that reach the boxes other than by their keys: pasted (the key filter refuses them
    // whole) or set there otherwise (the save refuses them, saying what is wrong). Nothing is
    // stored, the balance stays, the window stays open.
    // A note longer than the entry's column was refused as "Finans.Aciklama alanına …": the
    // operator is told the box, by its caption, and nothing is stored.
    void tooLongNoteNamesItsBox()
    {
        const qint64 ali = customer("ALİ", "05320000001", "300");
        TformAylikOdemeler3* hub = openHub();
        selectCustomer(hub, "ALİ");
        click(hub, "BitBtn2");
        auto* w = only<TFormTahsilat3>();
        QVERIFY(w);
        fill(w, "tahsilatMiktari", "100", 0, "", QString());
        auto* note = child<QPlainTextEdit>(w, "Aciklama");
        tapInto(note);
        // One character over the limit of 255, typed into the box that tapInto has just given the
        // focus.
        typeOnWindow(w, QString(256, QLatin1Char('n')));
        Messages::clearShown();
        click(w, "kaydet");
        settle();
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("\"AÇIKLAMA  (NOT)\" kutusuna en fazla 255 karakter yazılabilir (256 karakter verildi)."));
        // Neither the entry nor its movement may be stored, and the balance has to stay, so a
        // refusal leaves no half of the collection behind.
        QCOMPARE(db().count("Finans"), 0);
        QCOMPARE(db().count("cariHareketleri"), 0);
        QCOMPARE(balanceOf(ali), QStringLiteral("300,00"));
    }

    void collectionRefusesWhatItsKeysCannotType_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("message");
        const QString notAValue = QStringLiteral("Lütfen geçerli bir değer giriniz.");
        // Amounts take a decimal comma. With a point the text is refused, not read as 1,5 or as
        // 15.
        QTest::newRow("amount 1.5") << "1.5"
                                    << "" << notAValue;
        QTest::newRow("amount 1e30") << "1e30"
                                     << "" << notAValue;
        // The amount is in order in the discount rows, so the message can only come from the
        // discount box.
        QTest::newRow("discount -5") << "100"
                                     << "-5"
                                     << "Girilen değer eksi olamaz.";
        // Sixteen digits are far above the limit that the message names, so the value is refused
        // for its size although it is a proper number.
        QTest::newRow("discount 16 digits") << "100"
                                            << "9999999999999999"
                                            << "Girilen değer çok büyük: en fazla 9.999.999.999 olabilir.";
        QTest::newRow("discount 1.5") << "100"
                                      << "1.5" << notAValue;
    }
    void collectionRefusesWhatItsKeysCannotType()
    {
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        QFETCH(QString, message);
        const qint64 ali = customer("ALİ", "05320000001", "300");
        TformAylikOdemeler3* hub = openHub();
        selectCustomer(hub, "ALİ");
        click(hub, "BitBtn2");
        auto* w = only<TFormTahsilat3>();
        QVERIFY(w);
        auto* amountBox = child<QLineEdit>(w, "tahsilatMiktari");
        auto* discountBox = child<QLineEdit>(w, "Edit1");
        child<QComboBox>(w, "TahsilatTipi")->setCurrentIndex(0);
        // Pasted as the operator pastes: the filter lets none of a refused text in.
        for (auto [box, text] : {std::pair{amountBox, amount}, std::pair{discountBox, discount}}) {
            // The rows about the amount leave the discount empty and have nothing to paste there.
            if (text.isEmpty())
                continue;
            box->setFocus();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            // The filter may take the text as a whole or refuse it, but the box must not end up
            // holding it among other characters.
            QVERIFY2(box->text() == text || !box->text().contains(text), qPrintable(box->text()));
            // Setting the text from code goes past the filter, so the save's own check is what the
            // rest of this test looks at.
            box->setText(text);
        }
        Messages::clearShown();
        click(w, "kaydet");
        settle();
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(db().count("Finans"), 0);
        QCOMPARE(db().count("cariHareketleri"), 0);
        QCOMPARE(balanceOf(ali), QStringLiteral("300,00"));
        QVERIFY(TahsilatFormuAcik);
        // The focus goes to the box that was refused. Every row has a message, so in effect an
        // empty discount points to the amount box and any other discount to the discount box.
        QCOMPARE(QApplication::focusWidget(), discount.isEmpty() || message.isEmpty() ? amountBox : discountBox);
        // The refused save left the window open, so it is closed by hand before the hub, which it
        // keeps disabled.
        w->close();
        settle();
        hub->close();
    }

    void paymentFromTheHubWithoutVoucher()
    {
        const qint64 ali = customer("ALİ", "05320000001");
        TformAylikOdemeler3* hub = openHub();
        // No row is chosen first: the hub opens with its only customer already selected.
        click(hub, "BitBtn3");
        auto* w = only<TFormOdeme3>();
        QVERIFY(w);
        QVERIFY(!hub->isEnabled());
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("Edit1")));
        click(w, "BitBtn1");
        QCOMPARE(Messages::lastText(), QStringLiteral("Ödeme Miktarınız boş olamaz."));
        // "99,9" must be stored and shown as 99,90, and the kind as its caption "Çek" rather than
        // as the index 2.
        fill(w, "odemeMiktari", "99,9", 2, QString(), "iade");
        // The payment is saved before the question is asked, so No skips only the receipt.
        answer = false;
        click(w, "BitBtn1");
        settle();
        QCOMPARE(Messages::lastText(), QStringLiteral("Ödeme Başarıyla Eklendi. Yazdırmak İster misiniz?"));
        QCOMPARE(Messages::shown().last().caption, QStringLiteral("ÖDEME - PARA VERDİM"));
        QVERIFY(pdfTexts().isEmpty());
        // A payment raises the balance, where a collection lowers it. The customer had none, so
        // the null counts as zero and 0 + 99,90 is stored.
        QCOMPARE(balanceOf(ali), QStringLiteral("99,90"));
        QSqlQuery q = db().select("SELECT \"OdemeMiktari\", \"bakiye\", \"islemTipi\" FROM \"Finans\"");
        QVERIFY(q.next());
        QCOMPARE(moneyText(q.value(0)), QStringLiteral("99,90"));
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toString(), QStringLiteral("Çek"));
        QVERIFY(hub->isEnabled());
        hub->close();
    }

    void statementRangeChecks_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QDate today(2024, 1, 13);
        // One day ahead is still accepted for the end of the range, and two days are not. The
        // empty message and focus mean that nothing may be complained about.
        QTest::newRow("ending tomorrow") << today.addDays(-3) << today.addDays(1) << ""
                                         << "";
        // This range also starts after it ends. Since the message is about the future start, that
        // check has to come first.
        QTest::newRow("starting the day after tomorrow")
            << today.addDays(2) << today.addDays(1)
            << "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."
            << "tarih1";
        QTest::newRow("ending the day after tomorrow")
            << today << today.addDays(2) << "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << "tarih2";
        // Neither date lies in the future here, so the order of the two is what is refused, and
        // the focus goes to the end date.
        QTest::newRow("start after end")
            << today << today.addDays(-1)
            << "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << "tarih2";
    }

    void statementRangeChecks()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const qint64 ali = customer("ALİ", "05320000001", "0");
        // A movement on 11 January, inside the accepted row's range of 10 to 14 January, so that
        // the range has something to list.
        db().insert("cariHareketleri", {{"MusteriNo", QString::number(ali)},
                                        {"MusteriAdi", "ALİ"},
                                        {"HareketTipi", "POS Satış"},
                                        {"Tarih", QDate(2024, 1, 11)},
                                        {"DetayliTarih", QDateTime(QDate(2024, 1, 11), QTime(9, 0), Qt::UTC)}});
        TformAylikOdemeler3* hub = openHub();
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        QVERIFY(st);
        child<QDateEdit>(st, "tarih1")->setDate(from);
        child<QDateEdit>(st, "tarih2")->setDate(to);
        // With the list emptied, lastText() is empty unless the click shows something, which is
        // how the accepted row is compared with its empty message.
        Messages::clearShown();
        click(st, "BitBtn4");
        QCOMPARE(Messages::lastText(), message);
        if (!focus.isEmpty()) {
            // The picker's own box has the focus.
            QWidget* f = st->focusWidget();
            // Climbs from an unnamed inner widget to the nearest one with a name, so the
            // comparison is with the picker's own name.
            while (f && f->objectName().isEmpty())
                f = f->parentWidget();
            QCOMPARE(f ? f->objectName() : QString(), focus);
        }
        // "Raporla" with both pickers chosen checks the same.
        st->tarih1Click();
        st->tarih2Click();
        Messages::clearShown();
        click(st, "BitBtn1");
        QCOMPARE(Messages::lastText(), message);
        st->close();
        hub->close();
    }

    // A press on a date box's few-pixel frame, where a finger lands when it misses the digits,
    // changes no date: the statement's range moves through the month or typed digits only.
    void dateBoxFrameTapChangesNoDate_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("edge");
        // Two boxes with four places each give eight rows, named like "tarih1 left".
        for (const char* box : {"tarih1", "tarih2"})
            for (const char* edge : {"left", "top", "bottom", "right of the digits"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(box, edge))) << box << edge;
    }

    void dateBoxFrameTapChangesNoDate()
    {
        QFETCH(QString, box);
        QFETCH(QString, edge);
        customer("ALİ", "05320000001", "0");
        TformAylikOdemeler3* hub = openHub();
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        QVERIFY(st);
        auto* date = child<QDateEdit>(st, box);
        // Clicks the middle first, because a picker shows a blank until it has been clicked. The
        // date under test is set after that.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() / 2, date->height() / 2));
        date->setDate(QDate(2026, 11, 14));
        // The last place is worked out from the box's height, taking the button at the right to be
        // about as wide as the box is high. In a box of 200 by 50 it is x = 200 - 50 - 4 = 146, y
        // = 25.
        const QPoint at = edge == "left"     ? QPoint(1, date->height() / 2)
                          : edge == "top"    ? QPoint(date->width() / 3, 1)
                          : edge == "bottom" ? QPoint(date->width() / 3, date->height() - 2)
                                             : QPoint(date->width() - date->height() - 4, date->height() / 2);
        // Three separate presses, each held for 20 ms, so a change that needs a moment or a repeat
        // also has the chance to show.
        for (int i = 0; i < 3; ++i) {
            QTest::mousePress(date, Qt::LeftButton, {}, at);
            QTest::qWait(20);
            QTest::mouseRelease(date, Qt::LeftButton, {}, at);
        }
        QCOMPARE(date->date(), QDate(2026, 11, 14));
        // Nor do the wheel and the arrow keys.
        QWheelEvent wheel(QPointF(at), QPointF(date->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent straight to the box: one notch of the wheel, 120 units upwards, which in a plain
        // date box would step a part of the date.
        QApplication::sendEvent(date, &wheel);
        date->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(date->date(), QDate(2026, 11, 14));
        // Typed digits still change it.
        date->setSelectedSection(QDateTimeEdit::YearSection);
        // With the year section selected the four digits replace the year alone, so the day and
        // month must still read 14 November.
        QTest::keyClicks(QApplication::focusWidget(), "2025");
        QCOMPARE(date->date(), QDate(2025, 11, 14));
        st->close();
        hub->close();
    }

    // Qt's own texts are Turkish: a box's context menu and the month of a date box's calendar.
    void qtTextsAreTurkish()
    {
        customer("ALİ", "05320000001", "0");
        TformAylikOdemeler3* hub = openHub();
        // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(child<QLineEdit>(hub, "musteriAdi")->createStandardContextMenu());
        QStringList items;
        // An action's text can carry its shortcut after a tab. Only the caption before it is kept,
        // with its "&" for the access key.
        for (QAction* a : menu->actions())
            items << a->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(items.contains(QStringLiteral("&Kopyala")), qPrintable(items.join(" | ")));
        QVERIFY2(items.contains(QStringLiteral("Ya&pıştır")), qPrintable(items.join(" | ")));
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        QVERIFY(st);
        auto* month = child<QDateEdit>(st, "tarih2")->calendarWidget();
        // This is the name Qt itself gives the month button inside its calendar, so the lookup
        // depends on Qt and not on the window.
        auto* monthKey = month->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(monthKey);
        QCOMPARE(monthKey->text(), QStringLiteral("Ocak"));
        // Day 1 is Monday in QLocale.
        QCOMPARE(month->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("Pzt"));
        st->close();
        hub->close();
    }

    // One customer's statement from start to finish: which movements the list and the report take,
    // how the two pickers narrow them, and which rows can be changed or deleted.
    void statementListsRangesAndReports()
    {
        const qint64 ali = customer("ALİ", "05320000001", "0");
        const qint64 twin = customer("ALİ", "05320000002", "0");
        // Inserts a movement directly, without a matching Finans entry, which is enough for
        // listing and reporting.
        const auto move = [this](qint64 who, const char* kind, QDate day, const char* note, const char* alacak) {
            db().insert("cariHareketleri", {{"MusteriNo", QString::number(who)},
                                            {"MusteriAdi", "ALİ"},
                                            {"HareketTipi", kind},
                                            {"Tarih", day},
                                            {"Aciklama", note},
                                            {"DetayliTarih", QDateTime(day, QTime(9, 30), Qt::UTC)},
                                            {"Alacak", m(alacak)},
                                            {"islemTipi", "Nakit"}});
        };
        move(ali, "Tahsilat", QDate(2023, 11, 1), "eski", "10");
        move(ali, "Tahsilat", QDate(2024, 1, 5), "yeni", "20");
        // Same name, other number: its note and its 33 must appear in no list or report of the
        // first customer.
        move(twin, "Tahsilat", QDate(2024, 1, 6), "ikizin", "33");
        TformAylikOdemeler3* hub = openHub();
        selectCustomer(hub, "ALİ");
        QCOMPARE(hub->selectedNumber(), ali);
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        QVERIFY(st);
        QVERIFY(EkstreFormuAcik);
        QVERIFY(!hub->isEnabled());
        QCOMPARE(child<QLabel>(st, "Label2")->text(), QStringLiteral("ALİ"));
        QCOMPARE(child<QLabel>(st, "Label11")->text(), QString::number(ali));
        // The pickers show a blank until they are clicked.
        QCOMPARE(child<QDateEdit>(st, "tarih1")->date(), QDate(2023, 12, 14));
        QCOMPARE(child<QDateEdit>(st, "tarih1")->text().trimmed(), QString());
        QCOMPARE(column(grid(st), 3), (QStringList{"yeni", "eski"}));

        // "Raporla" with both pickers untouched: all of the customer's movements, not the twin's.
        click(st, "BitBtn1");
        QCOMPARE(ReportPreview::shown().size(), 1);
        const QString all = ReportPreview::shown().last().text;
        QVERIFY2(all.contains("CARİ/MÜŞTERİ HESAP EKSTRESİ") && all.contains("eski") && all.contains("yeni") &&
                     !all.contains("ikizin") && !all.contains("33,00"),
                 qPrintable(all));
        // The total is debts less credits: 0 - (10 + 20) = -30,00. With the twin's movement it
        // would be -63,00.
        QVERIFY2(all.contains("TOPLAM :") && all.contains("-30,00"), qPrintable(all));
        // Choosing only the start is refused for the report, and the number of previews staying at
        // 1 shows that none was made.
        st->tarih1Click();
        click(st, "BitBtn1");
        QCOMPARE(Messages::lastText(), QStringLiteral("Başlangıç Tarihi seçtikten sonra Bitiş Tarihi Boş Olamaz"));
        QCOMPARE(ReportPreview::shown().size(), 1);

        // A range with nothing in it, then "Tamam" again on a range that has rows.
        child<QDateEdit>(st, "tarih1")->setDate(QDate(2023, 12, 1));
        child<QDateEdit>(st, "tarih2")->setDate(QDate(2023, 12, 31));
        click(st, "BitBtn4");
        QCOMPARE(grid(st)->model()->rowCount(), 0);
        Messages::clearShown();
        // The end date belongs to the range: the movement dated exactly 5 January is listed, while
        // 1 November lies before the start of 1 December.
        child<QDateEdit>(st, "tarih2")->setDate(QDate(2024, 1, 5));
        click(st, "BitBtn4");
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(column(grid(st), 3), (QStringList{"yeni"}));
        // The start was chosen above. With the end chosen too, the report keeps to the range
        // instead of taking everything.
        st->tarih2Click();
        click(st, "BitBtn1");
        const QString ranged = ReportPreview::shown().last().text;
        QVERIFY2(ranged.contains("yeni") && !ranged.contains("eski"), qPrintable(ranged));

        // Double-click on a movement that is not a collection or payment.
        move(ali, "POS Satış", QDate(2024, 1, 5), "7000001 nolu fişe ait ürünler.", "0");
        // The row was written behind the window's back, so the statement is told to read its
        // movements again. Its date, 5 January, lies inside the range still set.
        st->movementsWritten();
        const int sale = int(column(grid(st), 1).indexOf("POS Satış"));
        QVERIFY(sale >= 0);
        clickRow(grid(st), sale, true);
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Hareket Tipi, Tahislat veya Ödeme olanlarda düzenleme yapılabilmektedir."));
        // Deleting is bound to the same two kinds as changing, but has a message of its own.
        trigger(st, "S1");
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Hareket Tipi sadece Tahsilat ve Ödeme olanları silebilirsiniz."));

        click(st, "BitBtn2");
        settle();
        QVERIFY(!EkstreFormuAcik);
        QVERIFY(hub->isEnabled());
        hub->close();
    }

    // A customer without a single movement: listing and exporting both answer with a message, and
    // no file is handed to the desktop.
    void statementEmptyCustomer()
    {
        customer("YENİ", "05320000001");
        TformAylikOdemeler3* hub = openHub();
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        click(st, "BitBtn4");
        QCOMPARE(Messages::lastText(), QStringLiteral("Şimdiye Kadar hiç tahsilat veya ödeme yapılmamış."));
        click(st, "BitBtn3");
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Veri Ekleyiniz."));
        QVERIFY(Desktop::requests().isEmpty());
        // Esc closes the statement as its own key does, and gives the hub back.
        QTest::keyClick(st, Qt::Key_Escape);
        settle();
        QVERIFY(hub->isEnabled());
        hub->close();
    }

    // Follows one balance through entry, change, cancellation and deletion, starting at 500. At
    // the end it must be 500 again, so each step has to take back exactly what it had added.
    void changeDeleteAndCancelFromTheStatement()
    {
        const qint64 ali = customer("ALİ", "05320000001", "500");
        TformAylikOdemeler3* hub = openHub();
        // A collection of 100 with 5 discount and a payment of 250, through the windows.
        click(hub, "BitBtn2");
        auto* c = only<TFormTahsilat3>();
        fill(c, "tahsilatMiktari", "100", 0, "5", "kasa");
        // No receipts for these first two entries, so that the count further down can only come
        // from the changed payment.
        answer = false;
        click(c, "kaydet");
        settle();
        click(hub, "BitBtn3");
        auto* p = only<TFormOdeme3>();
        fill(p, "odemeMiktari", "250", 2, QString(), "avans");
        click(p, "BitBtn1");
        settle();
        answer = true;
        // The collection takes off amount and discount, the payment adds its own: 500 - 105 + 250
        // = 645.
        QCOMPARE(balanceOf(ali), QStringLiteral("645,00"));

        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        QVERIFY(st);
        const int collection = int(column(grid(st), 1).indexOf("Tahsilat"));
        clickRow(grid(st), collection, true);
        c = only<TFormTahsilat3>();
        QVERIFY(c);
        // Changing a collection blocks the statement as well as the hub, while changing a payment
        // leaves the statement usable, as checked further down.
        QVERIFY(!st->isEnabled());
        QVERIFY(!hub->isEnabled());
        // For a stored entry the delete key appears and "Yenile" goes, the reverse of a new one.
        QVERIFY(child<QPushButton>(c, "BitBtn2")->isVisible());
        QVERIFY(!child<QPushButton>(c, "yenile")->isVisible());
        // The stored amount, its discount and the note without the discount's prefix.
        QCOMPARE(child<QLineEdit>(c, "tahsilatMiktari")->text(), QStringLiteral("100"));
        QCOMPARE(child<QLineEdit>(c, "Edit1")->text(), QStringLiteral("5"));
        QCOMPARE(child<QPlainTextEdit>(c, "Aciklama")->toPlainText(), QStringLiteral("kasa"));
        QCOMPARE(child<QComboBox>(c, "TahsilatTipi")->currentText(), QStringLiteral("Nakit"));
        // The label shows the number of the entry being changed, the first one in Finans.
        QCOMPARE(child<QLabel>(c, "Label11")->text(), QStringLiteral("1"));
        auto* amount = child<QLineEdit>(c, "tahsilatMiktari");
        amount->clear();
        QTest::keyClicks(amount, "80");
        answer = false;
        click(c, "kaydet");
        settle();
        QCOMPARE(Messages::lastText(), QStringLiteral("Tahsilat Başarıyla Güncellendi. Yazdırmak İster misiniz?"));
        answer = true;
        // The old effect is taken back before the new one counts: 645 + 105 - (80 + 5) = 665. The
        // discount box was not touched and keeps its 5.
        QCOMPARE(balanceOf(ali), QStringLiteral("665,00"));
        QVERIFY(st->isEnabled());
        QVERIFY(!hub->isEnabled());
        QSqlQuery q = db().select("SELECT \"Alacak\", \"Aciklama\" FROM \"cariHareketleri\" WHERE \"HareketTipi\" = ?",
                                  {"Tahsilat"});
        QVERIFY(q.next());
        QCOMPARE(moneyText(q.value(0)), QStringLiteral("85,00"));
        // In storage the discount stands in front of the note. The window takes that prefix off
        // when it opens and puts it back at the save, so it must not pile up.
        QCOMPARE(q.value(1).toString(), QStringLiteral("İndirim:5,00TL kasa"));

        // The payment: its kind preselected; the statement stays usable.
        const int payment = int(column(grid(st), 1).indexOf("Ödeme"));
        clickRow(grid(st), payment, true);
        p = only<TFormOdeme3>();
        QVERIFY(p);
        QVERIFY(st->isEnabled());
        QCOMPARE(child<QComboBox>(p, "TahsilatTipi")->currentText(), QStringLiteral("Çek"));
        QCOMPARE(child<QLineEdit>(p, "odemeMiktari")->text(), QStringLiteral("250"));
        // Another double-click meanwhile opens no second payment window.
        clickRow(grid(st), payment, true);
        int payments = 0;
        // Only visible windows count, as a closed one can still be in the list while it waits to
        // be deleted.
        for (QWidget* t : QApplication::topLevelWidgets())
            payments += qobject_cast<TFormOdeme3*>(t) && t->isVisible() ? 1 : 0;
        QCOMPARE(payments, 1);
        auto* pay = child<QLineEdit>(p, "odemeMiktari");
        pay->clear();
        QTest::keyClicks(pay, "200");
        click(p, "BitBtn1");
        settle();
        // 665 - 250 + 200 = 615.
        QCOMPARE(balanceOf(ali), QStringLiteral("615,00"));
        QVERIFY(!hub->isEnabled());
        const QStringList printed = pdfTexts();
        // Only this save was answered with Yes. The entry number 2 on the receipt shows that the
        // stored payment was changed and not a new one added.
        QCOMPARE(printed.size(), 1);
        QVERIFY2(printed[0].contains("ÖDEME DEKONTU") && printed[0].contains("Belge Kodu : 2") &&
                     printed[0].contains("GÜNCEL BAKİYE : 615,00"),
                 qPrintable(printed[0]));

        // Cancelling the payment from the statement: the entry stays, marked.
        clickRow(grid(st), int(column(grid(st), 1).indexOf("Ödeme")));
        trigger(st, "S1");
        QCOMPARE(Messages::lastText(), QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir"));
        // Cancelling takes the 200 back, 615 - 200 = 415. The movement leaves the list, while its
        // Finans row stays with deger at 0.
        QCOMPARE(balanceOf(ali), QStringLiteral("415,00"));
        QCOMPARE(column(grid(st), 1), (QStringList{"Tahsilat"}));
        QCOMPARE(db().scalar("SELECT \"deger\" FROM \"Finans\" WHERE \"FinansNo\" = 2").toLongLong(), 0);
        // The hub is still disabled behind the statement, but its balance label follows all the
        // same.
        QCOMPARE(child<QLabel>(hub, "lBorc")->text(), QStringLiteral("415,00"));

        // Deleting the collection from its window closes the statement too.
        clickRow(grid(st), 0, true);
        c = only<TFormTahsilat3>();
        QVERIFY(c);
        click(c, "BitBtn2");
        settle();
        QCOMPARE(Messages::lastText(), QStringLiteral("Silme İşleminiz Başarılı Bir Şekilde Gerçekleştirilmiştir"));
        // Deleting gives back amount and discount: 415 + 85 = 500.
        QCOMPARE(balanceOf(ali), QStringLiteral("500,00"));
        QCOMPARE(db().count("cariHareketleri"), 0);
        // The one row left is the cancelled payment; the deleted collection leaves neither an
        // entry nor a movement.
        QCOMPARE(db().count("Finans"), 1);
        QVERIFY(!EkstreFormuAcik && !TahsilatFormuAcik);
        QVERIFY(hub->isEnabled());
        hub->close();
    }

    void oldMovementWithoutItsEntry()
    {
        const qint64 ali = customer("ALİ", "05320000001", "80");
        // A movement with no matching row in Finans, and with no time of day either. It can be
        // listed, but there is no entry to open or take back.
        db().insert("cariHareketleri", {{"MusteriNo", QString::number(ali)},
                                        {"MusteriAdi", "ALİ"},
                                        {"HareketTipi", "Tahsilat"},
                                        {"Alacak", m("20")},
                                        {"Tarih", QDate(2020, 1, 1)}});
        TformAylikOdemeler3* hub = openHub();
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        clickRow(grid(st), 0, true);
        // Settled before the checks, so a window that was made and given up again would be gone
        // from the list and its flag cleared.
        settle();
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Bu hareketin Tahsilat/Ödeme kaydı bulunamadı; işlem yapılmadı."));
        QVERIFY(!only<TFormTahsilat3>());
        QVERIFY(!TahsilatFormuAcik);
        QVERIFY(st->isEnabled());
        QCOMPARE(balanceOf(ali), QStringLiteral("80,00"));

        // "Sil" on the same row follows the same rule, and says so before asking anything.
        Messages::clearShown();
        clickRow(grid(st), 0);
        trigger(st, "S1");
        QCOMPARE(Messages::shown().size(), 1);
        // The single message is a notice and not a question, so nobody is asked to confirm a
        // deletion that cannot take place.
        QVERIFY(!Messages::shown().first().question);
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Bu hareketin Tahsilat/Ödeme kaydı bulunamadı; işlem yapılmadı."));
        QCOMPARE(balanceOf(ali), QStringLiteral("80,00"));
        QCOMPARE(db().count("cariHareketleri"), 1);
        QCOMPARE(column(grid(st), 1), (QStringList{"Tahsilat"}));
        st->close();
        hub->close();
    }

    // Both of the hub's reports, first for a customer without data and then with rows that must be
    // kept out: a cancelled entry and those of a customer of the same name.
    void hubReports()
    {
        const qint64 ali = customer("ALİ", "05320000001", "0");
        const qint64 twin = customer("ALİ", "05320000002", "0");
        TformAylikOdemeler3* hub = openHub();
        selectCustomer(hub, "ALİ");
        QCOMPARE(hub->selectedNumber(), ali);
        click(hub, "BitBtn7");
        QCOMPARE(Messages::lastText(), QStringLiteral("Ödeme/Tahsilat ALİ için veri bulunmamaktadır. "));
        click(hub, "BitBtn9");
        QCOMPARE(Messages::lastText(), QStringLiteral("Satışı Gerçekleşen Ürün bulunmamaktadır."));

        db().insert("Finans", {{"MusteriNo", ali},
                               {"MusteriAdi", "ALİ"},
                               {"Tarih", QDate(2024, 1, 2)},
                               {"islemTipi", "Nakit"},
                               {"TahsilatMiktari", m("40")},
                               {"Aciklama", "bizim"},
                               {"deger", 1}});
        db().insert("Finans", {{"MusteriNo", ali},
                               {"MusteriAdi", "ALİ"},
                               {"Tarih", QDate(2024, 1, 3)},
                               {"islemTipi", "Nakit"},
                               {"OdemeMiktari", m("15")},
                               {"Aciklama", "ödeme"},
                               {"deger", 1}});
        // Cancelled, so deger is 0. Counting it would turn the total below from -25,00 into
        // -32,00.
        db().insert("Finans", {{"MusteriNo", ali},
                               {"MusteriAdi", "ALİ"},
                               {"TahsilatMiktari", m("7")},
                               {"Aciklama", "iptal edilen"},
                               {"deger", 0}});
        db().insert("Finans", {{"MusteriNo", twin},
                               {"MusteriAdi", "ALİ"},
                               {"TahsilatMiktari", m("9")},
                               {"Aciklama", "ikizin"},
                               {"deger", 1}});
        click(hub, "BitBtn7");
        QString text = ReportPreview::shown().last().text;
        // Payments less collections: 15 - 40 = -25,00.
        for (const char* piece : {"CARİ/MÜŞTERİ TAHSİLAT-ÖDEME RAPORU", "TELVORA", "Müşteri Adı :", "02.01.2024",
                                  "bizim", "40,00", "15,00", "TOPLAM :", "-25,00"})
            QVERIFY2(text.contains(QString::fromUtf8(piece)), qPrintable(piece + QStringLiteral(" / ") + text));
        QVERIFY2(!text.contains("ikizin") && !text.contains("iptal edilen"), qPrintable(text));

        db().insert("SatilanUrunler", {{"SatisNo", 7000001},
                                       {"MusteriNo", ali},
                                       {"UrunAdi", "ELMA"},
                                       {"BirimAdedi", m("2")},
                                       {"BirimSatisFiyati", m("10")},
                                       {"UrunSatisTutari", m("20")}});
        db().insert("SatilanUrunler", {{"SatisNo", 7000002},
                                       {"MusteriNo", ali},
                                       {"UrunAdi", "ARMUT"},
                                       {"BirimAdedi", m("1")},
                                       {"BirimSatisFiyati", m("25")},
                                       {"UrunSatisTutari", m("25")}});
        // The twin's sale. The overall total of 45,00 is 20 for the first receipt and 25 for the
        // second; this row would make it 50,00.
        db().insert("SatilanUrunler", {{"SatisNo", 7000003},
                                       {"MusteriNo", twin},
                                       {"UrunAdi", "AYVA"},
                                       {"BirimAdedi", m("1")},
                                       {"UrunSatisTutari", m("5")}});
        click(hub, "BitBtn9");
        text = ReportPreview::shown().last().text;
        for (const char* piece : {"CARİ/MÜŞTERİ SATIŞ RAPORU", "FİŞ NO : 7000001", "FİŞ NO : 7000002", "ELMA", "ARMUT",
                                  "FİŞ TUTAR :", "GENEL FİŞ TOPLAM  :", "45,00"})
            QVERIFY2(text.contains(QString::fromUtf8(piece)), qPrintable(piece + QStringLiteral(" / ") + text));
        QVERIFY2(!text.contains("AYVA"), qPrintable(text));
        hub->close();
    }

    // The lists print through the print dialog, whatever printers the machine has: a printer or a
    // PDF file chosen there, and nothing told beyond what applies.
    void listsPrintThroughThePrintDialog_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("defaultPrinter");
        QTest::addColumn<QString>("title");
        // An empty list stands for a machine with no printer. The dialog must come up all the
        // same, since it also offers a file.
        QTest::newRow("collections, no printer at all") << "BitBtn7" << QStringList() << ""
                                                        << "CARİ/MÜŞTERİ TAHSİLAT-ÖDEME RAPORU";
        QTest::newRow("collections, an office printer") << "BitBtn7" << QStringList{"Ofis", "Fis80"} << "Ofis"
                                                        << "CARİ/MÜŞTERİ TAHSİLAT-ÖDEME RAPORU";
        QTest::newRow("statement, no printer at all") << "BitBtn1" << QStringList() << ""
                                                      << "CARİ/MÜŞTERİ HESAP EKSTRESİ";
    }
    void listsPrintThroughThePrintDialog()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, printers);
        QFETCH(QString, defaultPrinter);
        QFETCH(QString, title);
        // The same 40 goes in as a finance entry and as a movement, because the hub's list reports
        // the one and the statement the other; both rows carry the note "kasadan".
        const qint64 ali = customer("ALİ", "05320000001", "40");
        db().insert("Finans", {{"MusteriNo", ali},
                               {"MusteriAdi", "ALİ"},
                               {"Tarih", QDate(2024, 1, 2)},
                               {"islemTipi", "Nakit"},
                               {"TahsilatMiktari", m("40")},
                               {"Aciklama", "kasadan"},
                               {"deger", 1}});
        db().insert("cariHareketleri", {{"MusteriNo", QString::number(ali)},
                                        {"MusteriAdi", "ALİ"},
                                        {"HareketTipi", "Tahsilat"},
                                        {"Alacak", m("40")},
                                        {"Aciklama", "kasadan"},
                                        {"Tarih", QDate(2024, 1, 2)}});
        ReportOutput::setSystemPrinters(printers, defaultPrinter);
        const QString file = env->path("liste.pdf");
        std::optional<ReportOutput::PrintChoice> choice = ReportOutput::PrintChoice{{}, file, 1};
        // The lambda holds choice by reference, so clearing the variable later turns the same
        // responder into one that cancels.
        ReportOutput::setPrintDialogResponder([&](const ReportOutput::PrintDialogOffer&) { return choice; });
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Print; });
        TformAylikOdemeler3* hub = openHub();
        selectCustomer(hub, "ALİ");
        // The key pressed belongs to the hub or to the statement, depending on the row. From here
        // on the test works with whichever window has it.
        QWidget* window = hub;
        if (list == "BitBtn1") {
            click(hub, "BitBtn6");
            window = only<TFormCariHesapEkstresi3>();
        }
        Messages::clearShown();
        ReportOutput::clearPrintDialogsShown();
        click(window, list);
        QCOMPARE(ReportOutput::printDialogsShown().size(), 1);
        const ReportOutput::PrintDialogOffer offer = ReportOutput::printDialogsShown().first();
        // The dialog is offered the machine's printers and its default unchanged; the receipt
        // printer from the settings must not slip in.
        QCOMPARE(offer.printers, printers);
        QCOMPARE(offer.preselected, defaultPrinter);
        QVERIFY(offer.offersFile);
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(ReportPreview::shown().last().printed);
        const QString text = pdfText(file);
        for (const QString& piece : {title, QStringLiteral("ALİ"), QStringLiteral("kasadan"), QStringLiteral("40,00")})
            QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral(" / ") + text));
        QVERIFY(pdfTexts().isEmpty()); // nothing went to the receipt printer

        // "İptal" in the dialog prints nothing and tells nothing.
        QFile::remove(file);
        // An empty choice means the dialog was cancelled. The file of the first run has just been
        // removed, so finding one afterwards would prove that this run had printed.
        choice.reset();
        click(window, list);
        QCOMPARE(ReportOutput::printDialogsShown().size(), 2);
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(!ReportPreview::shown().last().printed);
        QVERIFY(!QFileInfo::exists(file));
        // The statement, where one was opened, has to close before the hub that it keeps disabled.
        if (window != hub)
            window->close();
        hub->close();
    }

    // Rebuilds old receipts from stored rows: a sale from the hub's movement list, then a service
    // order from the statement.
    void pastReceipts()
    {
        const qint64 ali = customer("ALİ", "05320000001", "0");
        const qint64 other = customer("VELİ", "05320000002", "0");
        db().insert("satisHareketleri", {{"satisNo", "7000001"}, {"tarih", QDate(2024, 1, 4)}, {"indirim", m("3")}});
        db().insert("SatilanUrunler", {{"SatisNo", 7000001},
                                       {"MusteriNo", ali},
                                       {"UrunAdi", "ELMA"},
                                       {"BirimAdedi", m("2")},
                                       {"BirimSatisFiyati", m("10")},
                                       {"UrunSatisTutari", m("20")},
                                       {"MusteriAdi", "ALİ"}});
        // The same receipt number under another customer. With the row after it, the same customer
        // on another receipt, it shows that lines are chosen by both number and customer.
        db().insert(
            "SatilanUrunler",
            {{"SatisNo", 7000001}, {"MusteriNo", other}, {"UrunAdi", "BAŞKASININ"}, {"UrunSatisTutari", m("1")}});
        db().insert("SatilanUrunler",
                    {{"SatisNo", 7000002}, {"MusteriNo", ali}, {"UrunAdi", "BAŞKA FİŞ"}, {"UrunSatisTutari", m("1")}});
        db().insert("uretim_hizmet",
                    {{"HizmetNo", 7000005}, {"MusteriAdi", "ALİ"}, {"Tutar", m("60")}, {"ParaAlindi", 1}});
        // Three at 20 make the 60 that the order above carries as its total.
        db().insert(
            "uretim_hizmette_islemler",
            {{"HizmetNo", 7000005}, {"IslemAdi", "KIRMA"}, {"miktar", m("3")}, {"fiyat", m("20")}, {"tutar", m("60")}});
        const auto move = [&](const char* kind, const char* note) {
            db().insert("cariHareketleri", {{"MusteriNo", QString::number(ali)},
                                            {"MusteriAdi", "ALİ"},
                                            {"HareketTipi", kind},
                                            {"Aciklama", note},
                                            {"Tarih", QDate(2024, 1, 4)}});
        };
        // The movement has no column for the receipt here; its number stands only at the beginning
        // of the note, so that text is what leads to the sale.
        move("POS Satış", "7000001 nolu fişe ait ürünler.");
        TformAylikOdemeler3* hub = openHub();
        selectCustomer(hub, "ALİ");
        // From the hub's movement list.
        clickRow(grid(hub, "DBGrid2"), 0);
        trigger(hub, "F1");
        QString text = ReportPreview::shown().last().text;
        for (const char* piece :
             {"Fiş No : 7000001", "ELMA", "20,00", "Toplam : 20,00 TL", "İndirim : 3,00", "Cari : ALİ"})
            QVERIFY2(text.contains(QString::fromUtf8(piece)), qPrintable(piece + QStringLiteral(" / ") + text));
        QVERIFY2(!text.contains("BAŞKASININ") && !text.contains("BAŞKA FİŞ"), qPrintable(text));
        // Printed from the preview: on the receipt printer.
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Print; });
        // The first time the preview was closed and nothing printed. This second run answers with
        // Print, which accounts for the single receipt below.
        trigger(hub, "F1");
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Close; });
        const QStringList printed = pdfTexts();
        QCOMPARE(printed.size(), 1);
        QVERIFY2(printed[0].contains("Fiş No : 7000001") && printed[0].contains("ELMA"), qPrintable(printed[0]));

        // From the statement: a service order, refused while the counter holds lines.
        db().remove("cariHareketleri", Filter());
        move("Üretim Hizmet", "7000005 nolu Hizmet.");
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        clickRow(grid(st), 0);
        // A line waiting in the counter's working table is enough to refuse the preview. Once it
        // is removed, the same menu entry works.
        db().insert("gecici_uretim_hizmet", {{"IslemAdi", "SAYAÇTA"}});
        const int before = ReportPreview::shown().size();
        trigger(st, "G1");
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Lütfen Önce Üretim Hizmet İşleminizi tamamlayınız ya da Beklemeye Alınız."));
        QCOMPARE(ReportPreview::shown().size(), before);
        db().remove("gecici_uretim_hizmet", Filter());
        trigger(st, "G1");
        text = ReportPreview::shown().last().text;
        QVERIFY2(text.contains("SİPARİŞ FORMU") && text.contains("KIRMA") && text.contains("7000005"),
                 qPrintable(text));
        // Showing the order must leave both working tables empty, or the counter would seem to
        // hold an unfinished service afterwards.
        QCOMPARE(db().count("Tablo3"), 0);
        QCOMPARE(db().count("gecici_uretim_hizmet"), 0);

        // Another kind has no receipt.
        db().remove("cariHareketleri", Filter());
        move("Tahsilat", "kasa");
        // The movements were exchanged directly in the database, so the statement has to read them
        // again before its first row is the new one.
        st->movementsWritten();
        clickRow(grid(st), 0);
        trigger(st, "G1");
        QCOMPARE(Messages::lastText(), QStringLiteral("Geriye Dönük Fiş Sadece Hareket Tipi POS Satış ve Üretim Hizmet "
                                                      "olan Harekette görüntülenebilir. "));
        st->close();
        hub->close();
    }

    // Exports two movements and compares the workbook cell by cell, so a changed column, type or
    // number format shows up at once.
    void statementExport()
    {
        const qint64 ali = customer("ALİ", "05320000001", "0");
        db().insert("cariHareketleri", {{"MusteriNo", QString::number(ali)},
                                        {"MusteriAdi", "ALİ"},
                                        {"HareketTipi", "Tahsilat"},
                                        {"islemTipi", "Nakit"},
                                        {"Aciklama", "kasa"},
                                        {"Tarih", QDate(2024, 1, 2)},
                                        {"DetayliTarih", QDateTime(QDate(2024, 1, 2), QTime(9, 15, 30), Qt::UTC)},
                                        {"Alacak", m("105")},
                                        {"Bakiye", m("300")}});
        db().insert("cariHareketleri", {{"MusteriNo", QString::number(ali)},
                                        {"MusteriAdi", "ALİ"},
                                        {"HareketTipi", "Ödeme"},
                                        {"islemTipi", "Çek"},
                                        {"Aciklama", "avans"},
                                        {"Tarih", QDate(2024, 1, 5)},
                                        {"DetayliTarih", QDateTime(QDate(2024, 1, 5), QTime(14, 0), Qt::UTC)},
                                        {"Borc", m("1250,5")},
                                        {"Bakiye", m("1445,5")}});
        TformAylikOdemeler3* hub = openHub();
        click(hub, "BitBtn6");
        auto* st = only<TFormCariHesapEkstresi3>();
        // A text standing in a total label (the statement computes no totals) goes into the sheet
        // as the text shown, never read back as a figure.
        child<QLabel>(st, "Label6")->setText("1.355,50");
        click(st, "BitBtn3");
        const QStringList files = QDir(exports).entryList({"*.xlsx"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString path = QDir(exports).filePath(files[0]);
        // Besides writing the file, the export asks the desktop once to open it.
        QCOMPARE(Desktop::requests().size(), 1);
        QCOMPARE(Desktop::requests()[0].kind, QStringLiteral("file"));
        QCOMPARE(QFileInfo(Desktop::requests()[0].target).fileName(), files[0]);
        const Workbook book = readWorkbook(path);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        // The number formats that readWorkbook adds after a value: one for amounts, one for the
        // date with its time.
        const QString n = QStringLiteral(" [#,##0.00]"), d = QStringLiteral(" [dd.mm.yyyy hh:mm:ss]");
        // Each entry reads row, column, kind and value. Row 3 stays empty and the newest movement
        // comes first, in row 4. The Alacak field lands in column 5 and Borc in column 6; an
        // amount that is not set leaves no cell, so 4,5 and 5,6 are missing.
        QCOMPARE(book.cells, (QStringList{"1,3 text Müşteri Adı :", "1,4 text ALİ",
                                          "2,1 text Detaylı Tarih", "2,2 text Hareket Tipi",
                                          "2,3 text İşlem Tipi",    "2,4 text Açıklama",
                                          "2,5 text Alınan(Borç)",  "2,6 text Verilen(Alacak)",
                                          "2,7 text Güncel Bakiye", "4,1 date 05.01.2024 14:00:00" + d,
                                          "4,2 text Ödeme",         "4,3 text Çek",
                                          "4,4 text avans",         "4,6 number 1250.5" + n,
                                          "4,7 number 1445.5" + n,  "5,1 date 02.01.2024 09:15:30" + d,
                                          "5,2 text Tahsilat",      "5,3 text Nakit",
                                          "5,4 text kasa",          "5,5 number 105" + n,
                                          "5,7 number 300" + n,     "6,4 text TOPLAM :",
                                          "6,5 text 1.355,50"}));
        st->close();
        hub->close();
    }
};

// Supplies the program's entry point. The moc output is included after it because a class with
// Q_OBJECT is defined in this source and not in a header.
TZ_WINDOW_TEST_MAIN(TestAccountsWindows)
#include "tst_accounts_windows.moc"
