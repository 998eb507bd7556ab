// The statements a list runs, as text, from the table, the filter, the sort, the schema's side
// tables and the answers a probe gives: no database is opened.
#include "QueryPlan.h"

#include <QtTest>

#include <limits>

namespace {

// Answers the planner's questions from what the test sets, and remembers what it was asked.
class FakeProbe final : public PlanProbe
{
public:
    bool fewer = false;       // every "fewer than" asked
    QStringList anyRows;      // the `from` whose every question finds a row
    bool manyDays = false;    // whether kept days asked for their rows hold many
    bool manyMatches = false; // whether a searched text's matches are many
    std::optional<std::pair<qint64, qint64>> bounds;
    mutable QStringList asked;

    bool selectsFewerThan(const QString& table, const QString& where, const QVariantList&, int limit) const override
    {
        asked << QStringLiteral("fewer %1 %2 %3").arg(table, where).arg(limit);
        return fewer;
    }
    bool any(const QString& from, const QString& where, const QVariantList&) const override
    {
        asked << QStringLiteral("any %1 %2").arg(from, where);
        if (where.startsWith(QLatin1String("tz_rows >= ")))
            return manyDays;
        if (where.startsWith(QLatin1String("tz_matches >= ")))
            return manyMatches;
        return anyRows.contains(from);
    }
    std::optional<std::pair<qint64, qint64>> range(const QString& from, const QString& lowest, const QString& highest,
                                                   const QString& where, const QVariantList&) const override
    {
        asked << QStringLiteral("range %1 %2 %3 %4").arg(from, lowest, highest, where);
        return bounds;
    }
};

// A receipts table kept per day with its number's and row key's bounds, a names table with a sort
// key and a folded copy, a phone column sorted by its own index while it holds digits.
Schema shopSchema()
{
    Schema s;
    s.tables << Table(QStringLiteral("Fis"), {{QStringLiteral("ID"), ColumnType::Auto},
                                              {QStringLiteral("No"), ColumnType::Long},
                                              {QStringLiteral("Tarih"), ColumnType::DateTime},
                                              {QStringLiteral("Tip"), ColumnType::Text, 20},
                                              {QStringLiteral("Tutar"), ColumnType::Money}})
             << Table(QStringLiteral("Kisi"), {{QStringLiteral("ID"), ColumnType::Auto},
                                               {QStringLiteral("Ad"), ColumnType::Text, 50},
                                               {QStringLiteral("Tel"), ColumnType::Text, 20},
                                               {QStringLiteral("Sayi"), ColumnType::Long}});
    KeptSums days{QStringLiteral("Fis"), {QStringLiteral("Tip")}, {QStringLiteral("Tutar")}};
    days.day = QStringLiteral("Tarih");
    days.bounds = {QStringLiteral("No"), QStringLiteral("ID")};
    s.keptSums << days;
    s.sortBy(QStringLiteral("Kisi"), QStringLiteral("Ad"));
    s.fold(QStringLiteral("Kisi"), QStringLiteral("Ad"));
    s.fold(QStringLiteral("Kisi"), QStringLiteral("Sayi"));
    s.orderPlainly(QStringLiteral("Kisi"), QStringLiteral("Tel"));
    Index sayi;
    sayi.name = QStringLiteral("Kisi_Sayi");
    sayi.table = QStringLiteral("Kisi");
    sayi.columns = {QStringLiteral("Sayi")};
    s.indexes << sayi;
    return s;
}

QDateTime at(int day, int h, int m, int sec) { return QDateTime(QDate(2024, 3, day), QTime(h, m, sec)); }

Filter period(Op endOp, const QDateTime& end)
{
    return Filter().add(QStringLiteral("Tarih"), Op::Ge, at(4, 0, 0, 0)).add(QStringLiteral("Tarih"), endOp, end);
}

} // namespace

Q_DECLARE_METATYPE(Filter)

class tst_queryplan : public QObject
{
    Q_OBJECT

private slots:
    // The order a list is read in: a sort key's side table joined while every text has a key, the
    // collation otherwise; a digits column by its own index while it holds digits alone; the row
    // key ends the order.
    void order_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("withRows"); // the side tables the probe finds a row in
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("reversed");
        const QString kisi = QStringLiteral("\"Kisi\"");
        const QString join =
            kisi + QStringLiteral(" JOIN \"tz_sort_Kisi_Ad\" AS tz_k0 ON tz_k0.tz_id = \"Kisi\".rowid");
        QTest::newRow("sort key") << "Ad" << false << QStringList() << join << "tz_k0.tz_key ASC, tz_k0.tz_id ASC"
                                  << "tz_k0.tz_key DESC, tz_k0.tz_id DESC";
        QTest::newRow("sort key, going down")
            << "Ad" << true << QStringList() << join << "tz_k0.tz_key DESC, \"Kisi\".rowid ASC"
            << "tz_k0.tz_key ASC, \"Kisi\".rowid DESC";
        QTest::newRow("a text without a key") << "Ad" << false << QStringList{"\"tz_sort_Kisi_Ad\""} << kisi
                                              << "\"Ad\" COLLATE tz_tr ASC, \"Kisi\".rowid ASC"
                                              << "\"Ad\" COLLATE tz_tr DESC, \"Kisi\".rowid DESC";
        QTest::newRow("digits alone") << "Tel" << false << QStringList() << kisi << "\"Tel\" ASC, \"Kisi\".rowid ASC"
                                      << "\"Tel\" DESC, \"Kisi\".rowid DESC";
        QTest::newRow("digits and more") << "Tel" << false << QStringList{kisi} << kisi
                                         << "\"Tel\" COLLATE tz_tr ASC, \"Kisi\".rowid ASC"
                                         << "\"Tel\" COLLATE tz_tr DESC, \"Kisi\".rowid DESC";
        QTest::newRow("row key") << "ID" << true << QStringList() << kisi << "\"Kisi\".rowid DESC"
                                 << "\"Kisi\".rowid ASC";
    }
    void order()
    {
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, withRows);
        const Schema schema = shopSchema();
        FakeProbe probe;
        probe.anyRows = withRows;
        const QueryPlan p = planQuery(schema, *schema.table("Kisi"), Filter(), {{column, descending}}, probe);
        QTEST(p.from(), "from");
        QTEST(p.order(), "order");
        QTEST(p.reversed(), "reversed");
        QCOMPARE(p.where(), QStringLiteral("1"));
        QCOMPARE(p.fastPath(), QueryPlan::FastPath::None);
    }

    // Whole days reach the kept days from what the filter means, whatever form its end takes; the
    // length is then the days' counts, and the malformed moments are taken as the texts compare.
    void wholeDays_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QVariantList>("binds");
        const QString inclusive = "((\"day\" >= ? AND \"day\" <= ?) OR (\"day\" >= ? AND \"day\" <= ?))";
        const QString exclusive = "((\"day\" >= ? AND \"day\" < ?) OR (\"day\" >= ? AND \"day\" < ?))";
        QTest::newRow("up to 23:59:59") << period(Op::Le, at(6, 23, 59, 59)) << true << inclusive
                                        << QVariantList{"2024-03-04", "2024-03-06", " 2024-03-04 00:00:00",
                                                        " 2024-03-06 23:59:59"};
        QTest::newRow("before the next day")
            << period(Op::Lt, at(7, 0, 0, 0)) << true << exclusive
            << QVariantList{"2024-03-04", "2024-03-07", " 2024-03-04 00:00:00", " 2024-03-07 00:00:00"};
        QTest::newRow("one day, its end as text")
            << Filter().add("Tarih", Op::Ge, QDate(2024, 3, 4)).add("Tarih", Op::Lt, "2024-03-05 00:00:00") << true
            << exclusive << QVariantList{"2024-03-04", "2024-03-05", " 2024-03-04 00:00:00", " 2024-03-05 00:00:00"};
        QTest::newRow("from a day on") << Filter().add("Tarih", Op::Ge, at(4, 0, 0, 0)) << true
                                       << "(\"day\" >= ? OR (\"day\" >= ? AND \"day\" < ?))"
                                       << QVariantList{"2024-03-04", " 2024-03-04 00:00:00", "!"};
        QTest::newRow("and a group") << Filter(period(Op::Le, at(6, 23, 59, 59))).eq("Tip", "Nakit") << true
                                     << inclusive + " AND tz_fold(\"Tip\") = ?"
                                     << QVariantList{"2024-03-04", "2024-03-06", " 2024-03-04 00:00:00",
                                                     " 2024-03-06 23:59:59", "nakit"};
        QTest::newRow("every day") << Filter() << true << "1" << QVariantList();
        QTest::newRow("a group, every day")
            << Filter().eq("Tip", "Nakit") << true << "tz_fold(\"Tip\") = ?" << QVariantList{"nakit"};
        QTest::newRow("from 08:00")
            << Filter().add("Tarih", Op::Ge, at(4, 8, 0, 0)).add("Tarih", Op::Le, at(6, 23, 59, 59)) << false
            << QString() << QVariantList();
        QTest::newRow("before the day's last second")
            << period(Op::Lt, at(6, 23, 59, 59)) << false << QString() << QVariantList();
        QTest::newRow("up to the next day's start")
            << period(Op::Le, at(7, 0, 0, 0)) << false << QString() << QVariantList();
        QTest::newRow("two ends") << Filter(period(Op::Le, at(6, 23, 59, 59))).add("Tarih", Op::Lt, at(7, 0, 0, 0))
                                  << false << QString() << QVariantList();
        QTest::newRow("no start") << Filter().add("Tarih", Op::Le, at(6, 23, 59, 59)) << false << QString()
                                  << QVariantList();
        QTest::newRow("not a group") << Filter(period(Op::Le, at(6, 23, 59, 59))).eq("Tutar", 5) << false << QString()
                                     << QVariantList();
        QTest::newRow("a group's other test") << Filter(period(Op::Le, at(6, 23, 59, 59))).add("Tip", Op::Ne, "Nakit")
                                              << false << QString() << QVariantList();
    }
    void wholeDays()
    {
        QFETCH(Filter, filter);
        QFETCH(bool, kept);
        QFETCH(QString, days);
        QFETCH(QVariantList, binds);
        const Schema schema = shopSchema();
        const Table& fis = *schema.table("Fis");
        FakeProbe probe;
        const QueryPlan p = planQuery(schema, fis, filter, {{"Tarih"}}, probe);
        QCOMPARE(p.countsDays(), kept);
        QCOMPARE(p.fastPath(), kept ? QueryPlan::FastPath::KeptDays : QueryPlan::FastPath::None);
        const Query count = p.count();
        if (kept) {
            QCOMPARE(count.sql, "SELECT coalesce(sum(\"n\"), 0) FROM \"tz_days_Fis\" WHERE " + days);
            QCOMPARE(count.binds, binds);
        } else {
            QCOMPARE(count.sql, "SELECT count(*) FROM \"Fis\" WHERE " + p.where());
        }
        // The totals over the same rows ask the same plan.
        const SummedRows rows = summedRows(schema, fis, filter, probe);
        QCOMPARE(rows.days != nullptr, kept);
        QCOMPARE(rows.table, kept ? QStringLiteral("tz_days_Fis") : QStringLiteral("Fis"));
        QCOMPARE(rows.condition, kept ? days : p.where());
        QCOMPARE(rows.binds, kept ? binds : p.binds());
    }

    // Whole days in another column's order: the pages are read along the order's index, led by
    // the groups asked for, where the days hold many rows, and from the days' index where they hold
    // few; the index is named in the statements that read pages, and in no other.
    void pagesByTheirIndex_data()
    {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<bool>("many");
        QTest::addColumn<QString>("pages"); // the source the pages are read from
        QTest::addColumn<bool>("asked");    // whether the days were asked for their rows
        const Filter ofKind = Filter(period(Op::Le, at(6, 23, 59, 59))).eq("Tip", "Nakit");
        QTest::newRow("many, of a group") << ofKind << true << "\"Fis\" INDEXED BY \"Fis_Tip_Tutar\"" << true;
        QTest::newRow("few, of a group") << ofKind << false << "\"Fis\" INDEXED BY \"Fis_Tip_Tarih\"" << true;
        // No index is led by no group and the order: the days' index alone, whatever they hold.
        QTest::newRow("many, every group")
            << period(Op::Le, at(6, 23, 59, 59)) << true << "\"Fis\" INDEXED BY \"Fis_Tarih\"" << false;
        // Not whole days: as ever.
        QTest::newRow("not whole days") << Filter(period(Op::Le, at(6, 12, 0, 0))).eq("Tip", "Nakit") << true
                                        << "\"Fis\"" << false;
    }
    void pagesByTheirIndex()
    {
        QFETCH(Filter, filter);
        QFETCH(bool, many);
        QFETCH(QString, pages);
        QFETCH(bool, asked);
        Schema schema = shopSchema();
        for (const QStringList& columns :
             {QStringList{"Tip", "Tutar"}, QStringList{"Tip", "Tarih"}, QStringList{"Tarih"}}) {
            Index i;
            i.name = QStringLiteral("Fis_") + columns.join('_');
            i.table = QStringLiteral("Fis");
            i.columns = columns;
            schema.indexes << i;
        }
        FakeProbe probe;
        probe.manyDays = many;
        const QueryPlan p = planQuery(schema, *schema.table("Fis"), filter, {{"Tutar", true}}, probe);
        QCOMPARE(!probe.asked.filter("tz_rows >= 2000").isEmpty(), asked);
        const QString order = " ORDER BY \"Tutar\" DESC, \"Fis\".rowid ASC";
        QCOMPARE(p.keys(100, 0).sql,
                 "SELECT \"Fis\".rowid FROM " + pages + " WHERE " + p.where() + order + " LIMIT ? OFFSET ?");
        QCOMPARE(p.lastKeys(100, 0).sql, "SELECT \"Fis\".rowid FROM " + pages + " WHERE " + p.where() +
                                             " ORDER BY \"Tutar\" ASC, \"Fis\".rowid DESC LIMIT ? OFFSET ?");
        for (const Query& step : p.keysBeyond(7, {QVariant::fromValue(qint64(5))}, false))
            QVERIFY2(step.sql.startsWith("SELECT \"Fis\".rowid FROM " + pages + " WHERE "), qPrintable(step.sql));
        QVERIFY(!p.holds(7).sql.contains("INDEXED BY"));
        QVERIFY(!p.count().sql.contains("INDEXED BY"));
    }

    // Whole days in the row key's order: the condition itself is narrowed to the period's bounds,
    // when the days hold any.
    void rowKeyWithinBounds()
    {
        const Schema schema = shopSchema();
        FakeProbe probe;
        probe.bounds = std::pair<qint64, qint64>{40, 90};
        const Filter days = period(Op::Lt, at(7, 0, 0, 0));
        QueryPlan p = planQuery(schema, *schema.table("Fis"), days, {}, probe);
        QCOMPARE(p.where(), "(\"Tarih\" >= ? AND \"Tarih\" < ?) AND \"Fis\".rowid BETWEEN ? AND ?");
        QCOMPARE(p.binds(), (QVariantList{"2024-03-04 00:00:00", "2024-03-07 00:00:00", 40, 90}));
        QVERIFY(probe.asked.contains("range \"tz_days_Fis\" \"lo_ID\" \"hi_ID\" "
                                     "((\"day\" >= ? AND \"day\" < ?) OR (\"day\" >= ? AND \"day\" < ?))"));
        QVERIFY(!p.numberBounds());
        QCOMPARE(p.keys(100, 0).sql, "SELECT \"Fis\".rowid FROM \"Fis\" WHERE " + p.where() +
                                         " ORDER BY \"Fis\".rowid ASC LIMIT ? OFFSET ?");
        QCOMPARE(p.keys(100, 0).binds, p.binds() + QVariantList({100, 0}));

        probe.bounds.reset();
        p = planQuery(schema, *schema.table("Fis"), days, {{"ID", true}}, probe);
        QCOMPARE(p.where(), "\"Tarih\" >= ? AND \"Tarih\" < ?");
        QCOMPARE(p.order(), "\"Fis\".rowid DESC");
    }

    // Whole days in a number's order: the last pages are read within the number's kept bounds.
    void numberWithinBounds()
    {
        const Schema schema = shopSchema();
        FakeProbe probe;
        const QueryPlan p = planQuery(schema, *schema.table("Fis"), period(Op::Le, at(6, 23, 59, 59)), {{"No"}}, probe);
        QVERIFY(probe.asked.isEmpty());
        const auto bounds = p.numberBounds();
        QVERIFY(bounds);
        QCOMPARE(bounds->sql, "SELECT min(\"lo_No\"), max(\"hi_No\") FROM \"tz_days_Fis\" WHERE "
                              "((\"day\" >= ? AND \"day\" <= ?) OR (\"day\" >= ? AND \"day\" <= ?))");
        QCOMPARE(
            p.unnumbered()->sql,
            "SELECT EXISTS (SELECT 1 FROM \"Fis\" WHERE \"Fis\".\"No\" IS NULL AND (\"Tarih\" >= ? AND \"Tarih\" <= ?))");
        const Query last = p.lastKeysWithin({7, 9}, 100, 0);
        QCOMPARE(
            last.sql,
            "SELECT \"Fis\".rowid FROM \"Fis\" WHERE (\"Tarih\" >= ? AND \"Tarih\" <= ?) AND \"Fis\".\"No\" BETWEEN ? AND ? "
            "ORDER BY \"No\" DESC, \"Fis\".rowid DESC LIMIT ? OFFSET ?");
        QCOMPARE(last.binds, (QVariantList{"2024-03-04 00:00:00", "2024-03-06 23:59:59", 7, 9, 100, 0}));
        // Two sort keys: the bounds cannot give the whole last page.
        QVERIFY(!planQuery(schema, *schema.table("Fis"), period(Op::Le, at(6, 23, 59, 59)), {{"No"}, {"Tip"}}, probe)
                     .numberBounds());
    }

    // A few digits of a number sorted by it walk its index; a short text searched in the sorted
    // name walks the sort key's index; longer ones are read from the folded copy.
    void searches()
    {
        const Schema schema = shopSchema();
        const Table& kisi = *schema.table("Kisi");
        FakeProbe probe;

        QueryPlan p = planQuery(schema, kisi, Filter().contains("Sayi", "42"), {{"Sayi"}}, probe);
        QCOMPARE(p.fastPath(), QueryPlan::FastPath::NumberWalk);
        Query q = p.keys(100, 200);
        QVERIFY(
            q.sql.startsWith("WITH RECURSIVE tz_walk(tz_n) AS (SELECT (SELECT \"Sayi\" FROM \"Kisi\" WHERE \"Sayi\" >= "
                             "tz_next_containing(?, ?) ORDER BY \"Sayi\" LIMIT 1) UNION ALL"));
        QVERIFY(q.sql.endsWith(
            "CROSS JOIN \"Kisi\" ON \"Kisi\".\"Sayi\" = tz_walk.tz_n WHERE CAST(\"Sayi\" AS TEXT) LIKE ? "
            "ESCAPE '\\' LIMIT ? OFFSET ?"));
        QCOMPARE(q.binds, (QVariantList{std::numeric_limits<qint64>::min(), "42", "42", "%42%", 100, 200}));
        QVERIFY(!p.walkedKeys(100, 200));

        p = planQuery(schema, kisi, Filter().contains("Ad", "al"), {{"Ad"}}, probe);
        QCOMPARE(p.fastPath(), QueryPlan::FastPath::OrderWalk);
        const auto walked = p.walkedKeys(100, 200);
        QVERIFY(walked);
        // Along the sort key's index alone, each key's folded copy checked: the table's rows unread.
        QCOMPARE(
            walked->sql,
            "SELECT tz_r FROM (SELECT tz_k0.tz_id AS tz_r, ((SELECT f FROM \"tz_fold_Kisi_Ad\" WHERE id = "
            "tz_k0.tz_id) LIKE ? ESCAPE '\\') AS tz_m FROM \"tz_sort_Kisi_Ad\" AS tz_k0 INDEXED BY "
            "\"tz_sort_Kisi_Ad_k\" ORDER BY tz_k0.tz_key ASC, tz_k0.tz_id ASC LIMIT ?) WHERE tz_m LIMIT ? OFFSET ?");
        QCOMPARE(walked->binds, (QVariantList{"%al%", 6000, 100, 200}));
        // Past the walk's bound, along the sort key's index, each key checked against the matches.
        q = p.keys(100, 0);
        QCOMPARE(q.sql,
                 "SELECT tz_k0.tz_id FROM \"tz_sort_Kisi_Ad\" AS tz_k0 INDEXED BY \"tz_sort_Kisi_Ad_k\" WHERE "
                 "tz_k0.tz_id IN (SELECT id FROM "
                 "\"tz_fold_Kisi_Ad\" WHERE f LIKE ? ESCAPE '\\') ORDER BY tz_k0.tz_key ASC, tz_k0.tz_id ASC LIMIT ? "
                 "OFFSET ?");
        QCOMPARE(q.binds, (QVariantList{"%al%", 100, 0}));
        // The page after a row: on from it along the index, among the same matches.
        QList<Query> beyond = p.keysBeyond(12, {"ali"}, false);
        QCOMPARE(beyond.size(), 1);
        QCOMPARE(beyond.first().sql,
                 "SELECT tz_k0.tz_id FROM \"tz_sort_Kisi_Ad\" AS tz_k0 INDEXED BY \"tz_sort_Kisi_Ad_k\" WHERE "
                 "tz_k0.tz_id IN (SELECT id FROM \"tz_fold_Kisi_Ad\" WHERE f LIKE ? ESCAPE '\\') AND tz_k0.tz_key >= ? "
                 "AND (tz_k0.tz_key > ? OR (tz_k0.tz_key = ? AND ((tz_k0.tz_id > ?)))) ORDER BY tz_k0.tz_key ASC, "
                 "tz_k0.tz_id ASC LIMIT ?");
        QCOMPARE(beyond.first().binds, (QVariantList{"%al%", "ali", "ali", "ali", 12}));
        // Three letters alone: the trigram index's matches, never the table's rows nor a walk of
        // them; a few sorted by their keys, more met along the sort key's index.
        for (bool many : {false, true}) {
            probe.manyMatches = many;
            p = planQuery(schema, kisi, Filter().contains("Ad", "ali"), {{"Ad"}}, probe);
            QCOMPARE(p.fastPath(), QueryPlan::FastPath::None);
            QVERIFY(!p.walkedKeys(100, 0));
            q = p.keys(100, 0);
            QCOMPARE(q.sql,
                     QStringLiteral("SELECT tz_k0.tz_id FROM \"tz_sort_Kisi_Ad\" AS tz_k0%1 WHERE tz_k0.tz_id IN "
                                    "(SELECT rowid FROM \"tz_search_Kisi_Ad\" WHERE \"tz_search_Kisi_Ad\" MATCH "
                                    "?) ORDER BY tz_k0.tz_key ASC, tz_k0.tz_id ASC LIMIT ? OFFSET ?")
                         .arg(many ? " INDEXED BY \"tz_sort_Kisi_Ad_k\"" : ""));
            QCOMPARE(q.binds, (QVariantList{"\"ali\"", 100, 0}));
            QVERIFY(p.keysBeyond(12, {"ali"}, true)
                        .first()
                        .sql.startsWith(
                            QStringLiteral(
                                "SELECT tz_k0.tz_id FROM \"tz_sort_Kisi_Ad\" AS tz_k0%1 WHERE tz_k0.tz_id IN (SELECT "
                                "rowid FROM")
                                .arg(many ? " INDEXED BY \"tz_sort_Kisi_Ad_k\"" : "")));
            // Counted and selected as every search of the trigram index is.
            QCOMPARE(p.where(),
                     "rowid IN (SELECT rowid FROM \"tz_search_Kisi_Ad\" WHERE \"tz_search_Kisi_Ad\" MATCH ?)");
        }
        QVERIFY(probe.asked.contains("any (SELECT count(*) AS tz_matches FROM (SELECT rowid FROM \"tz_search_Kisi_Ad\" "
                                     "WHERE \"tz_search_Kisi_Ad\" MATCH ? LIMIT 1000)) tz_matches >= 1000"));
        probe.manyMatches = false;
        // Another condition beside: the table's rows.
        QVERIFY(planQuery(schema, kisi, Filter().contains("Ad", "al").eq("Tel", "5"), {{"Ad"}}, probe)
                    .keys(100, 0)
                    .sql.startsWith("SELECT \"Kisi\".rowid FROM \"Kisi\" JOIN"));
        p = planQuery(schema, kisi, Filter().contains("Ad", "al"), {{"Ad"}}, probe);
        QCOMPARE(p.where(), "rowid IN (SELECT id FROM \"tz_fold_Kisi_Ad\" WHERE f LIKE ? ESCAPE '\\')");

        // The same text where the names' order comes from the collation: no walk.
        probe.anyRows = QStringList{"\"tz_sort_Kisi_Ad\""};
        QCOMPARE(planQuery(schema, kisi, Filter().contains("Ad", "al"), {{"Ad"}}, probe).fastPath(),
                 QueryPlan::FastPath::None);

        // A name in a short list is checked row by row, as the probe answers; the list's order is
        // walked first all the same (a common name finds its page there), these conditions being
        // where the walk falls back to.
        probe.anyRows.clear();
        for (bool fewer : {false, true}) {
            probe.fewer = fewer;
            p = planQuery(schema, kisi, Filter().eq("Tel", "5").contains("Ad", "ahmet"), {{"Ad"}}, probe);
            QCOMPARE(
                p.where(),
                fewer
                    ? "\"Tel\" = ? AND (SELECT f FROM \"tz_fold_Kisi_Ad\" WHERE id = \"Kisi\".rowid) LIKE ? ESCAPE '\\'"
                    : "\"Tel\" = ? AND rowid IN (SELECT rowid FROM \"tz_search_Kisi_Ad\" WHERE "
                      "\"tz_search_Kisi_Ad\" MATCH ?)");
            QCOMPARE(p.fastPath(), QueryPlan::FastPath::OrderWalk);
        }
        QVERIFY(probe.asked.contains("fewer Kisi \"Tel\" = ? 1000"));
    }

    // The page next to a row: the first sort value bounds where the order's index is entered, the
    // rest and the row key tell the equal ones apart; a value going down has its empty rows last,
    // read after the others.
    void keysBeyond_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("seeks");
        QTest::addColumn<QVariantList>("binds"); // of the first statement
        QTest::newRow("number going up")
            << "No" << false << QVariant(50) << false
            << QStringList{"\"No\" >= ? AND (\"No\" > ? OR (\"No\" = ? AND ((\"Fis\".rowid > ?))))"}
            << QVariantList{50, 50, 50, 12};
        QTest::newRow("number going down")
            << "No" << true << QVariant(50) << false
            << QStringList{"\"No\" <= ? AND (\"No\" < ? OR (\"No\" = ? AND ((\"Fis\".rowid > ?))))", "\"No\" IS NULL"}
            << QVariantList{50, 50, 50, 12};
        QTest::newRow("going down, read backwards")
            << "No" << true << QVariant(50) << true
            << QStringList{"\"No\" >= ? AND (\"No\" > ? OR (\"No\" = ? AND ((\"Fis\".rowid < ?))))"}
            << QVariantList{50, 50, 50, 12};
        QTest::newRow("after an empty number, going down")
            << "No" << true << QVariant() << false << QStringList{"\"No\" IS NULL AND ((\"Fis\".rowid > ?))"}
            << QVariantList{12};
        QTest::newRow("after an empty number, going up")
            << "No" << false << QVariant() << false
            << QStringList{"\"No\" IS NULL AND ((\"Fis\".rowid > ?))", "\"No\" IS NOT NULL"} << QVariantList{12};
        QTest::newRow("the row key going down")
            << "ID" << true << QVariant() << false << QStringList{"\"Fis\".rowid <= ? AND (\"Fis\".rowid < ?)"}
            << QVariantList{12, 12};
    }
    void keysBeyond()
    {
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QFETCH(QVariant, value);
        QFETCH(bool, backwards);
        QFETCH(QStringList, seeks);
        QFETCH(QVariantList, binds);
        const Schema schema = shopSchema();
        FakeProbe probe;
        const QueryPlan p = planQuery(schema, *schema.table("Fis"), Filter(), {{column, descending}}, probe);
        const QList<Query> steps = p.keysBeyond(12, {value}, backwards);
        QCOMPARE(steps.size(), seeks.size());
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(steps[i].sql,
                     QStringLiteral("SELECT \"Fis\".rowid FROM \"Fis\" WHERE (1) AND %1 ORDER BY %2 LIMIT ?")
                         .arg(seeks[i], backwards ? p.reversed() : p.order()));
        QCOMPARE(steps.first().binds, binds);
    }

    // A row's place: the rows before it on the sort keys, a key's side table where the order reads it.
    void rowsBefore()
    {
        const Schema schema = shopSchema();
        FakeProbe probe;
        const QueryPlan p =
            planQuery(schema, *schema.table("Kisi"), Filter().eq("Sayi", 3), {{"Ad"}, {"Tel", true}}, probe);
        QCOMPARE(p.sortKeyTable(0), "tz_sort_Kisi_Ad");
        QCOMPARE(p.sortKeyTable(1), QString());
        QCOMPARE(p.sortKeyOf(0, 12).sql, "SELECT tz_key FROM \"tz_sort_Kisi_Ad\" WHERE tz_id = ?");
        const Query q = p.rowsBefore(12, {"key", QVariant()});
        QCOMPARE(
            q.sql,
            "SELECT count(*) FROM \"Kisi\" JOIN \"tz_sort_Kisi_Ad\" AS tz_k0 ON tz_k0.tz_id = \"Kisi\".rowid WHERE "
            "(\"Sayi\" = ?) AND (((tz_k0.tz_key IS NULL OR tz_k0.tz_key < ?)) OR (tz_k0.tz_key = ? AND \"Tel\" IS "
            "NOT NULL) OR (tz_k0.tz_key = ? AND \"Tel\" IS NULL AND \"Kisi\".rowid < ?))");
        QCOMPARE(q.binds, (QVariantList{3, "key", "key", "key", 12}));
        QCOMPARE(p.holds(12).binds, (QVariantList{12, 3}));
    }
};

QTEST_GUILESS_MAIN(tst_queryplan)
#include "tst_queryplan.moc"
