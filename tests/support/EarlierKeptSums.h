/*
 * Builds the SQL that turns a present-day database file back into an older one, as lists of
 * statements to be run in order; nothing is executed here. earlierKeptSums() handles one set of
 * kept sums: it drops the present objects, creates the plain table, fills it from the source rows
 * and adds the triggers that keep it current. versionEightFile() calls it for the sums that
 * version 8 had, drops what came later and sets the version number. Both take names and columns
 * from the schema objects, so the file must match that schema.
 */
#pragma once

#include "Schema.h"

#include <QStringList>

// Kept sums as the files of versions 4 to 8 hold them: one column per sum, kept by triggers that
// add with SQLite's "+" (which goes on in floating point past 64 bits and keeps what it got) and
// filled with sum() (which refuses past 64 bits with "integer overflow"). The statements replace
// the kept sums of `k` in a file by that form, filled from the rows stored at that moment.
inline QStringList earlierKeptSums(const KeptSums& k, const Table& source)
{
    const QString s = quoteIdentifier(k.sumsTable());
    QStringList sql;
    // objectNames() lists the sums table as well; it is left out here and dropped after its
    // triggers and index. The ending _day tells an index from a trigger.
    for (const QString& name : k.objectNames())
        if (name != k.sumsTable())
            sql << QStringLiteral("DROP %1 IF EXISTS %2")
                       .arg(name.endsWith(QLatin1String("_day")) ? QStringLiteral("INDEX") : QStringLiteral("TRIGGER"),
                            quoteIdentifier(name));
    sql << QStringLiteral("DROP TABLE IF EXISTS %1").arg(s);

    const QString t = quoteIdentifier(source.name());
    // An empty dayCol means sums without a day, and each step below then leaves the day out.
    const QString dayCol = k.day.isEmpty() ? QString() : quoteIdentifier(source.column(k.day).name);
    const QString dayKey = QStringLiteral("\"day\"");
    QStringList groupCols, sumCols, boundCols, keptBounds, boundsFilled, defs;
    if (!dayCol.isEmpty())
        defs << QStringLiteral("\"day\" VARCHAR(255)");
    for (const QString& g : k.groupBy) {
        groupCols << quoteIdentifier(source.column(g).name);
        defs << groupCols.last() + QLatin1Char(' ') + source.column(g).sqlType();
    }
    defs << QStringLiteral("\"n\" INTEGER");
    for (const QString& c : k.sums) {
        sumCols << quoteIdentifier(source.column(c).name);
        defs << sumCols.last() + QLatin1Char(' ') + source.column(c).sqlType();
    }
    // Each bound takes two neighbouring places in keptBounds, the lowest at 2 * i and the highest
    // at 2 * i + 1. boundsFilled follows the same order, as the filling INSERT pairs them by
    // position.
    for (const QString& b : k.bounds) {
        const Column& c = source.column(b);
        // An Auto column is numbered by its own table; the kept copy is only a value, so it is
        // declared as a plain INTEGER.
        const QString type = c.type == ColumnType::Auto ? QStringLiteral("INTEGER") : c.sqlType();
        boundCols << quoteIdentifier(c.name);
        keptBounds << quoteIdentifier(KeptSums::lowest(c.name)) << quoteIdentifier(KeptSums::highest(c.name));
        defs << keptBounds[keptBounds.size() - 2] + QLatin1Char(' ') + type
             << keptBounds.last() + QLatin1Char(' ') + type;
        boundsFilled << QStringLiteral("min(%1)").arg(boundCols.last())
                     << QStringLiteral("max(%1)").arg(boundCols.last());
    }
    // The condition that finds the group of a row, old or new. It uses IS rather than =, since
    // NULL = NULL is not true and rows with a NULL key would never find their group. Without day
    // or group columns the condition is 1, which matches the single row of totals.
    const auto group = [&](const QString& row) {
        QStringList parts;
        if (!dayCol.isEmpty())
            parts << QStringLiteral("%1 IS %2").arg(dayKey, KeptSums::dayKeySql(row + QLatin1Char('.') + dayCol));
        for (const QString& g : groupCols)
            parts << QStringLiteral("%1 IS %2.%1").arg(g, row);
        return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
    };
    // The UPDATE that adds a row to its group or takes it out. NULL amounts count as 0, for one
    // NULL would turn the whole sum into NULL. Bounds move only on "+": with 3 and 7 stored,
    // deleting 3 leaves the lowest at 3 until the group itself goes.
    const auto change = [&](const QString& row, const QString& sign) {
        QStringList sets{QStringLiteral("n = n %1 1").arg(sign)};
        for (const QString& c : sumCols)
            sets << QStringLiteral("%1 = %1 %2 ifnull(%3.%1, 0)").arg(c, sign, row);
        if (sign == QLatin1String("+"))
            for (int i = 0; i < boundCols.size(); ++i) {
                // A new group starts with NULL bounds, and NULL <= 5 is not true, so ELSE takes
                // the 5. A following 8 leaves the lowest at 5 and raises the highest to 8; a NULL
                // value changes neither.
                const QString value = row + QLatin1Char('.') + boundCols[i];
                sets << QStringLiteral("%1 = CASE WHEN %2 IS NULL OR %1 <= %2 THEN %1 ELSE %2 END")
                            .arg(keptBounds[2 * i], value)
                     << QStringLiteral("%1 = CASE WHEN %2 IS NULL OR %1 >= %2 THEN %1 ELSE %2 END")
                            .arg(keptBounds[2 * i + 1], value);
            }
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3;").arg(s, sets.join(QStringLiteral(", ")), group(row));
    };
    QStringList newGroup;
    if (!dayCol.isEmpty())
        newGroup << KeptSums::dayKeySql(QStringLiteral("new.") + dayCol);
    for (const QString& g : groupCols)
        newGroup << QStringLiteral("new.") + g;
    // Runs once more than there are sums, the extra zero being for n: two sums give three zeros.
    for (int i = 0; i <= sumCols.size(); ++i)
        newGroup << QStringLiteral("0");
    const QStringList keptGroup = dayCol.isEmpty() ? groupCols : QStringList{dayKey} + groupCols;
    // The column list for both INSERTs: day, group columns, n, sums. newGroup and the filling
    // SELECT must keep this order.
    const QString all = (keptGroup + QStringList{QStringLiteral("n")} + sumCols).join(QStringLiteral(", "));
    // The first row of a group inserts it with zeros, and the UPDATE that follows always finds a
    // row to count it in: n goes from 0 to 1.
    const QString add = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4); %5")
                            .arg(s, all, newGroup.join(QStringLiteral(", ")), group(QStringLiteral("new")),
                                 change(QStringLiteral("new"), QStringLiteral("+")));
    // A group whose last row leaves is deleted, so the table holds no groups without rows and a
    // later row starts with fresh bounds.
    const QString take =
        change(QStringLiteral("old"), QStringLiteral("-")) + QStringLiteral(" DELETE FROM %1 WHERE n = 0;").arg(s);
    QStringList filled;
    // A group with only NULL amounts is filled with 0, the same as the triggers would have kept; a
    // bare sum() would give NULL.
    for (const QString& c : sumCols)
        filled << QStringLiteral("sum(ifnull(%1, 0))").arg(c);
    const QStringList sourceGroup = dayCol.isEmpty() ? groupCols : QStringList{KeptSums::dayKeySql(dayCol)} + groupCols;
    const auto trigger = [&](const char* suffix) { return quoteIdentifier(k.sumsTable() + QLatin1String(suffix)); };
    // Only changes to these columns can alter a group, a sum or a bound, so the update trigger
    // fires for no others.
    const QStringList watched =
        (dayCol.isEmpty() ? groupCols + sumCols : QStringList{dayCol} + groupCols + sumCols) + boundCols;
    // Without GROUP BY an aggregate returns one row even from an empty table; HAVING keeps that
    // row with n = 0 out. The update trigger takes the old row out before adding the new one,
    // which also moves a row between groups: an amount changed from 5 to 8 is subtracted as 5 and
    // added as 8.
    sql << QStringLiteral("CREATE TABLE %1 (%2)").arg(s, defs.join(QStringLiteral(", ")))
        << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4%5")
               .arg(s, (QStringList{all} + keptBounds).join(QStringLiteral(", ")),
                    (sourceGroup + QStringList{QStringLiteral("count(*)")} + filled + boundsFilled)
                        .join(QStringLiteral(", ")),
                    t,
                    sourceGroup.isEmpty() ? QStringLiteral(" HAVING count(*) > 0")
                                          : QStringLiteral(" GROUP BY ") + sourceGroup.join(QStringLiteral(", ")))
        << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(trigger("_ai"), t, add)
        << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(trigger("_ad"), t, take)
        << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
               .arg(trigger("_au"), watched.join(QStringLiteral(", ")), t, take, add);
    // The day comes first in the index, so a range of days can be searched with it.
    if (!dayCol.isEmpty())
        sql << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                   .arg(trigger("_day"), s, keptGroup.join(QStringLiteral(", ")));
    return sql;
}

// A file of version 8 made from a file of today: the kept sums in their earlier form, without the
// exchange credits, the numbers given and the copies of replaced rows.
inline QStringList versionEightFile(const Schema& schema)
{
    QStringList sql;
    // Version 12's copies of the rows REPLACE removes, whose triggers read today's kept sums.
    for (const ReplacedRows& r : schema.replacedRows) {
        // The copy table is among the names too and goes last. These drops have no IF EXISTS: one
        // object absent from the file makes its statement fail.
        for (const QString& name : r.objectNames())
            if (name != r.copyTable())
                sql << QStringLiteral("DROP TRIGGER %1").arg(name);
        sql << QStringLiteral("DROP TABLE %1").arg(r.copyTable());
    }
    for (const KeptSums& k : schema.keptSums) {
        // Version 13's sums of the orders per delivery day came later: they go, with their index.
        if (!k.day.isEmpty() && k.table == QLatin1String("uretim_hizmet")) {
            for (const char* trigger : {"_ai", "_ad", "_au"})
                sql << QStringLiteral("DROP TRIGGER %1%2").arg(k.sumsTable(), QLatin1String(trigger));
            // Indexes on the sums table go with it; the one named here is dropped by itself.
            sql << QStringLiteral("DROP TABLE %1").arg(k.sumsTable())
                << QStringLiteral("DROP INDEX ix_uretim_hizmet_Teslimat_Tarih_TeslimatTarihi");
            // Skips the rebuilding below, which would create these sums again in the earlier form.
            continue;
        }
        sql << earlierKeptSums(k, *schema.table(k.table));
    }
    // The version number is written last, after the structure it describes is in place.
    sql << QStringLiteral("DROP TABLE tz_exchange_credit")
        << QStringLiteral("DROP TABLE tz_given_numbers")
        // Version 10's indexes.
        << QStringLiteral("DROP INDEX ix_UrunHareketleri_UrunNo_Giris_Cikis")
        << QStringLiteral("DROP INDEX tz_others_Musteriler_TelefonNumarasi")
        << QStringLiteral("UPDATE schema_version SET version = 8");
    return sql;
}
