#include "UserPins.h"

#include "Clock.h"
#include "DataError.h"
#include "DataSchema.h"
#include "Database.h"
#include "Dataset.h"
#include "MD5.h"

namespace UserPins {

void change(Database& db, const QString& newPin)
{
    Transaction t(db);
    const int changed =
        db.update(QStringLiteral("Kullanicilar"),
                  {{QStringLiteral("Sifre"), MD5Hesapla(newPin)}, {QStringLiteral("OlusturmaTarih"), Clock::now()}},
                  Filter().eq(QStringLiteral("no"), 1));
    // No row to change would leave the old PIN while the window says it changed.
    if (changed != 1)
        throw DataError(QStringLiteral("Kullanıcı kaydı bulunamadı."));
    t.commit();
}

bool defaultPinInUse(Dataset& users)
{
    return users.database().count(users.table().name(),
                                  Filter().add(QStringLiteral("Sifre"), Op::EqExact, MD5Hesapla(defaultPin()))) > 0;
}

} // namespace UserPins
