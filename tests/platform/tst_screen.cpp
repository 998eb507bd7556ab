// The screen's one home: the width layouts scale by, and the fit of a window into the area.
#include "Screen.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class TestScreen : public QObject
{
    Q_OBJECT

private slots:
    // The full width up to 16:9, the width the available height carries beyond it.
    void layoutWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("layout");
        QTest::newRow("1024x768") << 1024 << 768 << 1024;
        QTest::newRow("1366x768") << 1366 << 768 << 1366;
        QTest::newRow("1280x800") << 1280 << 800 << 1280;
        QTest::newRow("1920x1080") << 1920 << 1080 << 1920;
        QTest::newRow("2560x1440") << 2560 << 1440 << 2560;
        QTest::newRow("800x600") << 800 << 600 << 800;
        QTest::newRow("2560x1080 (21:9)") << 2560 << 1080 << 1920;
        QTest::newRow("1366x768 under a 30 px panel") << 1366 << 738 << 1312;
        QTest::newRow("no height") << 1024 << 0 << 1;
    }
    void layoutWidth()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, layout);
        QCOMPARE(Screen::layoutWidth(width, height), layout);
    }

    // A window gets at least what its contents need and no more than the area, centred in it.
    void fit_data()
    {
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("given");
        const QSize area = Screen::area().size();
        QTest::newRow("as wanted") << QSize(100, 100) << QSize(300, 200) << QSize(300, 200);
        QTest::newRow("contents need more") << QSize(500, 300) << QSize(200, 100) << QSize(500, 300);
        QTest::newRow("larger than the area") << QSize(100, 100) << QSize(5000, 5000) << area;
    }
    void fit()
    {
        QFETCH(QSize, least);
        QFETCH(QSize, wanted);
        QFETCH(QSize, given);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* contents = new QWidget(&window);
        contents->setMinimumSize(least);
        layout->addWidget(contents);
        Screen::fit(&window, wanted);
        const QRect area = Screen::area();
        QCOMPARE(window.size(), given);
        QCOMPARE(window.pos(), QPoint(area.x() + (area.width() - given.width()) / 2,
                                      area.y() + (area.height() - given.height()) / 2));
    }
};

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
