#include "MessageBoxes.h"
#include "Messages.h"
#include "Stacking.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

QPushButton* buttonOf(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// Keys as the X server delivers them: to the box's focused widget.
void typeOnBox(QMessageBox* box, const QString& keys)
{
    for (QChar c : keys) {
        QWidget* to = QApplication::focusWidget() && QApplication::focusWidget()->window() == box
                          ? QApplication::focusWidget()
                          : box;
        if (c == u'\r')
            QTest::keyClick(to, Qt::Key_Return);
        else if (c == u'\x1b')
            QTest::keyClick(to, Qt::Key_Escape);
        else if (c == u' ')
            QTest::keyClick(to, Qt::Key_Space);
        else
            QTest::sendKeyEvent(QTest::Click, to, Qt::Key(c.unicode()), c, Qt::NoModifier);
    }
}

} // namespace

// The program's message boxes with a barcode scanner at the till: a scan ends with Return, and a
// scan that arrives while a box is up must neither answer it nor be lost.
class TestMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Stacking::install(qApp);
        MessageBoxes::install();
    }

    void keysWhileABoxIsUp_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("keys");    // typed while the box is up (\r Return, \x1b Escape)
        QTest::addColumn<QString>("then");    // the key tapped afterwards, if the box is still up
        QTest::addColumn<bool>("stillUp");    // the box is up after the keys
        QTest::addColumn<bool>("answer");     // what the question is answered
        QTest::addColumn<QString>("tillBox"); // the box under it reads this afterwards
        QTest::addColumn<int>("returns");     // Return presses the box under it got

        QTest::newRow("notice, Return closes it") << false << "\r"
                                                  << "" << false << true << "" << 0;
        QTest::newRow("notice, Escape closes it") << false << "\x1b"
                                                  << "" << false << true << "" << 0;
        QTest::newRow("notice, a scan is kept for the till") << false << "4711\r"
                                                             << "Tamam" << true << true << "4711" << 1;
        QTest::newRow("notice, a scan then Return by hand") << false << "4711\r\r"
                                                            << "" << false << true << "4711" << 1;
        QTest::newRow("question, Return answers nothing") << true << "\r"
                                                          << "Hayır" << true << false << "" << 0;
        QTest::newRow("question, a scan answers nothing and reaches the till")
            << true << "4711\r"
            << "Hayır" << true << false << "4711" << 1;
        QTest::newRow("question, a scan then Evet tapped") << true << "4711\r"
                                                           << "Evet" << true << true << "4711" << 1;
        QTest::newRow("question, Escape is Hayır") << true << "\x1b"
                                                   << "" << false << false << "" << 0;
        QTest::newRow("question, Space answers the focused Hayır") << true << " "
                                                                   << "" << false << false << "" << 0;
    }
    void keysWhileABoxIsUp()
    {
        QFETCH(bool, question);
        QFETCH(QString, keys);
        QFETCH(QString, then);
        QFETCH(bool, stillUp);
        QFETCH(bool, answer);
        QFETCH(QString, tillBox);
        QFETCH(int, returns);

        QWidget till;
        till.setWindowFlag(Qt::Tool);
        auto* barcode = new QLineEdit(&till);
        (new QVBoxLayout(&till))->addWidget(barcode);
        QSignalSpy entered(barcode, &QLineEdit::returnPressed);
        till.show();
        till.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&till));
        barcode->setFocus();

        bool up = false;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            ran = true;
            // The box takes the keyboard once it is up.
            QVERIFY(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }));
            typeOnBox(box, keys);
            up = box->isVisible();
            if (up && !then.isEmpty())
                QTest::mouseClick(buttonOf(box, then), Qt::LeftButton);
            if (box->isVisible())
                box->done(0);
        });
        const bool got = question ? Messages::ask(QStringLiteral("Bu fiş iade alınsın mı?"))
                                  : (Messages::show(QStringLiteral("Bu Ürün Kayıtlı Değil.")), true);
        QVERIFY(ran);
        QCOMPARE(up, stillUp);
        QCOMPARE(got, answer);
        QTRY_COMPARE(barcode->text(), tillBox);
        QCoreApplication::processEvents();
        QCOMPARE(entered.count(), returns);
    }

    // A shop opens windows all day, and the program keeps many of them for the next time: however
    // many were opened and closed over it, the window still on the screen under them is the one
    // the keyboard goes back to.
    void theWindowUnderManyClosedOnesStaysCurrent()
    {
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        std::vector<std::unique_ptr<QWidget>> kept;
        for (int i = 0; i < 40; ++i) {
            kept.push_back(std::make_unique<QWidget>());
            QWidget* window = kept.back().get();
            window->setWindowFlag(Qt::Tool);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(Stacking::currentWindow(), window);
            window->hide();
            // The manager hands the keyboard to nobody (xfwm4 does so).
            QApplication::setActiveWindow(nullptr);
            QCOMPARE(Stacking::currentWindow(), &main);
        }
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
