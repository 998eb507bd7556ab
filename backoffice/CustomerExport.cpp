#include "CustomerExport.h"

#include "Dataset.h"

Spreadsheet::Sheet customerSheet(Dataset& customers)
{
    Spreadsheet::Sheet sheet;
    sheet.setText(1, 1, QStringLiteral("TELVORA"));
    sheet.setText(2, 1, QStringLiteral("MÜŞTERİ NO"));
    sheet.setText(2, 2, QStringLiteral("MÜŞTERİ ADI SOYADI"));
    sheet.setText(2, 3, QStringLiteral("TELEFON NUMARASI"));
    sheet.setText(2, 4, QStringLiteral("BAKİYE"));
    Money total;
    int row = 3;
    for (customers.first(); !customers.eof(); customers.next(), ++row) {
        sheet.setText(row, 1, customers.text(QStringLiteral("MusteriNo")));
        sheet.setText(row, 2, customers.text(QStringLiteral("AdiSoyadi")));
        sheet.setText(row, 3, customers.text(QStringLiteral("TelefonNumarasi")));
        const Money balance = customers.money(QStringLiteral("ToplamBorc"));
        sheet.setNumber(row, 4, balance);
        total += balance;
    }
    sheet.setText(row, 3, QStringLiteral("TOPLAM :"));
    sheet.setText(row, 4, total.toText());
    return sheet;
}
