/*
 * Checks which document movementDocument() finds behind an account movement and which number it
 * reads from the movement's note. document_data() fills a table of kinds, notes and expected
 * results, and document() runs once per row, with no database or window behind it.
 */
#include "MovementDocument.h"

#include <QTest>

// Which document an account movement shows again, and its number.
class TestMovementDocument : public QObject
{
    Q_OBJECT
private slots:
    void document_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("document");
        QTest::addColumn<QString>("number");
        // The document kinds pass through the table as int, so the enum needs no metatype
        // declaration.
        const int none = int(MovementDocument::Kind::None);
        const int till = int(MovementDocument::Kind::TillReceipt);
        const int order = int(MovementDocument::Kind::ServiceOrder);
        QTest::newRow("till sale") << "POS Satış"
                                   << "7000001 nolu fişe ait ürünler." << till << "7000001";
        QTest::newRow("service order") << "Üretim Hizmet"
                                       << "7000012 nolu Hizmet." << order << "7000012";
        // The number is what stands before "nolu": 7000013. The digits of the payment text after
        // it, 10,00, must not get in.
        QTest::newRow("split service order")
            << "Üretim Hizmet"
            << "7000013 nolu Hizmet, Bölünmüş Ödeme, NAKİT:10,00" << order << "7000013";
        QTest::newRow("note without a number") << "POS Satış"
                                               << "nolu" << till << "";
        QTest::newRow("note without nolu") << "Üretim Hizmet"
                                           << "elle yazıldı" << order << "";
        // The movement's kind decides first: a collection has no document, so even the 12 before
        // "nolu" is not returned.
        QTest::newRow("collection") << "Tahsilat"
                                    << "12 nolu tahsilat" << none << "";
        QTest::newRow("till return") << "POS İade"
                                     << "" << none << "";
    }

    void document()
    {
        QFETCH(QString, kind);
        QFETCH(QString, note);
        QFETCH(int, document);
        QFETCH(QString, number);
        const MovementDocument d = movementDocument(kind, note);
        QCOMPARE(int(d.kind), document);
        QCOMPARE(d.number, number);
    }
};

QTEST_GUILESS_MAIN(TestMovementDocument)
#include "tst_movementdocument.moc"
