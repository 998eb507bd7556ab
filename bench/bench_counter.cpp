// Times the counter on the large benchmark database (built by bench_data): a touch on the
// counter with 30 lines, the customer name lookup, the commit of a 10-line order (print mode
// "4", SMS off; rolled back afterwards), and the start of the program up to the PIN pad.
#include "Clock.h"
#include "DataModel.h"
#include "OrderCommit.h"
#include "ServiceCounter.h"
#include "Settings.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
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

int startToPinPad(const QString& program, const QString& db, const QString& config)
{
    QList<int> times;
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", config);
        p.setProcessEnvironment(env);
        p.start(program, {"--test-run", "--database", db});
        p.waitForFinished(60000);
        const auto m = QRegularExpression("PIN ekranı açıldı: (\\d+) ms").match(QString::fromUtf8(p.readAllStandardOutput()));
        if (m.hasMatch())
            times << m.captured(1).toInt();
    }
    std::sort(times.begin(), times.end());
    return times.isEmpty() ? -1 : times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config/DOVRIK").chopped(7));
    const QString large = QCoreApplication::applicationDirPath() + "/bench-data/large-v1.db";
    if (!QFile::exists(large)) {
        out << "Run bench_data first: it builds " << large << Qt::endl;
        return 2;
    }
    registerServiceCounter();
    DataModel model(large);
    Database& db = model.baglanti();
    Settings::write(Ayar::NakitSatisFisi, "4");
    bool ok = true;
    {
        // Everything written here is rolled back: the benchmark database stays as built.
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
        const double touch = medianMs(15, [&] {
            counter->ButtonGroup1ButtonClicked(0); // 30 lines
            QCoreApplication::processEvents();
            counter->Button26Click();
            QCoreApplication::processEvents();
        }) / 2;
        auto* name = main.findChild<QComboBox*>("comboMusteriAdi");
        int n = 0;
        const double lookup = medianMs(9, [&] {
            name->setEditText(QString("ZEYNEP VELİ %1").arg(5 + 10 * (n++ * 97 % 4000)));
            counter->comboMusteriAdiKeyDown(Qt::Key_Return);
        });
        counter->Button29Click();

        const double commit = medianMs(9, [&] {
            for (int l = 0; l < 10; ++l)
                db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}, {"miktar", 5}, {"fiyat", 3}, {"tutar", 15}});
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
        });
        out << Qt::fixed;
        out.setRealNumberPrecision(2);
        out << "counter touch with 30 lines:       " << touch << " ms   (target < 16 ms)\n";
        out << "customer name lookup (50,000):     " << lookup << " ms   (target < 50 ms)\n";
        out << "commit of a 10-line order:         " << commit << " ms   (target < 20 ms)\n";
        ok = touch < 16 && lookup < 50 && commit < 20;
    }
    const QString program = QCoreApplication::applicationDirPath() + "/../telvorazelvak";
    const QString empty = scratch.filePath("empty.db");
    { DataModel created(empty); }
    const int startEmpty = startToPinPad(program, empty, scratch.filePath("config"));
    const int startLarge = startToPinPad(program, large, scratch.filePath("config"));
    out << "start to PIN pad, empty database:  " << startEmpty << " ms\n";
    out << "start to PIN pad, large database:  " << startLarge << " ms   (target < 300 ms, ratio <= 1.3)\n";
    out << "ratio large/empty: " << (startEmpty > 0 ? double(startLarge) / startEmpty : 0) << "\n";
    ok = ok && startLarge > 0 && startLarge < 300 && startLarge <= 1.3 * std::max(startEmpty, 1);
    out << (ok ? "all targets met" : "SOME TARGETS MISSED") << Qt::endl;
    return ok ? 0 : 1;
}
