/*
 * Checks two input rules for line edits, one for amounts, which takes digits and a single comma,
 * and one for digits alone. Each rule is tried as a plain function on single keys and on whole
 * texts, then through QLineEdit boxes with the filter installed. The boxes show two behaviours:
 * typing drops the refused characters and keeps the rest, while text that arrives in one piece is
 * taken or refused whole.
 */
#include "KeyFilters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

class TestKeyFilters : public QObject
{
    Q_OBJECT
private slots:
    void amountRule_data()
    {
        // The text column is what the box holds before the key, because the comma depends on it:
        // refused in an empty box, passed after 12, refused again after 12,5.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("passes");
        QTest::newRow("comma into empty box") << ""
                                              << "," << false;
        QTest::newRow("digit into empty box") << ""
                                              << "5" << true;
        QTest::newRow("first comma") << "12"
                                     << "," << true;
        QTest::newRow("second comma") << "12,5"
                                      << "," << false;
        QTest::newRow("digit after comma") << "12,"
                                           << "7" << true;
        // Backspace comes to the rule as a character, so it has to pass whatever the box holds, or
        // nothing could be deleted.
        QTest::newRow("backspace with comma") << "12,5"
                                              << "\b" << true;
        QTest::newRow("backspace empty") << ""
                                         << "\b" << true;
        QTest::newRow("dot") << "12"
                             << "." << false;
        QTest::newRow("letter") << "12"
                                << "a" << false;
        QTest::newRow("minus") << ""
                               << "-" << false;
        QTest::newRow("space") << "1"
                               << " " << false;
    }
    void amountRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(bool, passes);
        // Only the first character of key is used, so a row's key must not be empty.
        QCOMPARE(TutarTusuFiltrele(text, key.at(0)), passes);
    }

    void digitRule()
    {
        for (char c = '0'; c <= '9'; ++c)
            QVERIFY(RakamTusuFiltrele(QLatin1Char(c)));
        QVERIFY(RakamTusuFiltrele(QLatin1Char('\b')));
        // The comma is refused outright here, unlike in the amount rule, and İ covers a letter
        // outside ASCII.
        for (QChar c : QStringLiteral(",.-+ a+İ"))
            QVERIFY(!RakamTusuFiltrele(c));
    }

    // What an operator typing on a real box ends up with.
    void typedIntoBoxes()
    {
        QLineEdit amount;
        installTutarTusuFiltrele(&amount);
        // The first comma meets an empty box and is dropped, 12 passes, a is dropped, the next
        // comma passes, and after 3 the last comma and the dot are dropped, which leaves 12,345.
        QTest::keyClicks(&amount, QStringLiteral(",12a,3,4.5"));
        QCOMPARE(amount.text(), QStringLiteral("12,345"));
        QTest::keyClick(&amount, Qt::Key_Backspace);
        QCOMPARE(amount.text(), QStringLiteral("12,34"));
        QTest::keyClick(&amount, Qt::Key_V, Qt::ControlModifier); // paste is refused
        QCOMPARE(amount.text(), QStringLiteral("12,34"));

        QLineEdit phone;
        installRakamTusuFiltrele(&phone);
        // The hyphen, the blank and the two letters drop out one by one while the eleven digits
        // stay.
        QTest::keyClicks(&phone, QStringLiteral("0532-123 45ab67"));
        QCOMPARE(phone.text(), QStringLiteral("0532123456"
                                              "7"));
    }

    // Text that reaches a box other than by typing is held to the same rule, as a whole: pasted
    // "-10" committed a negative crop, and "1.5" became 15.
    void textByOtherWaysIsRefusedAsAWhole_data()
    {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("after");
        struct Case
        {
            const char* name;
            bool amount;
            const char* before;
            const char* incoming;
            const char* after;
        };
        // The rule has to judge the text that would result, not just the incoming piece: ",3" is a
        // valid amount text by itself, but after "1,2" it would make "1,2,3", so the box keeps
        // "1,2".
        const Case cases[] = {
            {"negative amount", true, "", "-10", ""},
            {"dot in an amount", true, "", "1.5", ""},
            {"amount with thousands dot", true, "", "1.234,50", ""},
            {"exponent", true, "", "1e5", ""},
            {"amount with a comma", true, "", "12,5", "12,5"},
            {"digits after digits", true, "3", "4,5", "34,5"},
            {"second comma", true, "1,2", ",3", "1,2"},
            {"negative count", false, "", "-10", ""},
            {"phone with blanks", false, "", "0532 123", ""},
            {"phone digits", false, "05", "32", "0532"},
        };
        // Crosses the three ways with the ten cases into thirty rows, named like "paste,
        // exponent", so a failure tells both the way and the case.
        for (const char* way : {"paste", "insert", "input method"})
            for (const Case& c : cases)
                QTest::addRow("%s, %s", way, c.name)
                    << c.amount << QString::fromLatin1(way) << QString::fromUtf8(c.before)
                    << QString::fromUtf8(c.incoming) << QString::fromUtf8(c.after);
    }
    void textByOtherWaysIsRefusedAsAWhole()
    {
        QFETCH(bool, amount);
        QFETCH(QString, way);
        QFETCH(QString, before);
        QFETCH(QString, incoming);
        QFETCH(QString, after);
        QLineEdit box;
        if (amount)
            installTutarTusuFiltrele(&box);
        else
            installRakamTusuFiltrele(&box);
        box.setText(before);
        // The cursor goes to the end with nothing selected, so incoming text is appended: "3" and
        // "4,5" give "34,5".
        box.end(false);
        if (way == "paste") {
            QGuiApplication::clipboard()->setText(incoming);
            box.paste();
        } else if (way == "insert") {
            box.insert(incoming);
        } else {
            // A commit string is how an input method delivers finished text; it carries no key
            // press, so a filter on keys alone would not see it.
            QInputMethodEvent event;
            event.setCommitString(incoming);
            QCoreApplication::sendEvent(&box, &event);
        }
        QCOMPARE(box.text(), after);
    }

    void wholeTextRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<bool>("digits");
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("digits") << "0123" << true << true;
        QTest::newRow("comma") << "12,50" << true << false;
        // The whole-text rule is looser than the key rule here: a comma cannot be typed into an
        // empty box, yet ",5" is valid as a text.
        QTest::newRow("leading comma") << ",5" << true << false;
        QTest::newRow("two commas") << "1,2,3" << false << false;
        QTest::newRow("minus") << "-1" << false << false;
        QTest::newRow("dot") << "1.5" << false << false;
        // Unicode classes U+0661 as a decimal digit, so a rule built on QChar::isDigit would let
        // it through; both rules must refuse it.
        QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("\u0661") << false << false;
    }
    void wholeTextRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, amount);
        QFETCH(bool, digits);
        QCOMPARE(TutarMetniGecerli(text), amount);
        QCOMPARE(RakamMetniGecerli(text), digits);
    }
};

// The line edits and the clipboard need a QApplication, which this main creates.
QTEST_MAIN(TestKeyFilters)
#include "tst_keyfilters.moc"
