#include "Clock.h"
#include "Messages.h"
#include "PdfText.h"
#include "PrinterState.h"
#include "ReportData.h"
#include "ReportDesign.h"
#include "ReportError.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "ReportRenderer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString design(const QString& body, const QString& page = QStringLiteral("page size=A4 margins=10"))
{
    return QStringLiteral("tzreport 1\nreport font=\"DejaVu Sans\" size=9\n") + page + QLatin1Char('\n') + body;
}

// Parses and renders in one step, so an error may come from the design itself or, later, from the
// data it is joined with.
RenderedReport render(const QString& text, const ReportData& data)
{
    return renderReport(ReportDesign::parse(text), data);
}

// Builds one dataset row. Fields are kept by name, not in the order written, and a name given
// twice keeps the later value because insert() replaces.
QVariantMap row(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QVariantMap m;
    for (const auto& [k, v] : values)
        m.insert(k, v);
    return m;
}

// Takes whole cents, so money(123450) stands for 1.234,50 and no floating point number is
// involved.
QVariant money(qint64 cents) { return QVariant::fromValue(Money::cents(cents)); }

// Row i holds the name "Ürün i", a quantity of 2,00 and a price of i,00, so quantity times price
// is 2 × i and totals are easy to work out. With 0 rows the dataset still exists but is empty,
// which is a different case from a dataset that was never added.
ReportData itemsData(int rows)
{
    ReportData data;
    auto src = std::make_shared<MemorySource>();
    // Counting from 1 makes the number in the name equal to the printed line number, which the
    // paging test checks with row 100.
    for (int i = 1; i <= rows; ++i)
        src->append(row({{"Ad", QStringLiteral("Ürün %1").arg(i)}, {"Adet", money(200)}, {"Fiyat", money(i * 100)}}));
    data.add(QStringLiteral("KALEM"), src);
    return data;
}

// The cast gives an int whatever integer type count() returns, since QCOMPARE wants both sides to
// be of one type and the tests compare with plain literals.
int occurrences(const QString& text, const QString& what) { return int(text.count(what)); }

} // namespace

// QTest finds the private slots through the meta-object, so a new test needs only a slot here.
// init() and cleanup() are called around every data row, not just once for a test function.
class TestReportEngine : public QObject
{
    Q_OBJECT
private slots:
    // Gives every row the same starting point, whatever an earlier one left behind.
    void init()
    {
        // The [NOW] fields read this clock; the "now" row expects exactly 13.01.2024 and 10:05
        // from it.
        Clock::setFixed(QDateTime(QDate(2024, 1, 13), QTime(10, 5, 30)));
        ReportOutput::setSystemPrinters(std::nullopt);
    }
    // Runs even when a row fails. A failing QCOMPARE or QVERIFY returns from the test at once, so
    // resets at the end of a test body may be skipped while these are not. The responders for
    // messages and for the print dialog are not reset here; a test that sets them has to clear
    // them itself.
    void cleanup()
    {
        PrinterState::setQuery(nullptr);
        Clock::reset();
        ReportPreview::clearResponder();
        ReportPreview::clearShown();
        ReportOutput::setSystemPrinters(std::nullopt);
    }

    // Each text must already be in the exact form toText() writes, down to attribute order and
    // indentation, or the row fails even though the parser understood it.
    void canonicalTextRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        // Puts many attributes through one text. After the C++ escapes are resolved the report
        // holds a backslash before each inner quote and a backslash with an n for the line break,
        // so the quoted text stays on one report line. The doubled bracket stands for a literal
        // one and must come back doubled.
        QTest::newRow("list") << QStringLiteral(
            "tzreport 1\n"
            "report title=\"STOK LİSTESİ\" font=\"DejaVu Sans\" size=8\n"
            "page size=A4 orientation=landscape margins=\"10 8 10 12.5\"\n"
            "band title height=12\n"
            "  text x=0 y=0 w=277 h=8 size=14 bold italic underline align=center valign=middle frame=all "
            "frame-width=0.4 wrap color=#102030 fill=#ffffe0 \"Başlık \\\"tırnak\\\" [[köşeli]\\nikinci\"\n"
            "  line x1=0 y1=9 x2=277 y2=9 width=0.5\n"
            "band column-header height=6\n"
            "  text x=0 y=0 w=50 h=6 font=\"DejaVu Sans Mono\" bold frame=top,bottom \"Ad\"\n"
            "band group-header by=\"[K.Grup]\" height=6\n"
            "  text x=0 y=0 w=50 h=6 \"[K.Grup]\"\n"
            "band data dataset=K stripe=#e4e4e4 height=5\n"
            "  text x=0 y=0 w=50 h=5 hide-repeated \"[K.Ad]\"\n"
            "  text x=50 y=0 w=30 h=5 align=right \"[K.Adet * K.Fiyat|money]\"\n"
            "band group-footer height=6\n"
            "  text x=0 y=0 w=80 h=6 align=right \"[SUM(K.Fiyat)|money]\"\n"
            "band summary height=40\n"
            "  barcode x=0 y=0 w=40 h=15 type=ean13 text=no size=7 \"[K.Kod]\"\n"
            "  chart x=50 y=0 w=100 h=40 dataset=K label=\"[K.Ad]\" value=\"[K.Fiyat]\" title=\"GRAFİK\" "
            "sort=asc "
            "format=plain color=#3a6ea5 size=7\n"
            "band page-footer height=6\n"
            "  text x=0 y=0 w=277 h=6 align=center \"Sayfa [PAGE] / [PAGES] [NOW|dd.MM.yyyy]\"\n");
        // Covers a page of open length and both ways to give a picture: data written into the
        // line, and a source to load.
        QTest::newRow("roll with picture data") << QStringLiteral("tzreport 1\n"
                                                                  "report font=\"DejaVu Sans\" size=9\n"
                                                                  "page width=80 height=roll margins=\"4 3 4 3\"\n"
                                                                  "band title height=20\n"
                                                                  "  picture x=26 y=0 w=20 h=14 data=PHN2Zy8+\n"
                                                                  "  picture x=0 y=0 w=10 h=10 src=\":/logo.svg\"\n");
        // The barcode names no type here, and none may appear in the text written back.
        QTest::newRow("label") << QStringLiteral(
            "tzreport 1\n"
            "report title=\"BARKOD\" font=\"DejaVu Sans\" size=9\n"
            "page width=78 height=38 margins=3.3\n"
            "band data dataset=frxDBDatasetURUNLER height=31.4\n"
            "  barcode x=2 y=7.5 w=67.4 h=15 size=7 \"[frxDBDatasetURUNLER.SeriNumarasi]\"\n");
    }
    // Comparing the whole text means that an attribute the parser accepts but forgets shows up as
    // a difference.
    void canonicalTextRoundTrips()
    {
        QFETCH(QString, text);
        const ReportDesign d = ReportDesign::parse(text);
        QCOMPARE(d.toText(), text);
    }

    // The line column counts from 1 over the whole report text, including the three lines design()
    // puts in front. The fragment is the part of the message that tells the user what is wrong, so
    // rewording a message may call for a change here.
    void parseErrorsNameTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("no header") << QStringLiteral("page size=A4\n") << 1 << QStringLiteral("tzreport 1");
        QTest::newRow("empty") << QString() << 1 << QStringLiteral("boş");
        QTest::newRow("unknown line") << design(QStringLiteral("band title height=5\n  txt x=0\n")) << 5
                                      << QStringLiteral("\"txt\"");
        QTest::newRow("unknown attribute")
            << design(QStringLiteral("band title height=5\n  text x=0 y=0 w=1 h=1 colour=red \"a\"\n")) << 5
            << QStringLiteral("\"colour\"");
        // The quote is never closed, and the error belongs to the line where it was opened.
        QTest::newRow("unclosed quote") << design(QStringLiteral("band title height=5\n  text x=0 y=0 w=1 h=1 \"a\n"))
                                        << 5 << QStringLiteral("tırnak");
        QTest::newRow("object before band")
            << design(QStringLiteral("text x=0 y=0 w=1 h=1 \"a\"\n")) << 4 << QStringLiteral("band");
        QTest::newRow("data without dataset")
            << design(QStringLiteral("band data height=5\n")) << 4 << QStringLiteral("dataset");
        // Expressions are checked while the design is parsed, so a broken one is refused before
        // any data is there.
        QTest::newRow("bad expression") << design(QStringLiteral(
                                               "band title height=5\n  text x=0 y=0 w=1 h=1 \"[SUM(]\"\n"))
                                        << 5 << QStringLiteral("SUM(");
        // An unknown function is also found at parse time, unlike an unknown dataset or field,
        // which can only be noticed once the data is joined in.
        QTest::newRow("unknown function")
            << design(QStringLiteral("band title height=5\n  text x=0 y=0 w=1 h=1 \"[TOPLA(A.b)]\"\n")) << 5
            << QStringLiteral("TOPLA");
        QTest::newRow("unclosed bracket")
            << design(QStringLiteral("band title height=5\n  text x=0 y=0 w=1 h=1 \"[A.b\"\n")) << 5
            << QStringLiteral("kapanmamış");
        // Numbers in a report text take a decimal point, although printed amounts use a comma; the
        // message has to mention the point.
        QTest::newRow("not a number") << design(QStringLiteral("band title height=5\n  text x=0 y=0 w=1,5 h=1 \"a\"\n"))
                                      << 5 << QStringLiteral("nokta");
        QTest::newRow("zero size") << design(QStringLiteral("band title height=5\n  text x=0 y=0 w=0 h=1 \"a\"\n")) << 5
                                   << QStringLiteral("sıfırdan büyük");
        // The footer itself is the line at fault, because no group-header came before it.
        QTest::newRow("footer without header")
            << design(QStringLiteral("band data dataset=A height=5\nband group-footer height=5\n")) << 5
            << QStringLiteral("group-header");
        // The second title band is the one reported, not the first.
        QTest::newRow("band twice") << design(QStringLiteral("band title height=5\nband title height=5\n")) << 5
                                    << QStringLiteral("ikinci");
        QTest::newRow("picture without source")
            << design(QStringLiteral("band title height=5\n  picture x=0 y=0 w=1 h=1\n")) << 5 << QStringLiteral("src");
        // Deep input overflowed the stack at every print; it is refused like any other error.
        const QString deep = QStringLiteral("iç içe en fazla 64 düzey olabilir");
        const auto inText = [](const QString& expr) {
            return design(QStringLiteral("band title height=5\n  text x=0 y=0 w=1 h=1 \"[%1]\"\n").arg(expr));
        };
        // The expression is well formed, with as many closing as opening brackets, so depth is the
        // only reason to refuse it.
        QTest::newRow("20,000 brackets") << inText(QString(20000, '(') + "1" + QString(20000, ')')) << 5 << deep;
        QTest::newRow("50,000 sums") << inText(QString("SUM(").repeated(50000) + "1" + QString(50000, ')')) << 5
                                     << deep;
        // Signs in front of a number nest as well: each minus applies to the whole of what follows
        // it.
        QTest::newRow("20,000 minus signs") << inText(QString(20000, '-') + "1") << 5 << deep;
        // There is no bracket here, but a long chain of additions counts towards the same limit.
        // The chain of 61 terms in nestingUpToTheLimitPrints() still passes.
        QTest::newRow("a chain of 20,000 terms") << inText("1" + QString("+1").repeated(20000)) << 5 << deep;
        // One level above the 64 that the message allows; 63 brackets are accepted in
        // nestingUpToTheLimitPrints().
        QTest::newRow("65 brackets") << inText(QString(65, '(') + "1" + QString(65, ')')) << 5 << deep;
        QTest::newRow("group key")
            << design(QStringLiteral("band group-header height=5 by=\"[%1]\"\nband data dataset=A height=5\n")
                          .arg(QString(100, '(') + "1" + QString(100, ')')))
            << 4 << deep;
        QTest::newRow("margins wider than page")
            << design(QString(), QStringLiteral("page width=20 height=roll margins=10")) << 3
            << QStringLiteral("geniş");
    }
    // Checks the line number twice, as a value for callers and as the start of the message that
    // people read.
    void parseErrorsNameTheLine()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, fragment);
        try {
            ReportDesign::parse(text);
            // QFAIL marks the failure and returns from the test, so the catch below is not entered
            // by it.
            QFAIL("parsed");
        } catch (const DesignError& e) {
            QCOMPARE(e.line(), line);
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
            QVERIFY(e.message().startsWith(QStringLiteral("Satır %1:").arg(line)));
        }
    }

    // The counterpart of the refused deep expressions: 63 brackets around 7 give 7, and 1 followed
    // by sixty times "+1" gives 61. Raising the parser's strictness by mistake would break this
    // one.
    void nestingUpToTheLimitPrints()
    {
        const QString text =
            design(QStringLiteral("band title height=5\n  text x=0 y=0 w=50 h=5 \"[%1|int] [%2|int]\"\n")
                       .arg(QString(63, '(') + "7" + QString(63, ')'), "1" + QString("+1").repeated(60)));
        QCOMPARE(render(text, ReportData()).plainText(), QStringLiteral("7 61"));
    }

    // Pictures come only from regular files of at most 16 MB: a device that never ends was read
    // without limit. The picture is left out, the rest prints, and the operator is told once.
    void picturesOnlyFromBoundedRegularFiles_data()
    {
        QTest::addColumn<QString>("source"); // @: the test's folder
        QTest::addColumn<bool>("shown");
        // This device delivers bytes without end, so only a check made before or during reading
        // can stop it.
        QTest::newRow("endless device") << "/dev/zero" << false;
        QTest::newRow("folder") << "@" << false;
        QTest::newRow("missing") << "@/yok.png" << false;
        QTest::newRow("over 16 MB") << "@/buyuk.png" << false;
        QTest::newRow("picture file") << "@/resim.png" << true;
    }
    // Renders the same report twice for every source. A source that is refused costs only the
    // picture: the text beside it still prints, and one message is shown for the two renderings
    // together.
    void picturesOnlyFromBoundedRegularFiles()
    {
        QFETCH(QString, source);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(dir.filePath("resim.png")));
        {
            // The file begins with a real picture and is then stretched to 16,777,217 bytes, one
            // more than 16 MB, so that its size is the reason to refuse it. The enclosing block
            // closes both files, which puts the data on disk before the report reads it.
            QFile big(dir.filePath("buyuk.png"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            QFile small(dir.filePath("resim.png"));
            QVERIFY(small.open(QIODevice::ReadOnly));
            big.write(small.readAll());
            QVERIFY(big.resize(16 * 1024 * 1024 + 1));
        }
        // The folder name is known only now: the table is filled before the test body runs, and
        // the folder is created anew for each row. Sources without the mark are left as they are.
        source.replace("@", dir.path());
        const QString text = design(QStringLiteral("band title height=20\n"
                                                   "  picture x=0 y=0 w=10 h=10 src=\"%1\"\n"
                                                   "  text x=20 y=0 w=40 h=5 \"YAZI\"\n")
                                        .arg(source));
        // Messages are not cleared between tests by init() or cleanup(), so the count below must
        // start from nothing here.
        Messages::clearShown();
        QElapsedTimer timer;
        timer.start();
        // The second pass shows that the operator is not told again about a source already
        // reported.
        for (int i = 0; i < 2; ++i) {
            const RenderedReport r = render(text, ReportData());
            QCOMPARE(r.plainText(), QStringLiteral("YAZI"));
            int pictures = 0;
            // Adds 1 for each picture item. A refused picture must leave no item at all, not an
            // empty one.
            for (const RenderedItem& it : r.pages[0].items)
                pictures += it.kind == RenderedItem::Kind::Picture;
            QCOMPARE(pictures, shown ? 1 : 0);
        }
        // Both renderings share this limit, so a source that is read for a long time before it is
        // given up fails as well.
        QVERIFY(timer.elapsed() < 5000);
        if (shown) {
            QVERIFY(Messages::shown().isEmpty());
        } else {
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::shown()[0].text, "Resim okunamadı: " + source);
        }
    }

    // The expressions refer to the single row of dataset V that valuesFormat() builds. Expected
    // values use Turkish number style, with a point between thousands and a comma before decimals.
    void valuesFormat_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // 123450 cents: the money form always has two decimals and groups thousands, while the
        // plain form of the next row gives 1234,5 without grouping or a trailing zero.
        QTest::newRow("money") << "[V.Tutar|money]"
                               << "1.234,50";
        QTest::newRow("plain") << "[V.Tutar|plain]"
                               << "1234,5";
        QTest::newRow("own form of a number") << "[V.Tutar]"
                                              << "1234,5";
        // The value is 2,50. Rounding half to even gives 2, where rounding half up would give 3.
        QTest::newRow("int rounds half even") << "[V.Yarim|int]"
                                              << "2";
        // The field holds the text "12,5", which is read as an amount and then printed with two
        // decimals.
        QTest::newRow("text amount as money") << "[V.Metin|money]"
                                              << "12,50";
        // A text that cannot be read as an amount is printed unchanged instead of being blanked or
        // refused.
        QTest::newRow("text that is no amount stays") << "[V.Ad|money]"
                                                      << "Ayşe";
        QTest::newRow("whole number") << "[V.No]"
                                      << "7000001";
        QTest::newRow("moment own form") << "[V.Zaman]"
                                         << "13.01.2024 09:07:05";
        // The stored value is a moment at midnight; its own form leaves the time out.
        QTest::newRow("date own form") << "[V.Gun]"
                                       << "13.01.2024";
        // The stored day is 30.12.1899, the day zero of a common date format, so the value means a
        // time alone and no date may appear.
        QTest::newRow("time own form") << "[V.Saat]"
                                       << "08:30:00";
        QTest::newRow("date pattern") << "[V.Zaman|dd.MM.yyyy HH:mm]"
                                      << "13.01.2024 09:07";
        // Day and month names have to be Turkish whatever the language of the machine; 13 January
        // 2024 was a Saturday.
        QTest::newRow("Turkish month") << "[V.Zaman|d MMMM yyyy dddd]"
                                       << "13 Ocak 2024 Cumartesi";
        // The field is the text "13.01.2024 17:45:00", so it has to be understood as a moment
        // before the pattern can pick out 17:45.
        QTest::newRow("date text with pattern") << "[V.TarihMetni|HH:mm]"
                                                << "17:45";
        QTest::newRow("now") << "[NOW|dd.MM.yyyy]  [NOW|HH:mm]"
                             << "13.01.2024  10:05";
        // The angle brackets make an empty result visible, since a blank on its own would look
        // like a missing item.
        QTest::newRow("null is blank") << "<[V.Bos]>"
                                       << "<>";
        // 1234,50 × 12,5 = 15431,25. One side is an amount and the other a text, and no cent may
        // be lost.
        QTest::newRow("product exact") << "[V.Tutar * V.Metin|money]"
                                       << "15.431,25";
        // The divisor is a null field, which counts as zero; the result is a blank and not an
        // error that would stop the report.
        QTest::newRow("division by zero is blank") << "<[V.Tutar / V.Bos]>"
                                                   << "<>";
        // The minus stands outside the brackets, so it is plain text put in front of the value and
        // no arithmetic takes place.
        QTest::newRow("minus literal") << "-[V.Metin]"
                                       << "-12,5";
        QTest::newRow("negative money") << "[0 - V.Tutar|money]"
                                        << "-1.234,50";
        // With a text on one side, plus joins instead of adding. The quotes inside this expression
        // are the reason valuesFormat() has to escape them.
        QTest::newRow("text join") << "[\"No \" + V.No]"
                                   << "No 7000001";
        // A doubled opening bracket prints as one, and the closing bracket is then ordinary text.
        QTest::newRow("escaped bracket") << "[[x]"
                                         << "[x]";
        QTest::newRow("names ignore case") << "[v.ad]"
                                           << "Ayşe";
    }
    // Prints one expression in a title band. That band has no dataset of its own, so the fields
    // are taken from the only row of V.
    void valuesFormat()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        ReportData data;
        // Moments are given in UTC and must print with the same hour, 09:07:05, without a shift to
        // the time zone of the machine.
        data.add(QStringLiteral("V"), std::make_shared<MemorySource>(QList<QVariantMap>{
                                          row({{"Tutar", money(123450)},
                                               {"Yarim", QVariant::fromValue(Money::cents(250))},
                                               {"Metin", QStringLiteral("12,5")},
                                               {"Ad", QStringLiteral("Ayşe")},
                                               {"No", qint64(7000001)},
                                               {"Zaman", QDateTime(QDate(2024, 1, 13), QTime(9, 7, 5), Qt::UTC)},
                                               {"Gun", QDateTime(QDate(2024, 1, 13), QTime(0, 0), Qt::UTC)},
                                               {"Saat", QDateTime(QDate(1899, 12, 30), QTime(8, 30), Qt::UTC)},
                                               {"TarihMetni", QStringLiteral("13.01.2024 17:45:00")},
                                               {"Bos", QVariant()}})}));
        // The expression is placed inside a quoted text of the report, where a bare quote would
        // end it early; ["No " + V.No] therefore goes in with a backslash before each quote.
        QString escaped = expression;
        escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
        const RenderedReport r = render(
            design(QStringLiteral("band title height=10\n  text x=0 y=0 w=180 h=10 \"%1\"\n").arg(escaped)), data);
        QCOMPARE(r.plainText(), expected);
    }

    // A wrong name must be refused with the name in the message. Printing a blank would hide the
    // mistake, because a null field looks the same.
    void missingDatasetOrFieldIsRefused_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("dataset") << "[YOK.Ad]"
                                 << "\"YOK\" veri kümesi yok";
        QTest::newRow("field") << "[KALEM.Yok]"
                               << "\"Yok\" alanı yok";
    }
    // The report text itself is valid; only the KALEM data, which has the fields Ad, Adet and
    // Fiyat, shows that the name leads nowhere.
    void missingDatasetOrFieldIsRefused()
    {
        QFETCH(QString, content);
        QFETCH(QString, fragment);
        try {
            render(design(QStringLiteral("band title height=5\n  text x=0 y=0 w=10 h=5 \"%1\"\n").arg(content)),
                   itemsData(1));
            QFAIL("rendered");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
        }
    }

    // The numbers are chosen so that 100 rows fill two pages exactly, which pushes the 10 mm
    // summary onto a page of its own and tests the page break at its limit.
    void listsBreakIntoNumberedPagesWithTotals()
    {
        // 277 mm printable: title 20 + header 6 on page one, footer 7; rows of 5 mm.
        const QString text = design(QStringLiteral(
            "band title height=20\n  text x=0 y=0 w=190 h=8 \"LİSTE\"\n"
            "band column-header height=6\n  text x=0 y=0 w=50 h=6 \"Başlık\"\n"
            "band data dataset=KALEM height=5\n"
            "  text x=0 y=0 w=20 h=5 \"[LINE].\"\n  text x=20 y=0 w=60 h=5 \"[KALEM.Ad]\"\n"
            "  text x=80 y=0 w=40 h=5 align=right \"[KALEM.Adet * KALEM.Fiyat|money]\"\n"
            "band summary height=10\n  text x=0 y=0 w=190 h=5 \"Toplam [SUM(KALEM.Adet * KALEM.Fiyat)|money] "
            "/ [COUNT()] satır\"\n"
            "band page-footer height=7\n  text x=0 y=0 w=190 h=5 align=center \"Sayfa [PAGE] / [PAGES]\"\n"));
        const RenderedReport r = render(text, itemsData(100));
        // Page 1 holds (270-26)/5 = 48 rows, later pages (270-6)/5 = 52: 48 + 52 = 100, summary on page 3.
        QCOMPARE(r.pages.size(), 3);
        const QString all = r.plainText();
        // The summary page is past the data: no column header there.
        QCOMPARE(occurrences(all, QStringLiteral("Başlık")), 2);
        QCOMPARE(occurrences(all, QStringLiteral("LİSTE")), 1);
        QVERIFY(all.contains(QStringLiteral("Sayfa 1 / 3")));
        QVERIFY(all.contains(QStringLiteral("Sayfa 3 / 3")));
        // Texts of a row follow each other in the order of the design, one per line. Line numbers
        // run on across pages, and the last amount is 2 × 100 = 200,00.
        QVERIFY(all.contains(QStringLiteral("100.\nÜrün 100\n200,00")));
        // Sum of 2 × i for i = 1..100 = 10.100.
        QVERIFY2(all.contains(QStringLiteral("Toplam 10.100,00 / 100 satır")), qPrintable(all.right(200)));
        // Nothing runs into the footer.
        for (const RenderedPage& p : r.pages)
            for (const RenderedItem& it : p.items)
                QVERIFY(it.rect.bottom() <= 297 - 10 + 0.01);
    }

    void rollIsExactlyAsLongAsItsContent_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("height");
        // 3 top + 10 title + 5 per row + 8 footer + 3 bottom.
        QTest::newRow("no rows") << 0 << 24.0;
        QTest::newRow("one row") << 1 << 29.0;
        QTest::newRow("eighty rows") << 80 << 424.0;
    }
    // A roll has no fixed length, so everything stays on one page whose height is worked out from
    // the bands. With no rows the result is 24 mm, with 80 rows 24 + 80 × 5 = 424 mm.
    void rollIsExactlyAsLongAsItsContent()
    {
        QFETCH(int, rows);
        QFETCH(double, height);
        // The first and third margins are the sides and the second and fourth top and bottom: 80 -
        // 4 - 4 leaves the 72 mm used by the texts.
        const QString text =
            design(QStringLiteral("band title height=10\n  text x=0 y=0 w=72 h=10 \"FİŞ\"\n"
                                  "band data dataset=KALEM height=5\n  text x=0 y=0 w=72 h=5 \"[KALEM.Ad]\"\n"
                                  "band page-footer height=8\n  text x=0 y=0 w=72 h=8 \"SON\"\n"),
                   QStringLiteral("page width=80 height=roll margins=\"4 3 4 3\""));
        const RenderedReport r = render(text, itemsData(rows));
        QCOMPARE(r.pages.size(), 1);
        QCOMPARE(r.pages[0].size.width(), 80.0);
        QVERIFY(qAbs(r.pages[0].size.height() - height) < 0.001);
        // The footer comes directly after the last row; there is no page bottom to which it could
        // be moved.
        QVERIFY(r.plainText().endsWith(QStringLiteral("SON")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("roll.pdf"));
        ReportOutput::writePdf(r, pdf);
        // The PDF measures in points. Half a point is about 0,18 mm, so a size rounded to whole
        // points stays within the tolerance of 0,2.
        QVERIFY(qAbs(pdfPageHeightMm(pdf) - height) < 0.2);
        QVERIFY(qAbs(pdfPageWidthMm(pdf) - 80) < 0.2);
    }

    // Two rules in one report: a field marked hide-repeated is blanked when its value equals that
    // of the row before, and a wrapped text that grows moves the fields below it but not those
    // beside it.
    void repeatedValuesAreBlankedAndWrappedTextPushesDown()
    {
        ReportData data;
        data.add(QStringLiteral("L"), std::make_shared<MemorySource>(QList<QVariantMap>{
                                          row({{"Ad", QStringLiteral("Kırma")}, {"Fiyat", money(1000)}}),
                                          row({{"Ad", QStringLiteral("Kırma")}, {"Fiyat", money(1500)}}),
                                          row({{"Ad", QStringLiteral("Eleme")}, {"Fiyat", money(1500)}})}));
        // The summary band reads this second dataset, although no data band runs over it.
        data.add(QStringLiteral("N"), std::make_shared<MemorySource>(QList<QVariantMap>{row(
                                          {{"Not", QStringLiteral("çok uzun bir sipariş notu ki dar kutuya sığmaz ve "
                                                                  "birkaç satıra kırılır")}})}));
        const QString text = design(QStringLiteral("band data dataset=L height=5\n"
                                                   "  text x=0 y=0 w=30 h=5 hide-repeated \"[L.Ad]\"\n"
                                                   "  text x=30 y=0 w=30 h=5 hide-repeated \"[L.Fiyat|money]\"\n"
                                                   "band summary height=12\n"
                                                   "  text x=0 y=0 w=30 h=5 wrap \"[N.Not]\"\n"
                                                   "  text x=31 y=0 w=20 h=5 \"YANDA\"\n"
                                                   "  text x=0 y=6 w=30 h=5 \"ALTTA\"\n"),
                                    QStringLiteral("page width=80 height=roll margins=0"));
        const RenderedReport r = render(text, data);
        QStringList shown;
        // These point into the items of r, which must neither change nor go away while they are
        // used; the loop takes references for the same reason.
        const RenderedItem* note = nullptr;
        const RenderedItem* beside = nullptr;
        const RenderedItem* below = nullptr;
        for (const RenderedItem& it : r.pages[0].items) {
            // The page has no margins and there are three rows of 5 mm, so anything above 15 mm
            // belongs to the rows and the summary begins at 15.
            if (it.rect.y() < 15)
                shown << it.text;
            if (it.text.startsWith(QStringLiteral("çok")))
                note = &it;
            if (it.text == QStringLiteral("YANDA"))
                beside = &it;
            if (it.text == QStringLiteral("ALTTA"))
                below = &it;
        }
        // Each field looks at its own column only: in the third row the name changes and is
        // printed, while the price 15,00 repeats and is blank. A blanked field still leaves an
        // item with an empty text.
        QCOMPARE(shown, (QStringList{"Kırma", "10,00", "", "15,00", "Eleme", ""}));
        QVERIFY2(note && beside && below, qPrintable(r.plainText()));
        // Drawn 5 mm high, the note has to grow to more than twice that, well past the 6 mm where
        // the lower field was placed.
        QVERIFY(note->rect.height() > 10);
        QCOMPARE(beside->rect.y(), note->rect.y());
        QVERIFY(below->rect.y() >= note->rect.bottom() - 0.01);
        // The roll becomes longer along with the text that was pushed down.
        QVERIFY(r.pages[0].size.height() >= below->rect.bottom());
    }

    // A field too narrow for its text keeps every character: smaller type first, down to 5 pt,
    // then lines; whatever lies below a field that grew moves down with it.
    void narrowFieldsShrinkOrWrapButKeepEveryCharacter_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("smallest"); // points
        QTest::addColumn<double>("largest");
        QTest::addColumn<bool>("grows");
        // At 16 pt the short price fits, so its size must not change at all.
        QTest::newRow("fits: kept") << "w=26.4 h=22 size=16 bold"
                                    << "12,50" << 16.0 << 16.0 << false;
        // The width stays at 26.4 mm, but twelve characters need a smaller type. The field keeps
        // its height because the smaller type fits on one line.
        QTest::newRow("a shelf price: smaller type") << "w=26.4 h=22 size=16 bold"
                                                     << "1.234.567,89" << 9.0 << 11.0 << false;
        // Even the smallest type of 5 pt is too wide for 6 mm, so the number is broken into lines
        // and the field becomes higher than 4.5 mm.
        QTest::newRow("no room even at 5 pt: lines") << "w=6 h=4.5"
                                                     << "9.999.999.999,99" << 5.0 << 5.0 << true;
        QTest::newRow("a name past its line: lines") << "w=20 h=4.5"
                                                     << "ABDULKADİR BÜYÜKKÜÇÜKOĞLU ŞENGÜLDAĞ" << 5.0 << 8.0 << true;
        // Wrapping breaks between words, but the longer word does not fit 12 mm at the usual 9 pt,
        // so the type must become smaller too.
        QTest::newRow("a word wider than its wrapping field") << "w=12 h=4.5 wrap"
                                                              << "KIRMA ÇEKİRDEKAYIKLAMA" << 5.0 << 7.9 << true;
    }
    // The text comes from data and not from the design, as it would in a real list. Checks the
    // type size, the growth of the field and the position of the field below, and then the same on
    // paper.
    void narrowFieldsShrinkOrWrapButKeepEveryCharacter()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, text);
        QFETCH(double, smallest);
        QFETCH(double, largest);
        QFETCH(bool, grows);
        ReportData data;
        data.add(QStringLiteral("T"), std::make_shared<MemorySource>(QList<QVariantMap>{row({{"V", text}})}));
        const RenderedReport r = render(design(QStringLiteral("band summary height=30\n"
                                                              "  text x=0 y=0 %1 \"[T.V]\"\n"
                                                              "  text x=0 y=24 w=20 h=4 \"ALTTA\"\n")
                                                   .arg(attributes),
                                               QStringLiteral("page width=80 height=roll margins=0")),
                                        data);
        // Items keep the order of the design, so the first is the field under test and the second
        // the text below it.
        const RenderedItem& field = r.pages[0].items[0];
        QCOMPARE(field.text, text);
        QVERIFY2(field.font.pointSizeF() >= smallest && field.font.pointSizeF() <= largest,
                 qPrintable(QString::number(field.font.pointSizeF())));
        // The table uses only two heights, 22 and 4.5, and tells them apart by the attribute text.
        // A row with another height needs a change here.
        const double designedHeight = attributes.contains(QLatin1String("h=22")) ? 22 : 4.5;
        QCOMPARE(field.rect.height() > designedHeight + 0.01, grows);
        // The lower text is drawn at 24 mm and has to stay there exactly when the field above did
        // not grow.
        QCOMPARE(r.pages[0].items[1].rect.y() > 24.01, grows);

        // On paper the figure stands whole, as one word.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
        ReportOutput::writePdf(r, pdf);
        // Only a field that did not grow is sure to hold its text on one line, so only then is it
        // looked for as one word.
        if (!grows) {
            QStringList words;
            for (const PdfWord& w : pdfWords(pdf))
                words << w.text;
            QVERIFY2(words.contains(text), qPrintable(words.join(QLatin1Char(' '))));
        }
        QVERIFY(pdfOverlaps(pdfWords(pdf)).isEmpty());
    }

    // The same SUM and COUNT cover different rows depending on the band: in the group footer the
    // rows of that group, in the summary all of them. So group A gives 1,00 + 2,50 = 3,50 from 2
    // rows, B gives 10,00 from 1, and the whole 13,50 from 3. The footer must still name the group
    // that has just ended, although the next row already belongs to another.
    void groupsHaveTheirOwnTotals()
    {
        ReportData data;
        data.add(QStringLiteral("G"),
                 std::make_shared<MemorySource>(QList<QVariantMap>{row({{"Grup", "A"}, {"T", money(100)}}),
                                                                   row({{"Grup", "A"}, {"T", money(250)}}),
                                                                   row({{"Grup", "B"}, {"T", money(1000)}})}));
        const QString text = design(
            QStringLiteral("band group-header by=\"[G.Grup]\" height=5\n  text x=0 y=0 w=40 h=5 \"Grup [G.Grup]\"\n"
                           "band data dataset=G height=5\n  text x=0 y=0 w=40 h=5 \"[G.T|money]\"\n"
                           "band group-footer height=5\n  text x=0 y=0 w=40 h=5 \"Ara [G.Grup] [SUM(G.T)|money] "
                           "[COUNT()]\"\n"
                           "band summary height=5\n  text x=0 y=0 w=40 h=5 \"Genel [SUM(G.T)|money] [COUNT()]\"\n"));
        QCOMPARE(render(text, data).plainText(),
                 QStringLiteral("Grup A\n1,00\n2,50\nAra A 3,50 2\nGrup B\n10,00\nAra B 10,00 1\nGenel 13,50 3"));
    }

    void barcodes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("bars");
        QTest::newRow("code 128 order number") << "code128"
                                               << "7000001" << true;
        QTest::newRow("code 128 letters") << "code128"
                                          << "ABC-12" << true;
        QTest::newRow("ean-13 valid") << "ean13"
                                      << "5901234123457" << true;
        // For 590123412345 the digits, weighted 1 and 3 in turn, add up to 83, and 7 more are
        // needed to reach 90. The check digit is therefore 7, and a code ending in 8 gets no bars.
        QTest::newRow("ean-13 wrong check digit") << "ean13"
                                                  << "5901234123458" << false;
        QTest::newRow("ean-13 letters") << "ean13"
                                        << "ABC" << false;
    }
    // A value that cannot be encoded must not stop the report: it prints as plain characters
    // without bars.
    void barcodes()
    {
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(bool, bars);
        ReportData data;
        data.add(QStringLiteral("B"), std::make_shared<MemorySource>(QList<QVariantMap>{row({{"Kod", value}})}));
        const RenderedReport r = render(
            design(QStringLiteral("band title height=20\n  barcode x=5 y=0 w=60 h=15 type=%1 \"[B.Kod]\"\n").arg(type)),
            data);
        // Bars are drawn as boxes. They have to stay between 15 and 75 mm, which is the 10 mm
        // margin plus x=5, and 60 mm further.
        int boxes = 0;
        for (const RenderedItem& it : r.pages[0].items)
            if (it.kind == RenderedItem::Kind::Box) {
                ++boxes;
                QVERIFY(it.rect.left() >= 15 - 0.001 && it.rect.right() <= 75 + 0.001);
            }
        // A code needs many bars, so more than ten boxes mean that one was drawn; the exact number
        // depends on type and value.
        QCOMPARE(boxes > 10, bars);
        // The digits reach the paper either way: under the bars, or alone when no bars can be made.
        QCOMPARE(r.plainText(), value);
    }

    // The stripe colour goes to every second row, starting with the second one.
    void stripedRows()
    {
        ReportData data;
        data.add(QStringLiteral("L"), std::make_shared<MemorySource>(QList<QVariantMap>{
                                          row({{"Ad", "A"}}), row({{"Ad", "B"}}), row({{"Ad", "C"}})}));
        const RenderedReport r =
            render(design(QStringLiteral("band data dataset=L stripe=#e4e4e4 height=5\n  text x=0 y=0 w=20 h=5 "
                                         "\"[L.Ad]\"\n")),
                   data);
        QList<QColor> fills;
        for (const RenderedItem& it : r.pages[0].items)
            if (it.kind == RenderedItem::Kind::Box)
                fills << it.fill;
        // The rows between the stripes have a white box of their own, so three rows give three
        // boxes.
        QCOMPARE(fills, (QList<QColor>{Qt::white, QColor(0xe4, 0xe4, 0xe4), Qt::white}));
        QCOMPARE(r.plainText(), QString("A\nB\nC"));
    }

    // No sort is given, so the largest value comes first: 50,00, then 25,00, then 10,00, whatever
    // the order of the rows. Title, labels and values appear as texts in that same order.
    void chartListsBarsFromTheLargestDown()
    {
        ReportData data;
        data.add(QStringLiteral("Y"),
                 std::make_shared<MemorySource>(QList<QVariantMap>{row({{"Ad", "Kırma"}, {"M", money(1000)}}),
                                                                   row({{"Ad", "Eleme"}, {"M", money(5000)}}),
                                                                   row({{"Ad", "Yıkama"}, {"M", money(2500)}})}));
        const RenderedReport r = render(
            design(QStringLiteral("band title height=100\n  chart x=0 y=0 w=190 h=100 dataset=Y label=\"[Y.Ad]\" "
                                  "value=\"[Y.M]\" title=\"MİKTAR\"\n")),
            data);
        QCOMPARE(r.plainText(), QStringLiteral("MİKTAR\nEleme\n50,00\nYıkama\n25,00\nKırma\n10,00"));
        QList<double> widths;
        for (const RenderedItem& it : r.pages[0].items)
            if (it.kind == RenderedItem::Kind::Box)
                widths << it.rect.width();
        // Only the bars are boxes, one for each row, and they come in the sorted order.
        QCOMPARE(widths.size(), 3);
        QVERIFY(widths[0] > widths[1] && widths[1] > widths[2]);
        // 25,00 against 50,00 must give a bar half as long, which holds only if the bars are
        // measured from zero.
        QVERIFY(qAbs(widths[1] / widths[0] - 0.5) < 0.01);
    }

    // Each row ends in one of three ways: a printer, a folder for PDF files, or an error. The
    // installed printers are always "Ofis" and "Fis80"; only the default changes.
    void printerNamesResolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("defaultPrinter");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty is the default") << ""
                                              << "Ofis"
                                              << "Ofis"
                                              << ""
                                              << "";
        QTest::newRow("installed") << "Fis80"
                                   << "Ofis"
                                   << "Fis80"
                                   << ""
                                   << "";
        // A name that exists only on Windows is taken to mean the default printer, so settings
        // brought over from there still print.
        QTest::newRow("windows-only name") << "Microsoft XPS Document Writer"
                                           << "Ofis"
                                           << "Ofis"
                                           << ""
                                           << "";
        // Any other unknown name is refused even though a default exists; the job must not come
        // out of a different printer unnoticed.
        QTest::newRow("not installed") << "Kasa Yazıcısı"
                                       << "Ofis"
                                       << ""
                                       << ""
                                       << "\"Kasa Yazıcısı\" adlı yazıcı bu bilgisayarda kurulu değil";
        QTest::newRow("no default") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "varsayılan yazıcı yok";
        QTest::newRow("windows-only, no default") << "Microsoft XPS Document Writer"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "varsayılan yazıcı yok";
        // The PDF prefix needs no printer at all, so the missing default does not matter.
        QTest::newRow("pdf folder") << "PDF:fisler"
                                    << ""
                                    << ""
                                    << "fisler"
                                    << "";
        // The prefix without a folder is an error and must not fall back to the default printer.
        QTest::newRow("pdf without folder") << "PDF:"
                                            << "Ofis"
                                            << ""
                                            << ""
                                            << "klasör adı yok";
    }
    void printerNamesResolve()
    {
        QFETCH(QString, name);
        QFETCH(QString, defaultPrinter);
        QFETCH(QString, printer);
        QFETCH(QString, folder);
        QFETCH(QString, error);
        ReportOutput::setSystemPrinters(QStringList{"Ofis", "Fis80"}, defaultPrinter);
        try {
            const ReportOutput::ResolvedPrinter r = ReportOutput::resolvePrinter(name);
            // Getting here although the row expects an error is a failure; QVERIFY2 returns at
            // once, so the comparisons below apply only to names that should resolve.
            QVERIFY2(error.isEmpty(), "resolved");
            QCOMPARE(r.printerName, printer);
            QCOMPARE(r.pdfFolder, folder);
        } catch (const ReportError& e) {
            QVERIFY2(!error.isEmpty() && e.message().contains(error), qPrintable(e.message()));
        }
    }

    // What the print service says of a printer is the reason a job fails: a service that is down
    // is never called a printer that is not installed, and a queue that refuses jobs says so.
    void printServiceTroubleIsTheReason_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("accepting");
        QTest::addColumn<QString>("error");
        // With the service down the list of printers is empty, so the name looks unknown. The
        // message must still blame the service and not say that the printer is not installed.
        QTest::newRow("service down, a named printer")
            << "RECEIPT80" << QStringList() << false << true
            << "\"RECEIPT80\" yazıcısına yazdırılamadı: yazdırma hizmetine ulaşılamıyor.";
        QTest::newRow("service down, the default printer")
            << "" << QStringList() << false << true << "Yazdırılamadı: yazdırma hizmetine ulaşılamıyor.";
        // A Windows name stands for the default printer, so the message has the same wording as
        // for an empty name and does not repeat it.
        QTest::newRow("service down, a Windows printer name")
            << "Microsoft Print to PDF" << QStringList() << false << true
            << "Yazdırılamadı: yazdırma hizmetine ulaşılamıyor.";
        QTest::newRow("service up, no such printer")
            << "RECEIPT80" << QStringList{"Ofis"} << true << true
            << "\"RECEIPT80\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı.";
        // The printer is in the list and the service answers, so only the queue's own refusal is
        // left as the reason.
        QTest::newRow("a queue refusing jobs")
            << "RECEIPT80" << QStringList{"RECEIPT80"} << true << false
            << "\"RECEIPT80\" yazıcısına yazdırılamadı: yazıcı yeni iş kabul etmiyor.";
    }
    void printServiceTroubleIsTheReason()
    {
        QFETCH(QString, printer);
        QFETCH(QStringList, listed);
        QFETCH(bool, reachable);
        QFETCH(bool, accepting);
        QFETCH(QString, error);
        // No default printer is set in any row. For the rows that mean the default, the trouble
        // with the service therefore has to win over the message that there is no default.
        ReportOutput::setSystemPrinters(listed, QString());
        QStringList asked;
        PrinterState::setQuery([&](const QString& name) {
            asked << name;
            PrinterState::State s;
            s.serviceReachable = reachable;
            // A service that cannot be reached knows no printer, so the two flags are kept
            // consistent here.
            s.known = reachable && listed.contains(name);
            s.acceptingJobs = accepting;
            return s;
        });
        const RenderedReport r =
            render(design(QStringLiteral("band title height=10\n  text x=0 y=0 w=50 h=10 \"Fiş\"\n")), ReportData());
        try {
            ReportOutput::print(r, {printer, 1, false});
            QFAIL("printed");
        } catch (const ReportError& e) {
            QCOMPARE(e.message(), error);
        }
        // Makes sure the printer's state was really asked for and the message was not derived from
        // the list alone.
        QVERIFY(!asked.isEmpty());
    }

    // The printer's own state in the operator's words; reasons that do not stop a job are left out.
    void printerTroubleInWords_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("accepting");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("words");
        QTest::newRow("idle") << false << true << QStringList() << ""
                              << "";
        // The printer's message only repeats the state in English, so it is not added to the
        // words.
        QTest::newRow("paused") << true << true << QStringList{"paused"} << "Paused"
                                << "yazıcı duraklatılmış";
        // The parts come in a fixed order: paused, refusing jobs, and then the printer's own
        // message when it says something more.
        QTest::newRow("refusing jobs, with the reason given")
            << true << false << QStringList{"paused"} << "Kağıt bitti"
            << "yazıcı duraklatılmış, yazıcı yeni iş kabul etmiyor, Kağıt bitti";
        // The ending -error marks a reason that stops the job. Reasons ending in -warning or
        // -report, as in a later row, leave the result empty.
        QTest::newRow("out of paper") << false << true << QStringList{"media-empty-error"} << ""
                                      << "kağıdı bitmiş";
        // "paused" is both a flag and a reason here and may be named only once.
        QTest::newRow("paused and jammed") << true << true << QStringList{"paused", "media-jam-error"} << ""
                                           << "yazıcı duraklatılmış, kağıt sıkışmış";
        QTest::newRow("refusing jobs") << false << false << QStringList() << ""
                                       << "yazıcı yeni iş kabul etmiyor";
        QTest::newRow("a warning only") << false << true << QStringList{"toner-low-warning", "offline-report"} << ""
                                        << "";
        // No wording exists for this reason, so the printer's own message takes its place.
        QTest::newRow("a reason in the printer's own words")
            << false << true << QStringList{"com.vendor-cutter-error"} << "Kesici arızalı"
            << "Kesici arızalı";
        QTest::newRow("a message while idle is not trouble") << false << true << QStringList() << "Hazır"
                                                             << "";
        QTest::newRow("a message beside a warning is not trouble")
            << false << true << QStringList{"media-low-warning"} << "Kağıt azaldı"
            << "";
    }
    // An empty result means there is no trouble. The first comparison leaves serviceReachable at
    // its default and so relies on that default being true.
    void printerTroubleInWords()
    {
        QFETCH(bool, paused);
        QFETCH(bool, accepting);
        QFETCH(QStringList, reasons);
        QFETCH(QString, message);
        QFETCH(QString, words);
        PrinterState::State s;
        s.known = true;
        s.paused = paused;
        s.acceptingJobs = accepting;
        s.reasons = reasons;
        s.message = message;
        QCOMPARE(PrinterState::trouble(s), words);
        // The same state is used again with only this flag changed: an unreachable service
        // replaces all other reasons instead of being added to them.
        s.serviceReachable = false;
        QCOMPARE(PrinterState::trouble(s), PrinterState::ServiceUnreachable);
    }

    // With no printer at all, the list's print dialog opens on "Dosyaya Yazdır (PDF)" with a file
    // named after the list, not the folder alone.
    void withoutPrintersTheDialogProposesAFile()
    {
        // The text is written out in full because design() sets no title, and the proposed file
        // name is made from the title.
        const RenderedReport r = render(
            QStringLiteral("tzreport 1\nreport title=\"Müşteri Listesi: Ocak/Şubat\" font=\"DejaVu Sans\" size=9\n"
                           "page size=A4 margins=10\nband title height=10\n  text x=0 y=0 w=50 h=10 \"x\"\n"),
            ReportData());
        QCOMPARE(r.title, QStringLiteral("Müşteri Listesi: Ocak/Şubat"));
        // An empty list means that the system has no printers, which is not the same as passing
        // nothing and dropping the override.
        ReportOutput::setSystemPrinters(QStringList(), QString());
        QString proposed;
        bool seen = false;
        // Has to be queued before print() is called, since the dialog blocks there in its own
        // event loop and the timer fires inside that loop. A QVERIFY in here only leaves the
        // lambda, which is why "seen" is checked again outside.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = true;
            // This is the object name of an input inside Qt's own print dialog. If it is not
            // found, the proposal stays empty and the check on the file name fails.
            if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                proposed = file->text();
            // Closes the dialog as a cancel; without it print() would not return.
            dialog->reject();
        });
        PrintTarget list;
        list.choose = true;
        // A cancelled dialog gives an empty result and is not an error.
        QCOMPARE(ReportOutput::print(r, list), QString());
        QVERIFY(seen);
        // The colon and the slash of the title each become an underscore, because a slash in the
        // name would be taken for a folder.
        QVERIFY2(proposed.endsWith(QStringLiteral("/Müşteri Listesi_ Ocak_Şubat.pdf")), qPrintable(proposed));

        // The dialog's stand-in is offered the same file.
        ReportOutput::clearPrintDialogsShown();
        ReportOutput::setPrintDialogResponder([](const ReportOutput::PrintDialogOffer&) { return std::nullopt; });
        ReportOutput::print(r, list);
        ReportOutput::clearPrintDialogResponder();
        QCOMPARE(ReportOutput::printDialogsShown().first().proposedFile, proposed);
        ReportOutput::setSystemPrinters(QStringList{"Ofis"}, QStringLiteral("Ofis"));
        // Empties the record again, so that first() below is the offer made with a printer
        // installed. In that case no file is proposed.
        ReportOutput::clearPrintDialogsShown();
        ReportOutput::setPrintDialogResponder([](const ReportOutput::PrintDialogOffer&) { return std::nullopt; });
        ReportOutput::print(r, list);
        ReportOutput::clearPrintDialogResponder();
        QCOMPARE(ReportOutput::printDialogsShown().first().proposedFile, QString());
    }

    // The proposed file lies in a folder that is there: the documents folder where the account has
    // one, the home folder where it has none (a fresh account), and the list is written there.
    void proposedFileIsInAFolderThatExists_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("no documents folder") << false;
        QTest::newRow("documents folder") << true;
    }
    // Gives the process a temporary home, prints into the proposed file and checks that it was
    // really written there.
    void proposedFileIsInAFolderThatExists()
    {
        QFETCH(bool, documents);
        QTemporaryDir home;
        // Both variables are read before they are changed, so that they can be put back below.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // Qt looks up the documents folder in a settings file below this path. Pointing it into
        // the empty home keeps the settings of the real account out, and the documents folder
        // becomes "Documents" in that home.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        const QString documentsFolder = home.filePath("Documents");
        if (documents)
            QVERIFY(QDir().mkpath(documentsFolder));
        const RenderedReport r = render(QStringLiteral("tzreport 1\nreport title=\"Stok Listesi\" font=\"DejaVu Sans\" "
                                                       "size=9\npage size=A4 margins=10\nband title height=10\n"
                                                       "  text x=0 y=0 w=50 h=10 \"x\"\n"),
                                        ReportData());
        ReportOutput::setSystemPrinters(QStringList(), QString());
        ReportOutput::clearPrintDialogsShown();
        // Accepts the offer as it stands: no printer, the proposed file, one copy.
        ReportOutput::setPrintDialogResponder([](const ReportOutput::PrintDialogOffer& o) {
            return std::optional<ReportOutput::PrintChoice>({QString(), o.proposedFile, 1});
        });
        PrintTarget list;
        list.choose = true;
        const QString written = ReportOutput::print(r, list);
        ReportOutput::clearPrintDialogResponder();
        ReportOutput::setSystemPrinters(QStringList{"Ofis"}, QStringLiteral("Ofis"));
        // The environment is restored before anything is compared. A failing comparison leaves the
        // test at once, and later tests would then run with a home folder that has been deleted.
        qputenv("HOME", oldHome);
        // A variable that was not set gives a null array. It has to be removed again, because
        // setting it to an empty value would not be the same.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        const QString expected = QDir(documents ? documentsFolder : home.path()).filePath("Stok Listesi.pdf");
        QCOMPARE(ReportOutput::printDialogsShown().first().proposedFile, expected);
        QCOMPARE(written, expected);
        QVERIFY(QFileInfo(expected).size() > 0);
    }

    // Each job gets its own file with the next number, and copies are repeated as pages inside
    // that one file: one page printed three times gives three pages.
    void pdfFolderNumbersEveryJobAndRepeatsCopies()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("cikti"));
        const RenderedReport r = render(design(QStringLiteral("band title height=10\n  text x=0 y=0 w=100 h=10 "
                                                              "\"Çığ öğütme şişesi İİ ıı\"\n")),
                                        ReportData());
        // A PDF with a name that is not a number lies in the folder beforehand; the first job must
        // still be 00001.
        QFile stray(QDir(folder).filePath(QStringLiteral("notlar.pdf")));
        QDir().mkpath(folder);
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        const QString first = ReportOutput::print(r, {ReportOutput::PdfPrefix + folder, 1, true});
        const QString second = ReportOutput::print(r, {ReportOutput::PdfPrefix + folder, 3, false});
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("00001.pdf"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("00002.pdf"));
        QCOMPARE(pdfPageCount(first), 1);
        QCOMPARE(pdfPageCount(second), 3);
        // Reading the text back shows that the Turkish letters survive the fonts and encoding of
        // the PDF.
        QCOMPARE(pdfText(first), QStringLiteral("Çığ öğütme şişesi İİ ıı"));
        QCOMPARE(occurrences(pdfText(second), QStringLiteral("Çığ")), 3);
    }

    // With a responder set, show() opens no window: it asks the responder and carries out the
    // answer. Choosing Print sends the report to the given target, here two copies of one page
    // into a folder.
    void previewSeamRecordsAndPrints()
    {
        QTemporaryDir dir;
        const RenderedReport r = render(
            design(QStringLiteral("band title height=10\n  text x=0 y=0 w=100 h=10 \"ÖNİZLEME\"\n")), ReportData());
        int seen = 0;
        ReportPreview::setResponder([&](const ReportPreview::Shown& s) {
            ++seen;
            // The answer is Print only if the preview was handed the right text, so a wrong text
            // shows up as a job that was not printed.
            return s.text == QStringLiteral("ÖNİZLEME") ? ReportPreview::Choice::Print : ReportPreview::Choice::Close;
        });
        const bool printed = ReportPreview::show(r, {ReportOutput::PdfPrefix + dir.path(), 2, false});
        QVERIFY2(printed, qPrintable(ReportPreview::shown().value(0).text));
        QCOMPARE(seen, 1);
        QCOMPARE(ReportPreview::shown().size(), 1);
        QVERIFY(ReportPreview::shown().first().printed);
        QCOMPARE(pdfPageCount(dir.filePath(QStringLiteral("00001.pdf"))), 2);
    }

    void previewWindowPagesAndZooms()
    {
        // Of rows 140 mm high only one fits into 277 mm, so three rows make three pages.
        const RenderedReport r = render(design(QStringLiteral("band data dataset=KALEM height=140\n"
                                                              "  text x=0 y=0 w=100 h=10 \"[KALEM.Ad]\"\n")),
                                        itemsData(3));
        QCOMPARE(r.pages.size(), 3);
        QTemporaryDir dir;
        ReportPreviewDialog dialog(r, {ReportOutput::PdfPrefix + dir.path(), 1, false});
        dialog.show();
        // The sizes compared below mean something only once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelPage"));
        QCOMPARE(label->text(), QStringLiteral("Sayfa 1 / 3"));
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("buttonPrevPage"))->isEnabled());
        dialog.findChild<QPushButton*>(QStringLiteral("buttonNextPage"))->click();
        // Two steps lead from the first to the last of three pages, where the button for the next
        // page has to switch off, as the one for the previous page does on the first.
        dialog.findChild<QPushButton*>(QStringLiteral("buttonNextPage"))->click();
        QCOMPARE(label->text(), QStringLiteral("Sayfa 3 / 3"));
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("buttonNextPage"))->isEnabled());
        const double before = dialog.zoom();
        const int width = dialog.findChild<QLabel*>(QStringLiteral("pageView"))->width();
        dialog.findChild<QPushButton*>(QStringLiteral("buttonZoomIn"))->click();
        QVERIFY(dialog.zoom() > before);
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("pageView"))->width() > width);
        // The target names a folder and does not ask for a choice, so the job is written directly
        // and all pages go into it, not just the one on view.
        dialog.findChild<QPushButton*>(QStringLiteral("buttonPrint"))->click();
        QVERIFY(dialog.printed());
        QCOMPARE(pdfText(dir.filePath(QStringLiteral("00001.pdf"))), QStringLiteral("Ürün 1 Ürün 2 Ürün 3"));
    }

    // A list's print key: the dialog opens on a machine without any printer, and the file or the
    // printer chosen there is where the job goes.
    void listPrintGoesWhereTheDialogChose()
    {
        const RenderedReport r = render(design(QStringLiteral("band data dataset=KALEM height=140\n"
                                                              "  text x=0 y=0 w=100 h=10 \"[KALEM.Ad]\"\n")),
                                        itemsData(2));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("liste.pdf"));
        ReportOutput::setSystemPrinters(QStringList(), QString());
        ReportOutput::clearPrintDialogsShown();
        // The responder below holds a reference to this variable, so assigning a new choice later
        // in the test changes its answer without setting it again.
        std::optional<ReportOutput::PrintChoice> choice = ReportOutput::PrintChoice{{}, file, 2};
        ReportOutput::setPrintDialogResponder([&](const ReportOutput::PrintDialogOffer&) { return choice; });
        // Answers any message at once, so that an unexpected one is recorded and does not stop the
        // test with an open window.
        Messages::setResponder([](const Messages::Shown&) { return true; });
        Messages::clearShown();
        PrintTarget list;
        list.choose = true;
        {
            ReportPreviewDialog dialog(r, list);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.findChild<QPushButton*>(QStringLiteral("buttonPrint"))->click();
            QVERIFY(dialog.printed());
        }
        QCOMPARE(ReportOutput::printDialogsShown().size(), 1);
        // The dialog was offered even though there is no printer to list; a file is still a
        // possible target.
        QCOMPARE(ReportOutput::printDialogsShown().first().printers, QStringList());
        QVERIFY(ReportOutput::printDialogsShown().first().offersFile);
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(pdfPageCount(file), 4); // two copies of two pages
        // The second page is in the file once for each of the two copies.
        QCOMPARE(occurrences(pdfText(file), QStringLiteral("Ürün 2")), 2);

        // A printer the system does not have is refused by name; a cancel prints and tells nothing.
        choice = ReportOutput::PrintChoice{QStringLiteral("Yok"), {}, 1};
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Print; });
        QVERIFY(!ReportPreview::show(r, list));
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("\"Yok\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı."));
        Messages::clearShown();
        // No choice at all means that the dialog was cancelled; show() reports that nothing was
        // printed, but no message may appear.
        choice.reset();
        QVERIFY(!ReportPreview::show(r, list));
        QVERIFY(Messages::shown().isEmpty());
        ReportPreview::clearResponder();
        // The print dialog's responder refers to a local variable and cleanup() does not remove
        // it, so it must be cleared before the test ends. The same call for messages follows for
        // the latter reason.
        ReportOutput::clearPrintDialogResponder();
        ReportOutput::setSystemPrinters(std::nullopt);
        Messages::clearResponder();
    }
};

// The tests open widgets and dialogs, so they need the full application object that this macro
// creates. The generated code is included after it because a class with Q_OBJECT in a source file
// must be visible to that code.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
