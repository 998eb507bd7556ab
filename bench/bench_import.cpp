// Times the customer import of a shop's whole list: 65,000 rows of a workbook written by
// LibreOffice, half of them customers already kept (renamed by their phone), half new. The
// workbook is read, checked and written in steps as the import window does it, with the event
// loop run between steps.
//
//   bench_import [--rows N] [workbook.xls]   without a workbook one is made with soffice
//   taskset -c 0,1 build/bench/bench_import  the figure the import is held to: two cores

#include "CustomerImport.h"
#include "DataModel.h"
#include "Database.h"
#include "Money.h"
#include "RealNames.h"
#include "RowsWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rows = 65000;
    if (const qsizetype at = args.indexOf(QStringLiteral("--rows")); at >= 0 && at + 1 < args.size()) {
        rows = args.at(at + 1).toInt();
        args.remove(at, 2);
    }
    QTemporaryDir scratch;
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
        // Half of the rows are customers already kept.
        Transaction t(db);
        RowsWrite add(db, QStringLiteral("Musteriler"),
                      {QStringLiteral("AdiSoyadi"), QStringLiteral("TelefonNumarasi"), QStringLiteral("ToplamBorc")},
                      false);
        QList<QVariantList> kept;
        for (int i = 0; i < rows; i += 2)
            kept.append({QStringLiteral("ESKİ AD"), phoneOf(i), QVariant::fromValue(Money())});
        add.run(kept);
        t.commit();
    }

    QElapsedTimer all;
    all.start();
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
    t.restart();
    CustomerImport::ImportRun run(db, read.sheet);
    while (run.step(CustomerImport::RowsPerStep))
        QCoreApplication::processEvents();
    const CustomerImport::ImportResult result = run.finish();
    const double writeMs = t.nsecsElapsed() / 1e6;
    const double totalMs = all.nsecsElapsed() / 1e6;

    out << "rows " << read.sheet.rows.size() << ": added " << result.added << ", renamed " << result.renamed
        << ", problems " << result.problems << Qt::endl;
    out << QStringLiteral("read %1 ms, checks %2 ms, written %3 ms, in all %4 s (%5 rows a second)")
               .arg(readMs, 0, 'f', 0)
               .arg(checkMs, 0, 'f', 0)
               .arg(writeMs, 0, 'f', 0)
               .arg(totalMs / 1000, 0, 'f', 2)
               .arg(read.sheet.rows.size() / (totalMs / 1000), 0, 'f', 0)
        << Qt::endl;
    return 0;
}
