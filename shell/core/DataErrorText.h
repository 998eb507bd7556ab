#pragma once

#include <QString>

class DataError;

// What the operator is shown for a storage error no window handled itself:
// "Veritabanı hatası oluştu: " and the reason, without the data layer's own
// "Veritabanı hatası: " lead, so the words are never said twice. A fault of the storage itself
// (StorageFault) is shown as its own message says it.
QString dataErrorText(const DataError& error);
