#include "TillNumbers.h"

QList<StoredNumbers> tillReceiptNumbers()
{
    return {{QStringLiteral("Satislar"), QStringLiteral("SatisNo")},
            {QStringLiteral("SatilanUrunler"), QStringLiteral("SatisNo")},
            {QStringLiteral("satisHareketleri"), QStringLiteral("satisNo")},
            {QStringLiteral("cariHareketleri"), QStringLiteral("SatisNo"),
             Filter().add(QStringLiteral("HareketTipi"), Op::EqExact, TillSaleMovement)}};
}

qint64 nextTillReceiptNumber(const Database& db)
{
    return nextDocumentNumber(db, Ayar::SonSatisNo, tillReceiptNumbers());
}
