#include "Dataset.h"
#include "Desktop.h"
#include "LongWork.h"
#include "Messages.h"
#include "ProgressWindow.h"
#include "Settings.h"
#include "UnitExcelSec.h"
#include "Windows.h"
#include "WorkbookCells.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

namespace {

constexpr int Customers = 40000;

// A shop with many customers and the customer hub's spreadsheet choice over a stand-in hub.
struct Shop
{
    TestEnv env;
    QWidget hub;
    QString exports = env.path(QStringLiteral("disa"));

    Shop()
    {
        hub.setObjectName(QStringLiteral("formAylikOdemeler3"));
        Settings::write(Ayar::DisaAktarmaKlasoru, exports);
        // Customer n: "MÜŞTERİ n", phone 05 and n in nine digits, a balance of n kuruş.
        env.model().baglanti().execute(
            QStringLiteral("INSERT INTO Musteriler (AdiSoyadi, TelefonNumarasi, ToplamBorc)"
                           " WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < ?)"
                           " SELECT 'MÜŞTERİ ' || n, printf('05%09d', n), n * 100 FROM c"),
            {Customers}, {QStringLiteral("Musteriler")});
        Desktop::clearRequests();
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        Messages::clearShown();
    }
    ~Shop()
    {
        deleteWindowsBeside(&hub);
        Desktop::clearRecorder();
        Desktop::clearRequests();
    }
    QStringList left() const { return QDir(exports).entryList(QDir::Files | QDir::Hidden); }
    void exportCustomers()
    {
        TFormExcelSec* chooser = TFormExcelSec::open(&hub, env.model());
        auto* key = child<QPushButton>(chooser, QStringLiteral("sButton1"));
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
};

} // namespace

class TestExportProgress : public QObject
{
    Q_OBJECT
private slots:
    // A long customer list goes out with its progress shown over the windows, which keep
    // painting (the loop keeps turning) and take no input meanwhile; the workbook holds every
    // customer, the figures as numbers and the phones as texts.
    void aLongExportKeepsTheWindowsPainted()
    {
        Shop shop;
        int shown = 0, lastValue = -1;
        bool modal = true, rising = true;
        Ticks ticks;
        ticks.each = [&] {
            auto* p = topLevel<ProgressWindow>(QStringLiteral("ExportProgress"));
            if (!p || p->maximum() == 0)
                return;
            if (p->value() > 0 && shown++ == 0)
                checkProgressLook(p, QStringLiteral("Excel dosyası hazırlanıyor..."),
                                  QStringLiteral("export-progress.png"));
            modal = modal && QApplication::activeModalWidget() == p;
            rising = rising && p->value() >= lastValue;
            lastValue = p->value();
        };
        shop.exportCustomers();
        ticks.checkTurned();
        QVERIFY(shown > 2);
        QVERIFY(modal);
        QVERIFY(rising);
        QVERIFY(!topLevel<ProgressWindow>(QStringLiteral("ExportProgress")));
        QCOMPARE(Messages::shown().size(), 0);

        const QStringList files = QDir(shop.exports).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        QCOMPARE(shop.left(), files);
        QCOMPARE(files.size(), 1);
        const Workbook book = readWorkbook(QDir(shop.exports).filePath(files[0]), 2);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        const QString last = QString::number(Customers + 2);
        QCOMPARE(book.cells,
                 (QStringList{"1,1 text TELVORA", "2,1 text MÜŞTERİ NO", "2,2 text MÜŞTERİ ADI SOYADI",
                              "2,3 text TELEFON NUMARASI", "2,4 text BAKİYE", last + ",1 number 40000 [0]",
                              last + ",2 text MÜŞTERİ 40000", last + ",3 text 05000040000",
                              last + ",4 number 400 [#,##0.00]", QString::number(Customers + 3) + ",3 text TOPLAM :",
                              QString::number(Customers + 3) + ",4 number 8000200 [#,##0.00]"}));
    }

    // "VAZGEÇ" on the progress stops the export: no workbook, nothing half-written, nothing opened.
    void aStoppedExportLeavesNoFile()
    {
        Shop shop;
        bool pressed = false;
        Ticks ticks;
        ticks.each = [&] {
            auto* p = topLevel<ProgressWindow>(QStringLiteral("ExportProgress"));
            if (pressed || !p || p->value() <= 0)
                return;
            pressStop(p);
            pressed = true;
        };
        shop.exportCustomers();
        QVERIFY(pressed);
        QVERIFY(!topLevel<ProgressWindow>(QStringLiteral("ExportProgress")));
        QCOMPARE(shop.left(), QStringList());
        QVERIFY(Desktop::requests().isEmpty());
        QCOMPARE(Messages::shown().size(), 0);
    }

    // An export killed while it packs its workbook leaves it under the hidden name. The next
    // export into that folder removes it, and nothing else: the workbooks written before it and
    // files whose names only look alike stay.
    void aKilledExportsLeftoverGoesWithTheNext()
    {
        Shop shop;
        QVERIFY(QDir().mkpath(shop.exports));
        const QStringList kept{".disa-aktarim.notlar.part", ".disa-aktarim.0123456789abcdef.part",
                               ".disa-aktarim.0123456789abcdef0123456789abcdef.part.eski",
                               "0123456789abcdef0123456789abcdef.part", "rapor.part"};
        for (const QString& name : kept) {
            QFile f(QDir(shop.exports).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        const QRegularExpression hidden(QStringLiteral("^\\.disa-aktarim\\.[0-9a-f]{32}\\.part$"));
        QStringList left;
        // Killed as soon as a workbook is being packed; should the kill come after its rename,
        // the next worker is killed.
        for (int round = 0; round < 10 && left.isEmpty(); ++round) {
            QProcess worker;
            worker.start(QStringLiteral(TZ_EXPORT_WORKER), {shop.env.path(QStringLiteral("worker")), shop.exports});
            QVERIFY(worker.waitForStarted());
            QElapsedTimer waited;
            waited.start();
            while (shop.left().filter(hidden).isEmpty() && waited.elapsed() < 60000)
                QThread::usleep(200);
            ::kill(pid_t(worker.processId()), SIGKILL);
            QVERIFY(worker.waitForFinished(10000));
            QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
            left = shop.left().filter(hidden);
        }
        QCOMPARE(left.size(), 1);
        const QStringList before = shop.left();

        shop.exportCustomers();
        QCOMPARE(Desktop::requests().size(), 1);
        const QString written = QFileInfo(Desktop::requests().first().target).fileName();
        const QStringList after = shop.left();
        QSet<QString> expected(before.begin(), before.end());
        expected -= QSet<QString>(left.begin(), left.end());
        expected += written;
        QCOMPARE(QSet<QString>(after.begin(), after.end()), expected);
        for (const QString& name : kept) {
            QFile f(QDir(shop.exports).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("kept"));
        }
    }
};

TZ_WINDOW_TEST_MAIN(TestExportProgress)
#include "tst_export_progress.moc"
