/*
 * Checks how TrText counts, cases and compares Turkish text, and how it writes and reads dates and
 * times for the screen and the database. Slots with a _data partner run once for each row of that
 * table and fetch its columns by name; the other slots are plain lists of comparisons. The slots
 * share no state, so their order does not matter, and QTEST_APPLESS_MAIN runs them without
 * creating an application object.
 */
#include "TrText.h"

#include <QTest>

class TestTrText : public QObject
{
    Q_OBJECT
private slots:
    // Characters as a user counts them: an emoji (two UTF-16 units) is one.
    void length_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("Turkish letters") << QStringLiteral("İĞÜŞÖÇı") << 7;
        // \U takes exactly eight hex digits, so the literal reads as 0532, one emoji and 11100: 4
        // + 1 + 5 = 10 characters, although the QString holds 11 units.
        QTest::newRow("phone with an emoji") << QString::fromUtf8("0532\U0001F60011100") << 10;
        QTest::newRow("a lone high surrogate counts") << QString(QChar(0xD83D)) << 1;
    }
    void length()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(int(TrText::length(text)), length);
    }

    void caseRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("dotted and dotless i") << "ıiIİ"
                                              << "IİIİ"
                                              << "ıiıi";
        QTest::newRow("Turkish letters") << "şğüöç ŞĞÜÖÇ"
                                         << "ŞĞÜÖÇ ŞĞÜÖÇ"
                                         << "şğüöç şğüöç";
        QTest::newRow("a name") << "ali veli"
                                << "ALİ VELİ"
                                << "ali veli";
        QTest::newRow("operation") << "kurutma"
                                   << "KURUTMA"
                                   << "kurutma";
        QTest::newRow("short word") << "iş"
                                    << "İŞ"
                                    << "iş";
        QTest::newRow("digits and signs stay") << "12,5 - %_'"
                                               << "12,5 - %_'"
                                               << "12,5 - %_'";
    }
    void caseRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(TrText::upper(text), upper);
        QCOMPARE(TrText::lower(text), lower);
    }

    void comparisons()
    {
        QVERIFY(TrText::equalsIgnoringCase("ali veli", "ALİ VELİ"));
        QVERIFY(!TrText::equalsIgnoringCase("ali", "ALI")); // I is the capital of ı
        QVERIFY(TrText::equalsIgnoringCase("ılık", "ILIK"));
        QVERIFY(TrText::containsIgnoringCase("AYŞE ÇİÇEK", "çiçek"));
        QVERIFY(!TrText::hasCasedLetter("0532 123-45"));
        QVERIFY(TrText::hasCasedLetter("70000a01"));
    }

    void dates()
    {
        const QDate saturday(2024, 1, 13);
        QCOMPARE(TrText::shortDate(saturday), QStringLiteral("13.01.2024"));
        QCOMPARE(TrText::longTime(QTime(8, 5, 9)), QStringLiteral("08:05:09"));
        QCOMPARE(TrText::shortTime(QTime(8, 5, 9)), QStringLiteral("08:05"));
        QStringList week;
        // 15 January 2024 is a Monday, so the seven steps run through the week from Pazartesi to
        // Pazar.
        for (int i = 0; i < 7; ++i)
            week << TrText::dayName(QDate(2024, 1, 15).addDays(i));
        QCOMPARE(week, QStringList({"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"}));

        const QDateTime m = TrText::wall(saturday, QTime(16, 30));
        QCOMPARE(TrText::dateTimeText(m), QStringLiteral("13.01.2024 16:30:00"));
        QCOMPARE(TrText::parseDateTimeText("13.01.2024 16:30:00"), m);
        QVERIFY(!TrText::parseDateTimeText("2024-01-13").isValid());
        QCOMPARE(TrText::toDb(m), QStringLiteral("2024-01-13 16:30:00"));
        // The stored text has both halves even when the value has one: a date alone gets midnight,
        // a time alone gets the day 1899-12-30.
        QCOMPARE(TrText::toDb(saturday), QStringLiteral("2024-01-13 00:00:00"));
        QCOMPARE(TrText::toDb(QTime(8, 0)), QStringLiteral("1899-12-30 08:00:00"));
        QCOMPARE(TrText::fromDb("2024-01-13 16:30:00"), m);
        QVERIFY(!TrText::fromDb("").isValid());
        // The stored form is read as the general parser reads it: whole digits, real days only.
        for (const char* stored :
             {"2024-01-13 16:30:00", "1899-12-30 08:00:00", "2024-02-29 23:59:59", "2023-02-29 10:00:00",
              "2024-13-01 10:00:00", "2024-01-13 24:00:00", "2024-01-13 16:30:6x", "2024-01-1x 16:30:00",
              "2024-01-13T16:30:00", "2024-1-13 16:30:00", " 2024-01-13 16:30"}) {
            // Qt's own parser is the reference, so the list needs no expected results: 2024-02-29
            // passes as a leap day, while 2023-02-29, month 13 and hour 24 are refused.
            const QDateTime general = QDateTime::fromString(stored, "yyyy-MM-dd HH:mm:ss");
            const QDateTime read = TrText::fromDb(stored);
            QCOMPARE(read.isValid(), general.isValid());
            // An invalid result has no value worth comparing. For a valid one the expected moment
            // is rebuilt with wall(), the same way m was made above.
            if (general.isValid())
                QCOMPARE(read, TrText::wall(general.date(), general.time()));
        }
    }
};

QTEST_APPLESS_MAIN(TestTrText)
#include "tst_trtext.moc"
