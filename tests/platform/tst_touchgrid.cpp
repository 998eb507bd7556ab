#include "TouchGrid.h"

#include "Database.h"
#include "Paints.h"
#include "ScrollBarParts.h"
#include "SqlSteps.h"
#include "SqliteConnection.h"
#include "TestEnv.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <sqlite3.h>

namespace {

// The room a value needs in the grid's current type.
int need(const TouchGrid& grid, const QString& text)
{
    return QFontMetrics(grid.font()).horizontalAdvance(text) + TouchGrid::ColumnPadding;
}

int widthsTogether(const TouchGrid& grid)
{
    int sum = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        sum += grid.columnWidth(c);
    return sum;
}

// The thumb taken by a finger and let go with its middle `share` of the way down the groove.
void dragThumb(QScrollBar* bar, double share)
{
    const QRect handle = barPart(bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = barPart(bar, QStyle::SC_ScrollBarGroove);
    const int half = handle.height() / 2;
    const QPoint to(handle.center().x(), groove.top() + half + int((groove.height() - 2 * half) * share));
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(bar, (handle.center() + to) / 2);
    QTest::mouseMove(bar, to);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
}

} // namespace

class TestTouchGrid : public QObject
{
    Q_OBJECT

    QStandardItemModel model;
    QWidget window;
    TouchGrid* grid = nullptr;

    void fill(int rows, int wideAt)
    {
        model.clear();
        model.setHorizontalHeaderLabels({"Ad", "Not"});
        for (int r = 0; r < rows; ++r)
            model.appendRow({new QStandardItem(r == wideAt ? "WWWWWWWWWWWW" : "iiiiiiiiiiiiiiiiiiiiiiii"),
                             new QStandardItem("not")});
    }

private slots:
    void init()
    {
        window.resize(800, 400);
        auto* layout = new QVBoxLayout(&window);
        grid = new TouchGrid("grid", &window);
        layout->addWidget(grid);
        fill(300, 250);
        grid->setRows(&model, nullptr);
        grid->setColumnFit({{1}, 0, false, false});
    }
    void cleanup()
    {
        window.hide();
        delete grid;
        delete window.layout();
        grid = nullptr;
    }

    // The widest value decides the column however deep among the rows it lies, and a grid fitted
    // while hidden takes its shown width: the stretch column takes what is left.
    void widestValueAndShownWidth()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(grid->columnWidth(0) >= need(*grid, "WWWWWWWWWWWW"));
        QCOMPARE(widthsTogether(*grid), grid->viewport()->width());
    }

    // Rows added and values changed after the first fit are measured too.
    void laterRowsAndChangesRefit()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString wider = "WWWWWWWWWWWWWWWWWW";
        model.appendRow({new QStandardItem(wider), new QStandardItem("not")});
        QVERIFY(grid->columnWidth(0) >= need(*grid, wider));
        const QString widest = "WWWWWWWWWWWWWWWWWWWWWWWW";
        model.item(3, 0)->setText(widest);
        QVERIFY(grid->columnWidth(0) >= need(*grid, widest));
        QCOMPARE(widthsTogether(*grid), grid->viewport()->width());
    }

    // A value that widens its column draws the rows once, in their new widths: the table's own
    // relayout of a resized column came after the next paint and drew every row again.
    void widerValueDrawnOnce()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        Paints paints(grid->viewport());
        const int before = grid->columnWidth(0);
        const QString widest = "WWWWWWWWWWWWWWWWWWWWWWWW";
        model.item(3, 0)->setText(widest);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        QTest::qWait(50);
        paints.stop();
        QVERIFY(grid->columnWidth(0) > before);
        QVERIFY(grid->columnWidth(0) >= need(*grid, widest));
        QCOMPARE(widthsTogether(*grid), grid->viewport()->width());
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(paints.of(grid->viewport()), 1);
    }

    // Rows that change while the grid is hidden are fitted when it shows again at the same size.
    void changesWhileHiddenFitOnShow()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->hide();
        const QString wider = "WWWWWWWWWWWWWWWWWW";
        model.appendRow({new QStandardItem(wider), new QStandardItem("not")});
        grid->show();
        QVERIFY(grid->columnWidth(0) >= need(*grid, wider));
    }

    // A long list on its last row holds the last page, not a row per row of the list: a tap picks
    // the row under the finger, and scrolled to its top the grid shows the rows before, the rows
    // on the screen staying where they were.
    void longListShowsAStretch()
    {
        TestEnv env;
        Schema schema;
        schema.tables = {Table("Satirlar", {{"Kimlik", ColumnType::Auto}, {"Ad", ColumnType::Text, 10}})};
        auto db = Database::open(env.path("grid.db"), schema);
        {
            Transaction t(*db);
            for (int i = 0; i < 5000; ++i)
                db->insert("Satirlar", {{"Ad", QStringLiteral("%1").arg(i, 4, 10, QChar('0'))}});
            t.commit();
        }
        Dataset ds(*db, "Satirlar");
        ds.setSort({{"Ad", false}});
        ds.open();
        grid->setDatasetModel(new DatasetModel(&ds, {{"Ad", "Ad"}}, grid));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(ds.last());
        QCoreApplication::processEvents();
        const auto shown = [&](int row) { return grid->model()->index(row, 0).data().toString(); };
        QCOMPARE(grid->model()->rowCount(), DatasetModel::Page);
        QCOMPARE(shown(grid->currentIndex().row()), QStringLiteral("4999"));
        QVERIFY(grid->visualRect(grid->currentIndex()).intersects(grid->viewport()->rect()));

        const auto tap = [&](int row) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, 0)).center());
        };
        tap(grid->currentIndex().row() - 2);
        QCOMPARE(ds.text("Ad"), QStringLiteral("4997"));
        QCOMPARE(ds.recNo(), 4997);

        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum());
        QCoreApplication::processEvents();
        QCOMPARE(grid->model()->rowCount(), 2 * DatasetModel::Page);
        const QModelIndex top = grid->indexAt(QPoint(1, 1));
        QCOMPARE(shown(top.row()), QStringLiteral("4900"));
        QCOMPARE(shown(0), QStringLiteral("4800"));
        tap(top.row());
        QCOMPARE(ds.text("Ad"), QStringLiteral("4900"));
        QCOMPARE(ds.recNo(), 4900);
        // Back at the start, the grid shows the first page again.
        QVERIFY(ds.first());
        QCoreApplication::processEvents();
        QCOMPARE(shown(grid->currentIndex().row()), QStringLiteral("0000"));
        QCOMPARE(grid->model()->rowCount(), DatasetModel::Page);
    }

    // A long list in the order of an indexed number (the till's receipts, newest first): the scroll
    // bar stands for the whole list. The End key, the thumb let go at the middle and at the bottom
    // show those rows at once, with no statement counting the list or its way past the rows before;
    // from there the pages read on both ways, in order; a tap makes the tapped row current. By rows
    // and by pixels (the receipt list's grid).
    void longListInANumbersOrder_data()
    {
        QTest::addColumn<bool>("byPixels");
        QTest::newRow("by rows") << false;
        QTest::newRow("by pixels") << true;
    }
    void longListInANumbersOrder()
    {
        QFETCH(bool, byPixels);
        TestEnv env;
        Schema schema;
        schema.tables = {Table("Fisler", {{"Kimlik", ColumnType::Auto}, {"No", ColumnType::Long}})};
        schema.indexes = {Index{"ix_Fisler_No", "Fisler", {"No"}, true}};
        auto db = Database::open(env.path("receipts.db"), schema);
        constexpr int Rows = 30000, FirstNo = 7000001;
        db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "INSERT INTO Fisler (No) SELECT %2 + i FROM n")
                        .arg(Rows - 1)
                        .arg(FirstNo),
                    {}, {"Fisler"});
        Dataset ds(*db, "Fisler");
        ds.setSort({{"No", true}});
        ds.open();
        grid->setDatasetModel(new DatasetModel(&ds, {{"No", "No"}}, grid));
        if (byPixels)
            grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(grid->hasFocus());
        QScrollBar* bar = grid->verticalScrollBar();
        const int sight = grid->viewport()->height() / grid->rowHeight(0);
        // The numbers in sight, top to bottom; each one less than the one above.
        const auto inSight = [&] {
            QList<qint64> numbers;
            for (int r = std::max(grid->rowAt(0), 0); r < grid->model()->rowCount(); ++r) {
                if (grid->rowViewportPosition(r) + grid->rowHeight(r) > grid->viewport()->height())
                    break;
                numbers << grid->model()->index(r, 0).data().toString().remove('.').toLongLong();
            }
            return numbers;
        };
        const auto inOrder = [](const QList<qint64>& numbers) {
            for (int i = 1; i < numbers.size(); ++i)
                if (numbers[i] != numbers[i - 1] - 1)
                    return false;
            return !numbers.isEmpty();
        };
        // The bar's place: rows from the list's top.
        const int unit = byPixels ? grid->rowHeight(0) : 1;
        const auto barPlace = [&] { return bar->value() / unit; };
        const qint64 lastNo = FirstNo + Rows - 1;
        const auto pages = [&](Qt::Key key, int count) {
            for (int p = 0; p < count; ++p) {
                const qint64 before = ds.integer("No");
                QTest::keyClick(window.windowHandle(), key);
                QCoreApplication::processEvents();
                const QList<qint64> after = inSight();
                QVERIFY(inOrder(after));
                const qint64 moved = (before - ds.integer("No")) * (key == Qt::Key_PageDown ? 1 : -1);
                QVERIFY2(moved > 0 && moved <= sight,
                         qPrintable(QStringLiteral("%1 to %2").arg(before).arg(ds.integer("No"))));
                QVERIFY(after.contains(ds.integer("No")));
                QVERIFY(std::abs(barPlace() - int(lastNo - after.first())) <= 1);
            }
        };
        QCOMPARE(inSight().first(), lastNo);
        QCOMPARE(bar->maximum(), byPixels ? Rows * unit - grid->viewport()->height() : Rows - sight);
        // From the top, past the first rows read.
        pages(Qt::Key_PageDown, 20);
        QVERIFY(lastNo - inSight().first() > 100);

        StatementsRun run(*db);
        QTest::keyClick(window.windowHandle(), Qt::Key_End);
        QCoreApplication::processEvents();
        QList<qint64> shown = inSight();
        QVERIFY(inOrder(shown));
        QCOMPARE(shown.last(), qint64(FirstNo));
        QCOMPARE(ds.integer("No"), qint64(FirstNo));
        QCOMPARE(bar->value(), bar->maximum());

        QTest::keyClick(window.windowHandle(), Qt::Key_Home, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(inSight().first(), lastNo);
        QCOMPARE(bar->value(), 0);

        dragThumb(bar, 0.5);
        shown = inSight();
        QVERIFY(inOrder(shown));
        const qint64 along = lastNo - shown.first();
        QVERIFY2(along >= Rows * 4 / 10 && along <= Rows * 6 / 10, qPrintable(QString::number(along)));
        QCOMPARE(ds.integer("No"), shown.first());
        QVERIFY(std::abs(barPlace() - int(along)) <= 1);

        // Down past the rows read at the thumb's place, then up past where they began: each key
        // moves the current row a page at most, the rows in sight follow it, in order.
        pages(Qt::Key_PageDown, 20);
        pages(Qt::Key_PageUp, 40);
        QVERIFY(lastNo - inSight().first() < along - 100);

        // A turn of the wheel scrolls on from there too.
        const QList<qint64> beforeWheel = inSight();
        QWheelEvent wheel(QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)), {}, {0, -120}, Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        QCoreApplication::processEvents();
        QVERIFY(inOrder(inSight()));
        QVERIFY(inSight().first() < beforeWheel.first());

        // The row tapped is the current one, wherever the list was read from.
        shown = inSight();
        const int tapped = grid->rowAt(grid->rowViewportPosition(grid->rowAt(0)) + 3 * grid->rowHeight(0) + 5);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(tapped, 0)).center());
        QCOMPARE(ds.integer("No"), shown[3]);
        QVERIFY2(run.counting().isEmpty(), qPrintable(run.counting().join('\n')));
        // Its index, counted when asked for, is its true one.
        QCOMPARE(ds.recNo(), int(lastNo - shown[3]));
        QCOMPARE(ds.integer("No"), shown[3]);

        dragThumb(bar, 1.0);
        shown = inSight();
        QVERIFY(inOrder(shown));
        QCOMPARE(shown.last(), qint64(FirstNo));
        QCOMPARE(ds.integer("No"), qint64(FirstNo));
    }

    // Columns at shares of the rows' width: as designed while the values fit; a figure its share
    // would cut takes room another column leaves unused, then a note's, then a name's beyond its
    // start; shares adding up to more than the width never push a column out of sight.
    void sharesGiveWayToFigures_data()
    {
        QTest::addColumn<QList<int>>("shares");
        QTest::addColumn<QList<int>>("givesWay");
        QTest::addColumn<QStringList>("values"); // Ad, Not, Tutar
        QTest::addColumn<bool>("asDesigned");
        const QString amount = "9.999.999.999,99";
        const QString name = QString::fromUtf8("ABDULKADİR BÜYÜKKÜÇÜKOĞLU ŞAHİNGÖZ 1. ŞUBE İŞGÖREN");
        const QString note = QString::fromUtf8("ÖĞLEDEN SONRA TESLİM, ARAMADAN GELİNMESİN, KAPI ZİLİ ÇALIŞMIYOR");
        using L = QList<int>;
        QTest::newRow("short values keep the shares")
            << L{4000, 4000, 2000} << L{1} << QStringList{"ALİ", "not", "1,00"} << true;
        QTest::newRow("amount takes unused room")
            << L{5000, 4000, 1000} << L{1} << QStringList{"ALİ", "not", amount} << false;
        QTest::newRow("note gives way before the name")
            << L{3000, 6000, 1000} << L{1} << QStringList{name, note, amount} << false;
        QTest::newRow("a note longer than the name keeps giving way")
            << L{3000, 3000, 4000} << L{1} << QStringList{name, note + note, amount} << false;
        QTest::newRow("name gives way beyond its start")
            << L{6000, 3000, 1000} << L{} << QStringList{name, "not", amount} << false;
        QTest::newRow("a name cut takes the strip the shares leave")
            << L{3000, 2000, 4000} << L{1} << QStringList{name, "not", amount} << false;
        QTest::newRow("shares over the width")
            << L{6000, 4000, 1500} << L{1} << QStringList{"ALİ", "not", "1,00"} << false;
    }
    void sharesGiveWayToFigures()
    {
        QFETCH(QList<int>, shares);
        QFETCH(QList<int>, givesWay);
        QFETCH(QStringList, values);
        QFETCH(bool, asDesigned);
        QStandardItemModel rows;
        rows.setHorizontalHeaderLabels({"Ad", "Not", "Tutar"});
        QList<QStandardItem*> row;
        for (const QString& v : values)
            row << new QStandardItem(v);
        rows.appendRow(row);
        QWidget box;
        box.resize(500, 300);
        auto* layout = new QVBoxLayout(&box);
        auto* g = new TouchGrid("shares", &box);
        layout->addWidget(g);
        g->setRows(&rows, nullptr);
        g->setColumnShares(TouchGrid::ColumnShares{shares, givesWay, false, 0});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int room = g->viewport()->width();
        QVERIFY(widthsTogether(*g) <= room);
        if (asDesigned) {
            for (int c = 0; c < 3; ++c)
                QVERIFY(std::abs(g->columnWidth(c) - room * shares[c] / 10000) <= 1);
            return;
        }
        // The amount whole; a name's start whole; a note as far as its heading.
        QVERIFY(g->columnWidth(2) >= need(*g, values[2]));
        if (!givesWay.contains(0))
            QVERIFY(g->columnWidth(0) >= std::min(need(*g, values[0]), need(*g, values[0].left(TouchGrid::NameStart))));
        // No strip of the rows stands empty beside a name cut.
        if (g->columnWidth(0) < need(*g, values[0]))
            QVERIFY2(widthsTogether(*g) >= room - 1,
                     qPrintable(QStringLiteral("%1 of %2").arg(widthsTogether(*g)).arg(room)));
        // A note that gives way leaves the name all the room beyond its heading, however long it is.
        if (givesWay.contains(1) && !givesWay.contains(0)) {
            const int noteHeading =
                QFontMetrics(g->horizontalHeader()->font()).horizontalAdvance("Not") + TouchGrid::HeadingPadding;
            QVERIFY2(g->columnWidth(0) >= std::min(need(*g, values[0]), room - g->columnWidth(2) - noteHeading) - 2,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(g->columnWidth(0)).arg(g->columnWidth(1)).arg(room)));
        }
        QVERIFY(g->columnWidth(1) >= QFontMetrics(g->horizontalHeader()->font()).horizontalAdvance("Not"));
    }

    // A name cut to its start keeps the widest start among the rows, even where that name is not
    // among the widest whole: long names of narrow letters beside a short one of wide capitals.
    void nameStartOfTheWidestStart()
    {
        QStandardItemModel rows;
        rows.setHorizontalHeaderLabels({"Ad", "Soyad"});
        const QString wideStart = QString::fromUtf8("ŞWWWWWWWWWWWWWWWWWWĞ"); // its whole is its start
        for (int r = 0; r < 12; ++r)
            rows.appendRow({new QStandardItem(QStringLiteral("ili%1 ").arg(r, 2, 10, QChar('0')).repeated(4) +
                                              QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")),
                            new QStandardItem(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"))});
        rows.appendRow({new QStandardItem(wideStart), new QStandardItem(QStringLiteral("W"))});
        QWidget box;
        box.resize(640, 300);
        auto* layout = new QVBoxLayout(&box);
        auto* g = new TouchGrid("starts", &box);
        layout->addWidget(g);
        g->setRows(&rows, nullptr);
        g->setColumnFit({{0, 1}, 0, false, false});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Both names cut: the room between their starts and their whole.
        QVERIFY(widthsTogether(*g) <= g->viewport()->width());
        QVERIFY(g->columnWidth(0) < need(*g, rows.item(0, 0)->text()));
        QVERIFY2(g->columnWidth(0) >= need(*g, wideStart),
                 qPrintable(QStringLiteral("%1 < %2").arg(g->columnWidth(0)).arg(need(*g, wideStart))));
    }
};

QTEST_MAIN(TestTouchGrid)
#include "tst_touchgrid.moc"
