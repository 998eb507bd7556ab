#include "FittingLabel.h"
#include "Paints.h"

#include <QApplication>
#include <QHash>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A column of three figures in one type, in a window 160 pixels wide.
struct Column
{
    QWidget window;
    QList<FittingLabel*> labels;

    explicit Column(const QStringList& texts)
    {
        auto* layout = new QVBoxLayout(&window);
        for (const QString& text : texts) {
            auto* l = new FittingLabel(text, &window);
            QFont f = l->font();
            f.setPixelSize(24);
            l->setFont(f);
            layout->addWidget(l);
            labels << l;
        }
        FittingLabel::shareType(labels);
        window.resize(160, 200);
        window.show();
    }
    bool shown() { return QTest::qWaitForWindowExposed(&window); }
    QList<int> drawn() const
    {
        QList<int> px;
        for (const FittingLabel* l : labels)
            px << l->drawnPixelSize();
        return px;
    }
};

} // namespace

class TestFittingLabel : public QObject
{
    Q_OBJECT
private slots:
    // Shown the first time, each figure is drawn once, already in the group's type: no figure is
    // drawn again for the others' sake.
    void firstShowDrawsEachFigureOnce()
    {
        Column c({QStringLiteral("1,00"), QStringLiteral("1.234.567.890,00"), QStringLiteral("5,00")});
        Paints paints(c.labels);
        QVERIFY(c.shown());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (FittingLabel* l : c.labels)
            QCOMPARE(paints.of(l), 1);
        const QList<int> px = c.drawn();
        QVERIFY2(px[1] < 24, qPrintable(QString::number(px[1])));
        QCOMPARE(px, QList<int>(3, px[1]));
    }

    // A figure that comes to need smaller type, or no longer needs it, has the others drawn
    // again in the type they now share; the same room and text keep their type.
    void changesRedrawTheGroup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("smaller"); // than the full 24 pixels
        QTest::addColumn<bool>("othersDrawn");
        QTest::newRow("grown past the room") << QStringLiteral("98.765.432.100,00") << QSize(160, 200) << true << true;
        QTest::newRow("short again") << QStringLiteral("2,00") << QSize(160, 200) << false << false;
        QTest::newRow("the window narrowed") << QStringLiteral("1.234,00") << QSize(60, 200) << true << true;
    }
    void changesRedrawTheGroup()
    {
        QFETCH(QString, text);
        QFETCH(QSize, window);
        QFETCH(bool, smaller);
        QFETCH(bool, othersDrawn);
        Column c({QStringLiteral("1,00"), QStringLiteral("1.234,00"), QStringLiteral("5,00")});
        QVERIFY(c.shown());
        QCoreApplication::processEvents();
        QCOMPARE(c.drawn(), QList<int>(3, 24));
        Paints paints(c.labels);
        c.labels[1]->setText(text);
        c.window.resize(window);
        QTRY_VERIFY(paints.of(c.labels[1]) > 0);
        QCoreApplication::processEvents();
        const QList<int> px = c.drawn();
        QCOMPARE(px, QList<int>(3, px[1]));
        QCOMPARE(px[1] < 24, smaller);
        QCOMPARE(paints.of(c.labels[0]) > 0, othersDrawn);
        // Back to where it started: the full type for all of them.
        c.labels[1]->setText(QStringLiteral("1.234,00"));
        c.window.resize(160, 200);
        QCoreApplication::processEvents();
        QCOMPARE(c.drawn(), QList<int>(3, 24));
    }
};

QTEST_MAIN(TestFittingLabel)
#include "tst_fittinglabel.moc"
