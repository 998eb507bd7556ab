#include "TouchGrid.h"

#include "Database.h"
#include "TestEnv.h"

#include <QApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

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
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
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
};

QTEST_MAIN(TestTouchGrid)
#include "tst_touchgrid.moc"
