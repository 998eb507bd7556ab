#include "CustomerImport.h"
#include "DataError.h"
#include "Database.h"
#include "Filter.h"
#include "TestEnv.h"
#include "XlsCells.h"
#include "XlsFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

using CustomerImport::RowCheck;

namespace {

QString office(const QString& name) { return QStringLiteral(OFFICE_WORKBOOKS "/") + name; }

// The rows of a CSV that LibreOffice wrote (fields in double quotes where they hold a comma, a
// quote or a line break), without the headings.
QList<QStringList> csvRows(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            rows << (row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows.mid(1);
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(b.constData() + at));
}
quint32 le32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
}
void put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, reinterpret_cast<uchar*>(b.data() + at)); }

// Writes the test row's `rows` as a workbook, reads it, and holds the refusal its first faulty row
// gets (empty when none) to the test row's `message`.
void refusalOfWorkbook()
{
    QFETCH(XlsFixture::Rows, rows);
    QFETCH(QString, message);
    TestEnv env;
    const QString file = env.path(QStringLiteral("satir.xls"));
    QVERIFY(XlsFixture::write(file, rows));
    const CustomerImport::ReadResult r = CustomerImport::read(file);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(CustomerImport::refusalText(r.sheet, CustomerImport::firstRefusal(r.sheet)), message);
}

} // namespace

// Customers read from an .xls workbook's sheet "Sayfa1", checked, and written by phone.
class TestCustomerImport : public QObject
{
    Q_OBJECT

    static QString customers(Database& db)
    {
        QSqlQuery q = db.select(QStringLiteral("SELECT MusteriNo, AdiSoyadi, TelefonNumarasi, ToplamBorc, "
                                               "coalesce(BabaAdi, '-') FROM Musteriler ORDER BY MusteriNo"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             Money::fromUnits(q.value(3).toLongLong()).toText(), q.value(4).toString());
        return rows.join(QStringLiteral(" | "));
    }

    static void addCustomer(Database& db, const QString& name, const QString& phone, qint64 balanceCents)
    {
        db.insert(QStringLiteral("Musteriler"),
                  {{QStringLiteral("AdiSoyadi"), name},
                   {QStringLiteral("TelefonNumarasi"), phone},
                   {QStringLiteral("ToplamBorc"), QVariant::fromValue(Money::cents(balanceCents))}});
    }

private slots:
    void readsTheSheetAsTexts()
    {
        TestEnv env;
        const QString file = env.path(QStringLiteral("musteriler.xls"));
        QVERIFY(XlsFixture::write(file, {{"Ad Soyad", "Telefon", "Not"},
                                         {"Şükrü Çağlar", "05321234567", "ilk"},
                                         {"İpek Işık", QVariant(qlonglong(5321234568)), QVariant()},
                                         {QVariant(qlonglong(42)), "05000000000"}}));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.sheet.headings, (QStringList{"Ad Soyad", "Telefon", "Not"}));
        QCOMPARE(r.sheet.rows.size(), 3);
        QCOMPARE(r.sheet.rows.at(0), (QStringList{"Şükrü Çağlar", "05321234567", "ilk"}));
        // A phone held as a number is its digits, without the 0 that Excel dropped.
        QCOMPARE(r.sheet.rows.at(1), (QStringList{"İpek Işık", "5321234568", ""}));
        QCOMPARE(r.sheet.rows.at(2), (QStringList{"42", "05000000000", ""}));
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << "missing"
                                      << "Excel dosyası açılamadı.";
        QTest::newRow("not a workbook") << "text"
                                        << "Dosya bir Excel 97-2003 (.xls) çalışma kitabı değil ya da bozuk";
        QTest::newRow("no sheet Sayfa1") << "othersheet"
                                         << "Çalışma kitabında \"Sayfa1\" adlı sayfa yok.";
        QTest::newRow("a workbook saved with a password") << "protected"
                                                          << "Çalışma kitabı parola ile korunuyor; okunamadı.";
        QTest::newRow("a workbook cut short") << "cut"
                                              << "Dosya bir Excel 97-2003 (.xls) çalışma kitabı değil ya da bozuk.";
        // Never opened: reading a pipe would wait for a writer for good.
        QTest::newRow("a pipe named .xls") << "fifo"
                                           << "Dosya okunamaz, olağan bir dosya değil";
        QTest::newRow("a folder named .xls") << "folder"
                                             << "Dosya okunamaz, olağan bir dosya değil";
    }

    void refusesWhatItCannotRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        TestEnv env;
        const QString file = env.path(QStringLiteral("bad.xls"));
        if (kind == QLatin1String("text")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("AdiSoyadi;Telefon\nAli;05321234567\n");
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == QLatin1String("othersheet")) {
            QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"}, {"Ali", "05321234567"}}, QStringLiteral("Sheet1")));
        } else if (kind == QLatin1String("protected")) {
            QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"}, {"Ali", "05321234567"}}, QStringLiteral("Sayfa1"),
                                      XlsFixture::Protection::Password));
        } else if (kind == QLatin1String("cut")) {
            QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"}, {"Ali", "05321234567"}}));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(700));
        }
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY(!r.ok());
        QVERIFY2(r.error.startsWith(error), qPrintable(r.error));
        // The operator is told what is wrong with the file, never a library's name or code.
        QVERIFY2(!r.error.contains(QLatin1String("FreeXL"), Qt::CaseInsensitive) &&
                     !r.error.contains(QRegularExpression(QStringLiteral("\\(-?\\d+\\)"))),
                 qPrintable(r.error));
    }

    // A formula cell reads as the result the workbook stored for it: the text after it in a
    // STRING record (the shop's ="0"&A2 that mends Excel's lost leading 0), or a number.
    void readsFormulaCellsByTheirStoredResult()
    {
        TestEnv env;
        const QString file = env.path(QStringLiteral("formul.xls"));
        QVERIFY(XlsFixture::write(
            file, {{"Ad", "Tel", "Ham"},
                   {"Ayşe Öztürk", XlsFixture::formula(QStringLiteral("=\"0\"&C2"), QStringLiteral("05321234567")),
                    QVariant(qlonglong(5321234567))},
                   {XlsFixture::formula(QStringLiteral("=UPPER(\"i\")&\"pek\""), QStringLiteral("Ipek")),
                    XlsFixture::formula(QStringLiteral("=C3*10+1"), 53212345681.0), QVariant(qlonglong(5321234568))},
                   {"Boş Sonuç", XlsFixture::formula(QStringLiteral("=\"\""), QString()), QVariant()},
                   {"Kesir", XlsFixture::formula(QStringLiteral("=1/4"), 0.25), QVariant()}}));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.sheet.rows, (QList<QStringList>{{"Ayşe Öztürk", "05321234567", "5321234567"},
                                                   {"Ipek", "53212345681", "5321234568"},
                                                   {"Boş Sonuç", "", ""},
                                                   {"Kesir", "0,25", ""}}));
        // A text result is a text, a number result a number, as the phone checks need to know.
        QVERIFY(!r.sheet.numbers.contains({0, 1}));
        QVERIFY(r.sheet.numbers.contains({1, 1}));
        QVERIFY(r.sheet.numbers.contains({0, 2}));
        TestEnv target;
        Database& db = target.model().baglanti();
        CustomerImport::Sheet first = r.sheet;
        first.rows = {r.sheet.rows.first()};
        CustomerImport::importRows(db, first);
        QCOMPARE(customers(db), QStringLiteral("1 Ayşe Öztürk 05321234567 0,00 -"));
    }

    // A text of 10,000 Turkish letters runs over several records; it is read whole and its row
    // meets the rule of its column: a name longer than the column's 50 letters is not stored and
    // is named, a phone of that length is refused by the load's checks; the other rows are kept.
    void aLongTextIsReadWhole()
    {
        TestEnv env;
        const QString file = env.path(QStringLiteral("uzun.xls"));
        const QString longText = QStringLiteral("ŞİĞÜÖÇışğüöç").repeated(834).left(10000);
        QVERIFY(XlsFixture::write(
            file, {{"Ad", "Tel"}, {"Önce", "05000000001"}, {longText, "05000000002"}, {"Sonra", "05000000003"}}));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.sheet.rows.size(), 3);
        QCOMPARE(r.sheet.rows.at(1).at(0), longText);
        QCOMPARE(r.sheet.rows.at(2), (QStringList{"Sonra", "05000000003"}));
        QVERIFY(r.sheet.cut.isEmpty());
        QCOMPARE(CustomerImport::check(r.sheet), RowCheck::Valid);
        TestEnv target;
        Database& db = target.model().baglanti();
        const CustomerImport::ImportResult result = CustomerImport::importRows(db, r.sheet);
        QCOMPARE(result.added, 2);
        QCOMPARE(CustomerImport::problemsText(result),
                 QStringLiteral("Kaydedilirken Sorun Yaşanan : 1\nSatır 3: Musteriler.AdiSoyadi alanına en fazla 50 "
                                "karakter yazılabilir (10000 karakter verildi)."));
        QCOMPARE(customers(db), QStringLiteral("1 Önce 05000000001 0,00 - | 2 Sonra 05000000003 0,00 -"));

        QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"}, {"Önce", "05000000001"}, {"Uzun", longText}}));
        const CustomerImport::ReadResult phone = CustomerImport::read(file);
        QVERIFY2(phone.ok(), qPrintable(phone.error));
        QCOMPARE(phone.sheet.rows.at(1).at(1), longText);
        const CustomerImport::Refusal refusal = CustomerImport::firstRefusal(phone.sheet);
        QCOMPARE(refusal.check, RowCheck::PhoneLength);
        QCOMPARE(refusal.index, 1);
    }

    // The sheet is found by its name as Turkish case rules compare it.
    void findsTheSheetWhateverItsCase_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("found");
        QTest::newRow("as written") << "Sayfa1" << true;
        QTest::newRow("capitals") << "SAYFA1" << true;
        QTest::newRow("small letters") << "sayfa1" << true;
        QTest::newRow("another sheet") << "Sayfa2" << false;
    }
    void findsTheSheetWhateverItsCase()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, found);
        TestEnv env;
        const QString file = env.path(QStringLiteral("ad.xls"));
        QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"}, {"Ali", "05321234567"}}, sheet));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QCOMPARE(r.ok(), found);
        if (found)
            QCOMPARE(r.sheet.rows, (QList<QStringList>{{"Ali", "05321234567"}}));
        QVERIFY(XlsCells::sameSheetName(QStringLiteral("SAYFAİ"), QStringLiteral("sayfai")));
        QVERIFY(!XlsCells::sameSheetName(QStringLiteral("SAYFAI"), QStringLiteral("sayfai")));
    }

    // A refusal names the sheet's row after the message, and a phone typed as a number is told
    // to have lost its leading 0.
    void refusalsNameTheRow_data()
    {
        QTest::addColumn<XlsFixture::Rows>("rows");
        QTest::addColumn<QString>("message");
        const QVariantList head{"Ad", "Tel"};
        const QVariantList good{"Ali Veli", "05321234567"};
        const QString lost = QStringLiteral(": telefon sayı olarak yazılmış, baştaki 0 eksik. Telefon sütununu Metin "
                                            "biçimine çevirip numarayı 0 ile yazınız.");
        QTest::newRow("empty name in row 2")
            << XlsFixture::Rows{head, {QVariant(), "05321234567"}}
            << "Müşteri Adı Soyadı Boş Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 2.";
        QTest::newRow("short phone after good rows")
            << XlsFixture::Rows{head, good, good, good, {"Can", "0532"}}
            << "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 5.";
        QTest::newRow("phone typed as a number")
            << XlsFixture::Rows{head, good, {"Can", QVariant(qlonglong(5321234567))}}
            << "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 3" +
                   lost;
        QTest::newRow("eleven digits typed as a number")
            << XlsFixture::Rows{head, {"Can", QVariant(qlonglong(53212345678))}}
            << "Telefon Numarası 05 ile başlamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 2" +
                   lost;
        // A formula's cell cannot be turned into text and typed anew: the advice is not given.
        QTest::newRow("phone of a number formula")
            << XlsFixture::Rows{head, {"Can", XlsFixture::formula(QStringLiteral("=5321234560+7"), 5321234567.0)}}
            << "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 2"
               ": telefon bir formülün sayı sonucu, baştaki 0 eksik.";
        QTest::newRow("a text phone is not told of a lost 0")
            << XlsFixture::Rows{head, {"Can", "5321234567"}}
            << "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 2.";
    }
    void refusalsNameTheRow() { refusalOfWorkbook(); }

    // An error value where a name or a phone belongs (a formula's result, or typed) is told as
    // one, by its name and row, never as an empty cell; one in a column the import does not
    // read is no concern of it.
    void errorValuesAreTold_data()
    {
        QTest::addColumn<XlsFixture::Rows>("rows");
        QTest::addColumn<QString>("message");
        const QVariantList head{"Ad", "Tel"};
        const QVariantList good{"Ali Veli", "05321234567"};
        const QString told = QStringLiteral("%1 hata değeri olan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip "
                                            "tekrar deneyiniz.\nSatır %2: hücrede %3 hata değeri var; formülü "
                                            "düzeltip ya da değeri yazıp kaydediniz.");
        const QString name = QStringLiteral("Müşteri Adı Soyadı");
        const QString phone = QStringLiteral("Telefon Numarası");
        QTest::newRow("=NA() as the name")
            << XlsFixture::Rows{head, {XlsFixture::formulaError(QStringLiteral("=NA()"), 0x2A), "05321234567"}}
            << told.arg(name).arg(2).arg("#N/A");
        QTest::newRow("#DIV/0! as the phone after a good row")
            << XlsFixture::Rows{head, good, {"Can", XlsFixture::formulaError(QStringLiteral("=1/0"), 0x07)}}
            << told.arg(phone).arg(3).arg("#DIV/0!");
        QTest::newRow("#N/A typed as the name")
            << XlsFixture::Rows{head, good, good, {XlsFixture::error(0x2A), "05321234567"}}
            << told.arg(name).arg(4).arg("#N/A");
        QTest::newRow("#REF! typed as the phone")
            << XlsFixture::Rows{head, {"Can", XlsFixture::error(0x17)}} << told.arg(phone).arg(2).arg("#REF!");
        QTest::newRow("an error in a third column")
            << XlsFixture::Rows{{"Ad", "Tel", "Not"},
                                {"Ali Veli", "05321234567", XlsFixture::formulaError(QStringLiteral("=NA()"), 0x2A)}}
            << QString();
    }
    void errorValuesAreTold() { refusalOfWorkbook(); }

    // =NA(), a VLOOKUP that finds nothing and =1/0 as LibreOffice and Gnumeric save them: each
    // cell read as the error value LibreOffice shows there (its CSV), and the first one told.
    void officeErrorValues_data()
    {
        QTest::addColumn<QString>("book");
        QTest::newRow("LibreOffice") << "errors-lo.xls";
        QTest::newRow("Gnumeric") << "errors-gn.xls";
    }
    void officeErrorValues()
    {
        QFETCH(QString, book);
        const CustomerImport::ReadResult r = CustomerImport::read(office(book));
        QVERIFY2(r.ok(), qPrintable(r.error));
        const QList<QStringList> shown = csvRows(office(book).replace(QLatin1String(".xls"), QLatin1String(".csv")));
        QCOMPARE(shown.size(), r.sheet.rows.size());
        QHash<QPair<int, int>, QString> errors;
        for (int row = 0; row < shown.size(); ++row)
            for (int column = 0; column < 2; ++column)
                if (shown.at(row).value(column).startsWith(QLatin1Char('#')))
                    errors.insert({row, column}, shown.at(row).value(column));
        QCOMPARE(errors.size(), 3);
        QCOMPARE(r.sheet.errors, errors);
        QCOMPARE(CustomerImport::refusalText(r.sheet, CustomerImport::firstRefusal(r.sheet)),
                 QStringLiteral("Müşteri Adı Soyadı hata değeri olan Satırlar mevcut Lütfen Excel dosyanızı kontrol "
                                "edip tekrar deneyiniz.\nSatır 2: hücrede #N/A hata değeri var; formülü düzeltip ya "
                                "da değeri yazıp kaydediniz."));
    }

    // Rows that could not be saved: the count, the first few by their sheet row and why, and how
    // many more.
    void problemsNameTheFirstRows_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("tail");
        QTest::newRow("none") << 0 << "Kaydedilirken Sorun Yaşanan : 0";
        QTest::newRow("as many as are named")
            << 5 << "Satır 11: Musteriler.AdiSoyadi alanına en fazla 50 karakter yazılabilir (51 karakter verildi).";
        QTest::newRow("more than are named") << 7 << "\n… ve 2 satır daha.";
    }
    void problemsNameTheFirstRows()
    {
        QFETCH(int, refused);
        QFETCH(QString, tail);
        TestEnv env;
        Database& db = env.model().baglanti();
        CustomerImport::Sheet sheet;
        // Rows 2, 4, 6, …: good and refused by turns.
        for (int i = 0; i < 8; ++i) {
            sheet.rows.append(
                QStringList{QStringLiteral("Ad %1").arg(i), QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0'))});
            if (i < refused)
                sheet.rows.append(QStringList{QString(51, QLatin1Char('A')), QStringLiteral("0599999999%1").arg(i)});
        }
        const CustomerImport::ImportResult r = CustomerImport::importRows(db, sheet);
        QCOMPARE(r.problems, refused);
        QCOMPARE(r.added, 8);
        const QString text = CustomerImport::problemsText(r);
        QVERIFY2(text.endsWith(tail), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("\nSatır ")), std::min(refused, CustomerImport::ProblemsNamed));
        if (refused > 0)
            QVERIFY2(text.startsWith(QStringLiteral("Kaydedilirken Sorun Yaşanan : %1\nSatır 3: ").arg(refused)),
                     qPrintable(text));
    }

    void checks_data()
    {
        QTest::addColumn<XlsFixture::Rows>("rows");
        QTest::addColumn<int>("result");
        const QVariantList head{"Ad", "Tel"};
        const QVariantList good{"Ali Veli", "05321234567"};
        QTest::newRow("good rows") << XlsFixture::Rows{head, good, {"Ayşe", "05339876543"}} << int(RowCheck::Valid);
        QTest::newRow("headings only") << XlsFixture::Rows{head} << int(RowCheck::Valid);
        QTest::newRow("empty name") << XlsFixture::Rows{head, {QVariant(), "05321234567"}} << int(RowCheck::EmptyName);
        QTest::newRow("empty phone") << XlsFixture::Rows{head, {"Ali"}} << int(RowCheck::EmptyPhone);
        QTest::newRow("phone of 10 digits")
            << XlsFixture::Rows{head, {"Ali", "0532123456"}} << int(RowCheck::PhoneLength);
        QTest::newRow("phone of 12 digits")
            << XlsFixture::Rows{head, {"Ali", "053212345678"}} << int(RowCheck::PhoneLength);
        QTest::newRow("phone held as a number")
            << XlsFixture::Rows{head, {"Ali", QVariant(qlonglong(5321234567))}} << int(RowCheck::PhoneLength);
        QTest::newRow("phone not starting 05")
            << XlsFixture::Rows{head, {"Ali", "00532123456"}} << int(RowCheck::PhonePrefix);
        QTest::newRow("phone with letters")
            << XlsFixture::Rows{head, {"Ali", "0532ABC1234"}} << int(RowCheck::PhoneLength);
        // A bad row after good ones refuses the sheet as a whole.
        QTest::newRow("bad row after good ones")
            << XlsFixture::Rows{head, good, good, {"Can", "5321234567X"}} << int(RowCheck::PhonePrefix);
        // A row's own checks run in their order: the name is looked at before the phone.
        QTest::newRow("name before phone") << XlsFixture::Rows{head, {QVariant(), "123"}} << int(RowCheck::EmptyName);
        // The first failing row decides, whatever later rows hold.
        QTest::newRow("first failure wins")
            << XlsFixture::Rows{head, good, {"Ali", "0532"}, {QVariant(), "05321234567"}} << int(RowCheck::PhoneLength);
    }

    void checks()
    {
        QFETCH(XlsFixture::Rows, rows);
        QFETCH(int, result);
        TestEnv env;
        const QString file = env.path(QStringLiteral("musteriler.xls"));
        QVERIFY(XlsFixture::write(file, rows));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(int(CustomerImport::check(r.sheet)), result);
    }

    // Existing phones rename their customer and keep the balance; new phones become customers
    // with balance 0 and not black-listed; a phone twice in the sheet takes the later name.
    void importsByPhone()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addCustomer(db, QStringLiteral("ESKİ AD"), QStringLiteral("05321234567"), 15050);
        addCustomer(db, QStringLiteral("DOKUNULMAZ"), QStringLiteral("05550000000"), 100);
        CustomerImport::Sheet sheet;
        sheet.headings = {QStringLiteral("Ad"), QStringLiteral("Tel")};
        sheet.rows = {{QStringLiteral("Yeni Ad"), QStringLiteral("05321234567")},
                      {QStringLiteral("Zeynep Öz"), QStringLiteral("05440000001")},
                      {QStringLiteral("Zeynep Özkan"), QStringLiteral("05440000001")}};
        const CustomerImport::ImportResult r = CustomerImport::importRows(db, sheet);
        QCOMPARE(r.added, 1);
        QCOMPARE(r.renamed, 2);
        QCOMPARE(r.problems, 0);
        QCOMPARE(customers(db), QStringLiteral("1 Yeni Ad 05321234567 150,50 - | 2 DOKUNULMAZ 05550000000 1,00 - | "
                                               "3 Zeynep Özkan 05440000001 0,00 -"));
    }

    // Two customers share a phone: the first by number is renamed, the other stays.
    void sharedPhoneRenamesTheFirst()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addCustomer(db, QStringLiteral("BİRİNCİ"), QStringLiteral("05321234567"), 0);
        addCustomer(db, QStringLiteral("İKİNCİ"), QStringLiteral("05321234567"), 0);
        CustomerImport::Sheet sheet;
        sheet.rows = {{QStringLiteral("YENİ"), QStringLiteral("05321234567")}};
        CustomerImport::importRows(db, sheet);
        QCOMPARE(customers(db), QStringLiteral("1 YENİ 05321234567 0,00 - | 2 İKİNCİ 05321234567 0,00 -"));
    }

    // A row the table refuses (a name longer than its 50 characters) is counted; the rows before
    // and after it are written all the same.
    void aRefusedRowIsCountedAndTheRestGoesOn()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addCustomer(db, QStringLiteral("VAR OLAN"), QStringLiteral("05321234567"), 0);
        CustomerImport::Sheet sheet;
        sheet.rows = {{QStringLiteral("Önce"), QStringLiteral("05000000001")},
                      {QString(51, QLatin1Char('A')), QStringLiteral("05000000002")},
                      {QString(51, QLatin1Char('B')), QStringLiteral("05321234567")},
                      {QStringLiteral("Sonra"), QStringLiteral("05000000003")}};
        const CustomerImport::ImportResult r = CustomerImport::importRows(db, sheet);
        QCOMPARE(r.problems, 2);
        QCOMPARE(r.added, 2);
        QCOMPARE(customers(db), QStringLiteral("1 VAR OLAN 05321234567 0,00 - | 2 Önce 05000000001 0,00 - | "
                                               "3 Sonra 05000000003 0,00 -"));
    }

    // The name column's 50 characters are counted as the operator counts them: an emoji is one.
    void namesAreCountedInCharacters()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const QString emoji = QString::fromUtf8("\U0001F600");
        CustomerImport::Sheet sheet;
        sheet.rows = {{QString(49, QLatin1Char('A')) + emoji, QStringLiteral("05000000001")},
                      {QString(50, QLatin1Char('B')) + emoji, QStringLiteral("05000000002")}};
        const CustomerImport::ImportResult r = CustomerImport::importRows(db, sheet);
        QCOMPARE(r.added, 1);
        QCOMPARE(r.problems, 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT AdiSoyadi FROM Musteriler")).toString(),
                 QString(49, QLatin1Char('A')) + emoji);
    }

    // A text holding U+0000 is never stored cut at it: its row is counted and left out, wherever
    // the text is kept (the shared strings, or a long sheet whose strings run over records).
    void aCellWithNulIsRefusedAndCounted_data()
    {
        QTest::addColumn<int>("fillerRows"); // rows before it, so the strings cross CONTINUE records
        QTest::newRow("a short sheet") << 0;
        QTest::newRow("behind 3,000 rows") << 3000;
    }
    void aCellWithNulIsRefusedAndCounted()
    {
        QFETCH(int, fillerRows);
        TestEnv env;
        const QString file = env.path(QStringLiteral("nul.xls"));
        const QString cut = QStringLiteral("NUL") + QChar(0) + QStringLiteral("İÇİNDE");
        XlsFixture::Rows rows{{"Ad", "Tel"}};
        for (int i = 0; i < fillerRows; ++i)
            rows.append(QVariantList{QStringLiteral("Müşteri İsmi %1").arg(i),
                                     QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0'))});
        rows.append(QVariantList{cut, QStringLiteral("05321234567")});
        rows.append(QVariantList{QStringLiteral("Ali"), QStringLiteral("05321234568")});
        rows.append(QVariantList{QStringLiteral("Veli"), QStringLiteral("05") + QChar(0) + QStringLiteral("21234569")});
        QVERIFY(XlsFixture::write(file, rows));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.sheet.rows.size(), fillerRows + 3);
        QCOMPARE(r.sheet.cut, (QSet<int>{fillerRows, fillerRows + 2}));
        TestEnv target;
        Database& db = target.model().baglanti();
        const CustomerImport::ImportResult result = CustomerImport::importRows(db, r.sheet);
        QCOMPARE(result.problems, 2);
        QCOMPARE(result.added, fillerRows + 1);
        QCOMPARE(db.count(QStringLiteral("Musteriler"),
                          Filter().eq(QStringLiteral("TelefonNumarasi"), QStringLiteral("05321234567"))),
                 qint64(0));
        QCOMPARE(
            db.count(QStringLiteral("Musteriler"), Filter().eq(QStringLiteral("AdiSoyadi"), QStringLiteral("NUL"))),
            qint64(0));
    }

    // The records are followed only as far as they hold: a cut or scrambled workbook gives no
    // finding, never a crash or a hang.
    void aDamagedWorkbookIsFollowedSafely()
    {
        TestEnv env;
        const QString file = env.path(QStringLiteral("kesik.xls"));
        QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"}, {QStringLiteral("NUL") + QChar(0), "05321234567"}}));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray whole = f.readAll();
        QCOMPARE(XlsCells::scan(whole, CustomerImport::SheetName).cellsWithNul,
                 (QSet<QPair<quint32, quint32>>{{1, 0}}));
        for (qsizetype cut : {qsizetype(0), qsizetype(100), qsizetype(512), whole.size() / 2, whole.size() - 1})
            XlsCells::scan(whole.left(cut), CustomerImport::SheetName);
        QByteArray scrambled = whole;
        for (qsizetype i = 512; i < scrambled.size(); i += 7)
            scrambled[i] = char(0xFF);
        XlsCells::scan(scrambled, CustomerImport::SheetName);
        QByteArray header = whole.left(512);
        XlsCells::scan(header + QByteArray(4096, '\xFF'), CustomerImport::SheetName);
    }

    // Workbooks as LibreOffice Calc and Gnumeric save them (office/make.sh). LibreOffice keeps a
    // formula's text result as the number 0 and no STRING record: such a cell is worked out from
    // its own tokens, or refused with its row where it cannot be; Gnumeric keeps the result.
    // Each workbook that is taken is read and stored as LibreOffice itself shows it (its CSV),
    // and over a list that holds the first phone already.
    void officeWorkbooks_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("message");     // the load's refusal or error; empty: taken
        QTest::addColumn<QList<int>>("notTexts"); // rows whose name is a date, time or TRUE/FALSE
        const QString noResult =
            QStringLiteral("%1 formülle yazılmış, sonucu okunamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol "
                           "edip tekrar deneyiniz.\nSatır 3: formül; sonucu dosyada kayıtlı değil — hücreleri "
                           "kopyalayıp 'yalnızca değer' olarak yapıştırıp kaydedin.");
        const QString notText = QStringLiteral(
            "Müşteri Adı Soyadı metin olmayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar "
            "deneyiniz.\nSatır 2: ad soyad bir tarih, saat ya da DOĞRU/YANLIŞ değeri; adı metin olarak yazınız.");
        // Names by =D2&" "&E2, UPPER, CONCATENATE and TRIM; phones by ="0"&F2 filled down (a
        // shared formula), a reference to the sheet "Sayfa2" and TEXT(F5;"00000000000").
        QTest::newRow("LibreOffice: formulas") << "formulas-lo.xls" << QString() << QList<int>{};
        QTest::newRow("Gnumeric: formulas") << "formulas-gn.xls" << QString() << QList<int>{};
        // =LEFT(D3;3) as the name, =MID(D3;2;11) as the phone: not worked out here.
        QTest::newRow("LibreOffice: a name formula without its result")
            << "unknown-name-lo.xls" << noResult.arg(QStringLiteral("Müşteri Adı Soyadı")) << QList<int>{};
        QTest::newRow("Gnumeric: the name formula with its result")
            << "unknown-name-gn.xls" << QString() << QList<int>{};
        QTest::newRow("LibreOffice: a phone formula without its result")
            << "unknown-phone-lo.xls" << noResult.arg(QStringLiteral("Telefon Numarası")) << QList<int>{};
        QTest::newRow("Gnumeric: the phone formula with its result")
            << "unknown-phone-gn.xls" << QString() << QList<int>{};
        // A date, a time, TRUE, =1=1 and =DATE(2024;2;29) as names.
        QTest::newRow("LibreOffice: dates and TRUE as names") << "dates-lo.xls" << notText << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("Gnumeric: dates and TRUE as names") << "dates-gn.xls" << notText << QList<int>{0, 1, 2, 3, 4};
        // "Ali⏎Veli", a part-bold name and a part-bold phone.
        QTest::newRow("LibreOffice: a line break and rich text") << "text-lo.xls" << QString() << QList<int>{};
        QTest::newRow("Gnumeric: a line break and rich text") << "text-gn.xls" << QString() << QList<int>{};
        QTest::newRow("Gnumeric: Excel 95")
            << "text-gn5.xls"
            << "Çalışma kitabı eski Excel 5.0/95 biçiminde; okunamadı. Lütfen Excel 97-2003 (.xls) biçiminde "
               "kaydedip yeniden deneyiniz."
            << QList<int>{};
    }
    void officeWorkbooks()
    {
        QFETCH(QString, book);
        QFETCH(QString, message);
        QFETCH(QList<int>, notTexts);
        const CustomerImport::ReadResult r = CustomerImport::read(office(book));
        if (!r.ok()) {
            QCOMPARE(r.error, message);
            return;
        }
        for (int row : notTexts)
            QVERIFY2(r.sheet.notTexts.contains({row, 0}), qPrintable(QString::number(row)));
        const CustomerImport::Refusal refusal = CustomerImport::firstRefusal(r.sheet);
        QCOMPARE(CustomerImport::refusalText(r.sheet, refusal), message);
        if (!message.isEmpty())
            return;
        // What LibreOffice shows, a line break in a name as one space.
        QList<QStringList> shown = csvRows(office(book).replace(QLatin1String(".xls"), QLatin1String(".csv")));
        QVERIFY(!shown.isEmpty());
        QStringList expected;
        for (QStringList& row : shown)
            expected << row.value(0).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char(' ') + row.value(1);
        QStringList read;
        for (const QStringList& row : r.sheet.rows)
            read << row.value(0) + QLatin1Char(' ') + row.value(1);
        QCOMPARE(read, expected);

        TestEnv env;
        Database& db = env.model().baglanti();
        addCustomer(db, QStringLiteral("ESKİ AD"), shown.first().value(1), 2500);
        const CustomerImport::ImportResult result = CustomerImport::importRows(db, r.sheet);
        QCOMPARE(CustomerImport::resultText(result),
                 QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : "
                                "0\nEklenen : %1\nGüncellenen : 1")
                     .arg(shown.size() - 1));
        QSqlQuery q = db.select(QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi FROM Musteriler ORDER BY MusteriNo"));
        QStringList stored;
        while (q.next())
            stored << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        QCOMPARE(stored, expected);
    }

    // A part-bold name and phone kept in RSTRING records, as Gnumeric writes them, read whole.
    void richTextCells()
    {
        TestEnv env;
        const QString file = env.path(QStringLiteral("kalin.xls"));
        QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"},
                                         {XlsFixture::rich(QStringLiteral("Kalın Yazı"), 6),
                                          XlsFixture::rich(QStringLiteral("05321234567"), 4)}}));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.sheet.rows, (QList<QStringList>{{"Kalın Yazı", "05321234567"}}));
        QCOMPARE(CustomerImport::check(r.sheet), RowCheck::Valid);
    }

    // Line breaks, tabs and other control characters never reach a stored name or phone.
    void controlCharactersStayOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a line break") << "Ali\nVeli"
                                      << "05321234567"
                                      << "Ali Veli 05321234567";
        QTest::newRow("a Windows line break and a tab") << "Ali\r\n\tVeli"
                                                        << "05321234567"
                                                        << "Ali Veli 05321234567";
        QTest::newRow("a break at the end") << "Ali Veli\n"
                                            << "05321234567\r"
                                            << "Ali Veli 05321234567";
        QTest::newRow("other control characters") << QString("A\x01li\x1b Veli")
                                                  << QString("0532\x7f"
                                                             "1234567")
                                                  << "Ali Veli 05321234567";
    }
    void controlCharactersStayOut()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, stored);
        TestEnv env;
        const QString file = env.path(QStringLiteral("kontrol.xls"));
        QVERIFY(XlsFixture::write(file, {{"Ad", "Tel"}, {name, phone}}));
        const CustomerImport::ReadResult r = CustomerImport::read(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(CustomerImport::check(r.sheet), RowCheck::Valid);
        Database& db = env.model().baglanti();
        CustomerImport::importRows(db, r.sheet);
        QCOMPARE(db.scalar(QStringLiteral("SELECT AdiSoyadi || ' ' || TelefonNumarasi FROM Musteriler")).toString(),
                 stored);
    }

    // Rows that share a phone: the later name is kept, the counts and the rows are told.
    void rowsSharingAPhoneAreNamed()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addCustomer(db, QStringLiteral("VAR OLAN"), QStringLiteral("05000000009"), 0);
        CustomerImport::Sheet sheet;
        sheet.rows = {{QStringLiteral("Ali"), QStringLiteral("05000000001")},
                      {QStringLiteral("Veli"), QStringLiteral("05000000002")},
                      {QStringLiteral("Ali Can"), QStringLiteral("05000000001")},
                      {QStringLiteral("Yeni"), QStringLiteral("05000000009")},
                      {QStringLiteral("Ali Cem"), QStringLiteral("05000000001")}};
        const CustomerImport::ImportResult r = CustomerImport::importRows(db, sheet);
        QCOMPARE(
            CustomerImport::resultText(r),
            QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 0\n"
                           "Eklenen : 2\nGüncellenen : 3\nAynı telefonlu satırlar : 2\n"
                           "Satır 4: telefonu (05000000001) Satır 2 ile aynı; müşteri bu satırın adını aldı.\n"
                           "Satır 6: telefonu (05000000001) Satır 2 ile aynı; müşteri bu satırın adını aldı."));
        QCOMPARE(customers(db), QStringLiteral("1 Yeni 05000000009 0,00 - | 2 Ali Cem 05000000001 0,00 - | "
                                               "3 Veli 05000000002 0,00 -"));
    }

    // A file that only claims to be a workbook: every claim is held to the format and to the
    // file, so each is refused as damaged at once, in an address space of 512 MB, and the reader
    // comes back (a reader that allocated for the claim, or threw, would die in the helper).
    void damagedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("4,294,967,295 rows claimed") << "rows";
        QTest::newRow("65,535 columns claimed") << "columns";
        QTest::newRow("more shared strings claimed than held") << "strings";
        QTest::newRow("a cell's shared string past the table") << "string index";
        QTest::newRow("a DIFAT chain that points at itself") << "difat";
        QTest::newRow("a sector chain that loops") << "loop";
        QTest::newRow("a sector chain cut by the file's end") << "cut";
        QTest::newRow("a record longer than the file") << "record";
    }
    void damagedFiles()
    {
        QFETCH(QString, damage);
        TestEnv env;
        const QString file = env.path(QStringLiteral("bozuk.xls"));
        XlsFixture::Rows rows{{"Ad", "Tel"}};
        for (int i = 0; i < 300; ++i)
            rows.append(QVariantList{QStringLiteral("Müşteri %1").arg(i),
                                     QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0'))});
        QVERIFY(XlsFixture::write(file, rows));
        QVERIFY(CustomerImport::read(file).ok());
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray b = source.readAll();
        source.close();
        // The workbook stream: its directory entry and its first sector (it is past the mini
        // stream's 4,096 bytes, so its sectors are the file's own).
        const qsizetype sector = qsizetype(1) << le16(b, 0x1E);
        const qsizetype directory = (le32(b, 0x30) + 1) * sector;
        qsizetype entry = -1;
        for (qsizetype e = directory; e + 128 <= directory + sector; e += 128)
            if (b.mid(e, 16) == QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16))
                entry = e;
        QVERIFY(entry > 0);
        const quint32 start = le32(b, entry + 0x74);
        QVERIFY(le32(b, entry + 0x78) >= 4096);
        const qsizetype dimensions = b.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
        const qsizetype sst = b.indexOf(QByteArray("\xfc\x00", 2), (start + 1) * sector);
        QVERIFY(dimensions > 0 && sst > 0);
        if (damage == QLatin1String("rows")) {
            put32(b, dimensions + 4 + 4, 0xFFFFFFFF);
        } else if (damage == QLatin1String("columns")) {
            b[dimensions + 4 + 10] = char(0xFF);
            b[dimensions + 4 + 11] = char(0xFF);
        } else if (damage == QLatin1String("strings")) {
            put32(b, sst + 4 + 4, 0xFFFFFFFF);
        } else if (damage == QLatin1String("string index")) {
            // The last text cell names the string just past the table's last one.
            const qsizetype cell = b.lastIndexOf(QByteArray("\xfd\x00\x0a\x00", 4));
            QVERIFY(cell > sst);
            put32(b, cell + 4 + 6, le32(b, sst + 4 + 4));
        } else if (damage == QLatin1String("difat")) {
            // The first DIFAT sector is the last sector of the file, whose next points at itself.
            const quint32 last = quint32(b.size() / sector - 2);
            put32(b, 0x44, last);
            put32(b, 0x48, 1);
            put32(b, (last + 1) * sector + sector - 4, last);
        } else if (damage == QLatin1String("loop")) {
            const quint32 fat = le32(b, 0x4C);
            put32(b, (fat + 1) * sector + 4 * (start + 1), start);
        } else if (damage == QLatin1String("cut")) {
            b.truncate((start + 3) * sector);
        } else if (damage == QLatin1String("record")) {
            b[dimensions + 2] = char(0xFF);
            b[dimensions + 3] = char(0xFF);
        }
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(b);
        out.close();
        QProcess reader;
        reader.start(QStringLiteral(XLS_READ_LIMITED), {file, QStringLiteral("512")});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
        QCOMPARE(reader.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(1), CustomerImport::DamagedText);
        QVERIFY2(lines.value(0).toInt() < 1000, qPrintable(lines.value(0)));
    }

    // An import in steps writes what the whole import writes; cancelled at any step, or dropped
    // unfinished, it leaves the customers as they were.
    void aRunInSteps_data()
    {
        QTest::addColumn<int>("cancelAfter"); // steps; -1: finished
        QTest::newRow("finished") << -1;
        QTest::newRow("cancelled before a step") << 0;
        QTest::newRow("cancelled after two steps") << 2;
    }
    void aRunInSteps()
    {
        QFETCH(int, cancelAfter);
        TestEnv env;
        Database& db = env.model().baglanti();
        addCustomer(db, QStringLiteral("ESKİ AD"), QStringLiteral("05000000007"), 100);
        CustomerImport::Sheet sheet;
        for (int i = 0; i < 25; ++i)
            sheet.rows.append(
                QStringList{QStringLiteral("Ad %1").arg(i), QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0'))});
        const QString before = customers(db);
        {
            CustomerImport::ImportRun run(db, sheet);
            QCOMPARE(run.total(), 25);
            int steps = 0;
            while ((cancelAfter < 0 || steps < cancelAfter) && run.step(10))
                ++steps;
            if (cancelAfter < 0) {
                const CustomerImport::ImportResult r = run.finish();
                QCOMPARE(r.added, 24);
                QCOMPARE(r.renamed, 1);
                QCOMPARE(run.done(), 25);
            } else {
                QCOMPARE(run.done(), std::min(25, cancelAfter * 10));
                run.cancel();
                QVERIFY_THROWS_EXCEPTION(DataError, run.finish());
            }
        }
        if (cancelAfter < 0) {
            QCOMPARE(db.count(QStringLiteral("Musteriler")), qint64(25));
            QVERIFY(customers(db).startsWith(QStringLiteral("1 Ad 7 05000000007 1,00 -")));
        } else {
            QCOMPARE(customers(db), before);
        }
        // The connection is free again: a later write is kept.
        addCustomer(db, QStringLiteral("SONRA"), QStringLiteral("05999999999"), 0);
        QVERIFY(customers(db).endsWith(QStringLiteral("SONRA 05999999999 0,00 -")));
    }
};

QTEST_GUILESS_MAIN(TestCustomerImport)
#include "tst_customerimport.moc"
