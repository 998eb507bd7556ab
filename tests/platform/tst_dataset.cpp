#include "Database.h"
#include "Dataset.h"
#include "DatasetModel.h"
#include "SqlSteps.h"
#include "TestEnv.h"
#include "TouchGrid.h"
#include "TrText.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantList>

#include <sqlite3.h>

#include <limits>

namespace {

Schema fixtureSchema()
{
    Schema s;
    s.version = 1;
    s.tables = {Table("Kisiler", {{"Kimlik", ColumnType::Auto},
                                  {"Ad", ColumnType::Text, 20},
                                  {"SatisNo", ColumnType::Text, 30},
                                  {"Tutar", ColumnType::Money},
                                  {"Sayi", ColumnType::Long},
                                  {"Tarih", ColumnType::DateTime},
                                  {"Kara", ColumnType::Text, 5}}),
                Table("Bos", {{"Kimlik", ColumnType::Auto}, {"Alan1", ColumnType::Text, 255}}),
                Table("Urun", {{"Kimlik", ColumnType::Auto},
                               {"Barkod", ColumnType::Text, 30},
                               {"Ad", ColumnType::Text, 50},
                               {"Not", ColumnType::Memo}})};
    s.keepAs("Urun", "Barkod", TextForm::Code);
    s.keepAs("Urun", "Ad", TextForm::Name);
    s.seed = [](Database& db) {
        const QList<std::tuple<const char*, const char*, qint64, int, QDateTime>> rows{
            {"ALİ VELİ", "7000001", 125000, 3, QDateTime(QDate(2024, 1, 13), QTime(0, 0), Qt::UTC)},
            {"Ayşe Işık", "7000002", 990000, 1, QDateTime(QDate(2024, 1, 13), QTime(23, 59, 59), Qt::UTC)},
            {"O'Brien", "7000010", 0, 2, QDateTime(QDate(2024, 1, 14), QTime(0, 0), Qt::UTC)},
            {"yüzde %50 indirim", "abc", 500, 3, QDateTime(QDate(2024, 1, 12), QTime(23, 59, 59), Qt::UTC)},
            {"alt_çizgi", "70000", 250000, 2, QDateTime()},
            {"ali", "", -10000, 1, QDateTime(QDate(2024, 2, 1), QTime(9, 0), Qt::UTC)},
        };
        for (const auto& [ad, no, tutar, sayi, tarih] : rows)
            db.insert("Kisiler", {{"Ad", QString::fromUtf8(ad)},
                                  {"SatisNo", QString::fromUtf8(no)},
                                  {"Tutar", QVariant::fromValue(Money::fromUnits(tutar))},
                                  {"Sayi", sayi},
                                  {"Tarih", tarih.isValid() ? QVariant(tarih) : QVariant()}});
    };
    return s;
}

sqlite3* handle(Database& db) { return *static_cast<sqlite3* const*>(db.connection().driver()->handle().data()); }

// Counts the rows every statement on the connection hands back, while it lives.
struct RowsHandedBack
{
    explicit RowsHandedBack(Database& db) : h(handle(db))
    {
        sqlite3_trace_v2(
            h, SQLITE_TRACE_ROW,
            [](unsigned, void* self, void*, void*) {
                ++static_cast<RowsHandedBack*>(self)->rows;
                return 0;
            },
            this);
    }
    ~RowsHandedBack() { sqlite3_trace_v2(h, 0, nullptr, nullptr); }
    sqlite3* h;
    int rows = 0;
};

// The virtual machine's steps of every statement on the connection while it lives: the work done.
struct StepsTaken
{
    explicit StepsTaken(Database& db) : h(handle(db))
    {
        sqlite3_progress_handler(
            h, 1,
            [](void* self) {
                ++static_cast<StepsTaken*>(self)->steps;
                return 0;
            },
            this);
    }
    ~StepsTaken() { sqlite3_progress_handler(h, 0, nullptr, nullptr); }
    sqlite3* h;
    qint64 steps = 0;
};

// How SQLite runs a statement as run (its values written in).
QString queryPlanOf(Database& db, const QString& sql)
{
    QSqlQuery q = db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {});
    QStringList lines;
    while (q.next())
        lines << q.value(3).toString();
    return lines.join('\n');
}

QString queryPlan(Database& db, const QString& table, const Filter& where)
{
    QVariantList binds;
    const QString cond = where.toSql(db.table(table), binds);
    QSqlQuery q = db.select(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM %1 WHERE %2").arg(table, cond), binds);
    QStringList lines;
    while (q.next())
        lines << q.value(3).toString();
    return lines.join('\n');
}

QStringList names(Dataset& ds)
{
    QStringList out;
    for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
        out << ds.text("Ad");
    return out;
}

} // namespace

Q_DECLARE_METATYPE(SortKey)

class TestDataset : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<Database> db;

    bool folded = false;
    bool sortKeys = false;

    // The order the tz_tr collation gives, ties in write order: what every list sorted by Ad shows.
    QStringList collationOrder(const char* direction = "ASC")
    {
        QStringList out;
        QSqlQuery q =
            db->select(QStringLiteral("SELECT Ad FROM Kisiler ORDER BY Ad COLLATE tz_tr %1, rowid").arg(direction));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

private slots:
    // Every case runs twice: on the plain table, and with Ad kept also folded, where equality and
    // "contains" on it are answered through the folded copy's indexes. Both must agree.
    // A third time with sort keys of Ad and Kara, through which lists sorted by them are read.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("folded");
        QTest::addColumn<bool>("sortKeys");
        QTest::newRow("plain") << false << false;
        QTest::newRow("folded copy") << true << false;
        QTest::newRow("sort keys") << true << true;
    }
    void init()
    {
        QFETCH_GLOBAL(bool, folded);
        QFETCH_GLOBAL(bool, sortKeys);
        this->folded = folded;
        this->sortKeys = sortKeys;
        env = std::make_unique<TestEnv>();
        Schema schema = fixtureSchema();
        if (folded) {
            schema.fold("Kisiler", "Ad");
            // A number column kept folded is searched in its text form, as the plain one is.
            schema.fold("Kisiler", "Sayi");
        }
        if (sortKeys) {
            schema.sortBy("Kisiler", "Ad");
            schema.sortBy("Kisiler", "Kara");
            schema.sortBy("Bos", "Alan1");
        }
        db = Database::open(env->path("fixture.db"), schema);
    }
    void cleanup()
    {
        db.reset();
        env.reset();
    }

    // No row current: nothing to read or act on until the cursor moves; a row is made current by
    // its key only while the selection holds it.
    void noCurrentRowAndRowsByKey()
    {
        Dataset ds(*db, "Kisiler");
        ds.setSort({{"Kimlik", false}});
        ds.open();
        ds.clearCurrent();
        QVERIFY(!ds.hasCurrent());
        QCOMPARE(ds.recNo(), -1);
        QCOMPARE(ds.text("Ad"), QString());
        QVERIFY_THROWS_EXCEPTION(DataError, ds.edit());
        QVERIFY_THROWS_EXCEPTION(DataError, ds.remove());
        QCOMPARE(db->count("Kisiler"), qint64(6));
        QVERIFY(!ds.prior());
        QVERIFY(!ds.hasCurrent());
        QVERIFY(ds.next()); // from no row to the first
        QCOMPARE(ds.text("Ad"), QStringLiteral("ALİ VELİ"));
        // A re-read of the list, as a write elsewhere causes, keeps it on no row.
        ds.clearCurrent();
        db->insert("Kisiler", {{"Ad", "YENİ"}, {"Sayi", 1}});
        QVERIFY(!ds.hasCurrent());
        // A new filter puts it on its first row again.
        ds.applyFilter(Filter().eq("Sayi", 3));
        QCOMPARE(ds.text("Ad"), QStringLiteral("ALİ VELİ"));
        const qint64 obrien = 3; // Sayi 2
        QCOMPARE(ds.rowKey(0), std::optional<qint64>(1));
        QCOMPARE(ds.rowKey(1), std::optional<qint64>(4));
        QCOMPARE(ds.rowKey(2), std::nullopt);
        QVERIFY(!ds.moveToKey(obrien));
        QCOMPARE(ds.text("Ad"), QStringLiteral("ALİ VELİ"));
        QVERIFY(ds.moveToKey(4));
        QCOMPARE(ds.text("Ad"), QStringLiteral("yüzde %50 indirim"));
        QCOMPARE(ds.recNo(), 1);
    }

    // A tap on a list that changed after it was painted (leaving a box re-filtered it on the way)
    // takes the row painted under the finger when the list still holds it, and no row otherwise.
    void tapOnAListChangedUnseen_data()
    {
        QTest::addColumn<int>("sayi");      // the new filter
        QTest::addColumn<QString>("taken"); // empty: no row current
        QTest::newRow("still listed") << 3 << "yüzde %50 indirim";
        QTest::newRow("gone") << 2 << "";
    }
    void tapOnAListChangedUnseen()
    {
        QFETCH(int, sayi);
        QFETCH(QString, taken);
        Dataset ds(*db, "Kisiler");
        ds.setSort({{"Kimlik", false}});
        ds.open();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* grid = new TouchGrid(QStringLiteral("grid"), &ds, {{"Ad", "Ad"}, {"Sayi", "Sayı"}}, &window);
        layout->addWidget(grid);
        window.resize(400, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        int picked = 0;
        connect(grid, &TouchGrid::rowPicked, this, [&picked] { ++picked; });
        // The fourth row, "yüzde %50 indirim", as painted; the list changes before the tap arrives.
        const QPoint finger = grid->visualRect(grid->model()->index(3, 0)).center();
        ds.applyFilter(Filter().eq("Sayi", sayi));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, finger);
        QCOMPARE(ds.text("Ad"), taken);
        QCOMPARE(ds.hasCurrent(), !taken.isEmpty());
        QCOMPARE(grid->selectionModel()->selectedRows().size(), taken.isEmpty() ? 0 : 1);
        QCOMPARE(picked, taken.isEmpty() ? 0 : 1);
        if (!taken.isEmpty())
            QCOMPARE(grid->currentIndex().data().toString(), taken);
        else
            QVERIFY(!grid->currentIndex().isValid());
        // Once the new list is painted, a tap is an ordinary tap on what it shows.
        QCoreApplication::processEvents();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    void filters_data()
    {
        QTest::addColumn<QList<Condition>>("conditions");
        QTest::addColumn<QStringList>("expected");
        const QDateTime dayStart(QDate(2024, 1, 13), QTime(0, 0, 0), Qt::UTC);
        const QDateTime dayEnd(QDate(2024, 1, 13), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("text equality ignores Turkish case")
            << QList<Condition>{{"Ad", Op::Eq, "ali veli"}} << QStringList{"ALİ VELİ"};
        QTest::newRow("I is not the capital of i") << QList<Condition>{{"Ad", Op::Eq, "ALI"}} << QStringList{};
        QTest::newRow("exact comparison keeps case")
            << QList<Condition>{{"Ad", Op::EqExact, "ali veli"}} << QStringList{};
        QTest::newRow("number against a text column compares as text")
            << QList<Condition>{{"SatisNo", Op::Eq, 7000001}} << QStringList{"ALİ VELİ"};
        QTest::newRow("text order on a text column, not numeric")
            << QList<Condition>{{"SatisNo", Op::Gt, 7000002}} << QStringList{"O'Brien", "yüzde %50 indirim"};
        QTest::newRow("numbers compare as numbers")
            << QList<Condition>{{"Sayi", Op::Ge, 3}} << QStringList{"ALİ VELİ", "yüzde %50 indirim"};
        QTest::newRow("a number given as text")
            << QList<Condition>{{"Sayi", Op::Eq, "2"}} << QStringList{"O'Brien", "alt_çizgi"};
        QTest::newRow("money") << QList<Condition>{{"Tutar", Op::Gt, QVariant::fromValue(Money::cents(1250))}}
                               << QStringList{"Ayşe Işık", "alt_çizgi"};
        QTest::newRow("negative money") << QList<Condition>{{"Tutar", Op::Lt, 0}} << QStringList{"ali"};
        QTest::newRow("a whole day") << QList<Condition>{{"Tarih", Op::Ge, dayStart}, {"Tarih", Op::Le, dayEnd}}
                                     << QStringList{"ALİ VELİ", "Ayşe Işık"};
        QTest::newRow("null") << QList<Condition>{{"Tarih", Op::Eq, QVariant()}} << QStringList{"alt_çizgi"};
        QTest::newRow("not equal") << QList<Condition>{{"Sayi", Op::Ne, 3}, {"Sayi", Op::Ne, 2}}
                                   << QStringList{"Ayşe Işık", "ali"};
        QTest::newRow("empty text is not null") << QList<Condition>{{"SatisNo", Op::Eq, ""}} << QStringList{"ali"};
    }
    void filters()
    {
        QFETCH(QList<Condition>, conditions);
        QFETCH(QStringList, expected);
        Dataset ds(*db, "Kisiler");
        ds.open();
        Filter f;
        for (const Condition& c : conditions)
            f.add(c.column, c.op, c.value);
        ds.applyFilter(f);
        QCOMPARE(names(ds), expected);
        QCOMPARE(ds.recordCount(), int(expected.size()));
        QCOMPARE(db->count("Kisiler", f), qint64(expected.size()));
    }

    void contains_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Turkish case") << "Ad"
                                      << "IŞIK" << QStringList{"Ayşe Işık"};
        QTest::newRow("dotted capital") << "Ad"
                                        << "Lİ" << QStringList{"ALİ VELİ", "ali"};
        QTest::newRow("apostrophe") << "Ad"
                                    << "o'b" << QStringList{"O'Brien"};
        QTest::newRow("percent is literal") << "Ad"
                                            << "%5" << QStringList{"yüzde %50 indirim"};
        QTest::newRow("lone percent") << "Ad"
                                      << "%" << QStringList{"yüzde %50 indirim"};
        QTest::newRow("underscore is literal") << "Ad"
                                               << "_" << QStringList{"alt_çizgi"};
        QTest::newRow("backslash") << "Ad"
                                   << "\\" << QStringList{};
        QTest::newRow("text column with digits") << "SatisNo"
                                                 << "0001" << QStringList{"ALİ VELİ", "O'Brien"};
        QTest::newRow("number column as text") << "Sayi"
                                               << "3" << QStringList{"ALİ VELİ", "yüzde %50 indirim"};
        // Typed text is searched as typed: a leading zero matters and letters simply match nothing.
        QTest::newRow("number column, leading zero") << "Sayi"
                                                     << "03" << QStringList{};
        QTest::newRow("number column, letters") << "Sayi"
                                                << "x" << QStringList{};
    }
    void contains()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.applyFilter(Filter().contains(column, text));
        QCOMPARE(names(ds), expected);
    }

    // A number's digits found in a long list sorted by that number, whether few numbers hold them
    // or many (then the numbers are checked as the list walks its order): the same rows in order.
    void numberContainsInALongList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("in every number") << "700" << QList<int>{7000001, 7000002, 7000003} << 3000;
        QTest::newRow("two digits") << "02" << QList<int>{7000002, 7000020, 7000021} << 1139;
        QTest::newRow("in a third") << "7001" << QList<int>{7001000, 7001001, 7001002} << 1000;
        QTest::newRow("in a few") << "2999" << QList<int>{7002999} << 1;
        QTest::newRow("in none") << "7004" << QList<int>{} << 0;
    }
    void numberContainsInALongList()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, first);
        QFETCH(int, count);
        {
            Transaction t(*db);
            for (int n = 7000001; n <= 7003000; ++n)
                db->insert("Kisiler", {{"Ad", QStringLiteral("n%1").arg(n)}, {"Sayi", n}});
            t.commit();
        }
        Dataset ds(*db, "Kisiler");
        ds.setBaseFilter(Filter().contains("Sayi", text));
        ds.setSort({{"Sayi", false}});
        ds.open();
        QList<int> shown;
        for (bool ok = ds.first(); ok && !ds.eof() && shown.size() < first.size(); ok = ds.next())
            shown << int(ds.integer("Sayi"));
        QCOMPARE(shown, first);
        QCOMPARE(ds.recordCount(), count);
    }

    // A list in the order of an indexed number searched for digits of it walks the index from one
    // possible match to the next: the same rows in the same order as the list read whole, pages
    // past the first included, with negative numbers, rows without a number and equal numbers.
    void numberSearchWalksTheIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("walked");
        QTest::newRow("one digit") << "7" << true;
        QTest::newRow("a nought") << "0" << true;
        QTest::newRow("three digits") << "120" << true;
        QTest::newRow("four digits") << "7001" << true;
        QTest::newRow("six digits") << "700299" << true;
        QTest::newRow("in none") << "7004" << true;
        QTest::newRow("a sign") << "-7" << false;
        QTest::newRow("not a number") << "7a" << false;
    }
    void numberSearchWalksTheIndex()
    {
        if (!folded || sortKeys)
            QSKIP("on the folded number only");
        QFETCH(QString, text);
        QFETCH(bool, walked);
        Schema schema = fixtureSchema();
        schema.fold("Kisiler", "Sayi");
        schema.indexes << Index{"ix_Kisiler_Sayi", "Kisiler", {"Sayi"}};
        auto db = Database::open(env->path("walk.db"), schema);
        {
            Transaction t(*db);
            for (int n = 7000001; n <= 7003000; ++n)
                db->insert("Kisiler", {{"Ad", QStringLiteral("n%1").arg(n)}, {"Sayi", n}});
            for (const QVariant& n : {QVariant(-7001), QVariant(-12), QVariant(), QVariant(7000120), QVariant(7001000)})
                db->insert("Kisiler", {{"Ad", QStringLiteral("extra")}, {"Sayi", n}});
            t.commit();
        }
        QStringList expected;
        QSqlQuery q = db->select("SELECT Sayi, rowid FROM Kisiler WHERE CAST(Sayi AS TEXT) LIKE ? ORDER BY Sayi, rowid",
                                 {containsPattern(text)});
        while (q.next())
            expected << q.value(0).toString() + "/" + q.value(1).toString();
        Dataset ds(*db, "Kisiler");
        ds.setBaseFilter(Filter().contains("Sayi", text));
        ds.setSort({{"Sayi", false}});
        QStringList shown;
        {
            StatementsRun run(*db);
            ds.open();
            ds.first();
            QCOMPARE(run.sql.filter("tz_next_containing").isEmpty(), !walked);
        }
        if (walked) {
            // The first page is found without reading the numbers before it.
            RowsHandedBack read(*db);
            ds.requery();
            ds.first();
            QVERIFY2(read.rows < 400, qPrintable(QString::number(read.rows)));
        }
        for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
            shown << ds.text("Sayi") + "/" + QString::number(ds.integer("Kimlik"));
        QCOMPARE(shown, expected);
        QCOMPARE(ds.recordCount(), expected.size());
    }

    // A list sorted by a folded text and searched for a little of it (a name by one or two letters,
    // a phone number by its first digits) walks its order while that order comes from an index,
    // checking each row, and leaves rare matches to the folded copy's indexes: the same rows in the
    // same order as the whole table filtered and sorted by the collation, every page of them.
    void textSearchWalksItsOrder_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plainPhones");
        QTest::addColumn<bool>("quick");
        QTest::newRow("a letter most names hold") << "Ad"
                                                  << "a" << true << true;
        QTest::newRow("two letters, Turkish case") << "Ad"
                                                   << "IŞ" << true << false;
        QTest::newRow("a letter one name holds") << "Ad"
                                                 << "q" << true << false;
        QTest::newRow("a letter no name holds") << "Ad"
                                                << "w" << true << false;
        QTest::newRow("two letters one name holds") << "Ad"
                                                    << "qu" << true << false;
        QTest::newRow("three letters: the trigram index") << "Ad"
                                                          << "ayş" << true << false;
        QTest::newRow("the digits every phone begins with") << "SatisNo"
                                                            << "0532" << true << true;
        QTest::newRow("a whole phone number") << "SatisNo"
                                              << "05320007007" << true << false;
        QTest::newRow("digits some phones hold") << "SatisNo"
                                                 << "99" << true << false;
        QTest::newRow("a phone with a letter: the collation's order") << "SatisNo"
                                                                      << "0532" << false << false;
    }
    void textSearchWalksItsOrder()
    {
        if (!sortKeys)
            QSKIP("on the sort key and the plainly ordered phone only");
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, plainPhones);
        QFETCH(bool, quick);
        Schema schema = fixtureSchema();
        schema.fold("Kisiler", "Ad");
        schema.fold("Kisiler", "SatisNo");
        schema.sortBy("Kisiler", "Ad");
        schema.indexes << Index{"ix_Kisiler_SatisNo", "Kisiler", {"SatisNo"}};
        schema.orderPlainly("Kisiler", "SatisNo");
        auto db = Database::open(env->path("walk.db"), schema);
        {
            Transaction t(*db);
            db->execute("DELETE FROM Kisiler", {}, {"Kisiler"});
            const QStringList names{"Ali Kaya", "AYŞE IŞIK", "Mehmet Öz", "zeynep çelik", "İsmail Ünal"};
            for (int i = 0; i < 1200; ++i)
                db->insert("Kisiler", {{"Ad", QStringLiteral("%1 %2").arg(names[i % names.size()]).arg(i % 7)},
                                       {"SatisNo", QStringLiteral("0532%1").arg(i * 7, 7, 10, QChar('0'))}});
            db->insert("Kisiler", {{"Ad", "QUENTİN"}, {"SatisNo", ""}});
            db->insert("Kisiler", {{"Ad", ""}});
            db->insert("Kisiler", {{"SatisNo", "05320007007"}});
            if (!plainPhones)
                db->insert("Kisiler", {{"Ad", "Telefonu yazılı"}, {"SatisNo", "0532 yok"}});
            t.commit();
        }
        QStringList expected;
        QSqlQuery q =
            db->select(QStringLiteral("SELECT rowid, %1 FROM Kisiler ORDER BY %1 COLLATE tz_tr, rowid").arg(column));
        while (q.next())
            if (!q.value(1).isNull() && TrText::containsIgnoringCase(q.value(1).toString(), text))
                expected << q.value(0).toString();
        Dataset ds(*db, "Kisiler");
        ds.setBaseFilter(Filter().contains(column, text));
        ds.setSort({{column, false}});
        qint64 firstPage = 0;
        {
            StatementsRun run(*db);
            StepsTaken taken(*db);
            ds.open();
            ds.first();
            firstPage = taken.steps;
            // The phone numbers' own index gives their order while they are digits alone.
            if (column == "SatisNo")
                QCOMPARE(run.sql.filter("COLLATE tz_tr").isEmpty(), plainPhones);
            // A name's few letters, however few of the first names hold them, are never all sorted
            // for a page: the order comes from the sort key's index.
            if (column == "Ad" && text.toUcs4().size() < 3)
                for (const QString& sql : std::as_const(run.sql))
                    QVERIFY2(!queryPlanOf(*db, sql).contains("USE TEMP B-TREE"), qPrintable(sql));
        }
        qint64 counted = 0;
        {
            StepsTaken taken(*db);
            QCOMPARE(db->count("Kisiler", Filter().contains(column, text)), qint64(expected.size()));
            counted = taken.steps;
        }
        // A page of a letter most rows hold is found in a small part of what reading every match takes.
        if (quick)
            QVERIFY2(firstPage * 3 < counted, qPrintable(QStringLiteral("%1 / %2").arg(firstPage).arg(counted)));
        QStringList shown;
        for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
            shown << QString::number(ds.integer("Kimlik"));
        QCOMPARE(shown, expected);
        QCOMPARE(ds.recordCount(), int(expected.size()));
    }

    // A text searched alone in the sorted name is read from the sort key's side table and the
    // folded copy's indexes, the table's rows unread: three letters rare among the first names in
    // the order cost about what counting their matches costs, and the matches of a text thousands
    // hold are met along the sort key's index rather than sorted; the same rows in the collation's
    // order either way, every page.
    void namesReadFromTheirMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("many");
        QTest::newRow("a name after thousands of others") << "ayş" << false;
        QTest::newRow("a name thousands hold") << "ali" << true;
        QTest::newRow("two letters thousands hold") << "ay" << true;
    }
    void namesReadFromTheirMatches()
    {
        if (!sortKeys)
            QSKIP("on the sort key only");
        QFETCH(QString, text);
        QFETCH(bool, many);
        Schema schema = fixtureSchema();
        schema.fold("Kisiler", "Ad");
        schema.sortBy("Kisiler", "Ad");
        auto db = Database::open(env->path("matches.db"), schema);
        {
            Transaction t(*db);
            db->execute("DELETE FROM Kisiler", {}, {"Kisiler"});
            // Every Ali comes before every Ayşe in the order, and a Zeynep Ayşegül after them all.
            for (int i = 0; i < 3000; ++i) {
                db->insert("Kisiler", {{"Ad", QStringLiteral("Ali Kaya %1").arg(i)}});
                if (i % 25 == 0)
                    db->insert("Kisiler",
                               {{"Ad", QStringLiteral("%1 %2").arg(i % 50 ? "AYŞE IŞIK" : "zeynep ayşegül").arg(i)}});
            }
            t.commit();
        }
        QStringList expected;
        QSqlQuery q = db->select("SELECT rowid, Ad FROM Kisiler ORDER BY Ad COLLATE tz_tr, rowid");
        while (q.next())
            if (TrText::containsIgnoringCase(q.value(1).toString(), text))
                expected << q.value(0).toString();
        QCOMPARE(expected.size() >= 1000, many);
        Dataset ds(*db, "Kisiler");
        ds.setBaseFilter(Filter().contains("Ad", text));
        ds.setSort({{"Ad", false}});
        qint64 firstPage = 0;
        {
            StepsTaken taken(*db);
            StatementsRun run(*db);
            ds.open();
            ds.first();
            firstPage = taken.steps;
            for (const QString& sql : std::as_const(run.sql)) {
                QVERIFY2(!sql.contains("JOIN"), qPrintable(sql));
                // Thousands of matches are met in the order's index, never all sorted for a page.
                // (The trigram index's own statements are traced with a leading comment.)
                if (many && sql.contains("ORDER BY") && !sql.startsWith("--"))
                    QVERIFY2(!queryPlanOf(*db, sql).contains("USE TEMP B-TREE"), qPrintable(sql));
            }
        }
        qint64 counted = 0;
        {
            StepsTaken taken(*db);
            QCOMPARE(db->count("Kisiler", Filter().contains("Ad", text)), qint64(expected.size()));
            counted = taken.steps;
        }
        // Each match is handed over once; no row of the table is read for a page but the page's.
        QVERIFY2(firstPage < (many ? 1 : 4) * counted,
                 qPrintable(QStringLiteral("%1 / %2").arg(firstPage).arg(counted)));
        QStringList shown;
        for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
            shown << QString::number(ds.integer("Kimlik"));
        QCOMPARE(shown, expected);
        QCOMPARE(ds.recordCount(), int(expected.size()));
    }

    // A text column of digits sorts by its own index while every text is digits alone, in the
    // collation's order; a text holding anything else sends it back to the collation.
    void digitsSortByTheirIndex()
    {
        if (!sortKeys)
            QSKIP("once");
        Schema schema = fixtureSchema();
        schema.indexes << Index{"ix_Kisiler_SatisNo", "Kisiler", {"SatisNo"}};
        schema.orderPlainly("Kisiler", "SatisNo");
        auto db = Database::open(env->path("digits.db"), schema);
        db->execute("DELETE FROM Kisiler WHERE SatisNo = 'abc'", {}, {"Kisiler"});
        for (const QVariant& text : {QVariant("9"), QVariant("10"), QVariant("05321234567"), QVariant("0532"),
                                     QVariant(""), QVariant(), QVariant("00"), QVariant("0")})
            db->insert("Kisiler", {{"SatisNo", text}});
        const auto order = [&] {
            QStringList out;
            QSqlQuery q = db->select("SELECT rowid FROM Kisiler ORDER BY SatisNo COLLATE tz_tr, rowid");
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        const auto listed = [&](QString* plan) {
            Dataset ds(*db, "Kisiler");
            ds.setSort({{"SatisNo", false}});
            StatementsRun run(*db);
            ds.open();
            QStringList out;
            for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
                out << QString::number(ds.integer("Kimlik"));
            const QStringList keys = run.sql.filter("ORDER BY");
            if (!keys.isEmpty()) {
                QSqlQuery p = db->select("EXPLAIN QUERY PLAN " + keys.first());
                while (p.next())
                    *plan += p.value(3).toString() + '\n';
            }
            return out;
        };
        QString plan;
        QCOMPARE(listed(&plan), order());
        QVERIFY2(plan.contains("ix_Kisiler_SatisNo") && !plan.contains("TEMP B-TREE"), qPrintable(plan));
        db->insert("Kisiler", {{"SatisNo", "0532 a"}});
        plan.clear();
        QCOMPARE(listed(&plan), order());
        QVERIFY2(plan.contains("TEMP B-TREE"), qPrintable(plan));
    }

    // A money column is searched as the operator types an amount: thousands dots dropped, then
    // looked for in the two-decimal form and in the plain form.
    void moneyContains_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain form") << "1234,5" << QStringList{"bin"};
        QTest::newRow("two decimals") << "1234,50" << QStringList{"bin"};
        QTest::newRow("thousands dot") << "1.234" << QStringList{"bin", "milyon"};
        QTest::newRow("middle digits") << "234" << QStringList{"bin", "milyon"};
        QTest::newRow("half") << "0,5" << QStringList{"yarım"};
        QTest::newRow("two decimals of twelve and a half") << "12,50" << QStringList{"ALİ VELİ"};
        QTest::newRow("four decimals kept in the plain form") << "8912" << QStringList{"milyon"};
        QTest::newRow("two thousands dots") << "1.234.567,89" << QStringList{"milyon"};
        QTest::newRow("negative") << "-1" << QStringList{"ali"};
        QTest::newRow("percent is literal") << "%" << QStringList{};
        QTest::newRow("underscore is literal") << "1_34" << QStringList{};
        QTest::newRow("letters") << "on" << QStringList{};
    }
    void moneyContains()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        db->insert("Kisiler", {{"Ad", "bin"}, {"Tutar", QVariant::fromValue(Money::cents(123450))}});
        db->insert("Kisiler", {{"Ad", "yarım"}, {"Tutar", QVariant::fromValue(Money::cents(50))}});
        db->insert("Kisiler", {{"Ad", "milyon"}, {"Tutar", QVariant::fromValue(Money::fromUnits(12345678912))}});
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.applyFilter(Filter().contains("Tutar", text));
        QCOMPARE(names(ds), expected);
        QCOMPARE(db->count("Kisiler", Filter().contains("Tutar", text)), qint64(expected.size()));
    }

    void filterHabits()
    {
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.setSort({{"Ad", false}});
        // Turkish alphabetical order: a-names (any case) before ç, ı before i, then o, y.
        QCOMPARE(names(ds), QStringList({"ali", "ALİ VELİ", "alt_çizgi", "Ayşe Işık", "O'Brien", "yüzde %50 indirim"}));
        ds.moveTo(3);
        QCOMPARE(ds.text("Ad"), QStringLiteral("Ayşe Işık"));
        // Switching a filter on makes its first match current; it stays on for the next reader.
        ds.applyFilter(Filter().eq("Sayi", 2));
        QCOMPARE(ds.text("Ad"), QStringLiteral("alt_çizgi"));
        QCOMPARE(ds.recordCount(), 2);
        QVERIFY(ds.isFiltered());
        ds.setFiltered(false);
        QCOMPARE(ds.recordCount(), 6);
        // No current row: empty text, 0, no moment.
        ds.applyFilter(Filter().eq("Ad", "nobody"));
        QVERIFY(!ds.hasCurrent());
        QCOMPARE(ds.text("Ad"), QString());
        QCOMPARE(ds.integer("Sayi"), qint64(0));
        QCOMPARE(ds.money("Tutar"), Money());
        QVERIFY(!ds.dateTime("Tarih").isValid());
        QVERIFY(ds.eof() && ds.bof());
    }

    void sortKeepsWriteOrderForTies()
    {
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.setSort({{"Sayi", true}});
        QCOMPARE(names(ds), QStringList({"ALİ VELİ", "yüzde %50 indirim", "O'Brien", "alt_çizgi", "Ayşe Işık", "ali"}));
    }

    void locateAndLookup()
    {
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.applyFilter(Filter().add("Sayi", Op::Le, 2));
        QCOMPARE(ds.text("Ad"), QStringLiteral("Ayşe Işık"));
        // Locate looks only inside the filter.
        QVERIFY(!ds.locate(Filter().eq("Ad", "ali veli")));
        QCOMPARE(ds.text("Ad"), QStringLiteral("Ayşe Işık"));
        QVERIFY(ds.locate(Filter().eq("Ad", "ALT_ÇİZGİ")));
        QCOMPARE(ds.recNo(), 2);
        // Lookup sees the whole table and leaves the cursor.
        QCOMPARE(ds.lookup("Ad", "ali veli", "Sayi").toLongLong(), qint64(3));
        QCOMPARE(ds.lookup("SatisNo", 7000010, "Tutar").value<Money>(), Money());
        QVERIFY(ds.lookup("Ad", "nobody", "Sayi").isNull());
        QCOMPARE(ds.text("Ad"), QStringLiteral("alt_çizgi"));
    }

    void writes()
    {
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.append();
        ds.setValue("Ad", "Yeni Müşteri");
        ds.setValue("SatisNo", "");
        ds.setValue("Tutar", "1.234,50");
        ds.setValue("Sayi", 7);
        ds.setValue("Tarih", QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
        ds.post();
        // The appended row is current and already in the file.
        QCOMPARE(ds.integer("Kimlik"), qint64(7));
        QCOMPARE(db->scalar("SELECT Tutar FROM Kisiler WHERE Kimlik = 7").toLongLong(), qint64(12345000));
        QCOMPARE(db->scalar("SELECT Tarih FROM Kisiler WHERE Kimlik = 7").toString(), "2024-03-01 12:00:00");
        QVERIFY(!ds.isNull("SatisNo"));
        QVERIFY(ds.isNull("Kara"));
        QCOMPARE(ds.money("Tutar").toText(), QStringLiteral("1.234,50"));

        ds.edit();
        ds.setValue("Sayi", 8);
        QCOMPARE(ds.integer("Sayi"), qint64(8)); // the buffer is what is read while editing
        QCOMPARE(db->scalar("SELECT Sayi FROM Kisiler WHERE Kimlik = 7").toInt(), 7);
        ds.post();
        QCOMPARE(db->scalar("SELECT Sayi FROM Kisiler WHERE Kimlik = 7").toInt(), 8);

        // Delete moves on to the next row.
        ds.applyFilter(Filter().add("Sayi", Op::Ge, 3));
        QCOMPARE(names(ds), QStringList({"ALİ VELİ", "yüzde %50 indirim", "Yeni Müşteri"}));
        ds.first();
        ds.remove();
        QCOMPARE(ds.text("Ad"), QStringLiteral("yüzde %50 indirim"));
        QCOMPARE(db->count("Kisiler"), qint64(6));

        // A conversion that cannot work is refused at once.
        ds.edit();
        QVERIFY_THROWS_EXCEPTION(DataError, ds.setValue("Sayi", "on iki"));
        QVERIFY_THROWS_EXCEPTION(DataError, ds.setValue("Tutar", "1,2,3"));
        ds.cancel();
    }

    void refusedPostKeepsEditState()
    {
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.append();
        ds.setValue("Ad", QString(21, QLatin1Char('x'))); // one more than the column takes
        ds.setValue("Sayi", 5);
        try {
            ds.post();
            QFAIL("a text longer than its column was posted");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("Kisiler.Ad") && e.message().contains("20"), qPrintable(e.message()));
        }
        QCOMPARE(ds.state(), Dataset::State::Insert);
        QCOMPARE(ds.integer("Sayi"), qint64(5));
        QCOMPARE(db->count("Kisiler"), qint64(6));
        ds.setValue("Ad", QString(20, QLatin1Char('x')));
        ds.post();
        QCOMPARE(db->count("Kisiler"), qint64(7));

        // The same check guards writes that do not go through a dataset; a 32-bit column too.
        QVERIFY_THROWS_EXCEPTION(DataError, db->insert("Kisiler", {{"Kara", "123456"}}));
        QVERIFY_THROWS_EXCEPTION(DataError, db->insert("Kisiler", {{"Sayi", qint64(1) << 40}}));
        QCOMPARE(db->count("Kisiler"), qint64(7));
    }

    void scratchTable()
    {
        Dataset ds(*db, "Bos");
        ds.open();
        QCOMPARE(ds.removeAll(), 0); // emptying an empty table does nothing
        QVERIFY_THROWS_EXCEPTION(DataError, ds.remove());
        for (int i = 0; i < 3; ++i) {
            ds.append();
            ds.setValue("Alan1", QString::number(i));
            ds.post();
        }
        QCOMPARE(ds.recordCount(), 3);
        // Deleting the current row until the table is empty.
        ds.first();
        while (!ds.isEmpty())
            ds.remove();
        QCOMPARE(db->count("Bos"), qint64(0));
    }

    void transactions()
    {
        Dataset ds(*db, "Bos");
        ds.open();
        QCOMPARE(ds.recordCount(), 0);
        try {
            Transaction t(*db);
            db->insert("Bos", {{"Alan1", "a"}});
            db->insert("Bos", {{"Alan1", "b"}});
            QCOMPARE(ds.recordCount(), 2); // seen inside the transaction
            db->insert("Bos", {{"Alan1", QString(300, QLatin1Char('x'))}});
            t.commit();
        } catch (const DataError&) {
        }
        QCOMPARE(db->count("Bos"), qint64(0));
        QCOMPARE(ds.recordCount(), 0); // nothing of the rolled-back rows is left in the dataset

        {
            Transaction outer(*db);
            db->insert("Bos", {{"Alan1", "kept"}});
            {
                Transaction inner(*db);
                db->insert("Bos", {{"Alan1", "dropped"}});
            } // inner left without commit
            outer.commit();
        }
        QCOMPARE(db->count("Bos"), qint64(1));
        QCOMPARE(db->scalar("SELECT Alan1 FROM Bos").toString(), QStringLiteral("kept"));
    }

    void walkAndGrid()
    {
        {
            Transaction t(*db);
            for (int i = 0; i < 300; ++i)
                db->insert("Bos", {{"Alan1", QString::number(i)}});
            t.commit();
        }
        Dataset ds(*db, "Bos");
        ds.open();
        int seen = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            QCOMPARE(ds.text("Alan1"), QString::number(seen));
            ++seen;
        }
        QCOMPARE(seen, 300);
        QCOMPARE(ds.text("Alan1"), QStringLiteral("299")); // past the end the cursor stays on the last row

        Dataset people(*db, "Kisiler");
        people.open();
        DatasetModel model(&people, {{"Ad", "Adı"}, {"Tutar", "Tutar"}, {"Tarih", "Tarih"}});
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Adı"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("12,50"));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("13.01.2024"));
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("13.01.2024 23:59:59"));
        people.applyFilter(Filter().eq("Sayi", 1));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("-1,00"));
    }

    void foldedLookupsUseTheIndex_data()
    {
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("plan");
        QTest::newRow("equality, İ and i")
            << Condition{"Ad", Op::Eq, "ali velİ"} << QStringList{"ALİ VELİ"} << "tz_fold_Kisiler_Ad_f";
        QTest::newRow("equality, I and ı")
            << Condition{"Ad", Op::Eq, "AYŞE IŞIK"} << QStringList{"Ayşe Işık"} << "tz_fold_Kisiler_Ad_f";
        QTest::newRow("equality, I is not i")
            << Condition{"Ad", Op::Eq, "ALI VELI"} << QStringList{} << "tz_fold_Kisiler_Ad_f";
        QTest::newRow("contains across a space")
            << Condition{"Ad", Op::Contains, "YŞE I"} << QStringList{"Ayşe Işık"} << "tz_search_Kisiler_Ad";
        QTest::newRow("contains, İ is not I")
            << Condition{"Ad", Op::Contains, "İŞI"} << QStringList{} << "tz_search_Kisiler_Ad";
        QTest::newRow("contains, quote in the text")
            << Condition{"Ad", Op::Contains, "'bri"} << QStringList{"O'Brien"} << "tz_search_Kisiler_Ad";
        QTest::newRow("contains, double quote")
            << Condition{"Ad", Op::Contains, "a\"b"} << QStringList{} << "tz_search_Kisiler_Ad";
        QTest::newRow("contains, percent literal")
            << Condition{"Ad", Op::Contains, "%50"} << QStringList{"yüzde %50 indirim"} << "tz_search_Kisiler_Ad";
        QTest::newRow("short contains reads the folded copy")
            << Condition{"Ad", Op::Contains, "Lİ"} << QStringList{"ALİ VELİ", "ali"} << "tz_fold_Kisiler_Ad";
        QTest::newRow("number, short contains")
            << Condition{"Sayi", Op::Contains, "3"} << QStringList{"ALİ VELİ", "yüzde %50 indirim"}
            << "tz_fold_Kisiler_Sayi";
        QTest::newRow("number, contains by trigrams")
            << Condition{"Sayi", Op::Contains, "123"} << QStringList{} << "tz_search_Kisiler_Sayi";
    }
    void foldedLookupsUseTheIndex()
    {
        if (!folded)
            QSKIP("the folded copy only");
        QFETCH(Condition, condition);
        QFETCH(QStringList, expected);
        QFETCH(QString, plan);
        const Filter f = Filter().add(condition.column, condition.op, condition.value);
        Dataset ds(*db, "Kisiler");
        ds.open();
        ds.applyFilter(f);
        QCOMPARE(names(ds), expected);
        const QString used = queryPlan(*db, "Kisiler", f);
        QVERIFY2(used.contains(plan), qPrintable(used));
        QVERIFY2(!used.contains("SCAN Kisiler"), qPrintable(used));
    }

    // The copy is kept by triggers of SQLite's own functions: a plain SQLite connection (like the
    // sqlite3 tool) writes, changes and deletes rows, and the searches still find exactly them.
    void foldedCopyFollowsAPlainConnection()
    {
        if (!folded)
            QSKIP("the folded copy only");
        const QString path = db->path();
        sqlite3* plain = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &plain, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const char* sql = "INSERT INTO Kisiler (Ad) VALUES ('İLKER IŞIK'), ('ДМИТРИЙ Ωμέγα'), ('silinecek');"
                          "UPDATE Kisiler SET Ad = 'ÇAĞRI ÖZGÜR' WHERE Ad = 'ALİ VELİ';"
                          "DELETE FROM Kisiler WHERE Ad = 'silinecek';";
        char* error = nullptr;
        const int rc = sqlite3_exec(plain, sql, nullptr, nullptr, &error);
        QVERIFY2(rc == SQLITE_OK, error);
        sqlite3_close(plain);
        db->touchAll();

        const auto found = [&](const Filter& f) {
            Dataset ds(*db, "Kisiler");
            ds.open();
            ds.applyFilter(f);
            return names(ds);
        };
        QCOMPARE(found(Filter().eq("Ad", "ilker ışık")), QStringList{"İLKER IŞIK"});
        QCOMPARE(found(Filter().contains("Ad", "KER ı")), QStringList{"İLKER IŞIK"});
        QCOMPARE(found(Filter().eq("Ad", "çağrı özgür")), QStringList{"ÇAĞRI ÖZGÜR"});
        QCOMPARE(found(Filter().contains("Ad", "vel")), QStringList{});
        QCOMPARE(found(Filter().contains("Ad", "дмитрий ωμέγα")), QStringList{"ДМИТРИЙ Ωμέγα"});
        QCOMPARE(found(Filter().contains("Ad", "silin")), QStringList{});
        // The stored copy is the Turkish lower case of every row.
        QSqlQuery q = db->select("SELECT k.Ad, f.f FROM Kisiler k JOIN tz_fold_Kisiler_Ad f ON f.id = k.rowid");
        int rows = 0;
        while (q.next()) {
            QCOMPARE(q.value(1).toString(), TrText::fold(q.value(0).toString()));
            ++rows;
        }
        QCOMPARE(rows, int(db->count("Kisiler")));
    }

    // A name search inside a short selection checks each selected row's folded copy; inside a
    // long one, or one whose length cannot be learnt cheaply, it goes by the trigram index. Both
    // find the same rows, in grids, counts and look-ups alike.
    // Pasted text keeps no character nobody sees: a barcode as a scanner types it, a name on one
    // line, a letter composed. Every write stores that, and every equality and search compares it,
    // so what looks the same is found, and found once.
    void textsKeptWithoutWhatNobodySees_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        const QList<std::tuple<const char*, QString, QString>> rows{
            {"Barkod", u"8690\t"_qs, u"8690"_qs},
            {"Barkod", u"8690\r\n"_qs, u"8690"_qs},
            {"Barkod", u"86\u200B90"_qs, u"8690"_qs},  // zero-width space
            {"Barkod", u"\u200F8690"_qs, u"8690"_qs},  // right-to-left mark
            {"Barkod", u"\uFEFF8690"_qs, u"8690"_qs},  // byte-order mark
            {"Barkod", u"8690\u00A0"_qs, u"8690 "_qs}, // a no-break space is a blank
            {"Barkod", u"8690 "_qs, u"8690 "_qs},      // a barcode is its whole text
            {"Barkod", u"86\t90"_qs, u"8690"_qs},      // a scanner types no tab inside
            {"Barkod", u"86 90"_qs, u"86 90"_qs},      // a blank inside stays
            {"Barkod", u"86\u00A090"_qs, u"86 90"_qs},
            {"Ad", u"ÇAY\tSÜT"_qs, u"ÇAY SÜT"_qs},
            {"Ad", u"ÇAY\r\nSÜT"_qs, u"ÇAY SÜT"_qs},
            {"Ad", u"ÇAY \r\n\t SÜT"_qs, u"ÇAY SÜT"_qs},       // a run of breaks and blanks is one blank
            {"Ad", u"ÇAY\u2028SÜT"_qs, u"ÇAY SÜT"_qs},         // line separator
            {"Ad", u"AYŞE\u00A0YILMAZ"_qs, u"AYŞE YILMAZ"_qs}, // a no-break space is a blank
            {"Ad", u"AYŞE\u200B YILMAZ\u200B"_qs, u"AYŞE YILMAZ"_qs},
            {"Ad", u"AYŞE \u200DYILMAZ\u202C"_qs, u"AYŞE YILMAZ"_qs}, // joiner, direction pop
            {"Ad", u" AYŞE YILMAZ\n"_qs, u"AYŞE YILMAZ"_qs},
            {"Ad", u"ŞİŞ\u00ADKEBAP"_qs, u"ŞİŞKEBAP"_qs}, // soft hyphen
            {"Ad", u"ÇAY \U0001F375"_qs, u"ÇAY \U0001F375"_qs},
            {"Ad", u"\u200B"_qs, u""_qs},
            {"Ad", u"I\u0307ZMI\u0307R"_qs, u"İZMİR"_qs}, // a letter and its combining mark, composed
            {"Ad", u"S\u0327U\u0308T\u200B"_qs, u"ŞÜT"_qs},
            {"Barkod", u"86A\u030A"_qs, u"86Å"_qs},
            {"Not", u" a\tb\u200B"_qs, u" a\tb\u200B"_qs}, // a column without a form keeps all
            {"Not", u"I\u0307"_qs, u"I\u0307"_qs},
        };
        for (const auto& [column, given, stored] : rows)
            QTest::addRow("%s %s", column, qPrintable(QString(given).toUtf8().toPercentEncoding()))
                << QString::fromUtf8(column) << given << stored;
    }
    void textsKeptWithoutWhatNobodySees()
    {
        QFETCH(QString, column);
        QFETCH(QString, given);
        QFETCH(QString, stored);
        const QString sql = QStringLiteral("SELECT \"%1\" FROM Urun WHERE Kimlik = ?").arg(column);
        const qint64 inserted = db->insert("Urun", {{column, given}});
        QCOMPARE(db->scalar(sql, {inserted}).toString(), stored);
        Dataset ds(*db, "Urun");
        ds.open();
        ds.append();
        ds.setValue(column, given);
        ds.post();
        QCOMPARE(db->scalar(sql, {ds.integer("Kimlik")}).toString(), stored);
        db->update("Urun", {{column, QStringLiteral("x")}}, Filter().eq("Kimlik", inserted));
        db->update("Urun", {{column, given}}, Filter().eq("Kimlik", inserted));
        QCOMPARE(db->scalar(sql, {inserted}).toString(), stored);
        QCOMPARE(db->storedText("Urun", column, given), stored);
        // A row stored by another program, without the characters: the same text finds it.
        db->execute(QStringLiteral("DELETE FROM Urun"), {}, {"Urun"});
        db->execute(QStringLiteral("INSERT INTO Urun (\"%1\") VALUES (?)").arg(column), {stored}, {"Urun"});
        QCOMPARE(db->count("Urun", Filter().eq(column, given)), qint64(1));
        QCOMPARE(db->count("Urun", Filter().add(column, Op::EqExact, given)), qint64(1));
        // A search looks for the text in the same form.
        QCOMPARE(db->count("Urun", Filter().contains(column, given)), qint64(1));
    }

    void searchInsideASelection_data()
    {
        QTest::addColumn<int>("extraRows");
        QTest::addColumn<int>("extraSayi");
        QTest::addColumn<bool>("rowByRowOnes"); // Sayi = 1: two rows of the fixture
        QTest::addColumn<bool>("rowByRowTwos"); // Sayi = 2: two rows, and the filler ones
        QTest::newRow("short selections") << 0 << 0 << true << true;
        QTest::newRow("one long selection") << 1200 << 2 << true << false;
        // Sayi has no index: learning how many rows hold 1 or 2 means reading the whole table.
        QTest::newRow("no index serves them") << 60000 << 0 << false << false;
    }
    void searchInsideASelection()
    {
        if (!folded)
            QSKIP("the folded copy only");
        QFETCH(int, extraRows);
        QFETCH(int, extraSayi);
        QFETCH(bool, rowByRowOnes);
        QFETCH(bool, rowByRowTwos);
        // The filler rows never match a search.
        db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO Kisiler (Ad, Sayi) SELECT 'dolgu', ? FROM n",
                    {extraRows, extraSayi}, {"Kisiler"});
        const Table& table = db->table("Kisiler");
        const QList<std::tuple<int, QString, QStringList>> cases{
            {2, "brİ", {"O'Brien"}},    {2, "_", {"alt_çizgi"}}, {2, "işik", {}},
            {1, "IŞIK", {"Ayşe Işık"}}, {1, "Lİ", {"ali"}},
        };
        for (const auto& [sayi, text, expected] : cases) {
            const Filter f = Filter().add("Sayi", Op::Eq, sayi).contains("Ad", text);
            QVariantList binds;
            const QString sql = f.toSql(table, binds, *db);
            QCOMPARE(sql.contains("(SELECT f FROM"), sayi == 1 ? rowByRowOnes : rowByRowTwos);
            Dataset ds(*db, "Kisiler");
            ds.open();
            ds.applyFilter(f);
            QCOMPARE(names(ds), expected);
            QCOMPARE(ds.recordCount(), int(expected.size()));
            // The same search as a selection, and the other condition as a look-up inside it.
            Dataset within(*db, "Kisiler");
            within.setBaseFilter(Filter().contains("Ad", text));
            within.open();
            QCOMPARE(within.locate(Filter().add("Sayi", Op::Eq, sayi)), !expected.isEmpty());
            if (!expected.isEmpty())
                QCOMPARE(within.text("Ad"), expected[0]);
        }
    }

    // Asking how long a selection is stops a read that runs long; a transaction open around it
    // keeps its writes.
    void boundedAskKeepsTheTransaction()
    {
        db->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                    "INSERT INTO Kisiler (Ad, Sayi) SELECT 'dolgu', 0 FROM n",
                    {}, {"Kisiler"});
        {
            Transaction t(*db);
            db->insert("Kisiler", {{"Ad", "yeni"}, {"Sayi", 7}});
            QVERIFY(!db->selectsFewerThan("Kisiler", "\"Sayi\" = ?", {9}, 1000));
            QVERIFY(db->selectsFewerThan("Kisiler", "rowid < ?", {10}, 1000));
            QVERIFY(!db->selectsFewerThan("Kisiler", "rowid < ?", {5000}, 1000));
            t.commit();
        }
        QVERIFY(db->exists("Kisiler", Filter().eq("Ad", "yeni")));
    }

    void exists()
    {
        QVERIFY(db->exists("Kisiler"));
        QVERIFY(db->exists("Kisiler", Filter().eq("Ad", "ali veli")));
        QVERIFY(!db->exists("Kisiler", Filter().eq("Ad", "nobody")));
        QVERIFY(!db->exists("Bos"));
    }

    // A grid over a long selection reads a page of keys and the rows it shows, not the selection.
    void gridReadsWhatItShows()
    {
        {
            Transaction t(*db);
            for (int i = 0; i < 5000; ++i)
                db->insert("Bos", {{"Alan1", QStringLiteral("%1").arg(i, 4, 10, QChar('0'))}});
            t.commit();
        }
        Dataset ds(*db, "Bos");
        ds.setSort({{"Alan1", true}});
        DatasetModel model(&ds, {{"Alan1", "Alan"}});
        RowsHandedBack read(*db);
        ds.open();
        QTableView view;
        view.setModel(&model);
        view.resize(300, 400);
        view.show();
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), DatasetModel::Page);
        QVERIFY(model.canFetchMore({}));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("4999"));
        QVERIFY2(read.rows < 300, qPrintable(QString::number(read.rows)));
        // Scrolling to the end fetches the next page.
        view.scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), 2 * DatasetModel::Page);
        // The count is asked of the database; the cursor can go further than the grid has read, and
        // the grid follows it: it shows the page up to the new row, not every row on the way.
        QCOMPARE(ds.recordCount(), 5000);
        QVERIFY(ds.moveTo(3000));
        QCOMPARE(model.rowCount(), DatasetModel::Page);
        QCOMPARE(model.modelRow(3000), DatasetModel::Page - 1);
        QCOMPARE(model.index(model.modelRow(3000), 0).data().toString(), QStringLiteral("1999"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("2098"));
        QVERIFY(read.rows < 3600);
        // The rows before it join at the top, those after it at the bottom.
        QVERIFY(model.canFetchEarlier());
        model.fetchEarlier();
        QCOMPARE(model.rowCount(), 2 * DatasetModel::Page);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("2198"));
        QCOMPARE(model.datasetRow(0), 2801);
        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        QCOMPARE(model.index(model.rowCount() - 1, 0).data().toString(), QStringLiteral("1899"));
        QVERIFY(!ds.moveTo(5000));
        // The last row and stepping past it.
        QVERIFY(ds.last());
        QCOMPARE(ds.text("Alan1"), QStringLiteral("0000"));
        QVERIFY(!ds.next());
        QVERIFY(ds.eof());
    }

    // Locate makes a row current without reading the keys before it; its place is counted when
    // asked, by the sort keys (ties in write order, empty values first going up, last going down).
    void locateFindsItsPlace_data()
    {
        QTest::addColumn<QList<SortKey>>("sort");
        QTest::newRow("write order") << QList<SortKey>{};
        QTest::newRow("text going up") << QList<SortKey>{{"Ad", false}};
        QTest::newRow("text going down, ties") << QList<SortKey>{{"Kara", true}, {"Ad", true}};
        QTest::newRow("number with ties, then text") << QList<SortKey>{{"Sayi", false}, {"Ad", true}};
        QTest::newRow("moment with an empty one") << QList<SortKey>{{"Tarih", false}};
        QTest::newRow("moment going down") << QList<SortKey>{{"Tarih", true}};
    }
    void locateFindsItsPlace()
    {
        QFETCH(QList<SortKey>, sort);
        {
            Transaction t(*db);
            for (int i = 0; i < 400; ++i)
                db->insert("Kisiler", {{"Ad", QStringLiteral("kişi %1").arg(i % 37)},
                                       {"Kara", i % 3 == 0 ? QVariant() : QVariant(QString::number(i % 4))},
                                       {"Sayi", i % 5},
                                       {"SatisNo", QString::number(i)}});
            t.commit();
        }
        Dataset walk(*db, "Kisiler");
        walk.setSort(sort);
        walk.open();
        QStringList order;
        for (bool ok = walk.first(); ok && !walk.eof(); ok = walk.next())
            order << walk.text("SatisNo");
        QCOMPARE(order.size(), 406);
        for (const QString& no :
             {QStringLiteral("7000010"), QStringLiteral("5"), QStringLiteral("398"), QStringLiteral("abc")}) {
            Dataset ds(*db, "Kisiler");
            ds.setSort(sort);
            ds.open();
            QVERIFY(ds.locate(Filter().add("SatisNo", Op::EqExact, no)));
            QCOMPARE(ds.text("SatisNo"), no);
            QCOMPARE(ds.recNo(), int(order.indexOf(no)));
            if (ds.next())
                QCOMPARE(ds.text("SatisNo"), order[order.indexOf(no) + 1]);
        }
    }

    // A write keeps the cursor on its row when the row is still in the selection, and on the same
    // place when it left it.
    void writesKeepTheCurrentRow()
    {
        Dataset ds(*db, "Kisiler");
        ds.setSort({{"Ad", false}});
        ds.open();
        QVERIFY(ds.locate(Filter().eq("Ad", "o'brien")));
        QCOMPARE(ds.recNo(), 4);
        db->execute("UPDATE Kisiler SET Ad = 'Aa' WHERE Ad = 'ali'", {}, {"Kisiler"});
        QCOMPARE(ds.text("Ad"), QStringLiteral("O'Brien"));
        QCOMPARE(ds.recNo(), 4);
        ds.applyFilter(Filter().add("Sayi", Op::Le, 2));
        QVERIFY(ds.locate(Filter().eq("Ad", "ayşe ışık")));
        QCOMPARE(ds.recNo(), 2);
        db->execute("UPDATE Kisiler SET Sayi = 9 WHERE Ad = 'Ayşe Işık'", {}, {"Kisiler"});
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.text("Ad"), QStringLiteral("O'Brien"));
    }

    // A search's new selection: its list hears of it once, as it opens on it, whatever filter
    // stood before; an unknown sort column leaves the selection as it was.
    void reopenTellsItsListOnce()
    {
        Dataset ds(*db, "Kisiler");
        ds.setSort({{"Kimlik", false}});
        ds.open();
        ds.applyFilter(Filter().add("Sayi", Op::Ge, 3));
        QSignalSpy changed(&ds, &Dataset::changed);
        QSignalSpy current(&ds, &Dataset::currentChanged);
        ds.reopen(Filter().contains("Ad", "al"), {{"Kimlik", true}});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(current.size(), 0);
        QVERIFY(ds.isOpen());
        QVERIFY(!ds.isFiltered());
        QStringList names;
        for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
            names << ds.text("Ad");
        QCOMPARE(names, (QStringList{"ali", "alt_çizgi", "ALİ VELİ"}));
        QVERIFY_THROWS_EXCEPTION(DataError, ds.reopen(Filter(), {{"Yok", false}}));
        QCOMPARE(changed.size(), 1);
        QVERIFY(ds.isOpen());
        QCOMPARE(ds.baseFilter().conditions().size(), 1);
    }

    // Names of every kind sort as the collation sorts them, through the sort key or without it;
    // a capital only the collation folds sends the list back to the collation, in the same order.
    void sortedByNameAsTheCollationSorts()
    {
        const QStringList texts{"çay",
                                "Çay",
                                "CAY",
                                "cay",
                                "ılık",
                                "Ilık",
                                "ilik",
                                "İlik",
                                "IĞDIR",
                                "igdir",
                                "öz",
                                "Oz",
                                "şu",
                                "Su",
                                "üç",
                                "uc",
                                "zeki",
                                "ab",
                                "a",
                                "",
                                "1a",
                                "10",
                                "9",
                                "-x",
                                "a b",
                                QStringLiteral("a\x7f"),
                                QStringLiteral("a\x01"
                                               "b"),
                                "é",
                                "ßeta",
                                "Ωmega",
                                "ωmega",
                                "дом",
                                "Дом",
                                "日本",
                                "~tilde",
                                "ağaç",
                                "AĞAÇ",
                                "😀 gül"};
        {
            Transaction t(*db);
            for (const QString& text : texts)
                db->insert("Kisiler", {{"Ad", text}});
            db->insert("Kisiler", {{"Sayi", 9}});
            t.commit();
        }
        const auto sorted = [&](bool descending) {
            Dataset ds(*db, "Kisiler");
            ds.setSort({{"Ad", descending}});
            ds.open();
            return names(ds);
        };
        QCOMPARE(sorted(false), collationOrder());
        QCOMPARE(sorted(true), collationOrder("DESC"));
        if (sortKeys) {
            // The key of every row is the one the program makes, and a first page is read from its index.
            QSqlQuery q =
                db->select("SELECT k.Ad, s.tz_key FROM Kisiler k JOIN tz_sort_Kisiler_Ad s ON s.tz_id = k.rowid "
                           "WHERE k.Ad IS NOT NULL");
            while (q.next())
                QCOMPARE(q.value(1).toString(), SortKeyColumn::key(q.value(0).toString()));
            QSqlQuery plan =
                db->select("EXPLAIN QUERY PLAN SELECT Kisiler.rowid FROM Kisiler JOIN tz_sort_Kisiler_Ad AS tz_k0 "
                           "ON tz_k0.tz_id = Kisiler.rowid ORDER BY tz_k0.tz_key ASC, tz_k0.tz_id ASC LIMIT 100");
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            QVERIFY2(steps.join('\n').contains("tz_sort_Kisiler_Ad_k") && !steps.join('\n').contains("TEMP B-TREE"),
                     qPrintable(steps.join('\n')));
        }
        db->insert("Kisiler", {{"Ad", QStringLiteral("ǄEMAL")}});
        db->insert("Kisiler", {{"Ad", QStringLiteral("ǆemal")}});
        QCOMPARE(sorted(false), collationOrder());
        db->execute("DELETE FROM Kisiler WHERE Ad IN ('ǄEMAL', 'ǆemal')", {}, {"Kisiler"});
        QCOMPARE(sorted(false), collationOrder());
    }

    // The sort key follows writes of any connection, as the folded copy does.
    void sortKeyFollowsAPlainConnection()
    {
        if (!sortKeys)
            QSKIP("the sort key only");
        sqlite3* plain = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(db->path()).constData(), &plain, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        const char* sql = "INSERT INTO Kisiler (Ad) VALUES ('İLKER IŞIK'), ('çiğdem'), ('silinecek');"
                          "UPDATE Kisiler SET Ad = 'ÇAĞRI ÖZGÜR' WHERE Ad = 'ALİ VELİ';"
                          "DELETE FROM Kisiler WHERE Ad = 'silinecek';";
        char* error = nullptr;
        const int rc = sqlite3_exec(plain, sql, nullptr, nullptr, &error);
        QVERIFY2(rc == SQLITE_OK, error);
        sqlite3_close(plain);
        db->touchAll();
        QSqlQuery q =
            db->select("SELECT k.Ad, s.tz_key FROM Kisiler k LEFT JOIN tz_sort_Kisiler_Ad s ON s.tz_id = k.rowid");
        int rows = 0;
        while (q.next()) {
            QCOMPARE(q.value(1).toString(),
                     q.value(0).isNull() ? QString() : SortKeyColumn::key(q.value(0).toString()));
            ++rows;
        }
        QCOMPARE(rows, int(db->count("Kisiler")));
        QCOMPARE(db->scalar("SELECT count(*) FROM tz_sort_Kisiler_Ad").toInt(), rows);
        Dataset ds(*db, "Kisiler");
        ds.setSort({{"Ad", false}});
        ds.open();
        QCOMPARE(names(ds), collationOrder());
    }

    // The last row is read from the end of the selection: its keys and the ones between are read
    // only when a grid or a step asks for them, and then they are the same rows in the same order.
    void lastReadsTheEndOnly()
    {
        {
            Transaction t(*db);
            for (int i = 0; i < 5000; ++i)
                db->insert("Bos", {{"Alan1", QStringLiteral("%1").arg(i, 4, 10, QChar('0'))}});
            t.commit();
        }
        Dataset ds(*db, "Bos");
        ds.setSort({{"Alan1", true}});
        DatasetModel model(&ds, {{"Alan1", "Alan"}});
        ds.open();
        QTableView view;
        view.setModel(&model);
        view.resize(300, 400);
        view.show();
        QCoreApplication::processEvents();
        RowsHandedBack read(*db);
        QVERIFY(ds.last());
        QCoreApplication::processEvents();
        QVERIFY(ds.eof());
        QCOMPARE(ds.text("Alan1"), QStringLiteral("0000"));
        QCOMPARE(ds.recNo(), 4999);
        // The grid holds the last page only, not a row per row of the list.
        QCOMPARE(model.rowCount(), DatasetModel::Page);
        QVERIFY(!model.canFetchMore({}));
        QVERIFY(model.canFetchEarlier());
        QCOMPARE(model.index(model.modelRow(4999), 0).data().toString(), QStringLiteral("0000"));
        QCOMPARE(model.index(model.modelRow(4950), 0).data().toString(), QStringLiteral("0049"));
        QVERIFY2(read.rows < 600, qPrintable(QString::number(read.rows)));
        // Scrolled up, the rows before join from the end: as many as are shown are read.
        read.rows = 0;
        while (model.modelRow(2500) < 0 && model.canFetchEarlier())
            model.fetchEarlier();
        QCOMPARE(model.index(model.modelRow(2500), 0).data().toString(), QStringLiteral("2499"));
        QCOMPARE(model.rowCount(), 2500);
        QVERIFY2(read.rows < 2800, qPrintable(QString::number(read.rows)));
        QVERIFY(ds.prior());
        QCOMPARE(ds.text("Alan1"), QStringLiteral("0001"));
        QVERIFY(ds.next());
        QVERIFY(!ds.next());
        QVERIFY(ds.eof());
        QStringList walked;
        for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
            walked << ds.text("Alan1");
        QCOMPARE(walked.size(), 5000);
        QCOMPARE(walked.first(), QStringLiteral("4999"));
        QCOMPARE(walked.last(), QStringLiteral("0000"));
        QCOMPARE(walked.removeDuplicates(), 0);
        // A short selection is read whole, as before.
        ds.applyFilter(Filter().add("Alan1", Op::Lt, "0150"));
        QVERIFY(ds.last());
        QCOMPARE(ds.text("Alan1"), QStringLiteral("0000"));
        QCOMPARE(ds.recNo(), 149);
        ds.applyFilter(Filter().add("Alan1", Op::Lt, "0000"));
        QVERIFY(!ds.last());
        QVERIFY(!ds.hasCurrent());
    }

    // Every page after the first is read on from the row where the last one ended, going down
    // from the start or up from the end, in the order the list shows: equal sort values, rows
    // without one (first going up, last going down) and the ties in write order come as a full
    // sort gives them, and no page counts its way past the rows before it.
    void pagesReadOnFromTheLastRow_data()
    {
        QTest::addColumn<QList<SortKey>>("sort");
        QTest::addColumn<QString>("order");
        QTest::newRow("number up") << QList<SortKey>{{"Sayi"}} << "Sayi, rowid";
        QTest::newRow("number down") << QList<SortKey>{{"Sayi", true}} << "Sayi DESC, rowid";
        QTest::newRow("name") << QList<SortKey>{{"Ad"}} << "Ad COLLATE tz_tr, rowid";
        QTest::newRow("number down, name")
            << QList<SortKey>{{"Sayi", true}, {"Ad"}} << "Sayi DESC, Ad COLLATE tz_tr, rowid";
        QTest::newRow("row key down") << QList<SortKey>{{"Kimlik", true}} << "rowid DESC";
    }
    void pagesReadOnFromTheLastRow()
    {
        QFETCH(QList<SortKey>, sort);
        QFETCH(QString, order);
        // Seven names, five numbers and none every third row: pages that end among equal values.
        db->execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 449) "
                    "INSERT INTO Kisiler (Ad, Sayi) SELECT CASE i % 7 WHEN 0 THEN 'Şule' WHEN 1 THEN 'ali' "
                    "WHEN 2 THEN 'Ömer' WHEN 3 THEN 'ALİ' WHEN 4 THEN 'zeki' WHEN 5 THEN 'İsmail' ELSE 'Çağrı' END, "
                    "CASE WHEN i % 3 = 0 THEN NULL ELSE i % 5 END FROM n",
                    {}, {"Kisiler"});
        QList<qint64> expected;
        QSqlQuery q = db->select("SELECT rowid FROM Kisiler ORDER BY " + order);
        while (q.next())
            expected << q.value(0).toLongLong();
        QList<qint64> reversed(expected.rbegin(), expected.rend());

        Dataset ds(*db, "Kisiler");
        ds.setSort(sort);
        ds.open();
        StatementsRun run(*db);
        QList<qint64> down;
        for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
            down << ds.integer("Kimlik");
        QCOMPARE(down, expected);
        ds.requery();
        QList<qint64> up;
        for (bool ok = ds.last(); ok && !ds.bof(); ok = ds.prior())
            up << ds.integer("Kimlik");
        QCOMPARE(up, reversed);
        const QStringList counted = run.sql.filter(QRegularExpression("OFFSET [1-9]"));
        QVERIFY2(counted.isEmpty(), qPrintable(counted.join('\n')));
    }

    // The page after one deep in a long list is found in the order's index where the last ended:
    // it costs what the second page costs.
    void deepPageCostsAsTheSecond()
    {
        db->execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                    "INSERT INTO Bos (Alan1) SELECT printf('%05d', i % 9000) FROM n",
                    {}, {"Bos"});
        db->execute("CREATE INDEX ix_Bos_Alan1 ON Bos(Alan1 COLLATE tz_tr)", {}, {});
        Dataset ds(*db, "Bos");
        ds.setSort({{"Alan1", true}});
        ds.open();
        const auto pageCost = [&](int index) {
            StepsTaken taken(*db);
            return ds.rowKey(index) ? taken.steps : qint64(-1);
        };
        QVERIFY(ds.rowKey(99));
        const qint64 second = pageCost(100);
        QVERIFY(ds.rowKey(18999));
        const qint64 deep = pageCost(19000);
        QVERIFY(second > 0);
        QVERIFY2(deep > 0 && deep < 2 * second, qPrintable(QStringLiteral("%1 against %2").arg(deep).arg(second)));
        QCOMPARE(ds.fetchedCount(), 19100);
    }

    // A filter applied with the cursor on the last row, under a shown grid: the grid shows its
    // whole length on the last row, the cursor moved once, and stepping back walks over the rows
    // between the first page and the last, not read yet.
    void filterAppliedAtTheLastRow()
    {
        {
            Transaction t(*db);
            for (int i = 0; i < 5000; ++i)
                db->insert("Bos", {{"Alan1", QStringLiteral("%1").arg(i, 4, 10, QChar('0'))}});
            t.commit();
        }
        Dataset ds(*db, "Bos");
        ds.setSort({{"Alan1", false}});
        DatasetModel model(&ds, {{"Alan1", "Alan"}});
        ds.open();
        QTableView view;
        view.setModel(&model);
        view.resize(300, 400);
        view.show();
        QCoreApplication::processEvents();
        int moved = 0;
        connect(&ds, &Dataset::currentChanged, this, [&moved] { ++moved; });
        ds.applyFilterAtLast(Filter().add("Alan1", Op::Ge, "1000"));
        view.scrollTo(model.index(model.modelRow(ds.recNo()), 0));
        QCoreApplication::processEvents();
        QCOMPARE(moved, 1);
        QVERIFY(ds.eof());
        QVERIFY(!ds.bof());
        QCOMPARE(ds.recNo(), 3999);
        QCOMPARE(ds.text("Alan1"), QStringLiteral("4999"));
        QCOMPARE(model.rowCount(), DatasetModel::Page);
        QCOMPARE(model.index(DatasetModel::Page - 1, 0).data().toString(), QStringLiteral("4999"));
        // Back over the place where the rows read from the end begin.
        for (int i = 0; i < 100; ++i)
            QVERIFY(ds.prior());
        QCOMPARE(ds.text("Alan1"), QStringLiteral("4899"));
        QVERIFY(ds.prior());
        QCOMPARE(ds.text("Alan1"), QStringLiteral("4898"));
        QCOMPARE(ds.recNo(), 3898);
        QVERIFY(ds.first());
        QCOMPARE(ds.text("Alan1"), QStringLiteral("1000"));
        // An empty selection: no row, at both ends.
        ds.applyFilterAtLast(Filter().add("Alan1", Op::Lt, "0000"));
        QVERIFY(ds.eof());
        QVERIFY(ds.bof());
        QVERIFY(!ds.hasCurrent());
        QCOMPARE(model.rowCount(), 0);
    }

    // A long list in the order of an indexed number (or of the row key) is read at its end and at a
    // place along it through the order's index, nothing counted: the places there come from the
    // numbers' spread, the rows follow each other both ways, the stretches read join the first rows
    // at their true places, and an index counted when asked for moves the places to the true ones.
    void placesWithoutACount_data()
    {
        QTest::addColumn<QList<SortKey>>("sort");
        QTest::addColumn<int>("step"); // between one number and the next
        QTest::newRow("number down") << QList<SortKey>{{"No", true}} << 1;
        QTest::newRow("number up, with gaps") << QList<SortKey>{{"No"}} << 3;
        QTest::newRow("row key down") << QList<SortKey>{{"Kimlik", true}} << 1;
    }
    void placesWithoutACount()
    {
        QFETCH(QList<SortKey>, sort);
        QFETCH(int, step);
        TestEnv here;
        Schema schema;
        schema.tables = {Table("Fisler", {{"Kimlik", ColumnType::Auto}, {"No", ColumnType::Long}})};
        schema.indexes = {Index{"ix_Fisler_No", "Fisler", {"No"}, true}};
        auto fisler = Database::open(here.path("receipts.db"), schema);
        constexpr int Rows = 3000;
        fisler->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO Fisler (No) SELECT 7000001 + %2 * i FROM n")
                            .arg(Rows - 1)
                            .arg(step),
                        {}, {"Fisler"});
        const bool byRowKey = sort.first().column == QLatin1String("Kimlik");
        const bool down = sort.first().descending;
        QList<qint64> expected; // the row keys in the list's order
        QSqlQuery q = fisler->select(QStringLiteral("SELECT rowid FROM Fisler ORDER BY %1 %2")
                                         .arg(byRowKey ? "rowid" : "No", down ? "DESC" : "ASC"));
        while (q.next())
            expected << q.value(0).toLongLong();
        const int spread = byRowKey ? Rows : (Rows - 1) * step + 1;

        Dataset ds(*fisler, "Fisler");
        ds.setSort(sort);
        DatasetModel model(&ds, {{"No", "No"}});
        ds.open();
        QCOMPARE(model.rowCount(), DatasetModel::Page);
        StatementsRun run(*fisler);
        // Walks `steps` rows on (back) from the current row, each the next in the list's order.
        const auto walk = [&](int steps, bool back) {
            for (int i = 0; i < steps; ++i) {
                const qsizetype from = expected.indexOf(ds.integer("Kimlik"));
                QVERIFY(back ? ds.prior() : ds.next());
                QCOMPARE(ds.integer("Kimlik"), expected[from + (back ? -1 : 1)]);
            }
        };

        QVERIFY(ds.last());
        QCOMPARE(ds.integer("Kimlik"), expected.last());
        QCOMPARE(ds.lengthEstimate(), spread);
        QCOMPARE(ds.currentPlace(), spread - 1);
        walk(150, true);

        // Halfway along the spread: the first row at or past the number halfway between the ends.
        QVERIFY(ds.moveToPlace(spread / 2));
        const qint64 first = 7000001, last = 7000001 + qint64(Rows - 1) * step;
        const double along = double(spread / 2) / (spread - 1);
        // Going down, the list's first number is the highest.
        const qint64 span = byRowKey ? Rows - 1 : last - first;
        const qint64 number =
            (byRowKey ? 1 : first) + (down ? span - std::llround(span * along) : std::llround(span * along));
        const qint64 halfway =
            byRowKey ? number
                     : fisler
                           ->scalar(QStringLiteral("SELECT rowid FROM Fisler WHERE No %1 ? ORDER BY No %2 LIMIT 1")
                                        .arg(down ? "<=" : ">=", down ? "DESC" : "ASC"),
                                    {number})
                           .toLongLong();
        QCOMPARE(ds.integer("Kimlik"), halfway);
        QCOMPARE(ds.currentPlace(), spread / 2);
        QVERIFY(model.modelRow(ds.currentPlace()) >= 0);
        walk(150, false);
        walk(300, true);
        QVERIFY2(run.counting().isEmpty(), qPrintable(run.counting().join('\n')));

        // Asked for, the index is counted; the places and the model's rows follow the true ones.
        const int index = int(expected.indexOf(ds.integer("Kimlik")));
        QCOMPARE(ds.recNo(), index);
        QCOMPARE(ds.currentPlace(), index);
        QCOMPARE(model.index(model.modelRow(index), 0).data().toString().remove('.').toLongLong(),
                 fisler->scalar("SELECT No FROM Fisler WHERE rowid = ?", {expected[index]}).toLongLong());

        // Back to the start, then on to the end: the stretches read join the first rows.
        run.sql.clear();
        while (ds.prior()) {
        }
        QCOMPARE(ds.integer("Kimlik"), expected.first());
        QCOMPARE(ds.currentPlace(), 0);
        int rows = 1;
        for (; ds.next(); ++rows)
            QCOMPARE(ds.integer("Kimlik"), expected[rows]);
        QCOMPARE(rows, Rows);
        QCOMPARE(ds.currentPlace(), Rows - 1);
        QCOMPARE(ds.lengthEstimate(), Rows);
        QVERIFY2(run.counting().isEmpty(), qPrintable(run.counting().join('\n')));
    }

    // Sums kept per day give what the rows in a range of moments give, whatever a moment's text.
    void daySumsAnswerAsTheRows_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("one day") << QDate(2024, 1, 13) << QDate(2024, 1, 13);
        QTest::newRow("three days") << QDate(2024, 1, 12) << QDate(2024, 1, 14);
        QTest::newRow("the next day") << QDate(2024, 1, 14) << QDate(2024, 1, 14);
        QTest::newRow("every year") << QDate(1900, 1, 1) << QDate(2100, 12, 31);
        QTest::newRow("start after the end") << QDate(2024, 1, 14) << QDate(2024, 1, 13);
        QTest::newRow("from a day on") << QDate(2024, 1, 13) << QDate();
    }
    void daySumsAnswerAsTheRows()
    {
        if (folded || sortKeys)
            QSKIP("once");
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        Schema schema = fixtureSchema();
        KeptSums days{"Kisiler", {"Kara"}, {"Tutar"}};
        days.day = "Tarih";
        schema.keptSums << days;
        auto kept = Database::open(env->path("days.db"), schema);
        // Moments as another program might write them, and a change and a removal.
        kept->execute(
            "INSERT INTO Kisiler (Tarih, Tutar, Kara) VALUES ('2024-01-13', 1, 'a'), ('2024-01-13 24:00:00', 2, 'a'), "
            "('abc', 4, NULL), ('2024-01-13 23:59:59', 8, 'b'), (NULL, 16, 'a'), ('2024-01-14 00:00:00', 32, 'a'), "
            "(' 2024-01-13', 64, 'a'), ('2024-01-13 00:00:00x', 128, 'b'), ('2024-01-12 12:00:00', 256, 'b')",
            {}, {"Kisiler"});
        kept->execute("UPDATE Kisiler SET Tarih = '2024-01-14 09:00:00' WHERE Tutar = 256", {}, {"Kisiler"});
        kept->execute("DELETE FROM Kisiler WHERE Tutar = 990000", {}, {"Kisiler"});
        const QString first = from.toString("yyyy-MM-dd") + " 00:00:00";
        QVariantList binds{first};
        QString rows = "Tarih >= ?";
        if (to.isValid()) {
            rows += " AND Tarih <= ?";
            binds << to.toString("yyyy-MM-dd") + " 23:59:59";
        }
        for (const char* kara : {"a", "b"}) {
            QSqlQuery direct = kept->select(
                QStringLiteral("SELECT count(*), coalesce(sum(Tutar), 0) FROM Kisiler WHERE %1 AND Kara = ?").arg(rows),
                binds + QVariantList{kara});
            QVariantList keptBinds;
            const QString within = days.daysWithin(from, to, keptBinds);
            QSqlQuery summed = kept->select(
                QStringLiteral("SELECT coalesce(sum(n), 0), coalesce(%1, 0) FROM tz_days_Kisiler WHERE %2 AND Kara = ?")
                    .arg(KeptSums::totalSql("Tutar"), within),
                keptBinds + QVariantList{kara});
            QVERIFY(direct.next() && summed.next());
            QCOMPARE(summed.value(0).toLongLong(), direct.value(0).toLongLong());
            QCOMPARE(summed.value(1).toLongLong(), direct.value(1).toLongLong());
        }
    }

    // A kept sum is the rows' sum exactly, or refused as the direct sum is, whatever the amounts
    // (a file another program wrote may hold any 64-bit ones): past 64 bits it names no wrong
    // figure, and rows deleted or changed bring it back to the rows' sum exactly.
    void keptSumsStayExact_data()
    {
        QTest::addColumn<bool>("byDay");
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("change"); // SQL run after the rows are written
        QTest::addColumn<QVariant>("total"); // none: past 64 bits
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        const qint64 half = qint64(1) << 62;
        for (bool byDay : {false, true}) {
            const char* kind = byDay ? "per day" : "per group";
            QTest::addRow("%s: past 64 bits", kind) << byDay << QVariantList{max, 1} << QString() << QVariant();
            QTest::addRow("%s: past 64 bits, the largest deleted", kind)
                << byDay << QVariantList{max, 1, 500} << QStringLiteral("DELETE FROM Kisiler WHERE Tutar = %1").arg(max)
                << QVariant(qint64(501));
            QTest::addRow("%s: below 64 bits, the smallest kept", kind)
                << byDay << QVariantList{min, -1, 7} << QStringLiteral("DELETE FROM Kisiler WHERE Tutar IN (-1, 7)")
                << QVariant(min);
            QTest::addRow("%s: the extremes cancel", kind)
                << byDay << QVariantList{max, min, 1} << QString() << QVariant(qint64(0));
            QTest::addRow("%s: changed past 64 bits and back", kind)
                << byDay << QVariantList{half, half}
                << QStringLiteral(
                       "UPDATE Kisiler SET Tutar = 3 WHERE Kimlik = (SELECT min(Kimlik) FROM Kisiler WHERE Kara = 'a')")
                << QVariant(half + 3);
            QTest::addRow("%s: a fraction another program wrote", kind)
                << byDay << QVariantList{2.5, 10} << QString() << QVariant(qint64(12));
        }
    }
    void keptSumsStayExact()
    {
        if (folded || sortKeys)
            QSKIP("once");
        QFETCH(bool, byDay);
        QFETCH(QVariantList, amounts);
        QFETCH(QString, change);
        QFETCH(QVariant, total);
        Schema schema = fixtureSchema();
        KeptSums kept{"Kisiler", {"Kara"}, {"Tutar"}};
        if (byDay)
            kept.day = "Tarih";
        schema.keptSums << kept;
        auto file = Database::open(env->path("exact.db"), schema);
        for (const QVariant& amount : amounts)
            file->execute("INSERT INTO Kisiler (Tarih, Tutar, Kara) VALUES ('2024-01-13 10:00:00', ?, 'a')", {amount},
                          {"Kisiler"});
        if (!change.isEmpty())
            file->execute(change, {}, {"Kisiler"});
        const auto read = [&](const QString& sql) -> QVariant {
            try {
                return file->scalar(sql).toLongLong();
            } catch (const SumTooLarge&) {
                return QVariant();
            }
        };
        QCOMPARE(read("SELECT tz_sum(Tutar) FROM Kisiler WHERE Kara = 'a'"), total);
        QCOMPARE(read(QStringLiteral("SELECT %1 FROM %2 WHERE Kara = 'a'")
                          .arg(KeptSums::totalSql("Tutar"), kept.sumsTable())),
                 total);
        // The file stays one that SQLite alone reads and writes: the kept parts are whole numbers.
        QCOMPARE(file->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(sum_hi_Tutar) <> 'integer' OR "
                                             "typeof(sum_lo_Tutar) <> 'integer'")
                                  .arg(kept.sumsTable()))
                     .toInt(),
                 0);
    }

    // The lowest and highest number and row key kept per day bound where a period's list is read:
    // its last rows in the number's order either way, and in the row key's order from either end,
    // are the rows and order the whole list gives, with days changed, rows moved and removed,
    // and a row without a number.
    void periodReadWithinTheKeptBounds_data()
    {
        QTest::addColumn<QString>("sort"); // "", "Sayi" or "Sayi desc"
        QTest::addColumn<bool>("unnumbered");
        for (const char* sort : {"", "Sayi", "Sayi desc"})
            for (bool unnumbered : {false, true})
                QTest::addRow("%s%s", *sort ? sort : "row key", unnumbered ? ", a row without a number" : "")
                    << QString::fromUtf8(sort) << unnumbered;
    }
    void periodReadWithinTheKeptBounds()
    {
        if (folded || sortKeys)
            QSKIP("once");
        QFETCH(QString, sort);
        QFETCH(bool, unnumbered);
        Schema schema = fixtureSchema();
        KeptSums days{"Kisiler", {}, {"Tutar"}};
        days.day = "Tarih";
        days.bounds = {"Sayi", "Kimlik"};
        schema.keptSums << days;
        schema.indexes << Index{"ix_Kisiler_Sayi", "Kisiler", {"Sayi"}};
        auto db = Database::open(env->path("bounds.db"), schema);
        {
            Transaction t(*db);
            // 300 rows a day over ten days, numbered as they come but for a few written late.
            for (int i = 0; i < 3000; ++i)
                db->insert("Kisiler", {{"Ad", QStringLiteral("r%1").arg(i)},
                                       {"Sayi", i % 97 == 0 ? 9000000 + i : 7000000 + i},
                                       {"Tarih", QDateTime(QDate(2024, 1, 1 + i / 300),
                                                           QTime(8, 0).addSecs(i % 300 * 60), Qt::UTC)}});
            t.commit();
        }
        db->execute("UPDATE Kisiler SET Tarih = '2024-01-05 12:00:00' WHERE Sayi IN (7000100, 7002900)", {},
                    {"Kisiler"});
        db->execute("UPDATE Kisiler SET Sayi = 6000000 WHERE Sayi = 7001550", {}, {"Kisiler"});
        db->execute("DELETE FROM Kisiler WHERE Sayi BETWEEN 7001480 AND 7001490", {}, {"Kisiler"});
        if (unnumbered)
            db->execute("UPDATE Kisiler SET Sayi = NULL WHERE Sayi = 7001300", {}, {"Kisiler"});
        QList<SortKey> order;
        if (!sort.isEmpty())
            order << SortKey{"Sayi", sort.endsWith("desc")};
        const QString orderSql = sort.isEmpty()
                                     ? QStringLiteral("rowid")
                                     : QStringLiteral("%1, rowid %2").arg(sort, sort.endsWith("desc") ? "DESC" : "ASC");
        for (const auto& [from, to] :
             {std::pair{QDate(2024, 1, 5), QDate(2024, 1, 6)}, std::pair{QDate(2024, 1, 1), QDate(2024, 1, 10)},
              std::pair{QDate(2024, 1, 10), QDate(2024, 1, 10)}, std::pair{QDate(2024, 2, 1), QDate(2024, 2, 2)}}) {
            const Filter range = Filter()
                                     .add("Tarih", Op::Ge, QDateTime(from, QTime(0, 0), Qt::UTC))
                                     .add("Tarih", Op::Le, QDateTime(to, QTime(23, 59, 59), Qt::UTC));
            QVariantList binds;
            const QString where = range.toSql(db->table("Kisiler"), binds);
            QStringList expected;
            QSqlQuery q = db->select(
                QStringLiteral("SELECT rowid FROM Kisiler WHERE %1 ORDER BY %2").arg(where, orderSql), binds);
            while (q.next())
                expected << q.value(0).toString();
            Dataset ds(*db, "Kisiler");
            ds.setSort(order);
            ds.open();
            {
                StatementsRun run(*db);
                ds.applyFilterAtLast(range);
                // Read within the bounds, but where a row without a number might belong at the end.
                const bool withUnnumbered = unnumbered && from <= QDate(2024, 1, 5) && to >= QDate(2024, 1, 5);
                const bool bounded = !expected.isEmpty() && (sort.isEmpty() || !withUnnumbered);
                QVERIFY2(!run.sql.filter(" BETWEEN ").isEmpty() == bounded, qPrintable(run.sql.join("\n")));
            }
            QStringList fromTheEnd;
            for (bool ok = ds.hasCurrent(); ok; ok = ds.prior())
                fromTheEnd.prepend(QString::number(ds.integer("Kimlik")));
            QCOMPARE(fromTheEnd, expected);
            QStringList fromTheStart;
            for (bool ok = ds.first(); ok && !ds.eof(); ok = ds.next())
                fromTheStart << QString::number(ds.integer("Kimlik"));
            QCOMPARE(fromTheStart, expected);
        }
    }

    // A list of whole days of a table kept per day has the length of its rows without counting
    // them, whatever a moment's text and whether its end is the last day's last second or the
    // next day's start, and its last row is the one a walk ends on; any other range is counted as
    // before.
    void wholeDaysCountFromTheKeptDays_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<bool>("before");  // the end is "<" the moment, not "<="
        QTest::addColumn<QString>("kara"); // and the group, when not empty
        QTest::addColumn<bool>("kept");
        const auto at = [](int day, int h, int m, int s) {
            return QDateTime(QDate(2024, 1, day), QTime(h, m, s), Qt::UTC);
        };
        QTest::newRow("one day") << at(13, 0, 0, 0) << at(13, 23, 59, 59) << false << QString() << true;
        QTest::newRow("three days") << at(12, 0, 0, 0) << at(14, 23, 59, 59) << false << QString() << true;
        QTest::newRow("start after the end") << at(14, 0, 0, 0) << at(13, 23, 59, 59) << false << QString() << true;
        QTest::newRow("one day, before the next") << at(13, 0, 0, 0) << at(14, 0, 0, 0) << true << QString() << true;
        QTest::newRow("two days, before the next") << at(12, 0, 0, 0) << at(14, 0, 0, 0) << true << QString() << true;
        QTest::newRow("from noon") << at(12, 12, 0, 0) << at(14, 23, 59, 59) << false << QString() << false;
        QTest::newRow("to noon") << at(12, 0, 0, 0) << at(14, 12, 0, 0) << false << QString() << false;
        QTest::newRow("before noon") << at(12, 0, 0, 0) << at(14, 12, 0, 0) << true << QString() << false;
        QTest::newRow("before the last second") << at(12, 0, 0, 0) << at(13, 23, 59, 59) << true << QString() << false;
        QTest::newRow("a group's days") << at(12, 0, 0, 0) << at(14, 0, 0, 0) << true << QStringLiteral("A") << true;
        // A moment's text past the month's last day still lies before the next month.
        QTest::newRow("to the month's end")
            << at(13, 0, 0, 0) << QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC) << true << QString() << true;
    }
    void wholeDaysCountFromTheKeptDays()
    {
        if (folded || sortKeys)
            QSKIP("once");
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(bool, before);
        QFETCH(QString, kara);
        QFETCH(bool, kept);
        Schema schema = fixtureSchema();
        KeptSums days{"Kisiler", {"Kara"}, {"Tutar"}};
        days.day = "Tarih";
        schema.keptSums << days;
        auto db = Database::open(env->path("daycount.db"), schema);
        db->execute(
            "INSERT INTO Kisiler (Tarih, Tutar, Kara) VALUES ('2024-01-13', 1, 'a'), ('2024-01-13 24:00:00', 2, 'a'), "
            "('abc', 4, NULL), ('2024-01-13 23:59:59', 8, 'b'), (NULL, 16, 'a'), ('2024-01-14 00:00:00', 32, 'a'), "
            "(' 2024-01-13', 64, 'a'), ('2024-01-13 00:00:00x', 128, 'b'), ('2024-01-12 12:00:00', 256, 'b'), "
            "('2024-01-32 10:00:00', 512, 'a')",
            {}, {"Kisiler"});
        Filter range = Filter().add("Tarih", Op::Ge, from).add("Tarih", before ? Op::Lt : Op::Le, to);
        if (!kara.isEmpty())
            range.eq("Kara", kara);
        QVariantList binds;
        const QString where = range.toSql(db->table("Kisiler"), binds);
        const int rows = db->scalar(QStringLiteral("SELECT count(*) FROM Kisiler WHERE %1").arg(where), binds).toInt();
        QStringList walked;
        {
            Dataset all(*db, "Kisiler");
            all.setSort({{"Tutar", true}});
            all.open();
            all.applyFilter(range);
            for (bool ok = all.first(); ok && !all.eof(); ok = all.next())
                walked << all.text("Tutar");
        }
        QCOMPARE(walked.size(), rows);
        Dataset ds(*db, "Kisiler");
        ds.setSort({{"Tutar", true}});
        ds.open();
        ds.applyFilter(range);
        {
            StatementsRun run(*db);
            QCOMPARE(ds.recordCount(), rows);
            // Only the kept days are read for it, not the table's rows.
            if (kept)
                QVERIFY2(run.sql.filter(QRegularExpression("FROM \"?Kisiler\"? ")).isEmpty(),
                         qPrintable(run.sql.join('\n')));
        }
        QCOMPARE(ds.last(), rows > 0);
        if (rows > 0) {
            QCOMPARE(ds.text("Tutar"), walked.last());
            QCOMPARE(ds.recNo(), rows - 1);
        }
    }
};

QTEST_MAIN(TestDataset)
#include "tst_dataset.moc"
