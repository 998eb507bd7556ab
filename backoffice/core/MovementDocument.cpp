/*
 * Picks the document kind by exact match of the movement type, then cuts the document number out
 * of the note.
 */
#include "MovementDocument.h"

MovementDocument movementDocument(const QString& hareketTipi, const QString& aciklama)
{
    MovementDocument d;
    if (hareketTipi == QStringLiteral("POS Satış"))
        d.kind = MovementDocument::Kind::TillReceipt;
    else if (hareketTipi == QStringLiteral("Üretim Hizmet"))
        d.kind = MovementDocument::Kind::ServiceOrder;
    else
        return d;
    // Absent (-1) or at the very start (0), it leaves the number empty.
    const qsizetype at = aciklama.indexOf(QLatin1String("nolu"));
    if (at > 0)
        d.number = aciklama.left(at).trimmed();
    return d;
}
