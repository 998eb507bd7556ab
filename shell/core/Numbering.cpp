#include "Numbering.h"

#include <limits>

QVariant highestStored(const Database& db, const StoredNumbers& s)
{
    const Table& table = db.table(s.table);
    const Column& column = table.column(s.column);
    QVariantList binds;
    const QString where = s.rows.toSql(table, binds);
    const QString col = quoteIdentifier(column.name);
    if (!column.isTextual())
        return db.scalar(
            QStringLiteral("SELECT max(%1) FROM %2 WHERE %3").arg(col, quoteIdentifier(table.name()), where),
            binds);
    // Digits only, and few enough that the next number still fits in 64 bits.
    const QString digits = QStringLiteral("trim(%1)").arg(col);
    return db.scalar(QStringLiteral("SELECT max(CAST(%1 AS INTEGER)) FROM %2 WHERE (%3) AND %1 <> '' AND "
                                    "%1 NOT GLOB '*[^0-9]*' AND length(%1) <= 18")
                         .arg(digits, quoteIdentifier(table.name()), where),
                     binds);
}

qint64 nextDocumentNumber(const Database& db, const SettingDef& setting, const QList<StoredNumbers>& stored)
{
    qint64 last = 0;
    const QString remembered = Settings::read(setting).trimmed();
    if (!remembered.isEmpty()) {
        bool ok = false;
        last = remembered.toLongLong(&ok);
        if (!ok)
            throw DataError(QStringLiteral("%1 ayarı bir sayı değil: \"%2\"")
                                .arg(QString::fromUtf8(setting.name), remembered));
    }
    // The next number must fit every column it goes into; found out here, it names the setting
    // and comes before the caller writes anything.
    qint64 largest = std::numeric_limits<qint64>::max();
    for (const StoredNumbers& s : stored) {
        const QVariant highest = highestStored(db, s);
        if (!highest.isNull())
            last = std::max(last, highest.toLongLong());
        const Column& column = db.table(s.table).column(s.column);
        if (column.type == ColumnType::Long || column.type == ColumnType::Auto) {
            largest = std::min<qint64>(largest, std::numeric_limits<qint32>::max());
        } else if (column.type == ColumnType::Decimal) {
            largest = std::min<qint64>(largest, 999999999999999999LL);
        } else if (column.type == ColumnType::Text) {
            qint64 widest = 9;
            for (int digits = 1; digits < std::min(column.length, 18); ++digits)
                widest = widest * 10 + 9;
            largest = std::min(largest, widest);
        }
    }
    if (last >= largest)
        throw DataError(QStringLiteral("%1 ayarı çok büyük: \"%2\" (en büyük belge numarası %3)")
                            .arg(QString::fromUtf8(setting.name), remembered)
                            .arg(largest));
    return last <= 0 ? FirstDocumentNumber : last + 1;
}
