#pragma once

#include <QString>

class Database;
class Dataset;

// The operator's PIN (Kullanicilar, no 1), stored as its digest.
namespace UserPins {

// Stores the new PIN's digest and the time of the change, one transaction; throws DataError when
// the row cannot be written or is not there.
void change(Database& db, const QString& newPin);

// True while some user still has the PIN a new database starts with.
bool defaultPinInUse(Dataset& users);

} // namespace UserPins
