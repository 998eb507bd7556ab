#include "TillNumbers.h"

#include <QVariantList>

#include <algorithm>
#include <limits>

namespace {

const QList<StoredNumbers>& numberColumns()
{
    static const QList<StoredNumbers> columns{{QStringLiteral("Satislar"), QStringLiteral("SatisNo")},
                                              {QStringLiteral("SatilanUrunler"), QStringLiteral("SatisNo")}};
    return columns;
}

const QList<StoredNumbers>& textColumns()
{
    static const QList<StoredNumbers> columns{
        {QStringLiteral("satisHareketleri"), QStringLiteral("satisNo")},
        {QStringLiteral("cariHareketleri"), QStringLiteral("SatisNo"),
         Filter().add(QStringLiteral("HareketTipi"), Op::EqExact, TillSaleMovement)}};
    return columns;
}

// The numbers kept as text are read in whole tables (no index serves a numeric maximum over
// text); the result is kept on the connection with the tables' write generations and read again
// only when someone else has written to them since.
const char* const CacheProperty = "tillTextNumbers";

QVariantList generations(const Database& db)
{
    QVariantList g;
    for (const StoredNumbers& s : textColumns())
        g << db.generation(s.table);
    return g;
}

qint64 highestTextNumber(const Database& db)
{
    const QVariantList cached = db.property(CacheProperty).toList();
    const QVariantList now = generations(db);
    if (cached.size() == now.size() + 1 && cached.mid(0, now.size()) == now)
        return cached.last().toLongLong();
    qint64 highest = 0;
    for (const StoredNumbers& s : textColumns()) {
        const QVariant h = highestStored(db, s);
        if (!h.isNull())
            highest = std::max(highest, h.toLongLong());
    }
    const_cast<Database&>(db).setProperty(CacheProperty, QVariantList(now) << highest);
    return highest;
}

} // namespace

QList<StoredNumbers> tillReceiptNumbers() { return numberColumns() + textColumns(); }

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

void tillReceiptStored(const Database& db, qint64 number)
{
    // Since the count that gave `number`, only the sale's own rows were written.
    const QVariantList cached = db.property(CacheProperty).toList();
    const qint64 highest = cached.isEmpty() ? highestTextNumber(db) : std::max(cached.last().toLongLong(), number);
    const_cast<Database&>(db).setProperty(CacheProperty, QVariantList(generations(db)) << highest);
}
