#include "PdfText.h"

#include "Clock.h"
#include "ReportData.h"
#include "ReportDesign.h"
#include "ReportOutput.h"
#include "ReportRenderer.h"

#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Every built-in design (receipts, slips, vouchers, labels, day summaries, lists) printed with the
// largest figures a box takes and the longest names a column holds: on the paper each amount
// stands whole as one word, each name word whole, and no two words share a place.

namespace {

const Money Largest = Money::cents(999999999999); // ten whole digits and the cents
const QString LargestShown = QStringLiteral("9.999.999.999,99");
const QString LargestPlain = QStringLiteral("9999999999,99");
// Fifty letters, as long as a name column allows, with the letters Turkish type must hold.
const QString LongName = QStringLiteral("ABDULKADİR BÜYÜKKÜÇÜKOĞLU ŞENGÜLDAĞ ÇİFTÇİİĞDEMLİ");

enum class Fill {
    Text,   // a text field
    Joined, // a text joined to another: a name, never a figure
    Amount, // a field shown or summed as a number
    One,    // the quantity multiplied into an amount: the product is the amount itself
    Moment
};

void classify(const ExprNode& n, Fill as, QHash<QString, Fill>& out)
{
    switch (n.kind) {
    case ExprNode::Kind::Field: {
        const QString key = n.dataset.toLower() + QLatin1Char('.') + n.field.toLower();
        const auto it = out.constFind(key);
        if (it == out.constEnd() || *it == Fill::Text || *it == Fill::Joined || as == Fill::One)
            out.insert(key, as);
        return;
    }
    case ExprNode::Kind::Mul:
        if (n.a)
            classify(*n.a, Fill::One, out);
        if (n.b)
            classify(*n.b, Fill::Amount, out);
        return;
    case ExprNode::Kind::Add: // joins texts as well as numbers: two figures would add up
        if (as == Fill::Text)
            as = Fill::Joined;
        break;
    case ExprNode::Kind::Sum:
    case ExprNode::Kind::Sub:
    case ExprNode::Kind::Div:
    case ExprNode::Kind::Neg: as = as == Fill::Moment ? as : Fill::Amount; break;
    default: break;
    }
    if (n.a)
        classify(*n.a, as, out);
    if (n.b)
        classify(*n.b, as, out);
}

void classify(const TextTemplate& t, QHash<QString, Fill>& out, bool number = false)
{
    for (const TemplatePart& p : t.parts()) {
        if (!p.expr)
            continue;
        const bool numeric = number || p.format == QLatin1String("money") || p.format == QLatin1String("plain") ||
                             p.format == QLatin1String("int");
        classify(*p.expr, numeric ? Fill::Amount : p.format.isEmpty() ? Fill::Text : Fill::Moment, out);
    }
}

QHash<QString, Fill> fieldsOf(const ReportDesign& d)
{
    QHash<QString, Fill> out;
    for (const DesignBand& b : d.bands) {
        classify(b.compiledGroupBy, out);
        for (const DesignObject& o : b.objects) {
            classify(o.compiled, out);
            classify(o.compiledLabel, out);
            classify(o.compiledValue, out, true);
        }
    }
    return out;
}

// Any dataset a design names, every field filled by what the design does with it.
class FilledSource : public ReportSource
{
public:
    FilledSource(QString dataset, const QHash<QString, Fill>& fields, QString text, Money amount, int rows)
        : m_dataset(std::move(dataset)), m_fields(fields), m_text(std::move(text)), m_amount(amount), m_rows(rows)
    {
    }
    int rowCount() override { return m_rows; }
    bool hasField(const QString&) override { return true; }
    QVariant value(int, const QString& field) override
    {
        switch (m_fields.value(m_dataset + QLatin1Char('.') + field.toLower(), Fill::Text)) {
        case Fill::Amount: return QVariant::fromValue(m_amount);
        case Fill::One: return QVariant::fromValue(Money::fromInt(1));
        case Fill::Moment: return Clock::now();
        case Fill::Joined: return LongName;
        case Fill::Text: break;
        }
        return m_text;
    }

private:
    QString m_dataset;
    QHash<QString, Fill> m_fields;
    QString m_text;
    Money m_amount;
    int m_rows;
};

QStringList builtInDesigns()
{
    QStringList out;
    QDirIterator it(QStringLiteral(":/reports"), {QStringLiteral("*.tzr")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// The runs of digits and separators in a word: "Toplam:-9.999,50TL" holds "9.999,50".
QStringList figuresIn(const QString& word)
{
    QStringList out;
    static const QRegularExpression run(QStringLiteral("[0-9][0-9.,]*[0-9]|[0-9]"));
    for (auto m = run.globalMatch(word); m.hasNext();)
        out << m.next().captured();
    return out;
}

} // namespace

class TestPrintedWhole : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 5, 30))); }
    void cleanup() { Clock::reset(); }

    void everyDesignPrintsItsFiguresWhole_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("sign");
        QTest::addColumn<int>("rows");
        const QStringList designs = builtInDesigns();
        QVERIFY2(designs.size() >= 20, qPrintable(designs.join(QLatin1Char(' '))));
        for (const QString& r : designs) {
            const QString name = r.mid(QStringLiteral(":/reports/").size());
            // Texts that a window fills with an amount it formatted, or with a name.
            QTest::newRow(qPrintable(name + QStringLiteral(" largest"))) << r << LargestShown << qint64(1) << 1;
            QTest::newRow(qPrintable(name + QStringLiteral(" largest negative")))
                << r << QString(QLatin1Char('-') + LargestShown) << qint64(-1) << 1;
            QTest::newRow(qPrintable(name + QStringLiteral(" long names"))) << r << LongName << qint64(1) << 3;
        }
    }
    void everyDesignPrintsItsFiguresWhole()
    {
        QFETCH(QString, resource);
        QFETCH(QString, text);
        QFETCH(qint64, sign);
        QFETCH(int, rows);
        QFile f(resource);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const ReportDesign design = ReportDesign::parse(QString::fromUtf8(f.readAll()));
        const QHash<QString, Fill> fields = fieldsOf(design);
        const Money amount = sign < 0 ? -Largest : Largest;
        const ReportData data([&](const QString& name) {
            return std::make_shared<FilledSource>(name.toLower(), fields, text, amount, rows);
        });
        const RenderedReport report = renderReport(design, data);

        // Each text whole inside its place: a printer cuts what lies outside, though the PDF's
        // text still holds it.
        QImage printer(1, 1, QImage::Format_ARGB32);
        printer.setDotsPerMeterX(1200 / 0.0254);
        printer.setDotsPerMeterY(1200 / 0.0254);
        const double k = 1200 / 25.4;
        for (const RenderedPage& page : report.pages)
            for (const RenderedItem& it : page.items) {
                if (it.kind != RenderedItem::Kind::Text || it.text.isEmpty())
                    continue;
                const QRectF place(it.rect.x() * k, it.rect.y() * k, it.rect.width() * k, it.rect.height() * k);
                const QRectF need = QFontMetricsF(it.font, &printer).boundingRect(place, it.flags, it.text);
                QVERIFY2(need.left() >= place.left() - 1 && need.right() <= place.right() + 1,
                         qPrintable(QStringLiteral("\"%1\" %2 mm wide in %3 mm")
                                        .arg(it.text)
                                        .arg(need.width() / k)
                                        .arg(it.rect.width())));
            }

        const QString folder = qEnvironmentVariable("TZ_PRINT_SAMPLES");
        QTemporaryDir dir;
        const QString pdf = (folder.isEmpty() ? dir.path() : folder) + QLatin1Char('/') +
                            QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[/ ]"), "_") +
                            QStringLiteral(".pdf");
        ReportOutput::writePdf(report, pdf);
        const QList<PdfWord> words = pdfWords(pdf);
        QVERIFY2(!words.isEmpty(), qPrintable(pdf));

        const QStringList overlaps = pdfOverlaps(words);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));

        if (text == LongName) {
            const QStringList parts = LongName.split(QLatin1Char(' '));
            static const QRegularExpression marks(QStringLiteral("^[^\\p{L}\\p{N}]+|[^\\p{L}\\p{N}]+$"));
            for (const PdfWord& w : words) {
                const QString word = QString(w.text).remove(marks); // "-NAME" after a sign the design prints
                for (const QString& part : parts)
                    if (word != part && (word.contains(part) || (word.size() >= 3 && part.contains(word))))
                        QFAIL(qPrintable(QStringLiteral("\"%1\" beside or inside \"%2\"").arg(w.text, part)));
            }
            return;
        }
        int whole = 0;
        for (const PdfWord& w : words) {
            // Two amounts run together ("-9,99-9,99") read as one.
            QVERIFY2(figuresIn(w.text).filter(QStringLiteral("99")).size() <= 1,
                     qPrintable(QStringLiteral("\"%1\"").arg(w.text)));
            for (const QString& figure : figuresIn(w.text)) {
                if (figure == LargestShown || figure == LargestPlain) {
                    ++whole;
                    continue;
                }
                // A date, a time, a count or a page number has no run of nines.
                QVERIFY2(!figure.contains(QLatin1String("99")), qPrintable(QStringLiteral("\"%1\"").arg(w.text)));
            }
        }
        QVERIFY2(whole > 0, qPrintable(report.plainText()));
    }
};

QTEST_MAIN(TestPrintedWhole)
#include "tst_printedwhole.moc"
