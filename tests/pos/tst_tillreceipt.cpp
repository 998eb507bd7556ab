/*
 * Checks the texts a payment puts on a till receipt and on the print question, and which settings
 * decide how the receipt is printed. The header and question tests are table driven: each data
 * function fills rows, and its test compares the result with an exact text, with no database. The
 * settings test builds a TestEnv and writes keys one after another, so its later checks depend on
 * the earlier writes.
 */
#include "Settings.h"
#include "TestEnv.h"
#include "TillReceipt.h"

#include <QTest>

// Lets the enum be a column type, so QFETCH can hand it back from a data row.
Q_DECLARE_METATYPE(TillPaymentKind)

// The till receipt's header row, the print question's texts and the settings a payment reads.
class TestTillReceipt : public QObject
{
    Q_OBJECT
private slots:
    void header_data()
    {
        QTest::addColumn<TillPaymentKind>("kind");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("discount"); // empty: none
        // Ten texts are expected in each row: index 0 holds the payment kind, 1 the customer, 3
        // the discount and 4 the total. The rest stay empty.
        QTest::addColumn<QStringList>("alan");
        // A customer is given here, yet index 1 stays empty: a cash header leaves the name out.
        QTest::newRow("cash") << TillPaymentKind::Nakit << "ALİ"
                              << "" << QStringList{"Ödeme Türü : NAKIT", "", "", "", "1.234,50", "", "", "", "", ""};
        QTest::newRow("card with discount")
            << TillPaymentKind::Kart << ""
            << "15" << QStringList{"Ödeme Türü : KART", "", "", "İndirim : 15,00", "1.234,50", "", "", "", "", ""};
        QTest::newRow("on account")
            << TillPaymentKind::Veresiye << "ALİ VELİ"
            << "" << QStringList{"Ödeme Türü : VERESIYE", "Müşteri :ALİ VELİ", "", "", "1.234,50", "", "", "", "", ""};
        QTest::newRow("internet with a name")
            << TillPaymentKind::Internet << "AYŞE"
            << "" << QStringList{"Ödeme Türü : INTERNET", "Müşteri :AYŞE", "", "", "1.234,50", "", "", "", "", ""};
        QTest::newRow("internet without a name")
            << TillPaymentKind::Internet << ""
            << "" << QStringList{"Ödeme Türü : INTERNET", "", "", "", "1.234,50", "", "", "", "", ""};
    }
    void header()
    {
        QFETCH(TillPaymentKind, kind);
        QFETCH(QString, customer);
        QFETCH(QString, discount);
        QFETCH(QStringList, alan);
        // An empty text means no discount at all, which differs from a discount of zero. The
        // 123450 cents below come out as 1.234,50.
        const std::optional<Money> d = discount.isEmpty() ? std::nullopt : Money::parse(discount);
        QCOMPARE(TillReceipt::header(kind, customer, d, Money::cents(123450)), alan);
    }

    void question_data()
    {
        QTest::addColumn<TillPaymentKind>("kind");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("label");
        // The question spells NAKİT and VERESİYE with a dotted İ and ends in a space, while the
        // header row has NAKIT and VERESIYE. The comparison is exact, so the two spellings can't
        // be shared.
        QTest::newRow("cash") << TillPaymentKind::Nakit << "ALİ"
                              << "Ödeme Türü : NAKİT ";
        QTest::newRow("card") << TillPaymentKind::Kart << ""
                              << "Ödeme Türü : KART ";
        QTest::newRow("internet with a name") << TillPaymentKind::Internet << "AYŞE"
                                              << "Müşteri Adı : AYŞE\nÖdeme Türü : INTERNET ";
        QTest::newRow("internet without") << TillPaymentKind::Internet << ""
                                          << "Ödeme Türü : INTERNET ";
        QTest::newRow("on account") << TillPaymentKind::Veresiye << "ALİ VELİ"
                                    << "Müşteri Adı : ALİ VELİ\nÖdeme Türü : VERESİYE ";
    }
    void question()
    {
        QFETCH(TillPaymentKind, kind);
        QFETCH(QString, customer);
        QFETCH(QString, label);
        QCOMPARE(TillReceipt::questionPayment(kind, customer), label);
    }

    void questionAmounts()
    {
        QCOMPARE(TillReceipt::questionTotal(Money::cents(123450)), "Toplam Tutar : 1.234,50");
        QCOMPARE(TillReceipt::questionDiscount(Money::fromInt(15)), "İndirim : 15,00");
        QCOMPARE(TillReceipt::questionDiscount(std::nullopt), "İndirim : 0 TL");
    }

    // Print modes under the settings key; the printer under the barcode key first.
    void settings()
    {
        TestEnv env;
        QCOMPARE(TillReceipt::printMode(TillPaymentKind::Nakit), "");
        Settings::write(Ayar::NakitSatisFisi, "1");
        Settings::write(Ayar::KrediKartSatisFisi, "2");
        Settings::write(Ayar::VeresiyeSatisFisi, "4");
        Settings::write(Ayar::INTERNETSatisFisi, "3");
        QCOMPARE(TillReceipt::printMode(TillPaymentKind::Nakit), "1");
        QCOMPARE(TillReceipt::printMode(TillPaymentKind::Kart), "2");
        QCOMPARE(TillReceipt::printMode(TillPaymentKind::Veresiye), "4");
        QCOMPARE(TillReceipt::printMode(TillPaymentKind::Internet), "3");
        Settings::write(Ayar::CokluOdemeSatisFisi, "2");
        QCOMPARE(TillReceipt::printMode(TillPaymentKind::CokluOdeme), "2");
        // The earlier key still holds "2", so the "4" read back shows that the barcode key wins
        // when both are set.
        Settings::write(Ayar::BarcodeKeyCokluOdemeSatisFisi, "4");
        QCOMPARE(TillReceipt::printMode(TillPaymentKind::CokluOdeme), "4");
        Settings::write(Ayar::FisYazicisi, "ANA");
        QCOMPARE(TillReceipt::printer(), "ANA");
        Settings::write(Ayar::BarcodeKeyFisYazicisi, "IKINCI");
        QCOMPARE(TillReceipt::printer(), "IKINCI");
        // Unlike the printer, the design file doesn't follow its barcode key: the name stays empty
        // until FisTasarim is written.
        Settings::write(Ayar::BarcodeKeyFisTasarim, "ikinci.fr3");
        QCOMPARE(TillReceipt::designFile(), "");
        Settings::write(Ayar::FisTasarim, "fis.fr3");
        QCOMPARE(TillReceipt::designFile(), "fis.fr3");
    }
};

QTEST_GUILESS_MAIN(TestTillReceipt)
#include "tst_tillreceipt.moc"
