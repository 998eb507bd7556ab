// Times the counter and the order windows on a benchmark database built by bench_data, and on an
// empty one: a touch on the counter with 30 lines, the customer name look-up, a customer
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
#include "OrderCommit.h"
#include "Openers.h"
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

#include "Timing.h"

#include <algorithm>
#include <functional>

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
void timeWindow(TMdiForm& main, DataModel& model, const char* cls, const QString& name, double& open,
                double& search)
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

Shop measure(const QString& path, bool realistic)
{
    DataModel model(path);
    Database& db = model.baglanti();
    Settings::write(Ayar::NakitSatisFisi, "4");
    Shop s;
    {
        // Everything written here is rolled back.
        Transaction keep(db);
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 3},
                                        {"IslemicinZelvakMiktari", 1}});
        TMdiForm main(model);
        main.show();
        main.setEnabled(true);
        auto* counter = main.findChild<ServiceCounter*>("GroupBox1");
        main.findChild<QLineEdit*>("Edit6")->setText("500");
        for (int i = 0; i < 29; ++i)
            counter->ButtonGroup1ButtonClicked(0);
        s.touch = medianMs(15, [&] {
                      counter->ButtonGroup1ButtonClicked(0); // 30 lines
                      QCoreApplication::processEvents();
                      counter->Button26Click();
                      QCoreApplication::processEvents();
                  }) /
                  2;
        auto* name = main.findChild<QComboBox*>("comboMusteriAdi");
        const QStringList realNames{"ayşe yılmaz", "IŞIL KAYA", "ÖMER ÇELİK", "İbrahim Demir", "ümit kılıç"};
        int n = 0;
        s.lookup = medianMs(9, [&] {
            name->setEditText(realistic ? realNames[n++ % realNames.size()]
                                        : QString("ZEYNEP VELİ %1").arg(5 + 10 * (n++ * 97 % 4000)));
            counter->comboMusteriAdiKeyDown(Qt::Key_Return);
        });
        counter->Button29Click();
        Dataset& customers = model.dataset("dsMUSTERILERIM");
        s.contains = medianMs(9, [&] {
            customers.applyFilter(Filter().contains("AdiSoyadi", realistic ? "şıl kay" : "ali veli"));
            customers.text("AdiSoyadi");
        });

        const QString orderName = realistic ? "ayşe yılmaz" : "müşteri 4711";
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
        lastRow.insert(t.name(), db.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(quoteIdentifier(t.name()))).toLongLong());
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
        in.cropText = "50";
        in.receivedText = "150";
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
        db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid > ?").arg(quoteIdentifier(it.key())), {it.value()}, {it.key()});
    undo.commit();
    return s;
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
    registerServiceCounter();
    registerServiceWindows();
    const QString empty = scratch.filePath("empty.db");
    { DataModel created(empty); }

    const Shop e = measure(empty, realistic);
    const Shop l = measure(large, realistic);
    const QString program = QCoreApplication::applicationDirPath() + "/../app/telvorazelvak";
    if (!QFile::exists(program)) {
        out << "The program is not built: " << program << Qt::endl;
        return 2;
    }
    const double startEmpty = startToPinPad(program, empty, scratch.filePath("config"));
    const double startLarge = startToPinPad(program, large, scratch.filePath("config"));

    out << Qt::fixed;
    out.setRealNumberPrecision(2);
    out << "database: " << large << "\n";
    out << "                                   empty      large    ratio   target\n";
    bool ok = true;
    const auto row = [&](const char* what, double a, double b, double target) {
        const double ratio = b / std::max(a, 0.05);
        const bool met = b < target && (b < 1 || ratio <= 1.5);
        ok = ok && met;
        out << qSetFieldWidth(34) << Qt::left << what << qSetFieldWidth(9) << Qt::right << a << b << ratio
            << qSetFieldWidth(0) << "   < " << target << " ms" << (met ? "" : "   MISSED") << "\n";
    };
    row("counter touch with 30 lines", e.touch, l.touch, 16);
    row("customer name look-up", e.lookup, l.lookup, 5);
    row("customer contains search", e.contains, l.contains, 50);
    row("GELEN ZELVAK opens", e.gelenOpen, l.gelenOpen, 50);
    row("GELEN ZELVAK name search", e.gelenSearch, l.gelenSearch, 50);
    row("HAZIR TESLİM opens", e.hazirOpen, l.hazirOpen, 50);
    row("HAZIR TESLİM name search", e.hazirSearch, l.hazirSearch, 50);
    row("SİPARİŞ ARAMA opens", e.aramaOpen, l.aramaOpen, 50);
    row("SİPARİŞ ARAMA name search", e.aramaSearch, l.aramaSearch, 50);
    row("commit of a 10-line order (synced)", e.commit, l.commit, 20);
    row("start to PIN pad (whole process)", startEmpty, startLarge, 300);
    const long growth = l.rssAfterWindows - e.rssAfterWindows;
    out << "memory after every order window: " << e.rssAfterWindows << " MB empty, " << l.rssAfterWindows
        << " MB large (+" << growth << " MB, target <= 50 MB)\n";
    ok = ok && growth <= 50;
    out << (ok ? "all targets met" : "SOME TARGETS MISSED") << Qt::endl;
    return ok ? 0 : 1;
}
