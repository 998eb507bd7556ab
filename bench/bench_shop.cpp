// Times the figures of a shop after ten years through the real windows, on the file given (built
// by bench_shop_data) beside an empty database. The till: the till window opening from the main
// window's key, the first 20-line cash sale after the start and a later one, the returns window
// opening from the till's "İADE" and a receipt found by typing six digits of its number. The back
// office: the movement report over "Tüm Kayıtlar" (GÖSTER), the customer hub opening and its name
// search per key, the account statement of the customer with the most movements, the cash summary
// opening and its sales tab over "Bu Yıl". And the memory after opening all of them. Each figure
// runs from the key or click to the painted result (every event the step caused handled, its paints
// included), the median of 5 rounds, the empty and the large database taking turns; each round
// starts the program's connection anew.
//
//   bench_shop [--database FILE] [--rounds N]   default: bench-data/shop-v1-x1.db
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
                        "account statement opens (the customer with the most movements)",
                        "cash summary opens",
                        "cash summary, sales tab, \"Bu Yıl\""};

// The long statement's customer, found as the operator finds one: by phone.
QString longCustomerPhone()
{
    return QStringLiteral("05%1").arg(320000000 + (ShopLongCustomer - 1) * 7, 9, 10, QChar('0'));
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
    auto* phone = hub->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    phone->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), longCustomerPhone());
    QCoreApplication::processEvents();
    if (large && formAylikOdemeler3->selectedNumber() != ShopLongCustomer)
        qFatal("bench_shop: the hub did not find customer %d by phone", ShopLongCustomer);
    f["account statement opens (the customer with the most movements)"]
        << timed([&] { press(hub, QStringLiteral("BitBtn6")); });
    press(opened(QStringLiteral("FormCariHesapEkstresi3")), QStringLiteral("BitBtn2"));
    QCoreApplication::processEvents();
    press(hub, QStringLiteral("kapat"));
    QCoreApplication::processEvents();

    f["cash summary opens"] << timed([&] { press(&main, QStringLiteral("sSpeedButton41")); });
    QWidget* summary = opened(QStringLiteral("formKASAOZET2"));
    summary->findChild<QTabWidget*>(QStringLiteral("sPageControl1"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    f["cash summary, sales tab, \"Bu Yıl\""] << timed([&] { press(summary, QStringLiteral("sBitBtn5")); });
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
        lastRow.insert(t.name(), db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(quoteIdentifier(t.name()))).toLongLong());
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
        auto* box = returns->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        box->setFocus();
        QCoreApplication::processEvents();
        f["returns: a receipt found by its number (6 digits typed)"] << timed([&] {
            for (QChar c : digits) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QCoreApplication::processEvents();
            }
        });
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
        db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(quoteIdentifier(it.key())), {it.value()}, {it.key()});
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
    int rounds = 5;
    const QStringList args = app.arguments();
    if (const int at = args.indexOf("--database"); at > 0 && at + 1 < args.size())
        large = args[at + 1];
    if (const int at = args.indexOf("--rounds"); at > 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());
    if (!QFile::exists(large)) {
        out << "Run bench_shop_data first: it builds " << large << Qt::endl;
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
        created.baglanti().insert("Musteriler", {{"AdiSoyadi", QStringLiteral("Ali YILMAZ")}, {"BabaAdi", QStringLiteral("0")},
                                                 {"TelefonNumarasi", longCustomerPhone()}});
    }
    // Six digits of a receipt of the shop's sixth year; on the empty database they find nothing.
    const QString digits = QString::number(ShopFirstReceipt + 123450).left(6);

    // The first opening of an older file brings it up to date: once, before the rounds.
    {
        QElapsedTimer t;
        t.start();
        { DataModel opened(large); }
        out << "opening " << large << ": " << t.elapsed() << " ms (an older file is brought up to date once)"
            << Qt::endl;
    }

    std::map<QString, QList<double>> e, l;
    long memoryEmpty = 0, memoryLarge = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const auto& [k, v] : round(empty, false, digits, r == 0 ? &memoryEmpty : nullptr))
            e[k] << v;
        for (const auto& [k, v] : round(large, true, digits, r == 0 ? &memoryLarge : nullptr))
            l[k] << v;
    }

    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    out << "database: " << large << "  (" << rounds << " rounds, medians in ms, lowest-highest)\n";
    out << qSetFieldWidth(66) << Qt::left << "figure" << qSetFieldWidth(20) << Qt::right << "empty" << "large"
        << qSetFieldWidth(0) << "   goal\n";
    const auto cell = [](const QList<double>& v) {
        const auto [low, high] = std::minmax_element(v.cbegin(), v.cend());
        return v.isEmpty() ? QString()
                           : QStringLiteral("%1 (%2-%3)").arg(median(v), 0, 'f', 1).arg(*low, 0, 'f', 0).arg(*high, 0, 'f', 0);
    };
    bool ok = true;
    for (const QString& k : Order) {
        const int goal = k.startsWith("first") || k.startsWith("later") ? 20 : 50;
        const bool met = median(l[k]) < goal;
        ok = ok && met;
        out << qSetFieldWidth(66) << Qt::left << k << qSetFieldWidth(20) << Qt::right << cell(e[k]) << cell(l[k])
            << qSetFieldWidth(0) << "   < " << goal << (met ? "" : "   MISSED") << "\n";
    }
    out << "memory after opening all of these: " << memoryEmpty << " MB empty, +" << memoryLarge - memoryEmpty
        << " MB large (goal <= +50 MB)\n";
    ok = ok && memoryLarge - memoryEmpty <= 50;
    out << (ok ? "all goals met" : "SOME GOALS MISSED") << Qt::endl;
    return ok ? 0 : 1;
}
