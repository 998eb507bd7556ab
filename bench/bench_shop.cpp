// Times the figures of a shop after ten years through the real windows, on the file given (built
// by bench_shop_data) beside an empty database, each round in a fresh process, as the operator
// meets the program after starting it: every window's first opening after the start apart from its
// later ones. The till: its opening with the quick buttons, the customer picker typing "ali" and
// "uçar" key by key, FİŞ LİSTESİ at its top (Page Down), its middle (the scroll thumb dragged there) and its end
// (the End key, the thumb dragged to the bottom), the first 20-line cash sale after the start and a
// later one, the returns window and a receipt found by typing six digits of its number, key by key. The back
// office: the movement report over "Tüm Kayıtlar" (GÖSTER), the customer hub, its name box ("ayş"
// and "ali" key by key) and phone box ("0532" key by key), the account statement of the customer
// with the most movements, the cash summary, its service tab over "Tüm Zamanlar" and its sales tab
// over "Bu Yıl". The counter:
// SİPARİŞ ARAMA at its top, middle and end as FİŞ LİSTESİ. And the memory after opening all of
// them. Each figure runs from the key or click to the painted result (every event the step caused
// handled, its paints included); median and slowest of 5 rounds, the databases taking turns. On a
// shop's file every answer is checked too (the rows shown are the right ones, each list's rows in
// their order at the place asked for): a fast wrong answer is no answer.
//
//   bench_shop [--database FILE] [--base FILE] [--rounds N] [--only WINDOW]
//                                                       default: bench-data/shop-v2-x1.db
//
// With --base (the shop at factor 1 beside the one at factor 10) the base takes its turn in every
// round as well, and each figure of the file must stay within 1.2 times the base's, its memory
// within 5 MB of the base's. Ends with 1 when a goal is missed: a figure's median or slowest round
// past its goal on a shop's file (a search's key or a list's page 50 ms, a window's first opening
// 100 ms and a later one 50 ms, a sale 20 ms), a figure grown past 1.2 times the base's, the
// memory, or an answer not shown.
//
// Run it on two cores: taskset -c 0,1 build/bench/bench_shop. Everything written is taken out again.
// (bench_shop --round FILE [--shop] [--only hub|picker|till|summary|orders] is one round in this
// process: the figures on standard output; --only keeps to one window, or to the till's windows.)

#include "BackofficeParts.h"
#include "Clock.h"
#include "DataModel.h"
#include "Messages.h"
#include "Openers.h"
#include "PosParts.h"
#include "Schema.h"
#include "ServiceCounter.h"
#include "ServiceWindows.h"
#include "Settings.h"
#include "StartUp.h"
#include "TillCart.h"
#include "TurkishCollation.h"
#include "UnitAylikOdemeler3.h"
#include "UnitSIPARISARAMA.h"
#include "mdiUnit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "Memory.h"
#include "ShopData.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

QTextStream out(stdout);

// --- The figures ---------------------------------------------------------------------------------

enum class Goal { Sale, Search, FirstOpening, LaterOpening, Other };

int goalMs(Goal goal)
{
    switch (goal) {
    case Goal::Sale: return 20;
    case Goal::FirstOpening: return 100;
    default: return 50;
    }
}

struct Figure
{
    QString name;
    Goal goal;
};

QString firstOpening(const QString& window) { return window + QStringLiteral(" opens, first after the start"); }
QString laterOpening(const QString& window) { return window + QStringLiteral(" opens, later"); }

// The figure of the `k`th key of `text` typed into `box`.
QString keyFigure(const QString& box, const QString& text, int k)
{
    return QStringLiteral("%1, \"%2\" key by key: \"%3\"").arg(box, text, text.left(k));
}

// Where a long list is read: the page after the first, the middle, the end by the End key and by
// the scroll thumb.
enum class Place { Opened, NextPage, Middle, EndKey, Bottom };
const QList<Place> Places{Place::NextPage, Place::Middle, Place::EndKey, Place::Bottom};

QString pageFigure(const QString& list, Place place)
{
    switch (place) {
    case Place::Opened: return list;
    case Place::NextPage: return list + QStringLiteral(", top: Page Down key by key past its first rows");
    case Place::Middle: return list + QStringLiteral(", middle: the scroll thumb dragged there");
    case Place::EndKey: return list + QStringLiteral(", end: the End key");
    case Place::Bottom: return list + QStringLiteral(", end: the scroll thumb dragged to the bottom");
    }
    return list;
}

const QString Till = QStringLiteral("till (its quick buttons)");
const QString Picker = QStringLiteral("till's customer picker");
const QString PickerBox = QStringLiteral("customer picker's name box");
const QString ReceiptList = QStringLiteral("FİŞ LİSTESİ");
const QString Returns = QStringLiteral("returns window");
const QString Hub = QStringLiteral("customer hub");
const QString HubName = QStringLiteral("hub's name box");
const QString HubPhone = QStringLiteral("hub's phone box");
const QString Summary = QStringLiteral("cash summary");
const QString OrderSearch = QStringLiteral("SİPARİŞ ARAMA");
const QString PickerText = QStringLiteral("ali");
// A name rare among the first customers in name order (every one of them is an "Ali"): the search
// for its first two letters finds none there and has to look further.
const QString PickerRareText = QStringLiteral("uçar");
const QString HubText = QStringLiteral("ayş");
const QString HubPhoneText = QStringLiteral("0532");

const QString FirstSale = QStringLiteral("first till sale after start (20 lines, cash)");
const QString LaterSale = QStringLiteral("later sales in the same run");
const QString ReceiptFound = QStringLiteral("returns: a receipt found by its number (6 digits), per key");
const QString MovementReport = QStringLiteral("movement and sales report, \"Tüm Kayıtlar\", GÖSTER");
const QString HubAli = QStringLiteral("hub's name box, \"ali\", per key");
const QString Statement = QStringLiteral("account statement opens (the customer with the most movements)");
const QString SummaryYear = QStringLiteral("cash summary, sales tab, \"Bu Yıl\"");
const QString SummaryAllTime = QStringLiteral("cash summary, service tab, \"Tüm Zamanlar\"");

// Every figure in the order of the table, with its goal.
const QList<Figure>& figures()
{
    static const QList<Figure> all = [] {
        QList<Figure> f;
        const auto opening = [&](const QString& window) {
            f << Figure{firstOpening(window), Goal::FirstOpening} << Figure{laterOpening(window), Goal::LaterOpening};
        };
        const auto keys = [&](const QString& box, const QString& text) {
            for (int k = 1; k <= text.size(); ++k)
                f << Figure{keyFigure(box, text, k), Goal::Search};
        };
        const auto pages = [&](const QString& list) {
            opening(list);
            for (Place p : Places)
                f << Figure{pageFigure(list, p), Goal::Search};
        };
        opening(Till);
        opening(Picker);
        keys(PickerBox, PickerText);
        keys(PickerBox, PickerRareText);
        pages(ReceiptList);
        f << Figure{FirstSale, Goal::Sale} << Figure{LaterSale, Goal::Sale};
        opening(Returns);
        f << Figure{ReceiptFound, Goal::Search} << Figure{MovementReport, Goal::Other};
        opening(Hub);
        keys(HubName, HubText);
        f << Figure{HubAli, Goal::Search};
        keys(HubPhone, HubPhoneText);
        f << Figure{Statement, Goal::Other};
        opening(Summary);
        f << Figure{SummaryAllTime, Goal::Search} << Figure{SummaryYear, Goal::Other};
        pages(OrderSearch);
        return f;
    }();
    return all;
}

// --- One round, in a process of its own -----------------------------------------------------------

// What the round prints: "T", a figure and its milliseconds; "M", an answer not shown; "R", the
// memory in MB after opening every window.
void record(const QString& figure, double ms)
{
    if (std::none_of(figures().cbegin(), figures().cend(), [&](const Figure& f) { return f.name == figure; }))
        qFatal("bench_shop: no figure \"%s\"", qPrintable(figure));
    out << "T\t" << figure << '\t' << QString::number(ms, 'f', 3) << Qt::endl;
}

QStringList missingAnswers;

void expect(bool shown, const QString& what)
{
    if (!shown && !missingAnswers.contains(what)) {
        missingAnswers << what;
        out << "M\t" << what << Qt::endl;
    }
}

// From the step to its result painted: every event it posted handled, paints included.
double timed(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

void time(const QString& figure, const std::function<void()>& step) { record(figure, timed(step)); }

QWidget* shown(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QWidget* opened(const QString& name)
{
    QWidget* w = shown(name);
    if (!w)
        qFatal("bench_shop: %s did not open", qPrintable(name));
    return w;
}

void press(QWidget* window, const QString& key)
{
    auto* b = window ? window->findChild<QPushButton*>(key) : nullptr;
    if (!b)
        qFatal("bench_shop: no key %s", qPrintable(key));
    // Where a finger lands: the middle of the key.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// A tap on the tab `index` of the tabs `name`, where a finger lands.
void tapTab(QWidget* window, const QString& name, int index)
{
    auto* tabs = window ? window->findChild<QTabWidget*>(name) : nullptr;
    if (!tabs)
        qFatal("bench_shop: no tabs %s", qPrintable(name));
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The operator's finger on the box: its window active, the box focused.
void focus(QWidget* box)
{
    box->activateWindow();
    box->setFocus();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != box) {
        QApplication::setActiveWindow(box->window());
        box->setFocus();
        QCoreApplication::processEvents();
    }
    if (QApplication::focusWidget() != box)
        qFatal("bench_shop: %s takes no focus", qPrintable(box->objectName()));
}

// One key of the keyboard on the focused box: the letter's key, or for a Turkish letter a key
// whose text is the letter.
void typeKey(QChar c)
{
    QWidget* box = QApplication::focusWidget();
    if (!box)
        qFatal("bench_shop: no box has the focus");
    if (c.unicode() < 0x80) {
        QTest::keyClick(box, char(c.unicode()));
        return;
    }
    QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &up);
}

void typeTimed(const QString& box, const QString& text, const std::function<void(int k)>& check)
{
    for (int k = 1; k <= text.size(); ++k) {
        time(keyFigure(box, text, k), [&] { typeKey(text[k - 1]); });
        check(k);
    }
}

QTableView* grid(QWidget* window, const QString& name)
{
    auto* view = window ? window->findChild<QTableView*>(name) : nullptr;
    if (!view || !view->model())
        qFatal("bench_shop: no list %s", qPrintable(name));
    return view;
}

int shownRows(QWidget* window, const QString& name)
{
    auto* view = window ? window->findChild<QAbstractItemView*>(name) : nullptr;
    return view && view->model() ? view->model()->rowCount() : 0;
}

QString shownCell(QWidget* window, const QString& name, int row, int column)
{
    auto* view = window ? window->findChild<QAbstractItemView*>(name) : nullptr;
    return view && view->model() ? view->model()->index(row, column).data().toString() : QString();
}

// The texts of the column under `heading` in the rows a list shows on the screen, top to bottom.
QStringList onScreen(QTableView* view, const QString& heading)
{
    const QAbstractItemModel* model = view->model();
    int column = -1;
    for (int c = 0; c < model->columnCount() && column < 0; ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == heading)
            column = c;
    if (column < 0)
        qFatal("bench_shop: %s has no column %s", qPrintable(view->objectName()), qPrintable(heading));
    const int first = view->rowAt(0);
    if (first < 0)
        return {};
    int last = view->rowAt(view->viewport()->height() - 1);
    if (last < 0)
        last = model->rowCount() - 1;
    QStringList texts;
    for (int r = first; r <= last; ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}

// The checks that read the file: made once every figure of the round is timed, so that what
// they read does not warm the program's first openings.
QList<std::function<void(Database&)>> laterChecks;

// The customers a search box lists for `text`, in the list's order: every customer whose `by`
// holds the text (folded as the program folds it), sorted by it in the Turkish alphabet; for no
// text, the newest first. `by` is the name or the phone; the rows' `by` is returned.
QStringList expectedCustomers(Database& db, const QString& by, const QString& text)
{
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT MusteriNo, %1 FROM Musteriler ORDER BY MusteriNo DESC").arg(by)))
        qFatal("bench_shop: the customers could not be read");
    QList<QByteArray> rows;
    const QString folded = FoldedColumn::fold(text);
    while (q.next()) {
        const QString value = q.value(1).toString();
        if (text.isEmpty() || FoldedColumn::fold(value).contains(folded))
            rows << value.toUtf8();
    }
    if (!text.isEmpty())
        std::stable_sort(rows.begin(), rows.end(), [](const QByteArray& a, const QByteArray& b) {
            return TurkishCollation::compare(int(a.size()), a.constData(), int(b.size()), b.constData()) < 0;
        });
    QStringList texts;
    for (const QByteArray& r : rows)
        texts << QString::fromUtf8(r);
    return texts;
}

// The list shows, from its top, the customers `texts` lists first (for one of the searches when
// the box searches as its key goes down, with the text before the key).
void expectCustomers(QTableView* view, const QString& heading, const QString& by, const QStringList& texts,
                     const QString& what)
{
    const QStringList rows = onScreen(view, heading);
    laterChecks << [=](Database& db) {
        bool right = false;
        for (const QString& text : texts) {
            const QStringList expected = expectedCustomers(db, by, text);
            right = right || (rows.size() == std::min<qsizetype>(rows.size(), expected.size()) &&
                              (!rows.isEmpty() || expected.isEmpty()) && expected.mid(0, rows.size()) == rows);
        }
        expect(right, what);
    };
}

// How far Page Down takes a list from its top: past the rows it reads with its opening.
constexpr int PagedRows = 150;

// A long list of numbered rows: its numbers from the first row down, one apart, read from the file.
struct Numbering
{
    QString sql;      // the highest number
    qint64 first;     // the lowest number
    bool newestFirst; // the highest number at the top
};

// The numbers of the rows a list shows, as written there.
QList<qint64> numbersOnScreen(QTableView* view, const QString& heading)
{
    QList<qint64> numbers;
    for (QString t : onScreen(view, heading))
        numbers << t.remove(QRegularExpression(QStringLiteral("[^0-9]"))).toLongLong();
    return numbers;
}

// The list shows its rows at `place`: each shown row's number follows the one above it in the
// list's order, and the rows stand where the list was taken (the second page, the middle, the end).
void expectPlace(QTableView* view, const QString& heading, const Numbering& numbering, Place place,
                 const QString& figure)
{
    const QList<qint64> numbers = numbersOnScreen(view, heading);
    laterChecks << [=](Database& db) {
        const qint64 last = db.scalar(numbering.sql).toLongLong();
        const qint64 count = last - numbering.first + 1;
        const qint64 top = numbering.newestFirst ? last : numbering.first;
        const qint64 step = numbering.newestFirst ? -1 : 1;
        bool right = !numbers.isEmpty();
        for (int i = 0; right && i < numbers.size(); ++i)
            right = numbers[i] == numbers.first() + i * step;
        const qint64 at = right ? (numbers.first() - top) * step : -1;
        const qint64 rows = numbers.size();
        QString where;
        switch (place) {
        case Place::Opened:
            right = right && at == 0;
            where = QStringLiteral("its first rows");
            break;
        case Place::NextPage:
            right = right && at >= PagedRows && at <= 2 * PagedRows + rows;
            where = QStringLiteral("the rows after its first %1").arg(PagedRows);
            break;
        case Place::Middle:
            right = right && at >= count * 4 / 10 && at + rows <= count * 6 / 10;
            where = QStringLiteral("rows from the middle");
            break;
        case Place::EndKey:
        case Place::Bottom:
            right = right && at + rows == count;
            where = QStringLiteral("its last rows");
            break;
        }
        if (!right && !numbers.isEmpty())
            QTextStream(stderr) << "bench_shop: " << figure << ": rows " << numbers.first() << " to " << numbers.last()
                                << " shown, of " << top << " to " << top + (count - 1) * step << Qt::endl;
        expect(right, QStringLiteral("%1 does not show %2 in order").arg(figure, where));
    };
}

// A long list opened twice (first and later) and read at its top, middle and end, each checked.
void readList(const QString& list, QWidget* window, const QString& gridName, const QString& heading,
              const Numbering& numbering, bool shop)
{
    QTableView* view = grid(window, gridName);
    if (shop)
        expectPlace(view, heading, numbering, Place::Opened, firstOpening(list));
    // Page Down, key by key, each key timed, until the list shows rows past its first ones.
    focus(view);
    const QList<qint64> opening = numbersOnScreen(view, heading);
    for (int key = 0; key < 4 * PagedRows; ++key) {
        time(pageFigure(list, Place::NextPage),
             [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown); });
        const QList<qint64> now = numbersOnScreen(view, heading);
        if (opening.isEmpty() || now.isEmpty() || std::abs(now.first() - opening.first()) >= PagedRows)
            break;
    }
    if (shop)
        expectPlace(view, heading, numbering, Place::NextPage, pageFigure(list, Place::NextPage));
    // A drag of the thumb: pressed, moved there, let go.
    const auto drag = [&](double share) {
        QScrollBar* bar = view->verticalScrollBar();
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->minimum() + int((bar->maximum() - bar->minimum()) * share));
        bar->setSliderDown(false);
    };
    time(pageFigure(list, Place::Middle), [&] { drag(0.5); });
    if (shop)
        expectPlace(view, heading, numbering, Place::Middle, pageFigure(list, Place::Middle));
    focus(view);
    time(pageFigure(list, Place::EndKey), [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_End); });
    if (shop)
        expectPlace(view, heading, numbering, Place::EndKey, pageFigure(list, Place::EndKey));
    // Back to the top, untimed, for the drag to the bottom.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    view->verticalScrollBar()->setValue(0);
    settle();
    time(pageFigure(list, Place::Bottom), [&] { drag(1.0); });
    if (shop)
        expectPlace(view, heading, numbering, Place::Bottom, pageFigure(list, Place::Bottom));
}

// The long statement's customer, found as the operator finds one: by phone.
QString longCustomerPhone()
{
    return QStringLiteral("05%1").arg(320000000 + (ShopLongCustomer - 1) * 7, 9, 10, QChar('0'));
}

void expectQuickButtons(QWidget* till)
{
    // The first quick button holds the first product.
    auto* button = till->findChild<QLabel*>(QStringLiteral("Label2"));
    expect(button && button->text().contains(QStringLiteral("EKMEK")),
           QStringLiteral("the till's quick buttons show no products"));
}

// The till's customer picker: its openings and its searches.
void customerPickerOf(QWidget* till, bool shop)
{
    time(firstOpening(Picker), [&] { press(till, QStringLiteral("sSpeedButton16")); });
    QWidget* picker = opened(QStringLiteral("FormCARI_LISTESI"));
    // The picker searches as a key goes down, for the text before it: the rows shown are those of
    // the text with or without the last key.
    QLineEdit* pickerName = picker->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    for (const QString& text : {PickerText, PickerRareText}) {
        pickerName->clear();
        focus(pickerName);
        typeTimed(PickerBox, text, [&](int k) {
            if (shop)
                expectCustomers(
                    grid(picker, QStringLiteral("DBGrid1")), QStringLiteral("ADI SOYADI"), QStringLiteral("AdiSoyadi"),
                    {text.left(k - 1), text.left(k)},
                    QStringLiteral("the customer picker does not list the customers named \"%1\" in name order")
                        .arg(text.left(k)));
        });
    }
    press(picker, QStringLiteral("Label1"));
    settle();
    time(laterOpening(Picker), [&] { press(till, QStringLiteral("sSpeedButton16")); });
    press(opened(QStringLiteral("FormCARI_LISTESI")), QStringLiteral("Label1"));
    settle();
}

// The customer picker alone: the till opened for it, untimed.
void customerPicker(TMdiForm& main, bool shop)
{
    press(&main, QStringLiteral("sSpeedButton34"));
    QCoreApplication::processEvents();
    QWidget* till = opened(QStringLiteral("FormUrunSatis"));
    customerPickerOf(till, shop);
    till->close();
    settle();
}

// The till on the round's connection, from the main window: its opening, the customer picker,
// FİŞ LİSTESİ, two sales, the returns window; each window opened a second time too.
void till(TMdiForm& main, Database& db, bool shop, const QString& digits)
{
    time(firstOpening(Till), [&] { press(&main, QStringLiteral("sSpeedButton34")); });
    QWidget* till = opened(QStringLiteral("FormUrunSatis"));
    if (shop)
        expectQuickButtons(till);

    customerPickerOf(till, shop);

    const Numbering receipts{QStringLiteral("SELECT max(SatisNo) FROM Satislar"), ShopFirstReceipt, true};
    time(firstOpening(ReceiptList), [&] { press(till, QStringLiteral("sSpeedButton25")); });
    QWidget* list = opened(QStringLiteral("FormFIS_LISTESI"));
    readList(ReceiptList, list, QStringLiteral("DBGrid1"), QStringLiteral("FİŞ NO"), receipts, shop);
    press(list, QStringLiteral("sSpeedButton1"));
    settle();
    time(laterOpening(ReceiptList), [&] { press(till, QStringLiteral("sSpeedButton25")); });
    press(opened(QStringLiteral("FormFIS_LISTESI")), QStringLiteral("sSpeedButton1"));
    settle();

    const auto product = productByBarcode(db, QString::number(ShopFirstBarcode + 299));
    if (!product)
        qFatal("bench_shop: no product %lld", ShopFirstBarcode + 299);
    auto* barcode = till->findChild<QLineEdit*>(QStringLiteral("seriNumarasi"));
    const auto sale = [&](const QString& figure) {
        for (int l = 0; l < 19; ++l)
            TillCart::addLine(db, *product, 1, false, Clock::now());
        // The 20th scanned, so the till shows them all.
        focus(barcode);
        barcode->setText(QString::number(ShopFirstBarcode + 599));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        time(figure, [&] { press(till, QStringLiteral("NakitSatis")); });
    };
    sale(FirstSale);
    sale(LaterSale);
    if (TillCart::lineCount(db) != 0)
        qFatal("bench_shop: the till did not store its sale");

    time(firstOpening(Returns), [&] { press(till, QStringLiteral("sSpeedButton35")); });
    QWidget* returns = opened(QStringLiteral("formUrunSatisIptali"));
    if (shop)
        expect(shownRows(returns, QStringLiteral("DBGrid1")) > 0,
               QStringLiteral("the returns window lists no receipts"));
    focus(returns->findChild<QLineEdit*>(QStringLiteral("Edit1")));
    // Each key a search of its own, timed as every search's key is.
    for (QChar c : digits)
        time(ReceiptFound, [&] { typeKey(c); });
    // The smallest receipt number holding the digits: the digits and a 0.
    if (shop)
        expect(shownCell(returns, QStringLiteral("DBGrid1"), 0, 0).remove('.') == digits + '0',
               QStringLiteral("the returns window did not find receipt %1").arg(digits + '0'));
    returns->close();
    settle();
    time(laterOpening(Returns), [&] { press(till, QStringLiteral("sSpeedButton35")); });
    opened(QStringLiteral("formUrunSatisIptali"))->close();
    settle();

    QPointer<QWidget> t(till);
    till->close();
    settle();
    time(laterOpening(Till), [&] { press(&main, QStringLiteral("sSpeedButton34")); });
    till = opened(QStringLiteral("FormUrunSatis"));
    if (shop)
        expectQuickButtons(till);
    till->close();
    settle();
}

bool showsAmount(QLabel* label)
{
    return label && !label->text().remove('0').remove(',').remove('.').trimmed().isEmpty();
}

void customerHub(TMdiForm& main, bool shop);
void cashSummary(TMdiForm& main, bool shop);

// The back office on the round's connection, from the main window: the movement report of the
// product the sales scan, the customer hub and its searches, the long statement, the cash summary.
void backOffice(TMdiForm& main, bool shop)
{
    press(&main, QStringLiteral("sSpeedButton5"));
    QCoreApplication::processEvents();
    QWidget* record = opened(QStringLiteral("FormUrunKayit2"));
    auto* barcode = record->findChild<QLineEdit*>(QStringLiteral("seriNumarasi"));
    focus(barcode);
    barcode->setText(QString::number(ShopFirstBarcode + 299));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    press(record, QStringLiteral("BitBtn21"));
    QCoreApplication::processEvents();
    QWidget* report = opened(QStringLiteral("formUrunlereGoreS2"));
    auto* all = report->findChild<QAbstractButton*>(QStringLiteral("tumKayitlar"));
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
    QCoreApplication::processEvents();
    time(MovementReport, [&] { press(report, QStringLiteral("BtnGosterS")); });
    if (shop) {
        expect(showsAmount(report->findChild<QLabel*>(QStringLiteral("ToplamSatisAdedi"))),
               QStringLiteral("the movement report shows no sales"));
        expect(showsAmount(report->findChild<QLabel*>(QStringLiteral("ToplamCikis"))),
               QStringLiteral("the movement report shows no stock going out"));
        expect(shownRows(report, QStringLiteral("DBGrid1")) > 0,
               QStringLiteral("the movement report lists no movements"));
    }
    press(report, QStringLiteral("Button3"));
    QCoreApplication::processEvents();
    press(record, QStringLiteral("Label22"));
    QCoreApplication::processEvents();

    customerHub(main, shop);
    cashSummary(main, shop);
}

// The customer hub, its searches and the long statement.
void customerHub(TMdiForm& main, bool shop)
{
    time(firstOpening(Hub), [&] { press(&main, QStringLiteral("sSpeedButton4")); });
    QWidget* hub = opened(QStringLiteral("formAylikOdemeler3"));
    QTableView* customers = grid(hub, QStringLiteral("DBGrid1"));
    auto* name = hub->findChild<QLineEdit*>(QStringLiteral("musteriAdi"));
    // The box shows the first customer's name: a new search types over it.
    focus(name);
    name->selectAll();
    QCoreApplication::processEvents();
    typeTimed(HubName, HubText, [&](int k) {
        if (shop)
            expectCustomers(
                customers, QStringLiteral("Adı Soyadı"), QStringLiteral("AdiSoyadi"), {HubText.left(k)},
                QStringLiteral("the hub does not list the customers named \"%1\" in name order").arg(HubText.left(k)));
    });
    name->selectAll();
    QCoreApplication::processEvents();
    for (QChar c : QStringLiteral("ali"))
        time(HubAli, [&] { typeKey(c); });
    if (shop) {
        expect(formAylikOdemeler3->selectedName().contains(QStringLiteral("Ali")),
               QStringLiteral("the hub's name search did not find \"ali\""));
        expectCustomers(customers, QStringLiteral("Adı Soyadı"), QStringLiteral("AdiSoyadi"), {QStringLiteral("ali")},
                        QStringLiteral("the hub does not list the customers named \"ali\" in name order"));
    }
    focus(hub->findChild<QLineEdit*>(QStringLiteral("Edit4")));
    const QString digits = longCustomerPhone();
    if (!digits.startsWith(HubPhoneText))
        qFatal("bench_shop: the phone box's digits are not the customer's");
    typeTimed(HubPhone, HubPhoneText, [&](int k) {
        if (shop)
            expectCustomers(customers, QStringLiteral("Telefon"), QStringLiteral("TelefonNumarasi"),
                            {HubPhoneText.left(k)},
                            QStringLiteral("the hub does not list the customers whose phone holds \"%1\" by number")
                                .arg(HubPhoneText.left(k)));
    });
    for (QChar c : digits.mid(HubPhoneText.size()))
        typeKey(c);
    QCoreApplication::processEvents();
    if (shop)
        expect(formAylikOdemeler3->selectedNumber() == ShopLongCustomer,
               QStringLiteral("the hub did not find customer %1 by phone").arg(ShopLongCustomer));
    time(Statement, [&] { press(hub, QStringLiteral("BitBtn6")); });
    QWidget* statement = opened(QStringLiteral("FormCariHesapEkstresi3"));
    if (shop)
        expect(shownRows(statement, QStringLiteral("DBGrid1")) > 0, QStringLiteral("the statement lists no movements"));
    press(statement, QStringLiteral("BitBtn2"));
    QCoreApplication::processEvents();
    press(hub, QStringLiteral("kapat"));
    settle();
    time(laterOpening(Hub), [&] { press(&main, QStringLiteral("sSpeedButton4")); });
    press(opened(QStringLiteral("formAylikOdemeler3")), QStringLiteral("kapat"));
    settle();
}

void cashSummary(TMdiForm& main, bool shop)
{
    time(firstOpening(Summary), [&] { press(&main, QStringLiteral("sSpeedButton41")); });
    QWidget* summary = opened(QStringLiteral("formKASAOZET2"));
    // The service tab, where it opens: every order of fifteen years by its delivery day.
    time(SummaryAllTime, [&] { press(summary, QStringLiteral("sBitBtn12")); });
    // The orders handed over on their tab, as the operator looks at them.
    tapTab(summary, QStringLiteral("sPageControlUretim"), 2);
    if (shop) {
        auto* done = summary->findChild<QLabel*>(QStringLiteral("Label68"));
        const QString count = done ? done->text() : QString();
        const QString first = shownCell(summary, QStringLiteral("DBGridTamamUretimHizmet"), 0, 0).remove('.');
        laterChecks << [=](Database& db) {
            const QVariantList period{QDateTime(ShopLastDay.addDays(-5475), QTime(0, 0)),
                                      QDateTime(ShopLastDay, QTime(23, 59, 59))};
            const qint64 handedOver =
                db.scalar(QStringLiteral("SELECT count(*) FROM uretim_hizmet WHERE Teslimat = 1 AND "
                                         "TeslimatTarihi >= ? AND TeslimatTarihi <= ?"),
                          period)
                    .toLongLong();
            const QString newest =
                db.scalar(
                      QStringLiteral("SELECT HizmetNo FROM uretim_hizmet WHERE Teslimat = 1 AND TeslimatTarihi >= ? "
                                     "AND TeslimatTarihi <= ? ORDER BY Tarih DESC, rowid LIMIT 1"),
                      period)
                    .toString();
            expect(handedOver > 0 && count == Money::fromInt(handedOver).toText(),
                   QStringLiteral("the cash summary does not count the orders handed over over \"Tüm Zamanlar\""));
            expect(!newest.isEmpty() && first == newest,
                   QStringLiteral("the cash summary does not list the newest order handed over first"));
        };
    }
    summary->findChild<QTabWidget*>(QStringLiteral("sPageControl1"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    time(SummaryYear, [&] { press(summary, QStringLiteral("sBitBtn5")); });
    if (shop) {
        auto* count = summary->findChild<QLabel*>(QStringLiteral("Label7"));
        expect(count && count->text().toLongLong() > 0, QStringLiteral("the cash summary counts no sales this year"));
        expect(showsAmount(summary->findChild<QLabel*>(QStringLiteral("toplam"))),
               QStringLiteral("the cash summary shows no turnover this year"));
        expect(shownRows(summary, QStringLiteral("DBGridSatisFisleri")) > 0,
               QStringLiteral("the cash summary lists no receipt of this year"));
    }
    press(summary, QStringLiteral("Kapat"));
    settle();
    time(laterOpening(Summary), [&] { press(&main, QStringLiteral("sSpeedButton41")); });
    // Closed from the tab it opens on.
    press(opened(QStringLiteral("formKASAOZET2")), QStringLiteral("BitBtn5"));
    settle();
}

// The counter's order search: every order, oldest first.
void orderSearch(TMdiForm& main, bool shop)
{
    const Numbering orders{QStringLiteral("SELECT max(HizmetNo) FROM uretim_hizmet"), ShopFirstServiceNumber, false};
    time(firstOpening(OrderSearch), [&] { press(&main, QStringLiteral("Button4")); });
    QWidget* search = TFormSiparisArama::instance();
    if (!search)
        qFatal("bench_shop: SİPARİŞ ARAMA did not open");
    readList(OrderSearch, search, QStringLiteral("DBGrid1"), QStringLiteral("Fiş No"), orders, shop);
    press(search, QStringLiteral("Button1"));
    settle();
    time(laterOpening(OrderSearch), [&] { press(&main, QStringLiteral("Button4")); });
    if (!TFormSiparisArama::instance())
        qFatal("bench_shop: SİPARİŞ ARAMA did not open again");
    out << "R\t" << residentMb() << '\n';
    press(TFormSiparisArama::instance(), QStringLiteral("Button1"));
    settle();
}

// The last row of every table: what a round writes comes after it.
using LastRows = QHash<QString, qint64>;

LastRows lastRowsOf(Database& db)
{
    LastRows last;
    for (const Table& t : db.schema().tables)
        last.insert(t.name(),
                    db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(quoteIdentifier(t.name())))
                        .toLongLong());
    return last;
}

// Takes out every row written after `last`, in one transaction.
void takeOutAfter(Database& db, const LastRows& last)
{
    Transaction undo(db);
    for (auto it = last.cbegin(); it != last.cend(); ++it)
        db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(quoteIdentifier(it.key())), {it.value()},
                   {it.key()});
    undo.commit();
}

// One round on `path` in this process, as after a start: the windows driven as the operator
// does, every figure printed; what the round wrote is taken out afterwards.
//
// `only` "hub" keeps to the customer hub, "picker" to the till's customer picker, "till" to the till
// and the windows it opens, "summary" to the cash summary, "orders" to SİPARİŞ ARAMA (a quicker loop
// while working on one window; their first openings then come first after the start).
int round(const QString& path, bool shop, const QString& only)
{
    Settings::write(Ayar::NakitSatisFisi, QStringLiteral("4"));
    // Six digits of a receipt of the shop's sixth year; on the empty database they find nothing.
    const QString digits = QString::number(ShopFirstReceipt + 123450).left(6);
    DataModel model(path);
    Database& db = model.baglanti();
    const LastRows lastRows = lastRowsOf(db);
    const QString number = Settings::read(Ayar::SonSatisNo);
    {
        TMdiForm main(model);
        main.show();
        main.setEnabled(true);
        QCoreApplication::processEvents();
        if (only == QLatin1String("hub")) {
            customerHub(main, shop);
        } else if (only == QLatin1String("picker")) {
            customerPicker(main, shop);
        } else if (only == QLatin1String("till")) {
            till(main, db, shop, digits);
        } else if (only == QLatin1String("summary")) {
            cashSummary(main, shop);
        } else if (only == QLatin1String("orders")) {
            orderSearch(main, shop);
        } else {
            till(main, db, shop, digits);
            backOffice(main, shop);
            orderSearch(main, shop);
        }
    }
    settle();
    takeOutAfter(db, lastRows);
    Settings::write(Ayar::SonSatisNo, number);
    // On the file as the round found it.
    for (const auto& check : laterChecks)
        check(db);
    out.flush();
    return 0;
}

// --- The rounds and the table ------------------------------------------------------------------

struct Shop
{
    QString path;
    bool shop;
    std::map<QString, QList<double>> figures;
    QList<double> memory;
    LastRows lastRows = {}; // the file before the rounds
};

// Starts this program for one round on the shop and takes in what it printed.
void runRound(Shop& shop, QStringList& missing, const QString& only)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--round"), shop.path};
    if (shop.shop)
        args << QStringLiteral("--shop");
    if (!only.isEmpty())
        args << QStringLiteral("--only") << only;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // A round cut short leaves what it wrote: taken out here, so the file stays as built.
        {
            DataModel model(shop.path);
            takeOutAfter(model.baglanti(), shop.lastRows);
        }
        qFatal("bench_shop: a round on %s failed", qPrintable(shop.path));
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('\t');
        if (parts[0] == QLatin1String("T") && parts.size() == 3)
            shop.figures[parts[1]] << parts[2].toDouble();
        else if (parts[0] == QLatin1String("M") && parts.size() == 2 && !missing.contains(parts[1]))
            missing << parts[1];
        else if (parts[0] == QLatin1String("R") && parts.size() == 2)
            shop.memory << parts[1].toDouble();
    }
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double worst(const QList<double>& v) { return v.isEmpty() ? 0.0 : *std::max_element(v.cbegin(), v.cend()); }

// A figure's median and, the figure being every key or every round, its slowest time.
QString cell(const QList<double>& v)
{
    if (v.isEmpty())
        return QString();
    const auto [low, high] = std::minmax_element(v.cbegin(), v.cend());
    return QStringLiteral("%1 (%2-%3)").arg(median(v), 0, 'f', 1).arg(*low, 0, 'f', 0).arg(*high, 0, 'f', 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ProgramApplication app(argc, argv);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
    const QStringList args = app.arguments();
    // The program's parts, the counter on the main window among them.
    registerServiceCounter();
    registerServiceWindows();
    registerPosParts();
    registerBackofficeParts();
    // A box would wait for a finger: each is written out and answered No, so nothing is written.
    Messages::setResponder([](const Messages::Shown& m) {
        QTextStream(stderr) << "bench_shop: message: " << m.text << Qt::endl;
        return false;
    });
    Clock::setFixed(QDateTime(ShopLastDay, QTime(15, 30), Qt::UTC));
    if (const int at = args.indexOf("--round"); at > 0 && at + 1 < args.size())
        return round(args[at + 1], args.contains("--shop"),
                     args.indexOf("--only") > 0 ? args.value(args.indexOf("--only") + 1) : QString());

    QString large = QCoreApplication::applicationDirPath() + "/bench-data/shop-v2-x1.db";
    QString base;
    int rounds = 5;
    if (const int at = args.indexOf("--database"); at > 0 && at + 1 < args.size())
        large = args[at + 1];
    if (const int at = args.indexOf("--base"); at > 0 && at + 1 < args.size())
        base = args[at + 1];
    if (const int at = args.indexOf("--rounds"); at > 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());
    const QString only = args.indexOf("--only") > 0 ? args.value(args.indexOf("--only") + 1) : QString();
    for (const QString& file : {large, base})
        if (!file.isEmpty() && !QFile::exists(file)) {
            out << "Run bench_shop_data first: it builds " << file << Qt::endl;
            return 2;
        }
    // The empty shop has only the two products the sales scan and one customer with the long
    // statement's phone.
    const QString empty = scratch.filePath("empty.db");
    {
        DataModel created(empty);
        for (qint64 code : {ShopFirstBarcode + 299, ShopFirstBarcode + 599})
            created.baglanti().insert("Urunler", {{"UrunAdi", QStringLiteral("ÜRÜN %1").arg(code)},
                                                  {"SeriNumarasi", QString::number(code)},
                                                  {"StoktakiBirimMiktari", QVariant::fromValue(Money::fromInt(1000))},
                                                  {"BirimSatisFiyati", QVariant::fromValue(Money::fromInt(10))}});
        created.baglanti().insert("Musteriler", {{"AdiSoyadi", QStringLiteral("Ali YILMAZ")},
                                                 {"BabaAdi", QStringLiteral("0")},
                                                 {"TelefonNumarasi", longCustomerPhone()}});
    }

    // The first opening of an older file brings it up to date: once, before the rounds.
    for (const QString& file : {base, large}) {
        if (file.isEmpty())
            continue;
        QElapsedTimer t;
        t.start();
        {
            DataModel opened(file);
        }
        out << "opening " << file << ": " << t.elapsed() << " ms (an older file is brought up to date once)"
            << Qt::endl;
    }

    // The databases in turn, in every round: the empty one, the base, the file; each in a fresh
    // process, so that every round's first openings are the first after a start.
    QList<Shop> shops{{empty, false, {}, {}}};
    if (!base.isEmpty())
        shops.append({base, true, {}, {}});
    shops.append({large, true, {}, {}});
    for (Shop& shop : shops) {
        DataModel model(shop.path);
        shop.lastRows = lastRowsOf(model.baglanti());
    }
    QStringList missing;
    for (int r = 0; r < rounds; ++r)
        for (Shop& shop : shops)
            runRound(shop, missing, only);
    const Shop& emptyShop = shops.first();
    const Shop& largeShop = shops.last();
    const Shop* baseShop = base.isEmpty() ? nullptr : &shops[1];

    out << "database: " << large;
    if (baseShop)
        out << " beside " << base;
    out << "  (" << rounds << " rounds, a fresh process each; medians in ms, fastest-slowest)\n";
    out << qSetFieldWidth(72) << Qt::left << "figure" << qSetFieldWidth(20) << Qt::right << "empty";
    if (baseShop)
        out << "base";
    out << "large" << qSetFieldWidth(0) << "   goal\n";
    bool ok = missing.isEmpty();
    const auto at = [](const Shop& shop, const QString& figure) {
        const auto it = shop.figures.find(figure);
        return it == shop.figures.end() ? QList<double>() : it->second;
    };
    for (const Figure& f : figures()) {
        // With --only, the figures of the windows left out are not in the table.
        if (!only.isEmpty() && at(largeShop, f.name).isEmpty())
            continue;
        const int goal = goalMs(f.goal);
        QStringList missed;
        // Every round under the goal on a shop's file, the median and the slowest alike.
        for (const Shop* shop : {baseShop, &largeShop})
            if (shop &&
                (at(*shop, f.name).isEmpty() || median(at(*shop, f.name)) >= goal || worst(at(*shop, f.name)) >= goal))
                missed << (shop == baseShop ? QStringLiteral("base") : QStringLiteral("large"));
        // The larger shop no slower than 1.2 times the base: a figure that grows with the tables.
        if (baseShop && median(at(largeShop, f.name)) > 1.2 * median(at(*baseShop, f.name)))
            missed << QStringLiteral("%1x the base")
                          .arg(median(at(largeShop, f.name)) / median(at(*baseShop, f.name)), 0, 'f', 2);
        ok = ok && missed.isEmpty();
        out << qSetFieldWidth(72) << Qt::left << f.name << qSetFieldWidth(20) << Qt::right
            << cell(at(emptyShop, f.name));
        if (baseShop)
            out << cell(at(*baseShop, f.name));
        out << cell(at(largeShop, f.name)) << qSetFieldWidth(0) << "   < " << goal
            << (missed.isEmpty() ? QString() : QStringLiteral("   MISSED (%1)").arg(missed.join(QStringLiteral(", "))))
            << "\n";
    }
    // The memory is read after SİPARİŞ ARAMA, the last window a whole round opens.
    if (!largeShop.memory.isEmpty()) {
        const long emptyMemory = long(median(emptyShop.memory));
        const long largeMemory = long(median(largeShop.memory));
        out << "memory after opening all of these: " << emptyMemory << " MB empty";
        if (baseShop) {
            const long baseMemory = long(median(baseShop->memory));
            const long growth = largeMemory - baseMemory;
            out << ", +" << baseMemory - emptyMemory << " MB base, " << (growth >= 0 ? "+" : "") << growth
                << " MB large beside the base (goal <= +5 MB)\n";
            ok = ok && growth <= 5;
        } else {
            out << ", +" << largeMemory - emptyMemory << " MB large (goal <= +50 MB)\n";
            ok = ok && largeMemory - emptyMemory <= 50;
        }
    }
    for (const QString& m : missing)
        out << "MISSING ANSWER: " << m << "\n";
    out << (ok ? "all goals met" : "SOME GOALS MISSED") << Qt::endl;
    return ok ? 0 : 1;
}
