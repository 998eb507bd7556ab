/*
 * Checks MD5Hesapla() against fixed digests and against Qt's own MD5. The table feeds digest() row
 * by row, while byteRule() builds the expected digest from the bytes that the text should turn
 * into.
 */
#include "MD5.h"

#include <QCryptographicHash>
#include <QTest>

class TestMd5 : public QObject
{
    Q_OBJECT
private slots:
    void digest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        // Standard digests, and digests worked out from the character-to-word steps for codes
        // above 255 (by a separate implementation of those steps).
        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("default PIN") << "1234"
                                     << "81dc9bdb52d04dc20036dbd8313ed055";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        // With 55 characters the marker byte and the 8-byte length still fit one block, 55 + 1 + 8
        // = 64; one character more needs a second block.
        QTest::newRow("55 characters, one block") << QString(55, 'x') << "04364420e25c512fd958a70738aa8f72";
        QTest::newRow("56 characters, two blocks") << QString(56, 'x') << "668a72d5ba17f08e62dabcafad6db14b";
        QTest::newRow("Latin-1 letter") << "çay1"
                                        << "bb1d0968816b3da05b8c5b3f84224763";
        QTest::newRow("high byte spills into the marker") << "İ"
                                                          << "f98d13f3c9ef0cc5328460872a60ce01";
        // The code of ş is 0x015F: 0x5F stays in its own byte and 0x01 is added to the 0x31 of
        // '1', giving 0x32.
        QTest::newRow("high byte spills into next char") << "ş1"
                                                         << "5d98ec0427152056397e9e35f357be87";
        // İ fills the last byte of a four-byte word, so its high byte has no next byte to go to.
        QTest::newRow("high byte lost at fourth position") << "abcİ"
                                                           << "577571be4de9dcce85a041ba0410f29f";
        QTest::newRow("mixed") << "Şifre123"
                               << "7936937baa44cc6d0ea74cc20c589bf6";
        QTest::newRow("all above 255") << "ğğğğğ"
                                       << "54b3aced6c973a22945f99038d2cb27d";
        QTest::newRow("56 above 255") << QString(56, QChar(0x0131)) << "16e54833b88a6cc06966d83d05c271b3";
    }
    void digest()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(MD5Hesapla(text), digest);
    }

    // Below 256 the digest is the usual MD5 of one byte per character; inside a word a code above
    // 255 adds its high byte to the next character's byte.
    void byteRule()
    {
        for (const QString& text : {QStringLiteral("0000"), QStringLiteral("éàü-ÿ"), QString(120, 'q')})
            QCOMPARE(MD5Hesapla(text),
                     QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex()));
        // İ is 0x0130: its own byte is 0x30, the character '0', and the 0x01 raises 'd' (0x64) to
        // 'e' (0x65).
        QCOMPARE(MD5Hesapla(QStringLiteral("abİd")),
                 QString::fromLatin1(QCryptographicHash::hash("ab0e", QCryptographicHash::Md5).toHex()));
    }
};

QTEST_APPLESS_MAIN(TestMd5)
#include "tst_md5.moc"
