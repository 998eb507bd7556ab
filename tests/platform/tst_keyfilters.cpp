#include "KeyFilters.h"

#include <QLineEdit>
#include <QTest>

class TestKeyFilters : public QObject
{
    Q_OBJECT
private slots:
    void amountRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("passes");
        QTest::newRow("comma into empty box") << "" << "," << false;
        QTest::newRow("digit into empty box") << "" << "5" << true;
        QTest::newRow("first comma") << "12" << "," << true;
        QTest::newRow("second comma") << "12,5" << "," << false;
        QTest::newRow("digit after comma") << "12," << "7" << true;
        QTest::newRow("backspace with comma") << "12,5" << "\b" << true;
        QTest::newRow("backspace empty") << "" << "\b" << true;
        QTest::newRow("dot") << "12" << "." << false;
        QTest::newRow("letter") << "12" << "a" << false;
        QTest::newRow("minus") << "" << "-" << false;
        QTest::newRow("space") << "1" << " " << false;
    }
    void amountRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, passes);
        QCOMPARE(TutarTusuFiltrele(text, key.at(0)), passes);
    }

    void digitRule()
    {
        for (char c = '0'; c <= '9'; ++c)
            QVERIFY(RakamTusuFiltrele(QLatin1Char(c)));
        QVERIFY(RakamTusuFiltrele(QLatin1Char('\b')));
        for (QChar c : QStringLiteral(",.-+ a+İ"))
            QVERIFY(!RakamTusuFiltrele(c));
    }

    // What an operator typing on a real box ends up with.
    void typedIntoBoxes()
    {
        QLineEdit amount;
        installTutarTusuFiltrele(&amount);
        QTest::keyClicks(&amount, QStringLiteral(",12a,3,4.5"));
        QCOMPARE(amount.text(), QStringLiteral("12,345"));
        QTest::keyClick(&amount, Qt::Key_Backspace);
        QCOMPARE(amount.text(), QStringLiteral("12,34"));
        QTest::keyClick(&amount, Qt::Key_V, Qt::ControlModifier); // paste is refused
        QCOMPARE(amount.text(), QStringLiteral("12,34"));

        QLineEdit phone;
        installRakamTusuFiltrele(&phone);
        QTest::keyClicks(&phone, QStringLiteral("0532-123 45ab67"));
        QCOMPARE(phone.text(), QStringLiteral("0532123456" "7"));
    }
};

QTEST_MAIN(TestKeyFilters)
#include "tst_keyfilters.moc"
