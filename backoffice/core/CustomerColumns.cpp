/*
 * Builds the customer column table once, on the first call, and hands each caller the same
 * constant list by reference.
 */
#include "CustomerColumns.h"

const QList<CustomerColumn>& customerColumns()
{
    using Cell = CustomerColumn::Cell;
    static const QList<CustomerColumn> columns{
        {"MusteriNo", nullptr, "MÜŞTERİ NO", Cell::Whole},
        {"AdiSoyadi", "Adı Soyadı", "MÜŞTERİ ADI SOYADI", Cell::Text},
        {"TelefonNumarasi", "Telefon", "TELEFON NUMARASI", Cell::Text},
        {"ToplamBorc", nullptr, "BAKİYE", Cell::Sum},
    };
    return columns;
}
