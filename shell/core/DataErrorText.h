#pragma once

#include "Money.h"

#include <QString>

class DataError;

// What the operator is shown for a storage error no window handled itself:
// "Veritabanı hatası oluştu: " and the reason, without the data layer's own
// "Veritabanı hatası: " lead, so the words are never said twice. A fault of the storage itself
// (StorageFault) is shown as its own message says it.
QString dataErrorText(const DataError& error);

// A figure of one product (its stock times a price, or a total with it added) too large to be
// computed: the product is named by its name and barcode, so the operator knows which to correct.
MoneyOverflow productFigureTooLarge(const QString& name, const QString& barcode);
