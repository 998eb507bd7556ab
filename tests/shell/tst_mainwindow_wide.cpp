/*
 * Opens the main window on a wide screen and checks a panel's width, a label's type size, a button
 * group's height and the toolbar keys there.
 */
#include "Desktop.h"
#include "Windows.h"

#include <QScreen>

// On a 1366 × 768 screen: none of the 1024-only widths apply.
class TestMainWindowWide : public QObject
{
    Q_OBJECT
private slots:
    void noExtraWidths()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().width(), 1366);
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        TestEnv env;
        // Three rows go in before the window is opened, and the height of 91 expected below is
        // worked out with the factor 3.
        for (int i = 0; i < 3; ++i)
            env.model().baglanti().insert("YapilacakIslemler",
                                          {{"YapilacakIslemAdi", QString("İŞ %1").arg(i)}, {"Sira", i}});
        auto main = openMainWindow(env);
        QVERIFY(child(main.get(), "Panel9")->width() != 254 && child(main.get(), "Panel9")->width() > 0);
        QVERIFY(child(main.get(), "labelToplamTutar")->font().pointSize() != 42);
        // Round(3 × 768 × 3.93 / 100) = Round(90.5472) = 91.
        QCOMPARE(child(main.get(), "ButtonGroup1")->height(), 91);
        checkToolbarKeysInSight(main.get());
        Desktop::clearRecorder();
    }
};

QTEST_MAIN(TestMainWindowWide)
#include "tst_mainwindow_wide.moc"
