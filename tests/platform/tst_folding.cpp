#include "Database.h"
#include "TrText.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Texts compared without case fold alike wherever the comparison is made: the program's own
// (TrText::fold), the SQL function tz_fold, and the folded copies the triggers keep (which fold
// the scripts of FoldedColumn only, as the searched text is folded by FoldedColumn::fold); and
// lists sort by the Turkish alphabet.
class TestFolding : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;

    // Every character of the Basic Multilingual Plane but NUL, the surrogates and U+FFFE and U+FFFF
    // (which SQLite itself hands back as U+FFFD), and two beyond it (a capital Deseret letter, which
    // neither fold changes, and an emoji).
    static QString everyCharacter()
    {
        QString all;
        for (char32_t c = 1; c < 0xFFFE; ++c)
            if (c < 0xD800 || c >= 0xE000)
                all += QChar(char16_t(c));
        return all + QString::fromUcs4(U"\U00010400\U0001F600", 2);
    }

private slots:
    void initTestCase()
    {
        Schema s;
        s.tables = {Table("Kisiler", {{"Kimlik", ColumnType::Auto}, {"Ad", ColumnType::Memo}})};
        s.fold("Kisiler", "Ad");
        m_db = Database::open(m_dir.filePath("folding.db"), s);
    }

    void sqlFoldsAsTheProgram()
    {
        const QString all = everyCharacter();
        QCOMPARE(m_db->scalar("SELECT tz_fold(?)", {all}).toString(), TrText::fold(all));
    }

    void foldedCopyFoldsAsItsSearches()
    {
        const QString all = everyCharacter();
        m_db->insert("Kisiler", {{"Ad", all}});
        QCOMPARE(m_db->scalar("SELECT f FROM tz_fold_Kisiler_Ad").toString(), FoldedColumn::fold(all));
    }

    void scripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");     // TrText::fold and tz_fold
        QTest::addColumn<QString>("foldedCopy"); // FoldedColumn::fold
        QTest::newRow("Turkish") << "IŞIL İNCE ÇAĞLAR ÖZGÜR"
                                 << "ışıl ince çağlar özgür"
                                 << "ışıl ince çağlar özgür";
        QTest::newRow("Greek and Cyrillic") << "ΣΑΣ Жук"
                                            << "σασ жук"
                                            << "σασ жук";
        QTest::newRow("outside the folded scripts") << "ǄEMAL Ａ"
                                                    << "ǆemal ａ"
                                                    << "Ǆemal Ａ";
    }
    void scripts()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QFETCH(QString, foldedCopy);
        QCOMPARE(TrText::fold(text), folded);
        QCOMPARE(m_db->scalar("SELECT tz_fold(?)", {text}).toString(), folded);
        QCOMPARE(FoldedColumn::fold(text), foldedCopy);
    }

    // The collation puts the letters in the alphabet's order, each capital beside its small letter,
    // after digits and before other scripts.
    void alphabeticalOrder()
    {
        const QString letters =
            QStringLiteral("z Z ü Ü y ş Ş u t s r q ö Ö p o n m l k j i İ ı I h ğ Ğ g f e d ç Ç c b a A 9 ж");
        QSqlQuery q = m_db->select("SELECT group_concat(value, ' ') FROM (SELECT value FROM json_each(?) "
                                   "ORDER BY value COLLATE tz_tr)",
                                   {"[\"" + letters.split(' ').join("\",\"") + "\"]"});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(),
                 QStringLiteral("9 A a b c Ç ç d e f g Ğ ğ h I ı i İ j k l m n o Ö ö p q r s Ş ş t u Ü ü y Z z ж"));
    }
};

QTEST_GUILESS_MAIN(TestFolding)
#include "tst_folding.moc"
