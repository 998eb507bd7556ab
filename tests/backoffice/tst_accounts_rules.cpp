/*
 * Tests the functions that add, change, cancel and delete collections and payments, and those that
 * keep customer records, by reading the stored columns back. Most slots have a _data partner and
 * run once for each of its rows, and each run that needs a database makes its own TestEnv. A run
 * usually inserts a customer directly, calls the function under test, then compares the Finans
 * entry, its cariHareketleri movement and the customer's balance. A collection lowers the balance
 * by amount plus discount and a payment raises it. Refusals come as a DataError, after which the
 * tables must be as before.
 */
#include "CustomerRecords.h"
#include "DataError.h"
#include "FinanceEntries.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Test columns keep their values in QVariant, so the enum has to be a registered metatype for
// addColumn and QFETCH. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(FinanceKind)

namespace {

// Lies three days before Now, so a test that writes at Opened and changes at Now can tell which
// date columns were rewritten and which kept their first value.
const QDateTime Opened{QDate(2024, 1, 10), QTime(9, 30, 0), Qt::UTC};
const QDateTime Now{QDate(2024, 1, 13), QTime(10, 5, 7), Qt::UTC};

// The text must be one that Money::parse accepts, because the result is dereferenced without a
// check.
QVariant m(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }

// A money column as the amount text, "" for NULL.
QString moneyText(const QVariant& v) { return v.isNull() ? QString() : Money::fromUnits(v.toLongLong()).toText(); }

// Returns the first row's values in the order of the SELECT, or an empty list when nothing
// matches. Callers index the list directly, so a query that finds no row must not be used with
// e[0].
QVariantList row(Database& db, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q = db.select(sql, binds);
    QVariantList out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i);
    return out;
}

// Inserts straight into the table, past the phone check of addCustomer, so a test can start from a
// chosen balance. An empty balance text leaves ToplamBorc out of the row, which is a different
// case from "0".
qint64 addCustomerRow(Database& db, const QString& name, const QString& balance)
{
    RowValues v{{"AdiSoyadi", name}, {"TelefonNumarasi", "05321234567"}};
    if (!balance.isEmpty())
        v << qMakePair(QStringLiteral("ToplamBorc"), QVariant::fromValue(*Money::parse(balance)));
    return db.insert("Musteriler", v);
}

// Gives "" for a null balance and "0,00" for a stored zero, so a comparison tells the two apart.
QString balanceOf(Database& db, qint64 customer)
{
    return moneyText(db.scalar("SELECT \"ToplamBorc\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {customer}));
}

// A movement points to its entry by holding the FinansNo as text in SatisNo, hence the conversion
// of the bound value. A result without a number turns into 0, which is why a caller can test for
// existence with > 0.
qint64 movementOf(Database& db, qint64 finansNo)
{
    return db.scalar("SELECT \"no\" FROM \"cariHareketleri\" WHERE \"SatisNo\" = ?", {QString::number(finansNo)})
        .toLongLong();
}

// The parameter order differs from the fields of FinanceInput: the kind comes last here, so that
// it can default to cash, but second in the struct.
FinanceInput input(const QString& amount, const QString& discount = {}, const QString& note = {},
                   const QString& kind = QStringLiteral("Nakit"))
{
    return {amount, kind, discount, note};
}

} // namespace

// Collections and payments against Finans, cariHareketleri and Musteriler.ToplamBorc, and the
// customer hub's own writes.
class TestAccountsRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the field to be blamed and the exact message; field 0 with an empty text
    // means the input is accepted. The rows also fix the order of the checks, since an input with
    // two problems reports just the first.
    void checks_data()
    {
        QTest::addColumn<FinanceKind>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("islemTipi");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        // The enum values are cast because the column is an int, which also lets the accepted rows
        // say plain 0.
        const int amount = int(FinanceProblem::Field::Amount);
        const int kind = int(FinanceProblem::Field::Kind);
        const auto c = FinanceKind::Collection;
        const auto p = FinanceKind::Payment;
        QTest::newRow("collection empty") << c << ""
                                          << "Nakit" << amount << "Tahsilat Miktarınız boş olamaz.";
        // Amount and kind are both missing, and the amount is the one reported.
        QTest::newRow("collection empty, no kind") << c << ""
                                                   << "" << amount << "Tahsilat Miktarınız boş olamaz.";
        // The amount is zero and the kind is missing, and here the kind is reported. So the order
        // is: empty amount, then missing kind, then the amount's value.
        QTest::newRow("collection no kind") << c << "0"
                                            << "" << kind << "Lütfen Tahsilat Tipini Seçiniz.";
        QTest::newRow("collection zero (after Yenile)")
            << c << "0"
            << "Çek" << amount << "Tahsilat Miktarınız \"0\" dan büyük olmalıdır.";
        QTest::newRow("collection 0,00") << c << "0,00"
                                         << "Nakit" << amount << "Tahsilat Miktarınız \"0\" dan büyük olmalıdır.";
        // One hundredth is the smallest amount with two decimals that passes the test for being
        // greater than 0.
        QTest::newRow("collection fine") << c << "0,01"
                                         << "Kredi Kartı" << 0 << "";
        QTest::newRow("payment empty") << p << ""
                                       << "Nakit" << amount << "Ödeme Miktarınız boş olamaz.";
        QTest::newRow("payment no kind") << p << "12"
                                         << "" << kind << "Lütfen Ödeme Tipini Seçiniz.";
        QTest::newRow("payment zero") << p << "0"
                                      << "Nakit" << amount << "Ödeme Miktarınız \"0\" dan büyük olmalıdır.";
        // The comma is the decimal sign and one decimal is enough: 1250,5 is read as 1250,50.
        QTest::newRow("payment fine") << p << "1250,5"
                                      << "Çek" << 0 << "";
        // A text the box's keys could not type is refused whole, saying what is wrong with it.
        const QString notAValue = QStringLiteral("Lütfen geçerli bir değer giriniz.");
        // The dot is not taken for a decimal sign, so 1.5 becomes neither 1,50 nor 15.
        QTest::newRow("collection 1.5 pasted") << c << "1.5"
                                               << "Nakit" << amount << notAValue;
        // A dot is refused even in its usual place as a thousands separator, although the messages
        // themselves print amounts that way.
        QTest::newRow("payment with a thousands dot") << p << "1.250,5"
                                                      << "Çek" << amount << notAValue;
        QTest::newRow("collection 1e30") << c << "1e30"
                                         << "Nakit" << amount << notAValue;
        QTest::newRow("payment 1e30") << p << "1e30"
                                      << "Nakit" << amount << notAValue;
        // A minus sign is readable as a number, so this fails on the value and gets the "greater
        // than 0" message rather than the "not valid" one.
        QTest::newRow("collection -5") << c << "-5"
                                       << "Nakit" << amount << "Tahsilat Miktarınız \"0\" dan büyük olmalıdır.";
        QTest::newRow("payment 16 digits")
            << p << "9999999999999999"
            << "Nakit" << amount << "Girilen değer çok büyük: en fazla 9.999.999.999 olabilir.";
    }

    // The discount box of a collection is read as the amount is; a refusal saves nothing.
    void discountChecks_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("5") << "5"
                           << "";
        // A negative discount has its own wording, while a negative amount is told that it must be
        // greater than 0.
        QTest::newRow("-5 pasted") << "-5"
                                   << "Girilen değer eksi olamaz.";
        QTest::newRow("1.5 pasted") << "1.5"
                                    << "Lütfen geçerli bir değer giriniz.";
        QTest::newRow("16 digits") << "9999999999999999"
                                   << "Girilen değer çok büyük: en fazla 9.999.999.999 olabilir.";
    }

    void discountChecks()
    {
        QFETCH(QString, discount);
        QFETCH(QString, text);
        const FinanceInput in{QStringLiteral("100"), QStringLiteral("Nakit"), discount, QString()};
        // The same input goes first through the check alone and then through the save, so the two
        // must agree on what is refused and with which words.
        const FinanceProblem p = checkFinanceInput(FinanceKind::Collection, in);
        QCOMPARE(p.text, text);
        // Amount and kind are valid in every row, so if anything is wrong the discount has to be
        // the field named.
        QCOMPARE(int(p.field), int(text.isEmpty() ? FinanceProblem::Field::None : FinanceProblem::Field::Discount));
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "40");
        try {
            addFinanceEntry(db, FinanceKind::Collection, ali, in, Now);
            // Reaching this line means the save went through, which is right just for rows without
            // a message. An unexpected refusal lands in the catch block instead and fails there
            // against the empty text.
            QVERIFY(text.isEmpty());
            QCOMPARE(db.count("Finans"), 1);
        } catch (const DataError& e) {
            QCOMPARE(e.message(), text);
            QCOMPARE(db.count("Finans"), 0);
            QCOMPARE(db.count("cariHareketleri"), 0);
            QCOMPARE(balanceOf(db, ali), QStringLiteral("40,00"));
        }
    }

    void checks()
    {
        QFETCH(FinanceKind, kind);
        QFETCH(QString, amount);
        QFETCH(QString, islemTipi);
        QFETCH(int, field);
        QFETCH(QString, text);
        // Discount and note stay empty, so a problem found here comes from the amount or the kind.
        const FinanceProblem p = checkFinanceInput(kind, {amount, islemTipi, QString(), QString()});
        QCOMPARE(int(p.field), field);
        QCOMPARE(p.text, text);

        // A refused save writes nothing.
        if (field != 0) {
            // Accepted inputs stop at the check; what they store is covered by newEntry. The
            // refused ones are now sent to the save itself, which must apply the same rules and
            // not rely on the caller having checked.
            TestEnv env(Now);
            Database& db = env.model().baglanti();
            const qint64 ali = addCustomerRow(db, "ALİ", "40");
            try {
                addFinanceEntry(db, kind, ali, {amount, islemTipi, QString(), QString()}, Now);
                // Without this the test would pass even if the save accepted the input, because
                // the catch block would simply not run.
                QFAIL("saved");
            } catch (const DataError& e) {
                QCOMPARE(e.message(), text);
            }
            QCOMPARE(db.count("Finans"), 0);
            QCOMPARE(db.count("cariHareketleri"), 0);
            QCOMPARE(balanceOf(db, ali), QStringLiteral("40,00"));
        }
    }

    // In the expected lists "" stands for a null column and "0,00" for a stored zero. The two are
    // not interchangeable: a collection without a discount stores zero in indirim, while a payment
    // leaves it null.
    void newEntry_data()
    {
        QTest::addColumn<FinanceKind>("kind");
        QTest::addColumn<QString>("balance"); // "" = empty, as the quick box leaves it
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("note");
        // Finans: TahsilatMiktari, OdemeMiktari, indirim, bakiye, Aciklama
        QTest::addColumn<QStringList>("entry");
        // cariHareketleri: Alacak, Borc, Bakiye, Aciklama, HareketTipi
        QTest::addColumn<QStringList>("movement");
        QTest::addColumn<QString>("after");
        const auto c = FinanceKind::Collection;
        const auto p = FinanceKind::Payment;
        // The entry keeps 100,00 and 5,00 apart, while the movement credits their sum, 105,00. The
        // balance goes from 300,00 to 195,00, both rows record the 300,00 from before, and the
        // discount is put in front of the note.
        QTest::newRow("collection with discount")
            << c << "300"
            << "100"
            << "5"
            << "kasa" << QStringList{"100,00", "", "5,00", "300,00", "İndirim:5,00TL kasa"}
            << QStringList{"105,00", "", "300,00", "İndirim:5,00TL kasa", "Tahsilat"} << "195,00";
        QTest::newRow("collection without discount")
            << c << "300"
            << "100"
            << ""
            << "kasa" << QStringList{"100,00", "", "0,00", "300,00", "kasa"}
            << QStringList{"100,00", "", "300,00", "kasa", "Tahsilat"} << "200,00";
        // An empty balance counts as zero in the sum, giving 0 - 12,50 = -12,50. The entry records
        // it as 0,00, but the movement leaves its Bakiye null.
        QTest::newRow("collection, empty balance") << c << ""
                                                   << "12,5"
                                                   << ""
                                                   << "" << QStringList{"12,50", "", "0,00", "0,00", ""}
                                                   << QStringList{"12,50", "", "0,00", "", "Tahsilat"} << "-12,50";
        // For a payment the two rows record different balances: the entry the one before, -100,00,
        // and the movement the one after, -100 + 250 = 150,00. For a collection both hold the one
        // before.
        QTest::newRow("payment to a negative balance")
            << p << "-100"
            << "250"
            << ""
            << "iade" << QStringList{"", "250,00", "", "-100,00", "iade"}
            << QStringList{"", "250,00", "150,00", "iade", "Ödeme"} << "150,00";
        // With an empty balance a payment leaves the entry's bakiye null, where a collection
        // writes 0,00. The movement still gets the new balance, 99,90.
        QTest::newRow("payment, empty balance")
            << p << ""
            << "99,9"
            << ""
            << "" << QStringList{"", "99,90", "", "", ""} << QStringList{"", "99,90", "99,90", "", "Ödeme"} << "99,90";
    }

    void newEntry()
    {
        QFETCH(FinanceKind, kind);
        QFETCH(QString, balance);
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        QFETCH(QString, note);
        QFETCH(QStringList, entry);
        QFETCH(QStringList, movement);
        QFETCH(QString, after);
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        // A customer of the same name: matched by number, it is never touched.
        const qint64 other = addCustomerRow(db, "AYŞE KARA", "7");
        const qint64 ayse = addCustomerRow(db, "AYŞE KARA", balance);

        // The kind is given explicitly and differs from the default of input, so the comparisons
        // below show that it reaches both rows.
        const FinanceResult r = addFinanceEntry(db, kind, ayse, input(amount, discount, note, "Kredi Kartı"), Now);
        // The balance handed back and the one stored must agree, since a caller may show the first
        // without reading the table again.
        QCOMPARE(r.balanceAfter.toText(), after);
        QCOMPARE(balanceOf(db, ayse), after);
        QCOMPARE(balanceOf(db, other), QStringLiteral("7,00"));

        const QVariantList e = row(db,
                                   "SELECT \"TahsilatMiktari\", \"OdemeMiktari\", \"indirim\", \"bakiye\", "
                                   "\"Aciklama\", \"MusteriNo\", \"MusteriAdi\", \"islemTipi\", \"deger\", "
                                   "\"Tarih\", \"saat\", \"KullaniciAdi\" FROM \"Finans\" WHERE \"FinansNo\" = ?",
                                   {r.finansNo});
        // The first five columns are selected in the order of the expected list; changing the
        // SELECT means changing the indexes here and below.
        QCOMPARE((QStringList{moneyText(e[0]), moneyText(e[1]), moneyText(e[2]), moneyText(e[3]), e[4].toString()}),
                 entry);
        QCOMPARE(e[5].toLongLong(), ayse);
        QCOMPARE(e[6].toString(), QStringLiteral("AYŞE KARA"));
        QCOMPARE(e[7].toString(), QStringLiteral("Kredi Kartı"));
        QCOMPARE(e[8].toLongLong(), 1);
        // Tarih holds the day at midnight, while saat holds the full moment of the entry.
        QCOMPARE(e[9].toString(), QStringLiteral("2024-01-13 00:00:00"));
        QCOMPARE(e[10].toString(), QStringLiteral("2024-01-13 10:05:07"));
        // The user name is left null by addFinanceEntry, which is given no user.
        QVERIFY(e[11].isNull());

        const QVariantList mv = row(db,
                                    "SELECT \"Alacak\", \"Borc\", \"Bakiye\", \"Aciklama\", \"HareketTipi\", "
                                    "\"MusteriNo\", \"MusteriAdi\", \"islemTipi\", \"Tarih\", \"DetayliTarih\" "
                                    "FROM \"cariHareketleri\" WHERE \"SatisNo\" = ?",
                                    {QString::number(r.finansNo)});
        QCOMPARE(
            (QStringList{moneyText(mv[0]), moneyText(mv[1]), moneyText(mv[2]), mv[3].toString(), mv[4].toString()}),
            movement);
        // The customer number is text in the movement but a number in the entry, so the comparison
        // is made on text.
        QCOMPARE(mv[5].toString(), QString::number(ayse));
        QCOMPARE(mv[6].toString(), QStringLiteral("AYŞE KARA"));
        QCOMPARE(mv[7].toString(), QStringLiteral("Kredi Kartı"));
        QCOMPARE(mv[8].toString(), QStringLiteral("2024-01-13 00:00:00"));
        QCOMPARE(mv[9].toString(), QStringLiteral("2024-01-13 10:05:07"));
        QCOMPARE(db.count("cariHareketleri"), 1);
    }

    void aRefusedWriteLeavesNothing()
    {
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "40");
        // The note goes into both rows; a note beyond the column is refused at the movement,
        // after the entry and the balance were written: all of it is rolled back.
        try {
            // The note is 300 characters long and the amount is valid, so the input passes the
            // checks and the failure comes from the database write.
            addFinanceEntry(db, FinanceKind::Collection, ali, input("10", "", QString(300, QLatin1Char('x'))), Now);
            QFAIL("saved");
        } catch (const DataError&) {
        }
        QCOMPARE(db.count("Finans"), 0);
        QCOMPARE(db.count("cariHareketleri"), 0);
        QCOMPARE(balanceOf(db, ali), QStringLiteral("40,00"));
    }

    // Every row starts from a balance of 500,00, adds an entry and then changes its amount. The
    // balance must end as if the new amount had been entered in the first place.
    void change_data()
    {
        QTest::addColumn<FinanceKind>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("newAmount");
        // The boxes as change mode fills them: amount, discount, note.
        QTest::addColumn<QStringList>("shown");
        // Finans: TahsilatMiktari, OdemeMiktari, indirim, Aciklama
        QTest::addColumn<QStringList>("entry");
        // cariHareketleri: Alacak, Borc, Aciklama
        QTest::addColumn<QStringList>("movement");
        QTest::addColumn<QString>("after"); // from 500
        const auto c = FinanceKind::Collection;
        const auto p = FinanceKind::Payment;
        // Adding takes 105,00 off, leaving 395,00. The change gives that back and takes 80,00 +
        // 5,00, so 500,00 - 85,00 = 415,00. The discount stays at 5,00 although just the amount is
        // altered.
        QTest::newRow("collection 100 (discount 5) to 80")
            << c << "100"
            << "5"
            << "80" << QStringList{"100,00", "5,00", "kasa"} << QStringList{"80,00", "", "5,00", "İndirim:5,00TL kasa"}
            << QStringList{"85,00", "0,00", "İndirim:5,00TL kasa"} << "415,00";
        // Saving the same amount again must leave the balance at 395,00 and must not put a second
        // discount prefix in front of the note.
        QTest::newRow("collection with discount saved unchanged")
            << c << "100"
            << "5"
            << "100" << QStringList{"100,00", "5,00", "kasa"}
            << QStringList{"100,00", "", "5,00", "İndirim:5,00TL kasa"}
            << QStringList{"105,00", "0,00", "İndirim:5,00TL kasa"} << "395,00";
        QTest::newRow("collection without discount to 150,5")
            << c << "100"
            << ""
            << "150,5" << QStringList{"100,00", "0,00", "kasa"} << QStringList{"150,50", "", "0,00", "kasa"}
            << QStringList{"150,50", "0,00", "kasa"} << "349,50";
        // The balance goes from 500,00 to 750,00 and then to 700,00. A changed payment has 0,00 in
        // the collection columns, where a new one leaves them null; indirim stays null.
        QTest::newRow("payment 250 to 200")
            << p << "250"
            << ""
            << "200" << QStringList{"250,00", "0,00", "kasa"} << QStringList{"0,00", "200,00", "", "kasa"}
            << QStringList{"0,00", "200,00", "kasa"} << "700,00";
    }

    void change()
    {
        QFETCH(FinanceKind, kind);
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        QFETCH(QString, newAmount);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, entry);
        QFETCH(QStringList, movement);
        QFETCH(QString, after);
        TestEnv env(Opened);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "500");
        const FinanceResult added = addFinanceEntry(db, kind, ali, input(amount, discount, "kasa"), Opened);
        const qint64 moveNo = movementOf(db, added.finansNo);

        // Looks the entry up by the movement's number, as the change does, and gives the note
        // without its discount prefix. That clean note is what goes back in below; with the prefix
        // kept, it would be added twice.
        const FinanceRecord stored = financeRecord(db, moveNo);
        QCOMPARE(stored.finansNo, added.finansNo);
        QCOMPARE((QStringList{stored.amount.toText(), stored.discount.toText(), stored.note}), shown);

        // The discount is passed empty even where 5,00 is stored, and the expected rows still show
        // 5,00: a change takes the discount from the stored entry, not from the input.
        const FinanceResult r = changeFinanceEntry(db, moveNo, input(newAmount, "", stored.note, "Çek"), Now);
        QCOMPARE(r.balanceAfter.toText(), after);
        QCOMPARE(balanceOf(db, ali), after);
        const QVariantList e = row(db, "SELECT \"TahsilatMiktari\", \"OdemeMiktari\", \"indirim\", \"Aciklama\", "
                                       "\"islemTipi\", \"Tarih\", \"saat\", \"bakiye\", \"deger\" FROM \"Finans\"");
        QCOMPARE((QStringList{moneyText(e[0]), moneyText(e[1]), moneyText(e[2]), e[3].toString()}), entry);
        QCOMPARE(e[4].toString(), QStringLiteral("Çek"));
        QCOMPARE(e[5].toString(), QStringLiteral("2024-01-13 00:00:00"));
        QCOMPARE(e[6].toString(), QStringLiteral("2024-01-13 10:05:07"));
        QCOMPARE(moneyText(e[7]), QStringLiteral("500,00")); // the balance before, unchanged
        QCOMPARE(e[8].toLongLong(), 1);
        const QVariantList mv = row(db, "SELECT \"Alacak\", \"Borc\", \"Aciklama\", \"islemTipi\", \"Tarih\", "
                                        "\"DetayliTarih\", \"SatisNo\" FROM \"cariHareketleri\"");
        QCOMPARE((QStringList{moneyText(mv[0]), moneyText(mv[1]), mv[2].toString()}), movement);
        QCOMPARE(mv[3].toString(), QStringLiteral("Çek"));
        // The movement keeps its first day, 10.01.2024, although the entry's Tarih moves to the
        // day of the change. Just DetayliTarih follows the change here.
        QCOMPARE(mv[4].toString(), QStringLiteral("2024-01-10 00:00:00"));
        QCOMPARE(mv[5].toString(), QStringLiteral("2024-01-13 10:05:07"));
        QCOMPARE(mv[6].toString(), QString::number(added.finansNo));

        // A second change starts from what the first one stored.
        changeFinanceEntry(db, moveNo, input(amount, "", stored.note, "Nakit"), Now);
        // Works out the balance from the starting 500,00 and the original amounts, because the
        // second change puts the first amount back.
        const Money base = *Money::parse(QStringLiteral("500"));
        const Money a = *Money::parse(amount);
        const Money d = Money::parse(discount).value_or(Money());
        // In the first row the balance goes from 415,00 back to 500,00 and then to 395,00. Had the
        // second change reversed the original 105,00 instead of the stored 85,00, it would end at
        // 415,00.
        QCOMPARE(balanceOf(db, ali), (kind == FinanceKind::Collection ? base - a - d : base + a).toText());
    }

    void removeAndCancel_data()
    {
        QTest::addColumn<FinanceKind>("kind");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("discount");
        // This is the balance without the second entry of 1,00 that the test also writes; the test
        // works that one in itself.
        QTest::addColumn<QString>("after"); // from 200, once the entry is written and taken back
        const auto c = FinanceKind::Collection;
        const auto p = FinanceKind::Payment;
        QTest::newRow("delete a collection of 12,50 with 2,50 discount") << c << false << "12,5"
                                                                         << "2,5"
                                                                         << "200,00";
        QTest::newRow("delete a payment of 99,90") << p << false << "99,9"
                                                   << ""
                                                   << "200,00";
        QTest::newRow("cancel a collection of 100 with 5 discount") << c << true << "100"
                                                                    << "5"
                                                                    << "200,00";
        QTest::newRow("cancel a payment of 40") << p << true << "40"
                                                << ""
                                                << "200,00";
    }

    void removeAndCancel()
    {
        QFETCH(FinanceKind, kind);
        QFETCH(bool, cancel);
        QFETCH(QString, amount);
        QFETCH(QString, discount);
        QFETCH(QString, after);
        TestEnv env(Opened);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "200");
        // A second entry of the same customer, which stays as it is.
        const FinanceResult kept = addFinanceEntry(db, kind, ali, input("1"), Opened);
        const FinanceResult added = addFinanceEntry(db, kind, ali, input(amount, discount, "kasa"), Opened);
        const qint64 moveNo = movementOf(db, added.finansNo);
        // Taken after both entries are written and before one is taken back; a cancelled entry
        // must record exactly this balance. For the collection of 100 with 5 discount it is 200 -
        // 1 - 105 = 94,00.
        const QString balanceBefore = balanceOf(db, ali);

        const FinanceResult r = cancel ? cancelFinanceEntry(db, moveNo, Now) : deleteFinanceEntry(db, moveNo);
        const Money one = *Money::parse(QStringLiteral("1"));
        // The entry of 1,00 that stays still counts, so the balance ends at 199,00 for collections
        // and 201,00 for payments.
        const Money expected =
            kind == FinanceKind::Collection ? *Money::parse(after) - one : *Money::parse(after) + one;
        QCOMPARE(balanceOf(db, ali), expected.toText());
        QCOMPARE(r.balanceAfter.toText(), expected.toText());

        // Cancelling and deleting both remove the movement, so the one left has to be that of the
        // kept entry.
        QCOMPARE(db.count("cariHareketleri"), 1);
        QVERIFY(movementOf(db, kept.finansNo) > 0);
        // The difference lies in Finans: a cancelled entry stays with deger 0 and a dated remark
        // before its note, while a deleted one is gone.
        if (cancel) {
            QCOMPARE(db.count("Finans"), 2);
            const QVariantList e =
                row(db, "SELECT \"Aciklama\", \"bakiye\", \"deger\" FROM \"Finans\" WHERE \"FinansNo\" = ?",
                    {added.finansNo});
            // The 5,00 matches the one cancelled collection in the data. Another row with a
            // different discount would need this text built from its discount.
            const QString note =
                kind == FinanceKind::Collection ? QStringLiteral("İndirim:5,00TL kasa") : QStringLiteral("kasa");
            QCOMPARE(e[0].toString(), QStringLiteral("13.01.2024 10:05:07 Tarihinde iptal edilmiştir. ") + note);
            QCOMPARE(moneyText(e[1]), balanceBefore);
            QCOMPARE(e[2].toLongLong(), 0);
        } else {
            QCOMPARE(db.count("Finans"), 1);
            QCOMPARE(db.count("Finans", Filter().eq("FinansNo", added.finansNo)), 0);
        }
    }

    void otherMovementsAreRefused_data()
    {
        QTest::addColumn<QString>("hareketTipi");
        QTest::addColumn<QString>("satisNo");
        QTest::addColumn<QString>("text");
        // Refused for its type alone: a till sale's SatisNo belongs to a receipt, not to an entry
        // in Finans.
        QTest::newRow("till sale") << "POS Satış"
                                   << "7000001"
                                   << "Hareket Tipi sadece Tahsilat ve Ödeme olanları silebilirsiniz.";
        QTest::newRow("collection without its entry")
            << "Tahsilat"
            << ""
            << "Bu hareketin Tahsilat/Ödeme kaydı bulunamadı; işlem yapılmadı.";
        // The number is well formed, but Finans is empty in this test, so no entry 42 exists. The
        // message is the same as for a movement without a number.
        QTest::newRow("collection whose entry is gone")
            << "Tahsilat"
            << "42"
            << "Bu hareketin Tahsilat/Ödeme kaydı bulunamadı; işlem yapılmadı.";
    }

    void otherMovementsAreRefused()
    {
        QFETCH(QString, hareketTipi);
        QFETCH(QString, satisNo);
        QFETCH(QString, text);
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "50");
        const qint64 moveNo = db.insert("cariHareketleri", {{"HareketTipi", hareketTipi},
                                                            {"SatisNo", satisNo},
                                                            {"MusteriNo", QString::number(ali)},
                                                            {"Alacak", m("10")}});
        // All three operations run on the same movement. That works because each refusal must
        // leave it in place for the next one, as the count at the end confirms.
        for (int op = 0; op < 3; ++op) {
            try {
                if (op == 0)
                    changeFinanceEntry(db, moveNo, input("5"), Now);
                else if (op == 1)
                    deleteFinanceEntry(db, moveNo);
                else
                    cancelFinanceEntry(db, moveNo, Now);
                QFAIL("changed");
            } catch (const DataError& e) {
                QCOMPARE(e.message(), text);
            }
        }
        QCOMPARE(balanceOf(db, ali), QStringLiteral("50,00"));
        QCOMPARE(db.count("cariHareketleri"), 1);
    }

    void oldPaymentWithoutDocumentNumber()
    {
        // A payment movement from before document numbers: its entry is found by its customer,
        // kind, amount and note.
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "300");
        // Differs from the wanted entry in its note alone and is inserted first, so a search that
        // ignored the note could pick the wrong one.
        const qint64 other = db.insert(
            "Finans", {{"MusteriNo", ali}, {"islemTipi", "Nakit"}, {"OdemeMiktari", m("30")}, {"Aciklama", "başka"}});
        const qint64 entry = db.insert(
            "Finans", {{"MusteriNo", ali}, {"islemTipi", "Nakit"}, {"OdemeMiktari", m("30")}, {"Aciklama", "eski"}});
        // SatisNo is left out, which forces the search by the other columns.
        const qint64 moveNo = db.insert("cariHareketleri", {{"HareketTipi", "Ödeme"},
                                                            {"MusteriNo", QString::number(ali)},
                                                            {"islemTipi", "Nakit"},
                                                            {"Aciklama", "eski"},
                                                            {"Borc", m("30")}});
        QCOMPARE(financeRecord(db, moveNo).finansNo, entry);
        deleteFinanceEntry(db, moveNo);
        // The 300,00 was set directly and is taken to include the payment, so deleting it gives
        // 300,00 - 30,00 = 270,00.
        QCOMPARE(balanceOf(db, ali), QStringLiteral("270,00"));
        QCOMPARE(db.count("Finans", Filter().eq("FinansNo", other)), 1);
        QCOMPARE(db.count("Finans"), 1);
    }

    void noteWithoutDiscount_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prefix the window wrote") << "İndirim:5,00TL kasa"
                                                 << "5"
                                                 << "kasa";
        // The prefix is written with a thousands dot, while the discount itself is given as 1250,
        // since input with dots is refused. The space after TL goes too, leaving an empty note.
        QTest::newRow("prefix with thousands") << "İndirim:1.250,00TL "
                                               << "1250"
                                               << "";
        QTest::newRow("a note that names TL itself") << "50 TL kasa"
                                                     << "0"
                                                     << "50 TL kasa";
        // The prefix is cut just when its amount equals the entry's discount. Here 4,00 does not
        // match 5,00, so the text is taken as the operator's own.
        QTest::newRow("another discount's prefix stays") << "İndirim:4,00TL kasa"
                                                         << "5"
                                                         << "İndirim:4,00TL kasa";
        // The cut ends at the prefix and does not run on to a later TL, so the "20 TL" in the note
        // survives.
        QTest::newRow("TL later in the note") << "İndirim:5,00TL 20 TL bozuk"
                                              << "5"
                                              << "20 TL bozuk";
    }

    void noteWithoutDiscount()
    {
        QFETCH(QString, note);
        QFETCH(QString, discount);
        QFETCH(QString, shown);
        // The leading :: is needed because this slot has the same name as the function it tests
        // and would hide it.
        QCOMPARE(::noteWithoutDiscount(note, *Money::parse(discount)), shown);
    }

    void voucherRow()
    {
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        // A leftover row from an earlier voucher; filling must replace it, so that the table holds
        // one row and not two.
        db.insert("YEDEK_1", {{"Alan1", "eski"}});
        fillVoucher(db, {17, "ALİ", 4, Now, "100", "Nakit", "kasa", *Money::parse(QStringLiteral("-1234,5")), "5"});
        QCOMPARE(db.count("YEDEK_1"), 1);
        const QVariantList v = row(db, "SELECT \"Alan1\", \"Alan2\", \"Alan3\", \"Alan4\", \"Alan5\", \"Alan6\", "
                                       "\"Alan7\", \"Alan8\", \"Alan9\" FROM \"YEDEK_1\"");
        QStringList texts;
        for (const QVariant& x : v)
            texts << x.toString();
        // The amounts appear as typed or in short form, "100" and "-1234,5", without added zeros
        // or thousands dots. The discount gets a label in front of it.
        QCOMPARE(texts, (QStringList{"17", "ALİ", "4", "13.01.2024 10:05:07", "100", "Nakit", "kasa", "-1234,5",
                                     "İNDİRİM : 5"}));
        fillVoucher(db, {18, "ALİ", 4, Now, "100", "Nakit", "", Money(), ""});
        // Without a discount Alan9 is null, not a label with nothing after it.
        QVERIFY(row(db, "SELECT \"Alan9\" FROM \"YEDEK_1\"")[0].isNull());
        emptyVoucher(db);
        QCOMPARE(db.count("YEDEK_1"), 0);
    }

    // --- the hub's customers

    void phone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << ""
                               << "Müşteri Telefon Boş Olamaz.";
        // The bare prefix 05 counts as no number at all, so it gets the "empty" message rather
        // than the one about length.
        QTest::newRow("just 05") << "05"
                                 << "Müşteri Telefon Boş Olamaz.";
        QTest::newRow("ten digits") << "0532123456"
                                    << "Müşteri Telefon Numarası 11 haneli olmalı.";
        QTest::newRow("twelve digits") << "053212345678"
                                       << "Müşteri Telefon Numarası 11 haneli olmalı.";
        // Has the right length, so it gets past the length check and fails on the prefix.
        QTest::newRow("starting with 1") << "15321234567"
                                         << "Müşteri Telefon Numarası 05 ile başlamalı.";
        // Both length and prefix are right here, but letters do not count as digits, so the length
        // message is given.
        QTest::newRow("eleven characters, not digits") << "05xx1234567"
                                                       << "Müşteri Telefon Numarası 11 haneli olmalı.";
        QTest::newRow("fine") << "05321234567"
                              << "";
        // Counted in characters as the operator counts them: the emoji is one, not two.
        QTest::newRow("ten characters and an emoji")
            << QString::fromUtf8("0532\U0001F60011100") << "Müşteri Telefon Numarası 11 haneli olmalı.";
    }

    void phone()
    {
        QFETCH(QString, phone);
        QFETCH(QString, problem);
        QCOMPARE(customerPhoneProblem(phone), problem);
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        try {
            const qint64 no = addCustomer(db, {"ALİ", phone, "Merkez", "not"});
            // As in discountChecks, reaching this line is right just for rows without a problem;
            // an unexpected refusal fails in the catch block.
            QVERIFY(problem.isEmpty());
            const QVariantList c = row(db,
                                       "SELECT \"AdiSoyadi\", \"TelefonNumarasi\", \"FaturaAdresi\", \"Aciklama\", "
                                       "\"ToplamBorc\", \"BabaAdi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?",
                                       {no});
            QCOMPARE(c[0].toString(), QStringLiteral("ALİ"));
            QCOMPARE(c[1].toString(), phone);
            QCOMPARE(c[2].toString(), QStringLiteral("Merkez"));
            QCOMPARE(c[3].toString(), QStringLiteral("not"));
            // A new customer has no balance and no black list mark: both columns are null rather
            // than zero, and code that reads them has to cope with that.
            QVERIFY(c[4].isNull());
            QVERIFY(c[5].isNull());
        } catch (const DataError& e) {
            QCOMPARE(e.message(), problem);
            QCOMPARE(db.count("Musteriler"), 0);
        }
    }

    void changeCustomerWritesTheFourBoxes()
    {
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "12");
        const qint64 veli = addCustomerRow(db, "VELİ", "");
        changeCustomer(db, ali, {"ALİ YILMAZ", "05559876543", "Köy", "dikkat"});
        QCOMPARE(row(db,
                     "SELECT \"AdiSoyadi\", \"TelefonNumarasi\", \"FaturaAdresi\", \"Aciklama\" FROM "
                     "\"Musteriler\" WHERE \"MusteriNo\" = ?",
                     {ali}),
                 (QVariantList{"ALİ YILMAZ", "05559876543", "Köy", "dikkat"}));
        // A change of the four boxes must leave the balance alone, and the line after checks that
        // the other customer's row was not caught by the update.
        QCOMPARE(balanceOf(db, ali), QStringLiteral("12,00"));
        QCOMPARE(row(db, "SELECT \"AdiSoyadi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {veli})[0].toString(),
                 QStringLiteral("VELİ"));
        // The phone rule holds for changes as well as for new customers.
        QVERIFY_THROWS_EXCEPTION(DataError, changeCustomer(db, ali, {"ALİ", "05", "", ""}));
    }

    void deleteCustomer_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty balance (quick box)") << ""
                                                   << "";
        QTest::newRow("0,00") << "0"
                              << "";
        // A debt in either direction blocks the deletion, even one of a single hundredth below
        // zero.
        QTest::newRow("-0,01") << "-0,01"
                               << "Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize "
                                  "İzin Verilmedi.";
        // Less than one hundredth still blocks it, so the balance has to be compared as stored and
        // not after rounding to two decimals, which would make it 0,00.
        QTest::newRow("0,0001") << "0,0001"
                                << "Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize "
                                   "İzin Verilmedi.";
    }

    void deleteCustomer()
    {
        QFETCH(QString, balance);
        QFETCH(QString, problem);
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", balance);
        // The customer gets a movement and an entry in every row, so that the successful deletions
        // also show that such rows do not block them and are not removed with the customer.
        db.insert("cariHareketleri", {{"MusteriNo", QString::number(ali)}, {"HareketTipi", "Tahsilat"}});
        db.insert("Finans", {{"MusteriNo", ali}});
        try {
            ::deleteCustomer(db, ali);
            QVERIFY(problem.isEmpty());
            QCOMPARE(db.count("Musteriler"), 0);
        } catch (const DataError& e) {
            QCOMPARE(e.message(), problem);
            QCOMPARE(db.count("Musteriler"), 1);
        }
        // The movements and entries stay either way.
        QCOMPARE(db.count("cariHareketleri"), 1);
        QCOMPARE(db.count("Finans"), 1);
    }

    void deletedNumberIsNotGivenAgain()
    {
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        addCustomer(db, {"ALİ", "05321234567", "", ""});
        // This is the highest number in the table, the one a scheme of "largest existing plus one"
        // would hand out again after the deletion.
        const qint64 veli = addCustomer(db, {"VELİ", "05321234568", "", ""});
        ::deleteCustomer(db, veli);
        const qint64 next = addCustomer(db, {"AYŞE", "05321234569", "", ""});
        // Old movements and entries outlive their customer and still carry the number, so giving
        // it to someone new would attach them to the wrong person.
        QCOMPARE(next, veli + 1);
    }

    void blackList()
    {
        TestEnv env(Now);
        Database& db = env.model().baglanti();
        const qint64 ali = addCustomerRow(db, "ALİ", "");
        const qint64 veli = addCustomerRow(db, "VELİ", "");
        // The mark is kept as text in the BabaAdi column: "1" for listed, "0" for taken off, and
        // null where it was not set.
        setBlackListed(db, ali, true);
        QCOMPARE(db.scalar("SELECT \"BabaAdi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {ali}).toString(),
                 QStringLiteral("1"));
        QVERIFY(db.scalar("SELECT \"BabaAdi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {veli}).isNull());
        setBlackListed(db, ali, false);
        // Taking a customer off writes "0" and does not restore the null, so a query for unlisted
        // customers has to accept both.
        QCOMPARE(db.scalar("SELECT \"BabaAdi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?", {ali}).toString(),
                 QStringLiteral("0"));
    }
};

// Runs the slots with a core application and no GUI. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAccountsRules)
#include "tst_accounts_rules.moc"
