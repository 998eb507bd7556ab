/*
 * Pastes texts into the edit boxes of real windows and checks that refused text leaves a box empty
 * while accepted text arrives unchanged. A data row names a window, a box and a good text;
 * openWindow turns the window's key into a visible widget, and the test body finds the box in it
 * and runs the same pastes. The windows have to be registered before openWindow asks for them, and
 * those opened are closed again at the end so that the next row starts with none showing.
 */
#include "Messages.h"
#include "ServiceWindows.h"
#include "ShellWindows.h"
#include "UnitGUVENLIK.h"
#include "UnitTUTARGIR.h"
#include "Windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableView>

// The boxes the key filters guard, in the real windows: text pasted into them is held to the same
// rule as typing. Pasted "-10" in the crop box committed a crop of -10; negative prices, capacity
// steps, pad amounts and minutes were stored; "1.5" became 15.
class TestGuardedBoxes : public QObject
{
    Q_OBJECT

    // The window a case names, opened over `main`.
    static QWidget* openWindow(TMdiForm* main, const QString& window)
    {
        if (window == "counter")
            return main;
        if (window == "pad") {
            // The pad is reached through a selected grid row, so a crop of 100 is entered, button
            // 0 of the group pressed and row 0 selected before Button27 is clicked.
            main->findChild<QLineEdit*>("Edit6")->setText("100");
            main->findChild<ServiceCounter*>("GroupBox1")->ButtonGroup1ButtonClicked(0);
            main->findChild<QTableView*>("DBGrid1")->selectRow(0);
            click(main, "Button27"); // SATIR MİKTAR
            // The click hands back no pointer, so the pad is looked for among the top-level
            // windows; a hidden one is passed over.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* pad = qobject_cast<TFormTUTARGIR*>(w); pad && pad->isVisible())
                    return pad;
            return nullptr;
        }
        // Names other than counter, pad and operations land on N2 and FormIsYeriAyari, so a
        // further window needs a branch of its own.
        main->openRegistered(window == "operations" ? "N1" : "N2");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() &&
                w->objectName() == (window == "operations" ? "FormYapilacakIslemler" : "FormIsYeriAyari"))
                return w;
        return nullptr;
    }

private slots:
    void pastedTextIsHeldToTheBoxRule_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("good"); // pasted and kept
        QTest::newRow("crop") << "counter"
                              << "Edit6"
                              << "12,5";
        QTest::newRow("discount") << "counter"
                                  << "Edit1"
                                  << "5";
        QTest::newRow("line quantity") << "counter"
                                       << "Edit26"
                                       << "3";
        QTest::newRow("phone") << "counter"
                               << "Edit5"
                               << "05321112233";
        QTest::newRow("pad amount") << "pad"
                                    << "sEdit1"
                                    << "2,5";
        QTest::newRow("operation price") << "operations"
                                         << "Edit3"
                                         << "7,25";
        QTest::newRow("operation position") << "operations"
                                            << "Edit2"
                                            << "4";
        QTest::newRow("capacity Artır") << "settings"
                                        << "editArtir"
                                        << "50";
        QTest::newRow("capacity Düşür") << "settings"
                                        << "editDusur"
                                        << "20";
        QTest::newRow("minutes per unit") << "settings"
                                          << "editGecenSure"
                                          << "1,5";
    }
    void pastedTextIsHeldToTheBoxRule()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, good);
        TestEnv env;
        // The pad case presses button 0 of the operations group, so one operation is stored before
        // the main window opens.
        env.model().baglanti().insert("YapilacakIslemler",
                                      {{"YapilacakIslemAdi", "YIKAMA"},
                                       {"Sira", 1},
                                       {"Fiyat", QVariant::fromValue(Money::fromInt(4))},
                                       {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
        auto main = openMainWindow(env);
        logIn(main.get());
        registerServiceWindows();
        registerShellWindows();
        QWidget* w = openWindow(main.get(), window);
        QVERIFY(w);
        auto* edit = child<QLineEdit>(w, box);
        QVERIFY(edit);
        edit->clear();
        // The box must stay empty after a refusal: dropping the dot from "1.5" and keeping "15"
        // would fail here as well.
        for (const QString& bad :
             {QStringLiteral("-10"), QStringLiteral("1.5"), QStringLiteral("1e3"), QStringLiteral(" 7")}) {
            QGuiApplication::clipboard()->setText(bad);
            edit->paste();
            QCOMPARE(edit->text(), QString());
            // insert() puts the text in without the clipboard, so a second route into the box is
            // held to the same rule.
            edit->insert(bad);
            QCOMPARE(edit->text(), QString());
        }
        QGuiApplication::clipboard()->setText(good);
        edit->paste();
        QCOMPARE(edit->text(), good);
        // openWindow searches the visible top-level windows, so one left open here could be found
        // by the next row. The main window is left to its owning pointer.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != main.get() && top->isVisible())
                top->close();
    }
};

QTEST_MAIN(TestGuardedBoxes)
#include "tst_guarded_boxes.moc"
