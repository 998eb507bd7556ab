// Writes one spreadsheet export after another into a folder until it is killed: the leftover
// test's victim.
//   export_worker CONFIG FOLDER    CONFIG: the settings folder to use
#include "Settings.h"
#include "Spreadsheet.h"

#include <QCoreApplication>
#include <QSettings>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString config = QString::fromLocal8Bit(argv[1]);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    Settings::write(Ayar::DisaAktarmaKlasoru, QString::fromLocal8Bit(argv[2]));
    // Rows enough for the packing of each workbook to take a noticeable while.
    Spreadsheet::Export job;
    job.what = QStringLiteral("Müşteriler");
    job.steps = 100000;
    for (;;) {
        job.step = [row = 0](Spreadsheet::Writer& sheet) mutable {
            ++row;
            sheet.setText(row, 1, QStringLiteral("MÜŞTERİ %1").arg(row));
            sheet.setText(row, 2, QStringLiteral("05%1").arg(row, 9, 10, QLatin1Char('0')));
            sheet.setWhole(row, 3, row);
            return row < 100000;
        };
        if (!Spreadsheet::write(job).ok())
            return 1;
    }
}
