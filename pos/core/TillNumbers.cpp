#include "TillNumbers.h"

#include <algorithm>
#include <limits>

namespace {

const QList<StoredNumbers>& numberColumns()
{
    static const QList<StoredNumbers> columns{{QStringLiteral("Satislar"), QStringLiteral("SatisNo")},
                                              {QStringLiteral("SatilanUrunler"), QStringLiteral("SatisNo")},
                                              givenNumbers(Ayar::SonSatisNo)};
    return columns;
}

// The numbers kept as text, each read from the end of its number index (see numberIndex).
qint64 highestTextNumber(const Database& db)
{
    qint64 highest = 0;
    for (const StoredNumbers& s : tillTextNumbers()) {
        const QVariant h = highestStored(db, s);
        if (!h.isNull())
            highest = std::max(highest, h.toLongLong());
    }
    return highest;
}

} // namespace

QList<StoredNumbers> tillReceiptNumbers() { return numberColumns() + tillTextNumbers(); }

qint64 nextTillReceiptNumber(const Database& db)
{
    const qint64 next = nextDocumentNumber(db, Ayar::SonSatisNo, numberColumns());
    const qint64 text = highestTextNumber(db);
    if (text <= 0)
        return next;
    // `next` is the first number also when nothing else is counted: then the text numbers alone.
    bool counted = Settings::read(Ayar::SonSatisNo).trimmed().toLongLong() > 0;
    for (const StoredNumbers& s : numberColumns()) {
        const QVariant h = highestStored(db, s);
        counted = counted || (!h.isNull() && h.toLongLong() > 0);
    }
    const qint64 number = counted ? std::max(next, text + 1) : text + 1;
    // The sale's number column is an integer of 32 bits; refused here, before anything is written.
    if (number > std::numeric_limits<qint32>::max())
        throw DataError(QStringLiteral("Fiş numarası çok büyük: %1 (en büyük belge numarası %2)")
                            .arg(number)
                            .arg(std::numeric_limits<qint32>::max()));
    return number;
}
