// Times the customer import of a shop's whole list: 65,000 rows of a workbook written by
// LibreOffice over a shop of 100,000 customers, half of the rows customers already kept (renamed
// by their phone), half new. The workbook is read and checked, then loaded and written through
// the import window (offscreen) while a 10 ms timer measures how long the windows wait for their
// turn.
//
//   bench_import [--rows N] [--customers N] [workbook.xls]   without a workbook one is made with soffice
//   taskset -c 0,1 build/bench/bench_import                  the figure the import is held to: two cores

#include "CustomerImport.h"
#include "DataModel.h"
#include "Database.h"
#include "Desktop.h"
#include "LoopWatch.h"
#include "Messages.h"
#include "Money.h"
#include "RealNames.h"
#include "RowsWrite.h"
#include "StartUp.h"
#include "UnitExcelSec.h"
#include "UnitExceldenAktar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

QTextStream out(stdout);

QString phoneOf(int i) { return QStringLiteral("05%1").arg(300000000 + i, 9, 10, QLatin1Char('0')); }

// A workbook of `rows` customers, made by LibreOffice from a CSV whose phone column it takes as
// text (so the leading 0 stays); the sheet takes the file's name, "Sayfa1".
QString makeWorkbook(const QString& dir, int rows)
{
    QFile csv(dir + QStringLiteral("/Sayfa1.csv"));
    if (!csv.open(QIODevice::WriteOnly))
        return QString();
    QTextStream s(&csv);
    s << "Ad Soyad,Telefon\n";
    for (int i = 0; i < rows; ++i)
        s << RealNames::of(i) << ',' << phoneOf(i) << '\n';
    s.flush();
    csv.close();
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(dir), QStringLiteral("--headless"),
                   QStringLiteral("--infilter=CSV:44,34,76,1,1/1/2/2"), QStringLiteral("--convert-to"),
                   QStringLiteral("xls"), QStringLiteral("--outdir"), dir, csv.fileName()});
    if (!soffice.waitForFinished(300000) || soffice.exitCode() != 0)
        return QString();
    return dir + QStringLiteral("/Sayfa1.xls");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ProgramApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto number = [&args](const QString& name, int fallback) {
        const qsizetype at = args.indexOf(name);
        if (at < 0 || at + 1 >= args.size())
            return fallback;
        const int n = args.at(at + 1).toInt();
        args.remove(at, 2);
        return n;
    };
    const int rows = number(QStringLiteral("--rows"), 65000);
    const int kept = number(QStringLiteral("--customers"), 100000);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("config")));
    QString workbook = args.value(0);
    if (workbook.isEmpty()) {
        out << "making a workbook of " << rows << " rows with soffice..." << Qt::endl;
        workbook = makeWorkbook(scratch.path(), rows);
        if (workbook.isEmpty()) {
            out << "soffice could not make the workbook" << Qt::endl;
            return 1;
        }
    }
    DataModel model(scratch.filePath(QStringLiteral("bench.db")));
    Database& db = model.baglanti();
    {
        // The shop's customers: every second row of the workbook among them, the others beyond it.
        Transaction t(db);
        RowsWrite add(db, QStringLiteral("Musteriler"),
                      {QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"), QStringLiteral("ToplamBorc")},
                      false);
        QList<QVariantList> customers;
        for (int i = 0; i < rows && customers.size() < kept; i += 2)
            customers.append({QStringLiteral("ESKİ AD"), phoneOf(i), QVariant::fromValue(Money())});
        for (int i = rows; customers.size() < kept; ++i)
            customers.append({RealNames::of(i), phoneOf(i), QVariant::fromValue(Money())});
        add.run(customers);
        t.commit();
    }
    const qint64 before = db.count(QStringLiteral("Musteriler"));

    QElapsedTimer t;
    t.start();
    const CustomerImport::ReadResult read = CustomerImport::read(workbook);
    const double readMs = t.nsecsElapsed() / 1e6;
    if (!read.ok()) {
        out << "the workbook could not be read: " << read.error << Qt::endl;
        return 1;
    }
    t.restart();
    const CustomerImport::Refusal refusal = CustomerImport::firstRefusal(read.sheet);
    const double checkMs = t.nsecsElapsed() / 1e6;
    if (refusal.check != CustomerImport::RowCheck::Valid) {
        out << CustomerImport::refusalText(read.sheet, refusal) << Qt::endl;
        return 1;
    }
    out << "rows " << read.sheet.rows.size() << " over " << before << " customers: read "
        << QString::number(readMs, 'f', 0) << " ms, checks " << QString::number(checkMs, 'f', 0) << " ms" << Qt::endl;

    // The same workbook through the import window, as the operator loads and writes it.
    QString told;
    Messages::setResponder([&told](const Messages::Shown& m) {
        told = m.text;
        return true;
    });
    Desktop::setRecorder(
        [&](const Desktop::Request& r) { return r.kind == QLatin1String("open") ? workbook : QString(); });
    QWidget hub;
    hub.setObjectName(QStringLiteral("formAylikOdemeler3"));
    TFormExcelSec* chooser = TFormExcelSec::open(&hub, model);
    auto press = [](QWidget* window, const char* name) {
        auto* key = window->findChild<QPushButton*>(QLatin1String(name));
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    };
    press(chooser, "sButton2");
    TFormExceldenAktar* importer = TFormExceldenAktar::instance();
    t.restart();
    press(importer, "BitBtn18");
    const double loadMs = t.nsecsElapsed() / 1e6;
    if (!told.isEmpty()) {
        out << "the window refused the workbook: " << told << Qt::endl;
        return 1;
    }
    out << "loaded into the window in " << QString::number(loadMs, 'f', 0) << " ms" << Qt::endl;
    Watch w;
    bool done = false;
    w.run(
        QStringLiteral("ImportProgress"),
        [&] {
            press(importer, "BitBtn16");
            done = true;
        },
        [&] { return done; });
    w.print(out, QStringLiteral("import through the window"));
    out << "  told: " << QString(told).replace(QLatin1Char('\n'), QLatin1String(" / ")) << Qt::endl;
    out << "  customers " << before << " before, " << db.count(QStringLiteral("Musteriler")) << " after; "
        << QString::number(read.sheet.rows.size() / (w.took / 1000.0), 'f', 0) << " rows a second" << Qt::endl;
    return 0;
}
