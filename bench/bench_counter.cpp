// Times the counter and the order windows on a benchmark database built by bench_data, on an
// empty one, and on a small one holding only the rows the searches find and the open orders
// (copied from the benchmark database: the same answers on little data): a touch on the counter with 30 lines, the customer name look-up, a customer
// "contains" search, "GELEN ZELVAK", "HAZIR TESLİM" and "SİPARİŞ ARAMA" opening and searching by
// name, the commit of a 10-line order (print mode "4", SMS off) committed and synced to the disk as
// in the shop, the memory after the windows, and the start of the program up to the PIN pad timed
// as a whole process.
//
//   bench_counter [--database FILE]   default: bench-data/large-v3-x1.db
//
// Everything written is taken out again: the benchmark database stays as built.
#include "Clock.h"
#include "DataModel.h"
#include "Openers.h"
#include "OrderCommit.h"
#include "ServiceCounter.h"
#include "ServiceWindows.h"
#include "Settings.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include "Memory.h"
#include "Timing.h"

#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

// From starting the process to the PIN pad's line on its output.
double startToPinPad(const QString& program, const QString& db, const QString& config)
{
    return medianMs(5, [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", config);
        p.setProcessEnvironment(env);
        p.start(program, {"--test-run", "--database", db});
        QByteArray seen;
        while (!seen.contains("PIN ekran") && p.waitForReadyRead(60000))
            seen += p.readAllStandardOutput();
        p.waitForFinished(60000);
    });
}

// What the benchmark looks for: names of the realistic shop, or of the generated one.
struct Searches
{
    explicit Searches(bool realistic)
    {
        if (realistic) {
            lookups = {"ayşe yılmaz", "IŞIL KAYA", "ÖMER ÇELİK", "İbrahim Demir", "ümit kılıç"};
            contains = "şıl kay";
            orderName = "ayşe yılmaz";
        } else {
            for (int n = 0; n < 9; ++n)
                lookups << QString("ZEYNEP VELİ %1").arg(5 + 10 * (n * 97 % 4000));
            contains = "ali veli";
            orderName = "müşteri 4711";
        }
    }
    QStringList lookups;
    QString contains, orderName;
};

struct Shop
{
    double touch = 0, lookup = 0, contains = 0, commit = 0;
    double gelenOpen = 0, gelenSearch = 0, hazirOpen = 0, hazirSearch = 0, aramaOpen = 0, aramaSearch = 0;
    long rssAfterWindows = 0;
};

QWidget* openWindow(TMdiForm& main, DataModel& model, const char* cls)
{
    QWidget* w = Openers::create(QString::fromLatin1(cls), &main, model);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void closeWindow(QWidget* w)
{
    QPointer<QWidget> p(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete p.data();
}

// Opens the window and searches by name in it (typed into the name box, then Enter).
void timeWindow(TMdiForm& main, DataModel& model, const char* cls, const QString& name, double& open, double& search)
{
    open = medianMs(7, [&] { closeWindow(openWindow(main, model, cls)); });
    QWidget* w = openWindow(main, model, cls);
    auto* box = w->findChild<QLineEdit*>("Edit2");
    search = medianMs(7, [&] {
        box->setText(name);
        QMetaObject::invokeMethod(w, "Edit2KeyDown", Q_ARG(int, int(Qt::Key_Return)));
        QCoreApplication::processEvents();
    });
    closeWindow(w);
}

Shop measure(const QString& path, const Searches& searches)
{
    DataModel model(path);
    Database& db = model.baglanti();
    Settings::write(Ayar::NakitSatisFisi, "4");
    Shop s;
    {
        // Everything written here is rolled back.
        Transaction keep(db);
        db.insert("YapilacakIslemler",
                  {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 3}, {"IslemicinZelvakMiktari", 1}});
        TMdiForm main(model);
        main.show();
        main.setEnabled(true);
        auto* counter = main.findChild<ServiceCounter*>("GroupBox1");
        main.findChild<QLineEdit*>("Edit6")->setText("500");
        for (int i = 0; i < 29; ++i)
            counter->ButtonGroup1ButtonClicked(0);
        s.touch = medianMs(15,
                           [&] {
                               counter->ButtonGroup1ButtonClicked(0); // 30 lines
                               QCoreApplication::processEvents();
                               counter->Button26Click();
                               QCoreApplication::processEvents();
                           }) /
                  2;
        auto* name = main.findChild<QComboBox*>("comboMusteriAdi");
        int n = 0;
        s.lookup = medianMs(9, [&] {
            name->setEditText(searches.lookups[n++ % searches.lookups.size()]);
            counter->comboMusteriAdiKeyDown(Qt::Key_Return);
        });
        counter->Button29Click();
        // The customer picker's name search: every customer whose name holds the text, by name.
        Dataset& customers = model.dataset("dsMUSTERILERIM");
        s.contains = medianMs(9, [&] {
            customers.setBaseFilter(Filter().contains("AdiSoyadi", searches.contains));
            customers.setSort({{"AdiSoyadi", false}});
            customers.requery();
            customers.text("AdiSoyadi");
        });

        const QString orderName = searches.orderName;
        timeWindow(main, model, "TFormUrunHazir", orderName, s.gelenOpen, s.gelenSearch);
        timeWindow(main, model, "TFormUrunTeslim", orderName, s.hazirOpen, s.hazirSearch);
        timeWindow(main, model, "TFormSiparisArama", orderName, s.aramaOpen, s.aramaSearch);
        // Every order window open at once.
        QList<QWidget*> open;
        for (const char* cls : {"TFormUrunHazir", "TFormUrunTeslim", "TFormSiparisArama"})
            open << openWindow(main, model, cls);
        s.rssAfterWindows = residentMb();
        for (QWidget* w : open)
            closeWindow(w);
    }

    // Commits as the shop makes them: each one its own transaction, synced to the disk.
    QHash<QString, qint64> lastRow;
    for (const Table& t : db.schema().tables)
        lastRow.insert(
            t.name(), db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(quoteIdentifier(t.name())))
                          .toLongLong());
    // Only the commit is timed: the operator adds the lines one touch at a time before it, each
    // its own write (here all ten in one, as a recalled order or a template brings them).
    QList<double> commits;
    for (int run = 0; run < 9; ++run) {
        {
            Transaction lines(db);
            for (int l = 0; l < 10; ++l)
                db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}, {"miktar", 5}, {"fiyat", 3}, {"tutar", 15}});
            lines.commit();
        }
        QElapsedTimer timer;
        timer.start();
        OrderInput in;
        in.kind = CommitKind::Nakit;
        in.lineSum = Money::fromInt(150);
        in.name = "BENCH";
        in.phone = "05320000000";
        in.crop = AmountInput::read(QStringLiteral("50"), AmountInput::Price);
        in.received = AmountInput::read(QStringLiteral("150"), AmountInput::Price);
        in.paidSwitch = true;
        in.deliveryDate = QDate(2024, 1, 15);
        in.deliveryTime = QTime(9, 0);
        commitOrder(model, in, Clock::now());
        commits << timer.nsecsElapsed() / 1e6;
    }
    std::sort(commits.begin(), commits.end());
    s.commit = commits[commits.size() / 2];
    Transaction undo(db);
    for (auto it = lastRow.cbegin(); it != lastRow.cend(); ++it)
        db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(quoteIdentifier(it.key())), {it.value()},
                   {it.key()});
    undo.commit();
    return s;
}

// A small database with only what the searches find and the open orders, copied from the large
// one: the same answers on little data, so that its figures against the large one's show what
// the size of the data adds (an empty database finds nothing and shows no rows).
void copyAnswers(const QString& large, const QString& path, const Searches& searches)
{
    {
        DataModel created(path);
    }
    DataModel model(path);
    Database& db = model.baglanti();
    db.execute("ATTACH DATABASE ? AS big", {large}, {});
    {
        Transaction copy(db);
        QStringList marks;
        QVariantList names;
        for (const QString& n : searches.lookups) {
            marks << "?";
            names << FoldedColumn::fold(n);
        }
        db.execute(
            QStringLiteral("INSERT INTO main.Musteriler SELECT * FROM big.Musteriler WHERE rowid IN "
                           "(SELECT id FROM big.tz_fold_Musteriler_AdiSoyadi WHERE f IN (%1) OR f LIKE ? ESCAPE '\\')")
                .arg(marks.join(", ")),
            names + QVariantList{containsPattern(FoldedColumn::fold(searches.contains))}, {});
        db.execute("INSERT INTO main.cariHareketleri SELECT * FROM big.cariHareketleri "
                   "WHERE MusteriNo IN (SELECT CAST(MusteriNo AS TEXT) FROM main.Musteriler)",
                   {}, {});
        db.execute("INSERT INTO main.uretim_hizmet SELECT * FROM big.uretim_hizmet WHERE Teslimat = 0 OR rowid IN "
                   "(SELECT id FROM big.tz_fold_uretim_hizmet_MusteriAdi WHERE f LIKE ? ESCAPE '\\')",
                   {containsPattern(FoldedColumn::fold(searches.orderName))}, {});
        db.execute("INSERT INTO main.uretim_hizmette_islemler SELECT * FROM big.uretim_hizmette_islemler "
                   "WHERE HizmetNo IN (SELECT HizmetNo FROM main.uretim_hizmet)",
                   {}, {});
        copy.commit();
    }
    db.execute("DETACH DATABASE big", {}, {});
    // Statistics for the planner, as a shop's file has them from its own use.
    db.execute("ANALYZE", {}, {});
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config/DOVRIK").chopped(7));
    QString large = QCoreApplication::applicationDirPath() + "/bench-data/large-v3-x1.db";
    if (const int at = app.arguments().indexOf("--database"); at > 0 && at + 1 < app.arguments().size())
        large = app.arguments()[at + 1];
    if (!QFile::exists(large)) {
        out << "Run bench_data first: it builds " << large << Qt::endl;
        return 2;
    }
    const bool realistic = large.contains("realistic");
    // The copy runs in a process of its own: copying a large file's open orders leaves a heap
    // that would count in the memory figures.
    if (const int at = app.arguments().indexOf("--copy-answers"); at > 0 && at + 1 < app.arguments().size()) {
        copyAnswers(large, app.arguments()[at + 1], Searches(realistic));
        return 0;
    }
    registerServiceCounter();
    registerServiceWindows();
    const QString empty = scratch.filePath("empty.db");
    {
        DataModel created(empty);
    }

    const Searches searches(realistic);
    const QString answers = scratch.filePath("answers.db");
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {"--database", large, "--copy-answers", answers}) !=
        0) {
        out << "Copying the answers of " << large << " failed" << Qt::endl;
        return 2;
    }

    const Shop e = measure(empty, searches);
    const Shop a = measure(answers, searches);
    const Shop l = measure(large, searches);
    const QString program = QCoreApplication::applicationDirPath() + "/../app/telvorazelvak";
    if (!QFile::exists(program)) {
        out << "The program is not built: " << program << Qt::endl;
        return 2;
    }
    const double startEmpty = startToPinPad(program, empty, scratch.filePath("config"));
    const double startAnswers = startToPinPad(program, answers, scratch.filePath("config"));
    const double startLarge = startToPinPad(program, large, scratch.filePath("config"));

    out << Qt::fixed;
    out.setRealNumberPrecision(2);
    out << "database: " << large << "\n";
    // "answers": the small database with the same answers; the first ratio is against the empty
    // database, the second against the small one.
    out << "                                   empty  answers    large  /empty /answers   target\n";
    bool ok = true;
    const auto row = [&](const char* what, double e, double a, double b, double target) {
        const double ratio = b / std::max(e, 0.05);
        const bool met = b < target && (b < 1 || ratio <= 1.5);
        ok = ok && met;
        out << qSetFieldWidth(34) << Qt::left << what << qSetFieldWidth(9) << Qt::right << e << a << b
            << qSetFieldWidth(8) << ratio << b / std::max(a, 0.05) << qSetFieldWidth(0) << "   < " << target << " ms"
            << (met ? "" : "   MISSED") << "\n";
    };
    row("counter touch with 30 lines", e.touch, a.touch, l.touch, 16);
    row("customer name look-up", e.lookup, a.lookup, l.lookup, 5);
    row("customer contains search", e.contains, a.contains, l.contains, 50);
    row("GELEN ZELVAK opens", e.gelenOpen, a.gelenOpen, l.gelenOpen, 50);
    row("GELEN ZELVAK name search", e.gelenSearch, a.gelenSearch, l.gelenSearch, 50);
    row("HAZIR TESLİM opens", e.hazirOpen, a.hazirOpen, l.hazirOpen, 50);
    row("HAZIR TESLİM name search", e.hazirSearch, a.hazirSearch, l.hazirSearch, 50);
    row("SİPARİŞ ARAMA opens", e.aramaOpen, a.aramaOpen, l.aramaOpen, 50);
    row("SİPARİŞ ARAMA name search", e.aramaSearch, a.aramaSearch, l.aramaSearch, 50);
    row("commit of a 10-line order (synced)", e.commit, a.commit, l.commit, 20);
    row("start to PIN pad (whole process)", startEmpty, startAnswers, startLarge, 300);
    const long growth = l.rssAfterWindows - e.rssAfterWindows;
    out << "memory after every order window: " << e.rssAfterWindows << " MB empty, " << l.rssAfterWindows
        << " MB large (+" << growth << " MB, target <= 50 MB)\n";
    ok = ok && growth <= 50;
    out << (ok ? "all targets met" : "SOME TARGETS MISSED") << Qt::endl;
    return ok ? 0 : 1;
}
