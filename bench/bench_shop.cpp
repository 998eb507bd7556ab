// Times the figures of a shop after ten years through the real windows, on the file given (built
// by bench_shop_data) beside an empty database. The till: the till window opening from the main
// window's key, the first 20-line cash sale after the start and a later one, the returns window
// opening from the till's "İADE" and a receipt found by typing six digits of its number. The back
// office: the movement report over "Tüm Kayıtlar" (GÖSTER), the customer hub opening and its name
// search per key, the account statement of the customer with the most movements, the cash summary
// opening and its sales tab over "Bu Yıl". And the memory after opening all of them. Each figure
// runs from the key or click to the painted result (every event the step caused handled, its paints
// included), the median of 5 rounds, the empty and the large database taking turns; each round
// starts the program's connection anew. On a shop's file every figure's answer is checked too (the
// windows opened with their lists, the receipt found, the hub's customer, the statement's
// movements, the cash summary's figures and its first page): a fast wrong answer is no answer.
//
//   bench_shop [--database FILE] [--base FILE] [--rounds N]   default: bench-data/shop-v1-x1.db
//
// With --base (the shop at factor 1 beside the one at factor 10) the base takes its turn in every
// round as well, and each figure of the file must stay within 1.2 times the base's, its memory
// within 5 MB of the base's. Ends with 1 when a goal is missed: a figure's median or slowest round
// past its goal on a shop's file, a figure grown past 1.2 times the base's, or the memory.
//
// Run it on two cores: taskset -c 2,3 build/bench/bench_shop. Everything written is taken out again.

#include "BackofficeParts.h"
#include "Clock.h"
#include "DataModel.h"
#include "Messages.h"
#include "Openers.h"
#include "PosParts.h"
#include "Settings.h"
#include "StartUp.h"
#include "TillCart.h"
#include "UnitAylikOdemeler3.h"
#include "mdiUnit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "ShopData.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

QTextStream out(stdout);

long residentMb()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 / 1024 : 0;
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

QWidget* shown(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void press(QWidget* window, const QString& key)
{
    auto* b = window ? window->findChild<QPushButton*>(key) : nullptr;
    if (!b)
        qFatal("bench_shop: no key %s", qPrintable(key));
    // Where a finger lands: the middle of the key.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// A figure's times in one round: one for most, one per key for a search.
using Figures = std::map<QString, QList<double>>;

const QStringList Order{"first till sale after start (20 lines, cash)",
                        "later sales in the same run",
                        "till window opens",
                        "returns window opens",
                        "returns: a receipt found by its number (6 digits typed)",
                        "movement and sales report, \"Tüm Kayıtlar\", GÖSTER",
                        "customer hub opens",
                        "hub search, per key",
                        "hub phone box, per key (first five digits)",
                        "account statement opens (the customer with the most movements)",
                        "cash summary opens",
                        "cash summary, sales tab, \"Bu Yıl\""};

// The long statement's customer, found as the operator finds one: by phone.
QString longCustomerPhone()
{
    return QStringLiteral("05%1").arg(320000000 + (ShopLongCustomer - 1) * 7, 9, 10, QChar('0'));
}

// A figure whose window did not show its answer: the run goes on, the figure counts as missed.
QStringList missingAnswers;

void expect(bool shown, const QString& what)
{
    if (!shown && !missingAnswers.contains(what)) {
        missingAnswers << what;
        out << "bench_shop: " << what << Qt::endl;
    }
}

int shownRows(QWidget* window, const QString& grid)
{
    auto* view = window ? window->findChild<QAbstractItemView*>(grid) : nullptr;
    return view && view->model() ? view->model()->rowCount() : 0;
}

QString shownCell(QWidget* window, const QString& grid, int row, int column)
{
    auto* view = window ? window->findChild<QAbstractItemView*>(grid) : nullptr;
    return view && view->model() ? view->model()->index(row, column).data().toString() : QString();
}

QWidget* opened(const QString& name)
{
    QWidget* w = shown(name);
    if (!w)
        qFatal("bench_shop: %s did not open", qPrintable(name));
    return w;
}

// The back office on the round's connection, from the main window: the movement report of the
// product the sales scan, the customer hub, the long statement and the cash summary.
void backOffice(TMdiForm& main, Figures& f, bool large, long* memory)
{
    press(&main, QStringLiteral("sSpeedButton5"));
    QCoreApplication::processEvents();
    QWidget* record = opened(QStringLiteral("FormUrunKayit2"));
    auto* barcode = record->findChild<QLineEdit*>(QStringLiteral("seriNumarasi"));
    barcode->setFocus();
    barcode->setText(QString::number(ShopFirstBarcode + 299));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    press(record, QStringLiteral("BitBtn21"));
    QCoreApplication::processEvents();
    QWidget* report = opened(QStringLiteral("formUrunlereGoreS2"));
    auto* all = report->findChild<QAbstractButton*>(QStringLiteral("tumKayitlar"));
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
    QCoreApplication::processEvents();
    f["movement and sales report, \"Tüm Kayıtlar\", GÖSTER"]
        << timed([&] { press(report, QStringLiteral("BtnGosterS")); });
    if (auto* sold = report->findChild<QLabel*>(QStringLiteral("ToplamSatisAdedi"));
        large && (!sold || sold->text().remove('0').remove(',').remove('.').trimmed().isEmpty()))
        qFatal("bench_shop: the movement report shows no sales");
    if (large) {
        auto* out = report->findChild<QLabel*>(QStringLiteral("ToplamCikis"));
        expect(out && !out->text().remove('0').remove(',').remove('.').trimmed().isEmpty(),
               QStringLiteral("the movement report shows no stock going out"));
        expect(shownRows(report, QStringLiteral("DBGrid1")) > 0,
               QStringLiteral("the movement report lists no movements"));
    }
    press(report, QStringLiteral("Button3"));
    QCoreApplication::processEvents();
    press(record, QStringLiteral("Label22"));
    QCoreApplication::processEvents();

    f["customer hub opens"] << timed([&] { press(&main, QStringLiteral("sSpeedButton4")); });
    QWidget* hub = opened(QStringLiteral("formAylikOdemeler3"));
    auto* name = hub->findChild<QLineEdit*>(QStringLiteral("musteriAdi"));
    // The box shows the first customer's name: a new search types over it.
    name->setFocus();
    name->selectAll();
    QCoreApplication::processEvents();
    for (char c : {'a', 'l', 'i'})
        f["hub search, per key"] << timed([&] { QTest::keyClick(QApplication::focusWidget(), c); });
    if (large && !formAylikOdemeler3->selectedName().contains(QStringLiteral("Ali")))
        qFatal("bench_shop: the hub's name search found %s", qPrintable(formAylikOdemeler3->selectedName()));
    if (large)
        expect(shownRows(hub, QStringLiteral("DBGrid1")) > 0,
               QStringLiteral("the hub lists no customer named \"ali\""));
    auto* phone = hub->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    phone->setFocus();
    // The first five digits, which every customer's number holds, each timed; the rest as typed.
    const QString digits = longCustomerPhone();
    for (QChar c : digits.left(5))
        f["hub phone box, per key (first five digits)"]
            << timed([&] { QTest::keyClick(QApplication::focusWidget(), c.toLatin1()); });
    if (large)
        expect(shownRows(hub, QStringLiteral("DBGrid1")) > 0, QStringLiteral("the hub's phone box lists no customer"));
    QTest::keyClicks(QApplication::focusWidget(), digits.mid(5));
    QCoreApplication::processEvents();
    if (large && formAylikOdemeler3->selectedNumber() != ShopLongCustomer)
        qFatal("bench_shop: the hub did not find customer %d by phone", ShopLongCustomer);
    f["account statement opens (the customer with the most movements)"]
        << timed([&] { press(hub, QStringLiteral("BitBtn6")); });
    QWidget* statement = opened(QStringLiteral("FormCariHesapEkstresi3"));
    if (large)
        expect(shownRows(statement, QStringLiteral("DBGrid1")) > 0, QStringLiteral("the statement lists no movements"));
    press(statement, QStringLiteral("BitBtn2"));
    QCoreApplication::processEvents();
    press(hub, QStringLiteral("kapat"));
    QCoreApplication::processEvents();

    f["cash summary opens"] << timed([&] { press(&main, QStringLiteral("sSpeedButton41")); });
    QWidget* summary = opened(QStringLiteral("formKASAOZET2"));
    summary->findChild<QTabWidget*>(QStringLiteral("sPageControl1"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    f["cash summary, sales tab, \"Bu Yıl\""] << timed([&] { press(summary, QStringLiteral("sBitBtn5")); });
    if (large) {
        auto* count = summary->findChild<QLabel*>(QStringLiteral("Label7"));
        expect(count && count->text().toLongLong() > 0, QStringLiteral("the cash summary counts no sales this year"));
        auto* turnover = summary->findChild<QLabel*>(QStringLiteral("toplam"));
        expect(turnover && !turnover->text().remove('0').remove(',').remove('.').trimmed().isEmpty(),
               QStringLiteral("the cash summary shows no turnover this year"));
        expect(shownRows(summary, QStringLiteral("DBGridSatisFisleri")) > 0,
               QStringLiteral("the cash summary lists no receipt of this year"));
    }
    if (memory)
        *memory = residentMb();
    press(summary, QStringLiteral("Kapat"));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One round on `path`: the program's connection opened anew, the windows driven as the operator does.
Figures round(const QString& path, bool large, const QString& digits, long* memory)
{
    Figures f;
    DataModel model(path);
    Database& db = model.baglanti();
    QHash<QString, qint64> lastRow;
    for (const Table& t : db.schema().tables)
        lastRow.insert(
            t.name(), db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(quoteIdentifier(t.name())))
                          .toLongLong());
    const QString number = Settings::read(Ayar::SonSatisNo);
    {
        TMdiForm main(model);
        main.show();
        main.setEnabled(true);
        QCoreApplication::processEvents();

        f["till window opens"] << timed([&] { press(&main, QStringLiteral("sSpeedButton34")); });
        QWidget* till = shown(QStringLiteral("FormUrunSatis"));
        if (!till)
            qFatal("bench_shop: the till did not open");
        if (large) {
            // The first quick button holds the first product.
            auto* button = till->findChild<QLabel*>(QStringLiteral("Label2"));
            expect(button && button->text().contains(QStringLiteral("EKMEK")),
                   QStringLiteral("the till's quick buttons show no products"));
        }
        const auto product = productByBarcode(db, QString::number(ShopFirstBarcode + 299));
        if (!product)
            qFatal("bench_shop: no product %lld in %s", ShopFirstBarcode + 299, qPrintable(path));
        auto* barcode = till->findChild<QLineEdit*>(QStringLiteral("seriNumarasi"));
        const auto sale = [&] {
            for (int l = 0; l < 19; ++l)
                TillCart::addLine(db, *product, 1, false, Clock::now());
            // The 20th scanned, so the till shows them all.
            barcode->setFocus();
            barcode->setText(QString::number(ShopFirstBarcode + 599));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            return timed([&] { press(till, QStringLiteral("NakitSatis")); });
        };
        f["first till sale after start (20 lines, cash)"] << sale();
        f["later sales in the same run"] << sale();
        if (TillCart::lineCount(db) != 0)
            qFatal("bench_shop: the till did not store its sale");

        f["returns window opens"] << timed([&] { press(till, QStringLiteral("sSpeedButton35")); });
        QWidget* returns = shown(QStringLiteral("formUrunSatisIptali"));
        if (!returns)
            qFatal("bench_shop: the returns window did not open");
        if (large)
            expect(shownRows(returns, QStringLiteral("DBGrid1")) > 0,
                   QStringLiteral("the returns window lists no receipts"));
        auto* box = returns->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        box->setFocus();
        QCoreApplication::processEvents();
        f["returns: a receipt found by its number (6 digits typed)"] << timed([&] {
            for (QChar c : digits) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QCoreApplication::processEvents();
            }
        });
        // The smallest receipt number holding the digits: the digits and a 0.
        if (large)
            expect(shownCell(returns, QStringLiteral("DBGrid1"), 0, 0).remove('.') == digits + '0',
                   QStringLiteral("the returns window did not find receipt %1").arg(digits + '0'));
        QPointer<QWidget> r(returns), t(till);
        returns->close();
        QCoreApplication::processEvents();
        if (t)
            t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backOffice(main, f, large, memory);
    }
    Transaction undo(db);
    for (auto it = lastRow.cbegin(); it != lastRow.cend(); ++it)
        db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(quoteIdentifier(it.key())), {it.value()},
                   {it.key()});
    undo.commit();
    Settings::write(Ayar::SonSatisNo, number);
    return f;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ProgramApplication app(argc, argv);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
    QString large = QCoreApplication::applicationDirPath() + "/bench-data/shop-v1-x1.db";
    QString base;
    int rounds = 5;
    const QStringList args = app.arguments();
    if (const int at = args.indexOf("--database"); at > 0 && at + 1 < args.size())
        large = args[at + 1];
    if (const int at = args.indexOf("--base"); at > 0 && at + 1 < args.size())
        base = args[at + 1];
    if (const int at = args.indexOf("--rounds"); at > 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());
    for (const QString& file : {large, base})
        if (!file.isEmpty() && !QFile::exists(file)) {
            out << "Run bench_shop_data first: it builds " << file << Qt::endl;
            return 2;
        }
    registerPosParts();
    registerBackofficeParts();
    // A box would wait for a finger: each is written out and answered No, so nothing is written.
    Messages::setResponder([](const Messages::Shown& m) {
        QTextStream(stderr) << "bench_shop: message: " << m.text << Qt::endl;
        return false;
    });
    Clock::setFixed(QDateTime(ShopLastDay, QTime(15, 30), Qt::UTC));
    Settings::write(Ayar::NakitSatisFisi, QStringLiteral("4"));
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
    // Six digits of a receipt of the shop's sixth year; on the empty database they find nothing.
    const QString digits = QString::number(ShopFirstReceipt + 123450).left(6);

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

    // The databases in turn, in every round: the empty one, the base, the file.
    struct Shop
    {
        QString path;
        bool large;
        Figures figures;
        long memory = 0;
    };
    QList<Shop> shops{{empty, false, {}, 0}};
    if (!base.isEmpty())
        shops.append({base, true, {}, 0});
    shops.append({large, true, {}, 0});
    for (int r = 0; r < rounds; ++r)
        for (Shop& shop : shops)
            for (const auto& [k, v] : round(shop.path, shop.large, digits, r == 0 ? &shop.memory : nullptr))
                shop.figures[k] << v;
    const Shop& emptyShop = shops.first();
    const Shop& largeShop = shops.last();
    const Shop* baseShop = base.isEmpty() ? nullptr : &shops[1];

    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    out << "database: " << large;
    if (baseShop)
        out << " beside " << base;
    out << "  (" << rounds << " rounds, medians in ms, lowest-highest)\n";
    out << qSetFieldWidth(66) << Qt::left << "figure" << qSetFieldWidth(20) << Qt::right << "empty";
    if (baseShop)
        out << "base";
    out << "large" << qSetFieldWidth(0) << "   goal\n";
    const auto cell = [](const QList<double>& v) {
        const auto [low, high] = std::minmax_element(v.cbegin(), v.cend());
        return v.isEmpty()
                   ? QString()
                   : QStringLiteral("%1 (%2-%3)").arg(median(v), 0, 'f', 1).arg(*low, 0, 'f', 0).arg(*high, 0, 'f', 0);
    };
    const auto worst = [](const QList<double>& v) {
        return v.isEmpty() ? 0.0 : *std::max_element(v.cbegin(), v.cend());
    };
    bool ok = missingAnswers.isEmpty();
    for (const QString& k : Order) {
        const int goal = k.startsWith("first") || k.startsWith("later") ? 20 : 50;
        // Every round under the goal on a shop's file, the median and the slowest alike.
        QStringList missed;
        for (const Shop* shop : {baseShop, &largeShop})
            if (shop && (median(shop->figures.at(k)) >= goal || worst(shop->figures.at(k)) >= goal))
                missed << (shop == baseShop ? QStringLiteral("base") : QStringLiteral("large"));
        // The larger shop no slower than 1.2 times the base: a figure that grows with the tables.
        const bool grows = baseShop && median(largeShop.figures.at(k)) > 1.2 * median(baseShop->figures.at(k));
        if (grows)
            missed << QStringLiteral("%1x the base")
                          .arg(median(largeShop.figures.at(k)) / median(baseShop->figures.at(k)), 0, 'f', 2);
        ok = ok && missed.isEmpty();
        out << qSetFieldWidth(66) << Qt::left << k << qSetFieldWidth(20) << Qt::right << cell(emptyShop.figures.at(k));
        if (baseShop)
            out << cell(baseShop->figures.at(k));
        out << cell(largeShop.figures.at(k)) << qSetFieldWidth(0) << "   < " << goal
            << (missed.isEmpty() ? QString() : QStringLiteral("   MISSED (%1)").arg(missed.join(QStringLiteral(", "))))
            << "\n";
    }
    out << "memory after opening all of these: " << emptyShop.memory << " MB empty";
    if (baseShop) {
        const long growth = largeShop.memory - baseShop->memory;
        out << ", +" << baseShop->memory - emptyShop.memory << " MB base, " << (growth >= 0 ? "+" : "") << growth
            << " MB large beside the base (goal <= +5 MB)\n";
        ok = ok && growth <= 5;
    } else {
        out << ", +" << largeShop.memory - emptyShop.memory << " MB large (goal <= +50 MB)\n";
        ok = ok && largeShop.memory - emptyShop.memory <= 50;
    }
    for (const QString& m : missingAnswers)
        out << "MISSING ANSWER: " << m << "\n";
    out << (ok ? "all goals met" : "SOME GOALS MISSED") << Qt::endl;
    return ok ? 0 : 1;
}
