#include "Desktop.h"
#include "FakeGateway.h"
#include "Messages.h"
#include "PdfText.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "ScrollBarParts.h"
#include "ServiceWindows.h"
#include "Settings.h"
#include "SmsGateway.h"
#include "Spreadsheet.h"
#include "TrText.h"
#include "UnitSIPARISARAMA.h"
#include "UnitSMSTOPLUFIS.h"
#include "Windows.h"
#include "WorkbookCells.h"

#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>

using namespace std::chrono_literals;

namespace {

// Compared as a whole by both the single send and the bulk send, which must show the same text.
const QString NoInternet =
    QStringLiteral("İnternet Bağlantınız olmadığı için SMS gönderme işleminizi gerçekleştiremiyoruz.");

// The parse result is used unchecked, so the text must be a valid amount with a decimal comma.
QVariant money(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }
// All dates of these orders lie in January 2024, so the day is enough.
QVariant at(int day, int h, int m, int s = 0) { return TrText::wall(QDate(2024, 1, day), QTime(h, m, s)); }

// Five orders of every state, written out of receipt-number order, and one cancelled order.
void orders(Database& db)
{
    struct O
    {
        int no;
        const char* name;
        const char* phone; // null: none
        const char* kg;
        const char* tutar;
        int hazir, teslimat;
        QVariant verilis, teslim;
        const char* note;
    };
    // The values sit on the edges of the ranges tested later: quantities 9,99, 10, 10,5, 20 and
    // 20,01 around a range of 10 to 20, and deliveries at 23:59:59 on the 12th, inside the 13th,
    // and at 00:00 on the 14th.
    const O rows[] = {
        {7000003, "Ayşe Yılmaz", "05321112233", "10", "150", 0, 0, at(10, 9, 0), at(13, 8, 0), "Az tuzlu"},
        {7000001, "İsmail Işık", "05449998877", "20", "1234,5", 1, 0, at(11, 14, 30), at(13, 23, 59, 59), ""},
        {7000002, "Çağla Öztürk", "05551230000", "10,5", "99,99", 1, 1, at(12, 0, 0), at(14, 0, 0), ""},
        {7000004, "Ali Veli & Oğl.", "05320001111", "9,99", "20", 0, 0, at(13, 10, 0), at(12, 23, 59, 59), ""},
        {7000005, "AYŞE KARA", nullptr, "20,01", "0", 0, 0, at(9, 12, 0), QVariant(), ""},
    };
    // A missing phone is written as null, not as an empty text, which the phone search tells
    // apart. The payment state copies the delivery state, so the one delivered order is also the
    // paid one.
    for (const O& o : rows)
        db.insert("uretim_hizmet", {{"HizmetNo", o.no},
                                    {"MusteriAdi", QString::fromUtf8(o.name)},
                                    {"MusteriTelefon", o.phone ? QVariant(QString::fromUtf8(o.phone)) : QVariant()},
                                    {"ZelvakMiktari", money(o.kg)},
                                    {"Tutar", money(o.tutar)},
                                    {"Hazir", o.hazir},
                                    {"Teslimat", o.teslimat},
                                    {"ParaAlindi", o.teslimat},
                                    {"VerilisTarihi", o.verilis},
                                    {"TeslimatTarihi", o.teslim},
                                    {"SiparisNotu", QString::fromUtf8(o.note)}});
    // Lies in a table of its own and must not turn up in any list below.
    db.insert("uretim_hizmet_iptal", {{"HizmetNo", 7000006}, {"MusteriAdi", QStringLiteral("İptal Edilen")}});
    db.update("Ureticiler", {{"UreticiAdi", QStringLiteral("ZELVAK İŞLETMESİ")}}, Filter().eq("UreticiNo", 1));
}

// The main window over those orders, logged in, with the gateway, the export folder, the
// desktop and the preview standing in.
struct Search
{
    // Declared first because exports takes its path from it while the members are being
    // initialised.
    TestEnv env;
    FakeGateway gateway;
    std::unique_ptr<TMdiForm> main;
    QString exports = env.path(QStringLiteral("disa"));

    Search()
    {
        // The orders are in place before the main window opens over them.
        orders(db());
        SmsGateway::setInternetAnswer(true);
        // Short enough that a test whose gateway stays silent does not hold up the run; the
        // destructor restores the default.
        SmsGateway::setTransferTimeout(2s);
        SmsGateway::forgetNotices();
        // Sends go to the fake gateway, and exports go to a folder inside the test environment.
        Settings::write(Ayar::SmsAdresi, gateway.address());
        Settings::write(Ayar::DisaAktarmaKlasoru, exports);
        // openedFiles() reads the recorded requests, so those of an earlier test are dropped
        // first.
        Desktop::clearRequests();
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        ReportPreview::clearShown();
        // Answers the preview at once with Close; otherwise a report would wait for an operator.
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Close; });
        // Registered before the main window opens, so that its keys find the windows they ask for.
        registerServiceWindows();
        main = openMainWindow(env);
        logIn(main.get());
        // Cleared last, so that the messages a test compares are its own and none from opening or
        // logging in.
        Messages::clearShown();
    }
    ~Search()
    {
        main.reset(); // takes its windows with it
        // Windows that delete themselves later are waiting in the event queue, and no event loop
        // runs between two tests. Sending these events now keeps an old window from being found by
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // These settings are static and outlive the fixture, so each goes back to its default.
        SmsGateway::setInternetAnswer(std::nullopt);
        SmsGateway::setTransferTimeout(SmsGateway::DefaultTimeout);
        SmsGateway::forgetNotices();
        Desktop::clearRecorder();
        Desktop::clearRequests();
        ReportPreview::clearResponder();
        ReportPreview::clearShown();
    }

    Database& db() { return env.model().baglanti(); }
    // Changes the given columns of the one settings row; the others keep their values.
    void smsSettings(const RowValues& values) { db().update("SMS_AYARI", values, Filter().eq("NO", 1)); }

    // Through the counter's key, as the operator opens it.
    TFormSiparisArama* open()
    {
        click(main.get(), QStringLiteral("Button4"));
        // Null when the key opened nothing, which the first test checks before going on.
        TFormSiparisArama* w = TFormSiparisArama::instance();
        if (w)
            QTest::qWait(10);
        return w;
    }
    TFormSMSTOPLUFIS* openBulk(TFormSiparisArama* w)
    {
        // The bulk window is opened from the search window, so that one has to be open and
        // enabled.
        click(w, QStringLiteral("Button5"));
        return TFormSMSTOPLUFIS::instance();
    }

    QStringList exported() const
    {
        // Hidden and system files are listed too, so a leftover working file would show as an
        // extra name. A folder that does not exist gives an empty list, which is what the refusal
        // cases expect.
        return QDir(exports).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList openedFiles() const
    {
        // Requests of another kind are left out, and the folder is cut off so that tests compare
        // bare file names.
        QStringList files;
        for (const Desktop::Request& r : Desktop::requests())
            if (r.kind == QLatin1String("file"))
                files << QFileInfo(r.target).fileName();
        return files;
    }
    // Counts the table and not the grid, so rows hidden by a search in the window are included.
    qint64 listRows() { return db().count(QStringLiteral("TopluSMS")); }
};

// The receipt numbers a grid shows, top to bottom.
QStringList numbers(QWidget* w, const char* grid = "DBGrid1")
{
    // Reads column 0 through the model, so rows scrolled out of sight count as well. The default
    // grid fits both windows; DBGrid2 is the bulk window's list.
    auto* v = child<QTableView>(w, QString::fromLatin1(grid));
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << v->model()->index(r, 0).data().toString();
    return out;
}

// Typing on a physical keyboard, letters beyond Latin-1 included.
void type(QWidget* box, const QString& text)
{
    // Each character goes in as a key press of its own, so a filter that judges single keys sees
    // it. The key code is 0 and the character travels as the event's text.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

void enter(QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }

void doubleClickRow(QWidget* w, const char* grid, int row)
{
    // visualRect gives viewport coordinates, so the events must go to the viewport and not to the
    // grid. A plain click comes first, as it does with a real mouse. On an empty grid the index is
    // invalid and the rectangle empty, so the clicks meet no row.
    auto* v = child<QTableView>(w, QString::fromLatin1(grid));
    const QPoint p = v->visualRect(v->model()->index(row, 1)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
}

void selectRow(QWidget* w, int row)
{
    auto* v = child<QTableView>(w, QStringLiteral("DBGrid1"));
    // Column 1 is clicked rather than column 0; any cell of the row makes it the current one.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 1)).center());
}

void setRange(QWidget* w, const char* button, const QVariant& from, const QVariant& to)
{
    const QString b = QString::fromLatin1(button);
    auto spin = [w](int n) { return child<QDoubleSpinBox>(w, QStringLiteral("sDecimalSpinEdit%1").arg(n)); };
    auto date = [w](int n) { return child<QDateEdit>(w, QStringLiteral("tarih%1").arg(n)); };
    // The boxes only hold the bounds; the range takes effect with the click at the end.
    if (b == "Button7") {
        spin(1)->setValue(from.toDouble());
        spin(2)->setValue(to.toDouble());
    } else if (b == "Button8") {
        // The amount boxes are numbered the other way round: 4 holds the lower bound and 3 the
        // upper one.
        spin(4)->setValue(from.toDouble());
        spin(3)->setValue(to.toDouble());
    } else if (b == "Button9") {
        date(1)->setDate(from.toDate());
        date(2)->setDate(to.toDate());
    } else {
        // Reached by any other name, in these tests Button10, the intake dates.
        date(3)->setDate(from.toDate());
        date(4)->setDate(to.toDate());
    }
    click(w, b);
}

QString between(const QByteArray& body, const char* tag)
{
    // Returns the text between the first opening and closing tag, still escaped as it was sent, so
    // an ampersand comes out as "&amp;". The tag must be present, since its absence is not
    // checked.
    const QString s = QString::fromUtf8(body);
    const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
    const qsizetype a = s.indexOf(open) + open.size();
    return s.mid(a, s.indexOf(QStringLiteral("</%1>").arg(QLatin1String(tag))) - a);
}

// (telefon, mesaj) of each request, all of form A.
QStringList sent(const FakeGateway& g)
{
    QStringList out;
    for (const FakeGateway::Request& r : g.requests()) {
        // A wrong path becomes an extra entry, so the comparison of the lists fails and names the
        // path.
        if (r.path != "/panel/smsgonderNNpost.php")
            out << QStringLiteral("wrong path %1").arg(QString::fromLatin1(r.path));
        out << between(r.body, "tel") + QStringLiteral(" | ") + between(r.body, "mesaj");
    }
    return out;
}

QStringList shownTexts()
{
    // Texts come in the order they were shown, questions included.
    QStringList texts;
    for (const Messages::Shown& s : Messages::shown())
        texts << s.text;
    return texts;
}

} // namespace

// Each case builds a Search of its own, so no case sees orders, messages or files left by another.
class TestOrderSearch : public QObject
{
    Q_OBJECT
private slots:
    void opensOnEveryOrderAndClosesBackToTheCounter()
    {
        Search s;
        TFormSiparisArama* w = s.open();
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("FormSiparisArama"));
        QCOMPARE(w->windowTitle(), QStringLiteral("SİPARİŞ ARAMA"));
        QVERIFY(w->isVisible());
        // The main window is locked for as long as the search window is open, and must be usable
        // again after it closes.
        QVERIFY(!s.main->isEnabled());
        // Every state, lowest receipt number first; the cancelled order is not among them.
        QCOMPARE(numbers(w), (QStringList{"7000001", "7000002", "7000003", "7000004", "7000005"}));
        auto* grid = child<QTableView>(w, "DBGrid1");
        QStringList headings;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Fiş No", "MusteriAdi", "Telefon", "ZelvakMiktari", "TeslimatTarihi",
                                        "VerilisTarihi", "Tutar", "Siparis Notu"}));
        QStringList first;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            first << grid->model()->index(0, c).data().toString();
        // The cells are read as displayed: the stored 1234,5 appears as 1.234,50 and the empty
        // note as an empty text.
        QCOMPARE(first, (QStringList{"7000001", "İsmail Işık", "05449998877", "20,00", "13.01.2024 23:59:59",
                                     "11.01.2024 14:30:00", "1.234,50", ""}));

        click(w, "Button1");
        // The window goes away by deferred deletion, so instance() still finds it until these
        // events are sent.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TFormSiparisArama::instance());
        QVERIFY(s.main->isEnabled());
        // Each press makes a new window showing what is stored now.
        s.db().insert("uretim_hizmet", {{"HizmetNo", 7000000}, {"MusteriAdi", QStringLiteral("Yeni")}});
        w = s.open();
        // 7000000 is lower than the other numbers, so it must come first; a window that kept its
        // old rows would still begin with 7000001.
        QCOMPARE(numbers(w).first(), QStringLiteral("7000000"));
    }

    // A list far longer than the rows shown: End shows its newest order at once and Home its
    // oldest again; the thumb dragged to the bottom shows the newest order too.
    void theEndOfALongListAtOnce()
    {
        Search s;
        // One statement writes 3000 orders numbered 8000001 to 8003000. With the five from the
        // fixture the list has 3005 rows, far more than fit on a screen.
        s.db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO uretim_hizmet (HizmetNo, MusteriAdi) SELECT 8000000 + i, 'Müşteri ' || i FROM n",
                       {}, {"uretim_hizmet"});
        TFormSiparisArama* w = s.open();
        auto* grid = child<QTableView>(w, "DBGrid1");
        const auto lastShown = [grid] {
            // Looks two pixels above the lower edge of the viewport. If no row lies there, the
            // list ends higher up and its last row is the lowest one shown.
            const QModelIndex bottom = grid->indexAt(QPoint(1, grid->viewport()->height() - 2));
            return grid->model()
                ->index(bottom.isValid() ? bottom.row() : grid->model()->rowCount() - 1, 0)
                .data()
                .toString();
        };
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End);
        // Lets scrolling that was put off to the event loop happen before the lowest visible row
        // is read.
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("8003000"));
        QCOMPARE(lastShown(), QStringLiteral("8003000"));
        QTest::keyClick(grid, Qt::Key_Home);
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("7000001"));
        // The model is asked as well as the view: its row 0 must still be the oldest order after
        // the jump to the far end.
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("7000001"));

        // A finger on the thumb, drawn to the bottom of the bar.
        QScrollBar* bar = grid->verticalScrollBar();
        // A hidden bar has no thumb to press, and the drag below would then test nothing.
        QVERIFY(bar->isVisible());
        const QPoint from = barPart(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        for (int y = from.y(); y <= bar->height(); y += 20) {
            // The left button is passed as held while no button caused the event, which is what
            // makes a move a drag. The steps are 20 pixels, like a finger moving down.
            QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), y), bar->mapToGlobal(QPointF(from.x(), y)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
        }
        // height() - 1 is the last pixel still inside the bar.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(from.x(), bar->height() - 1));
        QCoreApplication::processEvents();
        QCOMPARE(lastShown(), QStringLiteral("8003000"));
    }

    void textSearches_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // The number is searched as text and not by value, so a 3 at the end of 7000003 is enough.
        QTest::newRow("receipt number, anywhere in it") << "Edit1"
                                                        << "3" << QStringList{"7000003"};
        QTest::newRow("receipt number, common part")
            << "Edit1"
            << "7000" << QStringList{"7000001", "7000002", "7000003", "7000004", "7000005"};
        // Finds both "Ayşe Yılmaz" and "AYŞE KARA". The result is sorted by name, and K comes
        // before Y, so 7000005 stands ahead of 7000003.
        QTest::newRow("name, Turkish case, by name") << "Edit2"
                                                     << "ayşe" << QStringList{"7000005", "7000003"};
        // Finds "Ali Veli" and "İsmail". Were ı treated as the same letter, "Ayşe Yılmaz" would be
        // in the result too.
        QTest::newRow("name, dotted i is not dotless ı") << "Edit2"
                                                         << "İ" << QStringList{"7000004", "7000001"};
        // As a pattern, a percent sign would match every name; as plain text it occurs in none.
        QTest::newRow("name, pattern characters as text") << "Edit2"
                                                          << "%" << QStringList{};
        // Sorted by phone, 05320001111 comes before 05321112233.
        QTest::newRow("phone, by phone") << "Edit3"
                                         << "0532" << QStringList{"7000004", "7000003"};
        // Searching with an empty box is still a phone search: it sorts by phone and leaves out
        // 7000005, whose phone is null.
        QTest::newRow("phone, empty: every order with a phone")
            << "Edit3"
            << "" << QStringList{"7000004", "7000003", "7000001", "7000002"};
    }
    void textSearches()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        Search s;
        TFormSiparisArama* w = s.open();
        auto* edit = child<QLineEdit>(w, box);
        // The box starts empty, so the typed text is the whole search.
        type(edit, typed);
        // Typing alone does not search.
        QCOMPARE(numbers(w).size(), 5);
        enter(edit);
        QCOMPARE(numbers(w), expected);
        // Emptying the box shows every order again.
        if (!typed.isEmpty()) {
            // The row with nothing typed is left out, since clearing an empty box changes nothing
            // and so could not bring the full list back.
            edit->clear();
            QCOMPARE(numbers(w), (QStringList{"7000001", "7000002", "7000003", "7000004", "7000005"}));
        }
    }

    void numberBoxesTakeDigitsOnly()
    {
        Search s;
        TFormSiparisArama* w = s.open();
        for (const char* name : {"Edit1", "Edit3"}) {
            auto* edit = child<QLineEdit>(w, name);
            // Ten keys, six of them digits: 7, 0, 0, 0, 0 and 3 remain. Unwanted keys are dropped
            // one by one, without losing what was typed before them.
            type(edit, QStringLiteral("70a0-0 0ş3"));
            QCOMPARE(edit->text(), QStringLiteral("700003"));
        }
        // The name box has no such filter and takes letters, blanks and digits.
        auto* nameBox = child<QLineEdit>(w, "Edit2");
        type(nameBox, QStringLiteral("Ali 2"));
        QCOMPARE(nameBox->text(), QStringLiteral("Ali 2"));
    }

    void rangeFilters_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QStringList>("expected");
        const QVariant d12 = QDate(2024, 1, 12), d13 = QDate(2024, 1, 13), d11 = QDate(2024, 1, 11);
        // 10, 10,5 and 20 are inside, while 9,99 and 20,01 miss the bounds by a hundredth. The
        // result is in receipt-number order.
        QTest::newRow("quantity, both ends in")
            << "Button7" << QVariant(10.0) << QVariant(20.0) << QStringList{"7000001", "7000002", "7000003"};
        QTest::newRow("quantity, fractional bounds")
            << "Button7" << QVariant(10.5) << QVariant(20.01) << QStringList{"7000001", "7000002", "7000005"};
        // Reversed bounds are not swapped; the range is simply empty.
        QTest::newRow("quantity, from above to") << "Button7" << QVariant(20.0) << QVariant(10.0) << QStringList{};
        // 99,99 and 150 are the bounds themselves, and both orders are kept.
        QTest::newRow("amount") << "Button8" << QVariant(99.99) << QVariant(150.0) << QStringList{"7000002", "7000003"};
        // The end date counts to its last second: 13.01. at 08:00 and at 23:59:59 are in, while
        // 12.01. at 23:59:59 and 14.01. at 00:00 are out.
        QTest::newRow("delivery, one whole day") << "Button9" << d13 << d13 << QStringList{"7000001", "7000003"};
        QTest::newRow("delivery, start after end") << "Button9" << d13 << d12 << QStringList{};
        // 7000002 was taken in at 00:00 on the 12th, and the orders of the 10th and the 13th stay
        // out.
        QTest::newRow("intake, two days") << "Button10" << d11 << d12 << QStringList{"7000001", "7000002"};
    }
    void rangeFilters()
    {
        QFETCH(QString, button);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QStringList, expected);
        Search s;
        TFormSiparisArama* w = s.open();
        setRange(w, qPrintable(button), from, to);
        QCOMPARE(numbers(w), expected);
    }

    void rangesNarrowTheSearchAndReplaceEachOther()
    {
        Search s;
        TFormSiparisArama* w = s.open();
        // The pickers start on today.
        QCOMPARE(child<QDateEdit>(w, "tarih1")->date(), QDate(2024, 1, 13));
        QCOMPARE(child<QDoubleSpinBox>(w, "sDecimalSpinEdit3")->value(), 0.0);
        auto* name = child<QLineEdit>(w, "Edit2");
        // The search comes first, so that the ranges below have something to narrow.
        type(name, QStringLiteral("ayşe"));
        enter(name);
        QCOMPARE(numbers(w), (QStringList{"7000005", "7000003"}));
        setRange(w, "Button7", 10.0, 20.0);
        // Of the two orders found by name, the one with 10 is in the range and the one with 20,01
        // is just outside.
        QCOMPARE(numbers(w), QStringList{"7000003"});
        // The amount range replaces the quantity range, on the same search.
        setRange(w, "Button8", 0.0, 20.0);
        // 7000005 was outside the quantity range but has an amount of 0, so it can appear only if
        // the quantity range is gone. Ali Veli's amount of 20 fits too, but the name search still
        // keeps that order out.
        QCOMPARE(numbers(w), QStringList{"7000005"});
        click(w, "Button6");
        QCOMPARE(numbers(w), (QStringList{"7000001", "7000002", "7000003", "7000004", "7000005"}));
        // Button6 drops the search and the range but leaves the typed name standing, so the text
        // in a box need not be the search in force.
        QCOMPARE(name->text(), QStringLiteral("ayşe"));
        // Filtering must only hide orders, never take them out of the table.
        QVERIFY(s.db().count("uretim_hizmet") == 5);
    }

    void selectedOrderSms_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("aktiflik");
        QTest::addColumn<int>("isim");
        QTest::addColumn<bool>("internet");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("shown");
        const QString ask = Messages::ConfirmText;
        QTest::newRow("answered no") << false << 1 << 0 << true << QStringList{} << QStringList{ask};
        // The question is asked even when sending is switched off; only the answer yes leads on to
        // that check.
        QTest::newRow("SMS switched off") << true << 0 << 1 << true << QStringList{} << QStringList{ask};
        // The message begins with a blank where the name would stand, so two blanks follow the
        // bar.
        QTest::newRow("without the name")
            << true << 1 << 0 << true << QStringList{"05321112233 |  Siparişiniz hazır & paketli.  Fiş No :7000003"}
            << QStringList{ask, "SMS : OK 200"};
        QTest::newRow("with the name")
            << true << 1 << 1 << true
            << QStringList{"05321112233 | Sayın Ayşe Yılmaz  Siparişiniz hazır & paketli.  Fiş No :7000003"}
            << QStringList{ask, "SMS : OK 200"};
        // The connection is checked after the question, and its message takes the place of the
        // gateway's reply.
        QTest::newRow("no internet") << true << 1 << 1 << false << QStringList{} << QStringList{ask, NoInternet};
    }
    void selectedOrderSms()
    {
        QFETCH(bool, yes);
        QFETCH(int, aktiflik);
        QFETCH(int, isim);
        QFETCH(bool, internet);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, shown);
        Search s;
        s.smsSettings({{"AKTIFLIK", aktiflik},
                       {"SMS_BITT_ISIM", isim},
                       {"SMS_OK_UYARI", 1},
                       {"SMS_MESAJ_BITTI", QStringLiteral("Siparişiniz hazır & paketli.")}});
        SmsGateway::setInternetAnswer(internet);
        // Questions get the answer of the data row; plain messages are just accepted.
        Messages::setResponder([yes](const Messages::Shown& m) { return m.question ? yes : true; });
        TFormSiparisArama* w = s.open();
        // The list opens in receipt-number order, so row 2 is order 7000003, which the expected
        // requests name.
        selectRow(w, 2);
        click(w, "Button2");
        QStringList escaped;
        // The expected texts are written plainly, but the request body carries the ampersand
        // escaped.
        for (QString r : requests)
            escaped << r.replace(QStringLiteral("&"), QStringLiteral("&amp;"));
        QCOMPARE(sent(s.gateway), escaped);
        QCOMPARE(shownTexts(), shown);
    }

    void selectedOrderSmsOnAnEmptyViewSendsNothing()
    {
        Search s;
        s.smsSettings({{"AKTIFLIK", 1}});
        TFormSiparisArama* w = s.open();
        // The largest quantity is 20,01, so this range leaves no order to select.
        setRange(w, "Button7", 30.0, 40.0);
        click(w, "Button2");
        QCOMPARE(sent(s.gateway), QStringList());
        // The question still comes, but a yes without an order sends nothing and shows no further
        // message.
        QCOMPARE(shownTexts(), QStringList{Messages::ConfirmText});
    }

    void exportWritesTheViewAndItsTotals()
    {
        Search s;
        TFormSiparisArama* w = s.open();
        // Leaves 7000001, 7000002 and 7000003, so the file must follow the view and not the whole
        // table.
        setRange(w, "Button7", 10.0, 20.0);
        click(w, "Button3");
        // The name carries the date and time of the test environment's clock, which stands at
        // 10:00:00 on 13.01.2024.
        const QString name = QStringLiteral("SiparisArama 13.01.2024 10.00.00.xlsx");
        QCOMPARE(s.exported(), QStringList{name});
        QCOMPARE(s.openedFiles(), QStringList{name});
        QCOMPARE(shownTexts(), QStringList());
        // After the export the last order of the view is the current one.
        QCOMPARE(w->tableUretimHizmet().text("HizmetNo"), QStringLiteral("7000003"));

        const Workbook book = readWorkbook(QDir(s.exports).filePath(name));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        // Number formats expected behind the values. The cells hold real numbers and dates, and
        // the format only governs how they are displayed.
        const QString n = QStringLiteral("[#,##0.00]"), d = QStringLiteral("[dd.mm.yyyy hh:mm:ss]"),
                      whole = QStringLiteral(" [0]");
        // A cell is written as row, column, type, value and format, and empty cells do not appear:
        // two orders have no note, so 3,8 and 4,8 are missing. The totals follow the last order:
        // 1234.5 + 99.99 + 150 = 1484.49 and 20 + 10.5 + 10 = 40.5.
        const QStringList expected{"1,1 text ZELVAK İŞLETMESİ",
                                   "2,1 text FİŞ NO",
                                   "2,2 text MÜŞTERİ ADI SOYADI",
                                   "2,3 text TELEFON NUMARASI",
                                   "2,4 text ZELVAK MİKTARI",
                                   "2,5 text TESLİMAT TARİHİ",
                                   "2,6 text VERİLİŞ TARİHİ",
                                   "2,7 text TUTAR",
                                   "2,8 text SİPARİŞ NOTU",
                                   "3,1 number 7000001" + whole,
                                   "3,2 text İsmail Işık",
                                   "3,3 text 05449998877",
                                   "3,4 number 20 " + n,
                                   "3,5 date 13.01.2024 23:59:59 " + d,
                                   "3,6 date 11.01.2024 14:30:00 " + d,
                                   "3,7 number 1234.5 " + n,
                                   "4,1 number 7000002" + whole,
                                   "4,2 text Çağla Öztürk",
                                   "4,3 text 05551230000",
                                   "4,4 number 10.5 " + n,
                                   "4,5 date 14.01.2024 00:00:00 " + d,
                                   "4,6 date 12.01.2024 00:00:00 " + d,
                                   "4,7 number 99.99 " + n,
                                   "5,1 number 7000003" + whole,
                                   "5,2 text Ayşe Yılmaz",
                                   "5,3 text 05321112233",
                                   "5,4 number 10 " + n,
                                   "5,5 date 13.01.2024 08:00:00 " + d,
                                   "5,6 date 10.01.2024 09:00:00 " + d,
                                   "5,7 number 150 " + n,
                                   "5,8 text Az tuzlu",
                                   "6,7 text TOPLAM TUTAR:",
                                   "6,8 number 1484.49 " + n,
                                   "7,7 text TOPLAM ZELVAK MİKTARI:",
                                   "7,8 number 40.5 " + n};
        QCOMPARE(book.cells, expected);
        // Each column is as wide as its longest value, and no wider than it needs.
        QCOMPARE(book.widths.keys(), (QList<QString>{"A", "B", "C", "D", "E", "F", "G", "H"}));
        // A date with its time has 19 characters, so column E needs at least that; 28 is the upper
        // limit for not being wider than needed.
        QVERIFY2(book.widths["E"] >= 19 && book.widths["E"] < 28, qPrintable(QString::number(book.widths["E"])));
        // The heading MÜŞTERİ ADI SOYADI alone has 18 characters.
        QVERIFY(book.widths["B"] >= 18);
        QVERIFY(book.widths["G"] >= QStringLiteral("TOPLAM ZELVAK MİKTARI:").size());
        // The business name in the first row belongs to column A and its 16 characters count
        // there, against the 14 of ZELVAK MİKTARI in D.
        QVERIFY(book.widths["A"] > book.widths["D"]);

        // A second export in the same second keeps the first file and takes the next name.
        const QByteArray before = [&] {
            // The bytes are taken before the second export, to be compared with the same file
            // after it.
            QFile f(QDir(s.exports).filePath(name));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // An amount of exactly 0 leaves 7000005 alone, and the earlier quantity range is replaced.
        setRange(w, "Button8", 0.0, 0.0);
        click(w, "Button3");
        const QString second = QStringLiteral("SiparisArama 13.01.2024 10.00.00 (2).xlsx");
        // The folder is listed by name, and a blank sorts before a dot, so the second file stands
        // first. The opened files below come in the order of opening.
        QCOMPARE(s.exported(), (QStringList{second, name}));
        QCOMPARE(s.openedFiles(), (QStringList{name, second}));
        QFile f(QDir(s.exports).filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        const Workbook small = readWorkbook(QDir(s.exports).filePath(second));
        // The first nine cells, one title and eight headings, are skipped. The order has neither
        // phone nor delivery date, so 3,3 and 3,5 are missing and not written as empty texts.
        QCOMPARE(small.cells.mid(9), (QStringList{"3,1 number 7000005 [0]", "3,2 text AYŞE KARA",
                                                  "3,4 number 20.01 " + n, "3,6 date 09.01.2024 12:00:00 " + d,
                                                  "3,7 number 0 " + n, "4,7 text TOPLAM TUTAR:", "4,8 number 0 " + n,
                                                  "5,7 text TOPLAM ZELVAK MİKTARI:", "5,8 number 20.01 " + n}));
    }

    void exportRefusals_data()
    {
        QTest::addColumn<bool>("emptyView");
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty view") << true << false << "Lütfen Önce Hizmet Ekleyiniz.";
        QTest::newRow("folder cannot be made") << false << true << "Excel dosyası kaydedilemedi:";
    }
    void exportRefusals()
    {
        QFETCH(bool, emptyView);
        QFETCH(bool, unwritable);
        QFETCH(QString, message);
        Search s;
        if (unwritable) {
            // A file stands where the folder should be.
            QFile blocker(s.env.path("dosya"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            // A folder cannot be made below a plain file. s.exports is changed along with the
            // setting, so that exported() looks in the same place.
            s.exports = s.env.path("dosya/disa");
            Settings::write(Ayar::DisaAktarmaKlasoru, s.exports);
        }
        TFormSiparisArama* w = s.open();
        if (emptyView)
            setRange(w, "Button7", 30.0, 40.0);
        click(w, "Button3");
        QCOMPARE(Messages::shown().size(), 1);
        // Compared by its beginning, because the save error may go on with a reason of its own.
        QVERIFY2(Messages::lastText().startsWith(message), qPrintable(Messages::lastText()));
        QCOMPARE(s.exported(), QStringList());
        QCOMPARE(s.openedFiles(), QStringList());
        // Neither a finished workbook nor a half-written .part file may be left in the
        // environment's folder.
        QCOMPARE(QDir(s.env.path("")).entryList({"*.xlsx", "*.part"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void exportFolderDefaultsToDocuments()
    {
        Search s;
        // An empty setting means no folder was chosen.
        Settings::write(Ayar::DisaAktarmaKlasoru, QString());
        QCOMPARE(Spreadsheet::exportFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    void reportListsTheFilteredView()
    {
        Search s;
        const QString pdf = s.env.path("rapor.pdf");
        // The report is written out while the preview is being answered, which is when the
        // responder is handed it.
        ReportPreview::setResponder([&](const ReportPreview::Shown& shown) {
            ReportOutput::writePdf(*shown.report, pdf);
            return ReportPreview::Choice::Close;
        });
        TFormSiparisArama* w = s.open();
        // The end date takes in 14.01. at 00:00, so 7000002 is included; these are the same three
        // orders as in the export, with the same totals.
        setRange(w, "Button9", QDate(2024, 1, 13), QDate(2024, 1, 14));
        click(w, "Button4");
        QCOMPARE(ReportPreview::shown().size(), 1);
        QCOMPARE(ReportPreview::shown().first().title, QStringLiteral("SİPARİŞ ARAMA"));
        // 297 mm is the long side of A4, so the page lies across; a difference below one
        // millimetre is allowed for rounding.
        QVERIFY(qAbs(pdfPageWidthMm(pdf) - 297) < 1);
        const QString text = pdfText(pdf);
        // Each order is looked for as one run of text, so its values have to follow one another in
        // the order of the headings.
        for (const QString& f :
             {QStringLiteral(
                  "FİŞ NO MÜŞTERİ ADI SOYADI TELEFON MİKTAR TESLİMAT TARİHİ VERİLİŞ TARİHİ TUTAR SİPARİŞ NOTU"),
              QStringLiteral("7000001 İsmail Işık 05449998877 20,00 13.01.2024 23:59:59 11.01.2024 14:30:00 1.234,50"),
              QStringLiteral("7000002 Çağla Öztürk 05551230000 10,50 14.01.2024 00:00:00 12.01.2024 00:00:00 99,99"),
              QStringLiteral(
                  "7000003 Ayşe Yılmaz 05321112233 10,00 13.01.2024 08:00:00 10.01.2024 09:00:00 150,00 Az tuzlu"),
              QStringLiteral("FİŞ SAYISI : 3"), QStringLiteral("TOPLAM ZELVAK MİKTARI : 40,50"),
              QStringLiteral("TOPLAM TUTAR : 1.484,49")})
            QVERIFY2(text.contains(f), qPrintable(f + QStringLiteral("\n---\n") + text));
        // Missing rows would fail above; this catches orders outside the filter being listed as
        // well.
        QVERIFY(!text.contains(QStringLiteral("7000004")) && !text.contains(QStringLiteral("7000005")));
        QVERIFY(shownTexts().isEmpty());
    }

    // --- bulk SMS by receipt number

    void bulkWindowEmptiesTheWholeListOpeningAndClosing()
    {
        Search s;
        // Rows another window left, one of them hidden from a search here.
        s.db().insert("TopluSMS",
                      {{"MusteriAdiSoyadi", QStringLiteral("Eski")}, {"Telefon", "0530"}, {"KaraListe", "1"}});
        TFormSiparisArama* w = s.open();
        TFormSMSTOPLUFIS* bulk = s.openBulk(w);
        QVERIFY(bulk);
        QCOMPARE(bulk->windowTitle(), QStringLiteral("SMS TOPLU FİŞ "));
        // The search window is locked while the bulk window is open, just as the main window is
        // behind the search window.
        QVERIFY(!w->isEnabled());
        // The row left over from before is gone as soon as the window opens, so the list starts
        // empty.
        QCOMPARE(s.listRows(), 0);
        QCOMPARE(numbers(bulk, "DBGrid1"), (QStringList{"7000001", "7000002", "7000003", "7000004", "7000005"}));

        doubleClickRow(bulk, "DBGrid1", 0);
        doubleClickRow(bulk, "DBGrid1", 0); // the same order again: still once
        doubleClickRow(bulk, "DBGrid1", 2);
        // Rows 0 and 2 of the orders; the second double-click on row 0 added nothing, and the list
        // keeps the order of adding.
        QCOMPARE(numbers(bulk, "DBGrid2"), (QStringList{"7000001", "7000003"}));
        QCOMPARE(child<QTableView>(bulk, "DBGrid2")->model()->index(1, 1).data().toString(),
                 QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(s.db().scalar("SELECT Telefon FROM TopluSMS WHERE KaraListe = '7000003'").toString(),
                 QStringLiteral("05321112233"));
        auto* listSearch = child<QLineEdit>(bulk, "Edit2");
        type(listSearch, "3");
        // Hides 7000001 from the list before closing, so the empty table at the end shows that
        // hidden rows are deleted too.
        enter(listSearch);
        QCOMPARE(numbers(bulk, "DBGrid2"), QStringList{"7000003"});

        click(bulk, "Button3");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!TFormSMSTOPLUFIS::instance());
        QVERIFY(w->isEnabled());
        QCOMPARE(s.listRows(), 0);
    }

    void bulkListRowsComeOffByDoubleClick()
    {
        Search s;
        TFormSMSTOPLUFIS* bulk = s.openBulk(s.open());
        doubleClickRow(bulk, "DBGrid2", 0); // an empty list: nothing
        doubleClickRow(bulk, "DBGrid1", 1);
        doubleClickRow(bulk, "DBGrid1", 3);
        // Rows 1 and 3 put 7000002 and 7000004 on the list; taking off its first row must leave
        // the second.
        doubleClickRow(bulk, "DBGrid2", 0);
        QCOMPARE(numbers(bulk, "DBGrid2"), QStringList{"7000004"});
        QCOMPARE(s.listRows(), 1);
    }

    void bulkOrdersSearch()
    {
        Search s;
        TFormSMSTOPLUFIS* bulk = s.openBulk(s.open());
        auto* search = child<QLineEdit>(bulk, "Edit1");
        type(search, QStringLiteral("0a3"));
        // The letter is dropped while typing, and "03" still occurs within 7000003.
        QCOMPARE(search->text(), QStringLiteral("03"));
        QCOMPARE(numbers(bulk, "DBGrid1").size(), 5);
        enter(search);
        QCOMPARE(numbers(bulk, "DBGrid1"), QStringList{"7000003"});
        click(bulk, "SpeedButton1");
        // The key empties the box and also brings back the full list, without a press of Return.
        QCOMPARE(search->text(), QString());
        QCOMPARE(numbers(bulk, "DBGrid1").size(), 5);
    }

    void bulkSend_data()
    {
        QTest::addColumn<int>("isim");
        QTest::addColumn<QString>("listSearch");
        QTest::addColumn<QStringList>("expected");
        // The expected order is that of adding, rows 0, 2 and 1, and not that of the receipt
        // numbers.
        QTest::newRow("without names") << 0 << QString()
                                       << QStringList{"05449998877 |  Hazır.  Fiş No :7000001",
                                                      "05321112233 |  Hazır.  Fiş No :7000003",
                                                      "05551230000 |  Hazır.  Fiş No :7000002"};
        QTest::newRow("with names") << 1 << QString()
                                    << QStringList{"05449998877 | Sayın İsmail Işık  Hazır.  Fiş No :7000001",
                                                   "05321112233 | Sayın Ayşe Yılmaz  Hazır.  Fiş No :7000003",
                                                   "05551230000 | Sayın Çağla Öztürk  Hazır.  Fiş No :7000002"};
        // "0002" occurs in 7000002 alone, so one of three entries is sent.
        QTest::newRow("list search limits the run")
            << 0 << "0002" << QStringList{"05551230000 |  Hazır.  Fiş No :7000002"};
    }
    void bulkSend()
    {
        QFETCH(int, isim);
        QFETCH(QString, listSearch);
        QFETCH(QStringList, expected);
        Search s;
        // SMS switched off does not stop this list; nor is any reply shown.
        s.smsSettings({{"AKTIFLIK", 0}, {"SMS_BITT_ISIM", isim}, {"SMS_OK_UYARI", 1}, {"SMS_MESAJ_BITTI", "Hazır."}});
        TFormSMSTOPLUFIS* bulk = s.openBulk(s.open());
        for (int row : {0, 2, 1})
            doubleClickRow(bulk, "DBGrid1", row);
        // The search is made after the list is filled, so the send works on a narrowed list.
        if (!listSearch.isEmpty()) {
            type(child<QLineEdit>(bulk, "Edit2"), listSearch);
            enter(child<QLineEdit>(bulk, "Edit2"));
        }
        click(bulk, "Button1");
        QCOMPARE(sent(s.gateway), expected);
        QCOMPARE(shownTexts(), QStringList());
        // Sending takes nothing off the list, neither the entries sent nor those hidden by the
        // search.
        QCOMPARE(s.listRows(), 3);
        // Closing with the search on still empties the whole list.
        click(bulk, "Button3");
        QCOMPARE(s.listRows(), 0);
    }

    void bulkSendWithoutInternetSendsNothing()
    {
        Search s;
        TFormSMSTOPLUFIS* bulk = s.openBulk(s.open());
        doubleClickRow(bulk, "DBGrid1", 0);
        doubleClickRow(bulk, "DBGrid1", 1);
        // Switched off after the list is filled, just before the send that has to notice it.
        SmsGateway::setInternetAnswer(false);
        click(bulk, "Button1");
        QCOMPARE(sent(s.gateway), QStringList());
        // Two entries wait, but the message comes once, and both stay on the list.
        QCOMPARE(shownTexts(), QStringList{NoInternet});
        QCOMPARE(s.listRows(), 2);
    }

    void bulkSendStopsAtAFailedSend()
    {
        Search s;
        // Replaces the fixture's two seconds, since this test waits for the timeout to run out.
        SmsGateway::setTransferTimeout(300ms);
        s.gateway.answerNothing();
        TFormSMSTOPLUFIS* bulk = s.openBulk(s.open());
        doubleClickRow(bulk, "DBGrid1", 0);
        doubleClickRow(bulk, "DBGrid1", 1);
        click(bulk, "Button1");
        // The first send gets no answer, so the second entry is not tried and the operator sees
        // one message instead of one per entry.
        QCOMPARE(s.gateway.requests().size(), 1);
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY2(Messages::lastText().startsWith(QStringLiteral("SMS gönderilemedi")),
                 qPrintable(Messages::lastText()));
    }

    void bulkListExport()
    {
        Search s;
        TFormSMSTOPLUFIS* bulk = s.openBulk(s.open());
        // An empty list gives a message and no file; the message is cleared so that the export
        // below can be checked for showing none.
        click(bulk, "Button2");
        QCOMPARE(shownTexts(), QStringList{"SMS GÖNDERİLECEKLR LİSTESİ BOŞ."});
        QCOMPARE(s.exported(), QStringList());
        Messages::clearShown();

        doubleClickRow(bulk, "DBGrid1", 3);
        doubleClickRow(bulk, "DBGrid1", 0);
        click(bulk, "Button2");
        const QString name = QStringLiteral("SMSGonderilecekler 13.01.2024 10.00.00.xlsx");
        QCOMPARE(s.exported(), QStringList{name});
        QCOMPARE(s.openedFiles(), QStringList{name});
        QCOMPARE(shownTexts(), QStringList());
        const Workbook book = readWorkbook(QDir(s.exports).filePath(name));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        // The entries stand in the order they were added, 7000004 first. Unlike the search
        // window's export, this one has no title, so nothing stands in row 1 and the headings
        // begin in row 2.
        QCOMPARE(book.cells, (QStringList{"2,1 text FİŞ NO", "2,2 text MÜŞTERİ ADI SOYADI", "2,3 text TELEFON NUMARASI",
                                          "3,1 number 7000004 [0]", "3,2 text Ali Veli & Oğl.", "3,3 text 05320001111",
                                          "4,1 number 7000001 [0]", "4,2 text İsmail Işık", "4,3 text 05449998877"}));
    }

    // Both windows on this screen: inside it, every key large enough for a finger with its
    // caption whole. TZ_SCREENSHOTS names a folder for pictures of them.
    void layout()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        Search s;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS");
        TFormSiparisArama* w = s.open();
        TFormSMSTOPLUFIS* bulk = nullptr;
        // The search window comes first because the bulk window is opened from it; the two entries
        // give its list something to show.
        for (int i = 0; i < 2; ++i) {
            if (i == 1) {
                bulk = s.openBulk(w);
                doubleClickRow(bulk, "DBGrid1", 0);
                doubleClickRow(bulk, "DBGrid1", 2);
            }
            QWidget* window = i == 0 ? static_cast<QWidget*>(w) : static_cast<QWidget*>(bulk);
            // Gives layout and painting time to finish before sizes are measured.
            QTest::qWait(50);
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                // The screen width is part of the name, so pictures from different screens do not
                // overwrite one another.
                window->grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, window->objectName()).arg(screen.width()));
            }
            // frameGeometry includes the window's title bar and borders, which also have to fit on
            // the screen.
            QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(window->objectName()));
            // A window smaller than its contents need would squeeze or cut them.
            QVERIFY(window->minimumSizeHint().width() <= window->width());
            QVERIFY(window->minimumSizeHint().height() <= window->height());
            for (QPushButton* b : window->findChildren<QPushButton*>()) {
                QVERIFY2(b->height() >= 44 && b->width() >= 44, qPrintable(b->objectName()));
                // A caption may have several lines, so each is measured by itself; four pixels are
                // kept free at the sides.
                for (const QString& line : b->text().split(QLatin1Char('\n')))
                    QVERIFY2(b->fontMetrics().horizontalAdvance(line) < b->width() - 4, qPrintable(b->objectName()));
                QVERIFY2(b->font().pointSizeF() >= 11, qPrintable(b->objectName()));
            }
            if (i == 0) {
                // The orders: every number and date whole beside its heading, scroll bars for a finger.
                auto* grid = child<QTableView>(window, "DBGrid1");
                QAbstractItemModel* model = grid->model();
                // Headings are measured in bold, which normally takes more room than the plain
                // type.
                QFont headingType = grid->horizontalHeader()->font();
                headingType.setBold(true);
                const QFontMetrics headings(headingType), values(grid->font());
                QVERIFY(grid->font().pointSize() >= 10);
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QString heading = model->headerData(c, Qt::Horizontal).toString();
                    QVERIFY2(headings.horizontalAdvance(heading) < grid->columnWidth(c), qPrintable(heading));
                    // These two hold free text of any length, so their values may be cut off;
                    // their headings are still checked above.
                    if (heading == "MusteriAdi" || heading == "Siparis Notu")
                        continue;
                    for (int r = 0; r < model->rowCount(); ++r) {
                        const QString value = model->index(r, c).data().toString();
                        // Eight pixels are kept for the space around the text inside a cell.
                        QVERIFY2(values.horizontalAdvance(value) < grid->columnWidth(c) - 8, qPrintable(value));
                    }
                }
                QVERIFY(grid->verticalScrollBar()->sizeHint().width() >= 40);
                QVERIFY(grid->horizontalScrollBar()->sizeHint().height() >= 40);
            }
            for (QWidget* input : window->findChildren<QAbstractSpinBox*>())
                if (input->isVisible())
                    QVERIFY2(input->height() >= 40, qPrintable(input->objectName()));
            // A spin box or date box contains a line edit that is lower than its frame; the box
            // itself was measured above, so its inner edit is left out.
            for (QLineEdit* input : window->findChildren<QLineEdit*>())
                if (input->isVisible() && !qobject_cast<QAbstractSpinBox*>(input->parentWidget()))
                    QVERIFY2(input->height() >= 40, qPrintable(input->objectName()));
        }
    }
};

// The windows need a QApplication, which this macro provides.
QTEST_MAIN(TestOrderSearch)
#include "tst_order_search.moc"
