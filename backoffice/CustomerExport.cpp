#include "CustomerExport.h"

#include "Dataset.h"

Spreadsheet::Export customerExport(Dataset& customers)
{
    Spreadsheet::Export job;
    job.what = QStringLiteral("Musteriler");
    job.steps = customers.recordCount() + 1;
    job.step = [&customers, row = 0, total = Money()](Spreadsheet::Writer& sheet) mutable {
        if (row == 0) {
            sheet.setText(1, 1, QStringLiteral("TELVORA"));
            sheet.setText(2, 1, QStringLiteral("MÜŞTERİ NO"));
            sheet.setText(2, 2, QStringLiteral("MÜŞTERİ ADI SOYADI"));
            sheet.setText(2, 3, QStringLiteral("TELEFON NUMARASI"));
            sheet.setText(2, 4, QStringLiteral("BAKİYE"));
            customers.first();
            row = 3;
        }
        if (customers.eof()) {
            sheet.setText(row, 3, QStringLiteral("TOPLAM :"));
            sheet.setNumber(row, 4, total);
            return false;
        }
        sheet.setWhole(row, 1, customers.integer(QStringLiteral("MusteriNo")));
        sheet.setText(row, 2, customers.text(QStringLiteral("AdiSoyadi")));
        sheet.setText(row, 3, customers.text(QStringLiteral("TelefonNumarasi")));
        const Money balance = customers.money(QStringLiteral("ToplamBorc"));
        sheet.setNumber(row, 4, balance);
        total += balance;
        customers.next();
        ++row;
        return true;
    };
    return job;
}
