#include "TouchGrid.h"

#include <QApplication>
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
};

QTEST_MAIN(TestTouchGrid)
#include "tst_touchgrid.moc"
