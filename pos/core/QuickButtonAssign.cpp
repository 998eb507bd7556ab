/*
 * Rewrites the HIZLIBUTON_NO text of products in Urunler, the column that ties a product to a
 * button. Each function opens one Transaction, reads first, writes after and commits last, so the
 * row read is the one the writes rest on. A button with no product ends releaseButton before
 * anything is written.
 */
#include "QuickButtonAssign.h"

#include "Database.h"
#include "QuickButtons.h"

#include <QSqlQuery>

namespace {

const QString Products = QStringLiteral("Urunler");

const RowValues Released{{QStringLiteral("HIZLIBUTON_NO"), QVariant()}, {QStringLiteral("BUTON_RENK"), QVariant()}};

Filter onButton(int button)
{
    return Filter().add(QStringLiteral("HIZLIBUTON_NO"), Op::EqExact, QString::number(button));
}

} // namespace

namespace QuickButtons {

std::optional<qint64> releaseButton(Database& db, int button)
{
    Transaction t(db);
    QVariantList binds;
    const QString where = onButton(button).toSql(db.table(Products), binds);
    const QVariant first = db.scalar(
        QStringLiteral("SELECT \"UrunNo\" FROM \"Urunler\" WHERE %1 ORDER BY \"UrunNo\" LIMIT 1").arg(where), binds);
    if (first.isNull())
        return std::nullopt;
    db.update(Products, Released, Filter().eq(QStringLiteral("UrunNo"), first));
    t.commit();
    return first.toLongLong();
}

std::optional<int> assignButton(Database& db, qint64 product, int button)
{
    Transaction t(db);
    const Filter self = Filter().eq(QStringLiteral("UrunNo"), product);
    QSqlQuery q =
        db.select(QStringLiteral("SELECT \"HIZLIBUTON_NO\" FROM \"Urunler\" WHERE \"UrunNo\" = ?"), {product});
    if (!q.next())
        throw DataError(QStringLiteral("Ürün Mevcut Değil."));
    const std::optional<int> before = buttonNumber(q.value(0).toString());
    // Op::Ne leaves the chosen product out, so one that already sits on this button keeps its
    // BUTON_RENK.
    db.update(Products, Released, Filter(onButton(button)).add(QStringLiteral("UrunNo"), Op::Ne, product));
    db.update(Products, {{QStringLiteral("HIZLIBUTON_NO"), QString::number(button)}}, self);
    t.commit();
    // Moving a product from 5 to 9 returns 5; putting it on 9 again returns nothing.
    if (before && *before != button)
        return before;
    return std::nullopt;
}

} // namespace QuickButtons
