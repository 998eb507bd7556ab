/*
 * Turns a report design and its data into pages of positioned items, and paints such pages with a
 * QPainter. A Layout is run once: it checks the data, walks the rows, builds each band into items
 * relative to the band's own corner, and commits them to the current page, first starting a new
 * page when the band does not fit. The Layout is also the context that expressions read from, so
 * the row, totals and page must be set before a band is built. Positions are in millimetres. The
 * page count is known only at the end, so texts carry PageCountMark until they are painted or read
 * out.
 */
#include "ReportRenderer.h"

#include "Barcode.h"
#include "Messages.h"
#include "ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include <algorithm>

namespace {

constexpr double MeasureDpi = 1200.0;
// Millimetres in one typographic point, about 0.353, so 10 point type is about 3.5 mm high.
constexpr double PointMm = 25.4 / 72.0;
// The smallest type a text is set in to keep it on its line; below it the text wraps.
constexpr double MinFittedPoints = 5.0;
// What a text that fills its field leaves free beside it: about a blank of the usual type.
constexpr double Gutter = 1.0; // mm

// Text is measured on a device of a printer's resolution so that wrapped lines break where
// they will break on paper.
QPaintDevice* measureDevice()
{
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // QImage takes its resolution in dots per metre: 1200 / 0.0254 is cut to 47244.
        const int dpm = int(MeasureDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &device;
}

// Bytes held in the design come first; otherwise the file is read and its bytes are kept by path,
// so that a picture repeated on many pages is read once. The result is null when the file cannot
// be used, and the caller then adds no item.
std::shared_ptr<const QByteArray> pictureBytes(const DesignObject& o)
{
    if (!o.data.isEmpty())
        return std::make_shared<const QByteArray>(o.data);
    static QHash<QString, std::shared_ptr<const QByteArray>> cache;
    const auto it = cache.constFind(o.src);
    if (it != cache.constEnd())
        return *it;
    // Only a regular file of a bounded size is read: a device or a pipe may never end, and a
    // huge file would hold the window for as long as it takes. Otherwise the picture is left
    // out, and the operator is told once per file.
    static QSet<QString> told;
    const QFileInfo info(o.src);
    QFile f(o.src);
    std::shared_ptr<const QByteArray> bytes;
    if (info.isFile() && info.size() <= MaxPictureBytes && f.open(QIODevice::ReadOnly)) {
        // One byte more than the limit is asked for, so that a file that grew after its size was
        // looked up gives itself away by a read that is too long, and is left out instead of being
        // cut short.
        QByteArray read = f.read(MaxPictureBytes + 1);
        if (read.size() <= MaxPictureBytes)
            bytes = std::make_shared<const QByteArray>(std::move(read));
    }
    if (!bytes) {
        if (!told.contains(o.src)) {
            told.insert(o.src);
            Messages::show(QStringLiteral("Resim okunamadı: ") + o.src, Messages::DefaultCaption,
                           Messages::Icon::Warning);
        }
        return bytes;
    }
    // Built-in pictures never change; a file may appear later, so only found ones are kept.
    told.remove(o.src);
    cache.insert(o.src, bytes);
    return bytes;
}

// Any other word, or none, falls back to left and top, so the flags hold one horizontal and one
// vertical alignment whatever the design says.
int alignFlags(const DesignObject& o)
{
    int f = 0;
    f |= o.align == QLatin1String("center")  ? Qt::AlignHCenter
         : o.align == QLatin1String("right") ? Qt::AlignRight
                                             : Qt::AlignLeft;
    f |= o.valign == QLatin1String("middle")   ? Qt::AlignVCenter
         : o.valign == QLatin1String("bottom") ? Qt::AlignBottom
                                               : Qt::AlignTop;
    if (o.wrap)
        f |= Qt::TextWordWrap;
    return f;
}

// Running figures of one aggregate expression, kept twice: since the first row and since the
// current group began. run() clears the group half at each change of key, and aggregate() picks
// the half to show.
struct Accumulator
{
    Money total, groupTotal;
    qint64 count = 0, groupCount = 0;
};

// A band laid out but not yet on a page. Building puts nothing on a page and remembers no shown
// value, so place() can throw the result away and build again on the next page.
struct BuiltBand
{
    QList<RenderedItem> items; // relative to the band's top left corner
    double height = 0;
    QList<QPair<const DesignObject*, QString>> shownValues; // for hide-repeated, kept when placed
};

// Good for a single run(): pages, totals and the vertical position build up in its members. Totals
// and shown values are keyed by the addresses of the design's expressions and objects, so the
// design must stay unchanged while it runs.
class Layout : public ExprContext
{
public:
    Layout(const ReportDesign& d, const ReportData& data) : m_d(d), m_data(data) {}

    RenderedReport run()
    {
        // Comes before the first page, so that a missing data set or field stops the report at
        // once. It also registers the aggregates that accumulate() loops over.
        checkData();
        m_out.title = m_d.title;
        const DesignBand* data = m_d.band(BandType::Data);
        const DesignBand* colHeader = m_d.band(BandType::ColumnHeader);
        const DesignBand* groupHeader = m_d.band(BandType::GroupHeader);
        const DesignBand* groupFooter = m_d.band(BandType::GroupFooter);
        const DesignBand* summary = m_d.band(BandType::Summary);
        const DesignBand* footer = m_d.band(BandType::PageFooter);
        m_footerHeight = footer ? footer->height : 0;
        m_printableHeight = m_d.height - m_d.marginTop - m_d.marginBottom;

        startPage();
        if (data) {
            m_dataSource = m_data.find(data->dataset);
            // Set only after startPage(): the first page gets its column header just below, and
            // from here on startPage() repeats it on each new page.
            m_inData = true;
            if (colHeader)
                place(*colHeader);
            const int rows = m_dataSource->rowCount();
            QString previousKey;
            for (int r = 0; r < rows; ++r) {
                m_row = r;
                m_line = r + 1;
                if (groupHeader) {
                    const QString key = groupHeader->compiledGroupBy.evaluate(*this);
                    // The first row is tested apart from the key, since a first key that is empty
                    // would equal the blank previousKey and the group would get no header.
                    if (r == 0 || key != previousKey) {
                        // The closing footer needs the totals and the last row of its own group,
                        // so it is placed before the totals are cleared and with the row before
                        // this one. With keys A, A, B the change comes at r = 2: footer on row 1,
                        // totals cleared, header on row 2.
                        if (r > 0 && groupFooter)
                            placeGroupBand(*groupFooter, r - 1);
                        for (Accumulator& a : m_acc) {
                            a.groupTotal = Money();
                            a.groupCount = 0;
                        }
                        placeGroupBand(*groupHeader, r);
                    }
                    previousKey = key;
                }
                try {
                    // The row joins the totals before its band is placed, so a running sum printed
                    // in the row includes the row itself. An overflow in either step is passed on
                    // with the data set and the row's index, counted from 0.
                    accumulate();
                    place(*data);
                } catch (const MoneyOverflow&) {
                    throw ReportRowOverflow(data->dataset, r);
                }
            }
            if (rows > 0 && groupFooter)
                placeGroupBand(*groupFooter, rows - 1);
            // The summary no longer belongs to the rows: if it needs a new page, no column header
            // is repeated there. It reads the last row, or row 0 when there were none.
            m_inData = false;
            m_row = std::max(rows - 1, 0);
        }
        if (summary)
            place(*summary);
        finishPage();
        return m_out;
    }

    // ExprContext
    ReportValue field(const QString& dataset, const QString& name) override
    {
        ReportSource* s = m_data.find(dataset);
        if (!s)
            return ReportValue();
        // A data set that is not being walked is read at its first row. The chart's source is
        // tested first, because a chart may draw the same data set the band is walking, and its
        // own row must win.
        int row = 0;
        if (s == m_chartSource)
            row = m_chartRow;
        else if (s == m_dataSource)
            row = m_row;
        return ReportValue::fromVariant(s->value(row, name));
    }
    // While placeGroupBand() has m_groupScope set, the figures of the current group are given,
    // otherwise those since the first row.
    ReportValue aggregate(const ExprNode* node) override
    {
        const Accumulator& a = m_acc[node];
        if (node->kind == ExprNode::Kind::Count)
            return ReportValue::ofNumber(Money::fromInt(m_groupScope ? a.groupCount : a.count));
        return ReportValue::ofNumber(m_groupScope ? a.groupTotal : a.total);
    }
    // The page being filled is the last one in the list, so the size of the list is its number,
    // counted from 1.
    int page() override { return int(m_out.pages.size()); }
    int line() override { return m_line; }

private:
    // Goes through the templates of all bands and objects, group keys included. Each aggregate
    // gets an entry under its node's address, so two places that sum the same field keep separate
    // totals.
    void checkData()
    {
        QList<const ExprNode*> fields;
        QStringList datasets;
        auto templ = [&](const TextTemplate& t) {
            for (const TemplatePart& p : t.parts())
                if (p.expr) {
                    collectFields(*p.expr, fields);
                    QList<const ExprNode*> aggs;
                    collectAggregates(*p.expr, aggs);
                    for (const ExprNode* a : aggs)
                        m_acc.insert(a, Accumulator());
                }
        };
        for (const DesignBand& b : m_d.bands) {
            if (!b.dataset.isEmpty())
                datasets << b.dataset;
            templ(b.compiledGroupBy);
            for (const DesignObject& o : b.objects) {
                templ(o.compiled);
                templ(o.compiledLabel);
                templ(o.compiledValue);
                if (!o.dataset.isEmpty())
                    datasets << o.dataset;
            }
        }
        // The data sets behind the fields join the list, so the field check further down can use
        // what find() returns without testing it for null.
        for (const ExprNode* f : std::as_const(fields))
            datasets << f->dataset;
        for (const QString& name : std::as_const(datasets))
            if (!m_data.find(name))
                throw ReportError(QStringLiteral("Tasarımdaki \"%1\" veri kümesi yok.").arg(name));
        for (const ExprNode* f : std::as_const(fields))
            if (!m_data.find(f->dataset)->hasField(f->field))
                throw ReportError(QStringLiteral("\"%1\" veri kümesinde \"%2\" alanı yok.").arg(f->dataset, f->field));
    }

    // Called once for each data row, with m_row already on it. Every aggregate counts the row, so
    // Count gives the number of rows and not of filled values; a Sum whose argument is not a
    // number adds nothing.
    void accumulate()
    {
        for (auto it = m_acc.begin(); it != m_acc.end(); ++it) {
            Accumulator& a = it.value();
            ++a.count;
            ++a.groupCount;
            if (it.key()->kind == ExprNode::Kind::Sum) {
                Money v;
                if (evaluate(*it.key()->a, *this).asNumber(v)) {
                    a.total += v;
                    a.groupTotal += v;
                }
            }
        }
    }

    // The object's own family and size win; an empty family, or a size of 0 or less, takes the
    // design's.
    QFont fontOf(const DesignObject& o) const
    {
        QFont f(o.fontFamily.isEmpty() ? m_d.fontFamily : o.fontFamily);
        f.setPointSizeF(o.fontSize > 0 ? o.fontSize : m_d.fontSize);
        f.setBold(o.bold);
        f.setItalic(o.italic);
        f.setUnderline(o.underline);
        // Hinting would fit letter widths to the pixel grid, and they would no longer grow in step
        // with the type size, as fitText() counts on.
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    RenderedItem textItem(const QRectF& r, const QString& text, const QFont& font, int flags) const
    {
        RenderedItem it;
        it.kind = RenderedItem::Kind::Text;
        it.rect = r;
        it.text = text;
        it.font = font;
        it.flags = flags;
        return it;
    }

    // A text never loses or overprints a character, whatever its field's width. A line too wide
    // for its field is set in smaller type, as far as MinFittedPoints; past that it wraps as a
    // wrapping field does. A wrapping field keeps each word whole on its line, a word too long
    // for the width in smaller type too; only a word too long even then breaks anywhere. A field
    // that wraps grows downwards.
    static void fitText(RenderedItem& it)
    {
        if (it.text.isEmpty())
            return;
        // Measuring dots in a millimetre, about 47.2. In the room worked out next, a 30 mm field
        // keeps 28.7 mm: 29.7 after the one percent, less the gutter of 1 mm. A 5 mm field gives
        // up a tenth instead of the full gutter and keeps 4.45 mm.
        const double k = MeasureDpi / 25.4;
        // A little room to spare: the printer's device may round advances otherwise than ours,
        // and a figure filling its column would run into its neighbour's without a blank between.
        const double room = it.rect.width() * k * 0.99 - std::min(Gutter, it.rect.width() / 10) * k;
        // The page count is still unknown here, so its mark is measured as four digits.
        const QString shown = QString(it.text).replace(PageCountMark, QStringLiteral("8888"));
        auto widest = [&](const QFont& f, bool byWord) {
            const QFontMetricsF fm(f, measureDevice());
            double w = 0;
            for (const QString& line : shown.split(QLatin1Char('\n'))) {
                if (!byWord)
                    w = std::max(w, fm.horizontalAdvance(line));
                else
                    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        w = std::max(w, fm.horizontalAdvance(word));
            }
            return w;
        };
        // The largest type, down to the smallest, in which the lines (or words) fit.
        auto fit = [&](QFont& f, bool byWord) {
            // Type designed smaller than MinFittedPoints is its own lower limit, so fitting never
            // makes a text larger.
            const double designed = f.pointSizeF();
            const double least = std::min(designed, MinFittedPoints);
            double w = widest(f, byWord);
            if (w <= room)
                return true;
            // Advances scale with the size (no hinting); a step down covers what rounding leaves.
            double size = std::max(least, designed * room / w);
            // Type of 10 points that runs 40 mm wide with 30 mm of room is first tried at 7.5,
            // then at 7.4, 7.3 and so on while it is still too wide. The test against the lower
            // limit ends the loop when even the smallest type does not fit.
            for (;;) {
                f.setPointSizeF(size);
                w = widest(f, byWord);
                if (w <= room || size <= least)
                    break;
                size = std::max(least, size - 0.1);
            }
            return w <= room;
        };
        if (!(it.flags & Qt::TextWordWrap)) {
            // Tried on a copy of the font: a line that does not fit even in the smallest type
            // returns to its designed size and wraps from there.
            QFont f = it.font;
            if (fit(f, false)) {
                it.font = f;
                return;
            }
            it.flags |= Qt::TextWordWrap;
        }
        // This time the item's own font is changed, so a word that has to be broken anywhere is
        // also set in the smallest type.
        if (!fit(it.font, true)) {
            it.flags &= ~Qt::TextWordWrap;
            it.flags |= Qt::TextWrapAnywhere;
        }
        const QFontMetricsF fm(it.font, measureDevice());
        // Measured in a box far higher than needed, so that only the width shapes the lines. The
        // field then grows to the height found, and a shorter text keeps the designed height.
        const QRectF need = fm.boundingRect(QRectF(0, 0, it.rect.width() * k, 1e7), it.flags, it.text);
        const double h = need.height() / k;
        if (h > it.rect.height())
            it.rect.setHeight(h);
    }

    void buildText(const DesignBand& band, const DesignObject& source, const DesignObject& o, BuiltBand& out)
    {
        QString text = o.compiled.evaluate(*this);
        const QString value = text;
        // A value equal to the one last placed on this page is blanked, but its fill and frame are
        // still drawn. The value is noted here and remembered only by commit(); startPage()
        // forgets them all, so the first row of a page shows its value again.
        if (o.hideRepeated && band.type == BandType::Data) {
            const auto it = m_lastShown.constFind(&source);
            if (it != m_lastShown.constEnd() && *it == value)
                text.clear();
            out.shownValues.append({&source, value});
        }
        RenderedItem it = textItem(QRectF(o.x, o.y, o.w, o.h), text, fontOf(o), alignFlags(o));
        if (o.color.isValid())
            it.color = o.color;
        it.fill = o.fill;
        it.frame = o.frame;
        it.frameWidth = o.frameWidth;
        fitText(it);
        out.height = std::max(out.height, it.rect.bottom());
        out.items << it;
    }

    void buildBarcode(const DesignObject& o, BuiltBand& out)
    {
        const QString data = o.compiled.evaluate(*this).trimmed();
        if (data.isEmpty())
            return;
        const QFont font = fontOf(o);
        const double textH = o.showText ? font.pointSizeF() * PointMm * 1.3 : 0;
        const BarcodeBars bars =
            encodeBarcode(o.barcodeType == QLatin1String("ean13") ? BarcodeKind::Ean13 : BarcodeKind::Code128, data);
        if (!bars.error.isEmpty()) {
            // The number still reaches the paper when it cannot become bars.
            out.items << textItem(QRectF(o.x, o.y, o.w, o.h), data, font, Qt::AlignCenter);
            fitText(out.items.last());
            return;
        }
        // The text under the bars asks for 1.3 times its type size, 4.6 mm at 10 points, but the
        // bars keep at least half the field. A field 6 mm high would have 1.4 mm left for them, so
        // they take 3 mm and the text gets the other 3.
        const double barsH = std::max(o.h - textH, o.h * 0.5);
        // The encoder's bars are fractions of the field's width and of the bar height, and are
        // scaled to millimetres here.
        for (const QRectF& b : bars.bars) {
            RenderedItem it;
            it.kind = RenderedItem::Kind::Box;
            it.rect = QRectF(o.x + b.x() * o.w, o.y + b.y() * barsH, b.width() * o.w, b.height() * barsH);
            it.fill = Qt::black;
            out.items << it;
        }
        if (o.showText) {
            out.items << textItem(QRectF(o.x, o.y + barsH, o.w, o.h - barsH), data, font,
                                  Qt::AlignHCenter | Qt::AlignTop);
            fitText(out.items.last());
        }
    }

    // Draws one horizontal bar for each row of the chart's own data set, with its label to the
    // left and its value to the right. While the rows are read, m_chartSource points field() at
    // the chart's row; it is cleared afterwards so that other objects read the band's row again.
    void buildChart(const DesignObject& o, BuiltBand& out)
    {
        ReportSource* src = m_data.find(o.dataset);
        struct Bar
        {
            QString label;
            Money value;
        };
        QList<Bar> bars;
        m_chartSource = src;
        const int n = src->rowCount();
        for (int r = 0; r < n; ++r) {
            m_chartRow = r;
            Bar b;
            b.label = o.compiledLabel.evaluate(*this);
            // A value made of one expression is taken as a number directly; any other template is
            // first put together as text and then read as a number.
            if (const TemplatePart* p = o.compiledValue.single())
                ::evaluate(*p->expr, *this).asNumber(b.value);
            else
                ReportValue::ofText(o.compiledValue.evaluate(*this)).asNumber(b.value);
            bars << b;
        }
        m_chartSource = nullptr;
        // Rows with equal values keep the order of the data set, and with any other sort word all
        // rows do.
        if (o.sort == QLatin1String("desc"))
            std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.value > b.value; });
        else if (o.sort == QLatin1String("asc"))
            std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.value < b.value; });

        QFont font = fontOf(o);
        double top = o.y;
        if (!o.title.isEmpty()) {
            QFont tf = font;
            tf.setBold(true);
            tf.setPointSizeF(font.pointSizeF() + 2);
            // With 10 point type the title is set in 12 points on a strip 6.8 mm high, and the
            // bars begin 1 mm below it.
            const double th = tf.pointSizeF() * PointMm * 1.6;
            out.items << textItem(QRectF(o.x, top, o.w, th), o.title, tf, Qt::AlignHCenter | Qt::AlignVCenter);
            top += th + 1;
        }
        const double areaH = o.y + o.h - top;
        // In a chart 100 mm wide the labels take 32 mm and the values 18, the axis stands at 34,
        // and the longest bar is 46 mm. The value column stops growing at 28 mm, which leaves the
        // rest of a wide chart to the bars.
        const double labelW = o.w * 0.32;
        const double valueW = std::min(28.0, o.w * 0.18);
        const double barX = o.x + labelW + 2;
        const double barMaxW = std::max(1.0, o.w - labelW - valueW - 4);
        RenderedItem axis;
        axis.kind = RenderedItem::Kind::Line;
        axis.line = QLineF(barX, top, barX, top + areaH);
        axis.lineWidth = 0.3;
        out.items << axis;
        // Without rows the title and the axis remain and the chart still takes its full height,
        // and the division by the number of bars below is never reached.
        if (bars.isEmpty()) {
            out.height = std::max(out.height, o.y + o.h);
            return;
        }
        // Rows share the height but are at most 9 mm each: in 60 mm, 4 rows get 9 mm and 20 rows
        // get 3 mm, where the type shrinks to just under 6 points.
        const double rowH = std::min(areaH / bars.size(), 9.0);
        Money max;
        for (const Bar& b : bars)
            max = std::max(max, b.value);
        // Long lists get smaller type so that every bar keeps its label.
        font.setPointSizeF(std::min(font.pointSizeF(), std::max(4.0, rowH / PointMm * 0.7)));
        const QColor barColor = o.barColor.isValid() ? o.barColor : QColor(0x3a, 0x6e, 0xa5);
        for (int i = 0; i < bars.size(); ++i) {
            const double y = top + i * rowH;
            out.items << textItem(QRectF(o.x, y, labelW, rowH), bars[i].label, font, Qt::AlignRight | Qt::AlignVCenter);
            fitText(out.items.last());
            // The bar's share of the largest value: 250 against 1000 gives 0.25. Negative values,
            // and a largest value that is not above zero, give 0, so nothing is divided by zero
            // and no bar runs left of the axis. The least width of 0.3 mm still marks such a row.
            const double frac = max.isNegative() || max.isZero() || bars[i].value.isNegative()
                                    ? 0.0
                                    : double(bars[i].value.units()) / double(max.units());
            RenderedItem bar;
            bar.kind = RenderedItem::Kind::Box;
            bar.rect = QRectF(barX, y + rowH * 0.15, std::max(0.3, barMaxW * frac), rowH * 0.7);
            bar.fill = barColor;
            out.items << bar;
            const QString shown = ReportValue::ofNumber(bars[i].value).format(o.valueFormat);
            out.items << textItem(QRectF(bar.rect.right() + 1, y, valueW + 2, rowH), shown, font,
                                  Qt::AlignLeft | Qt::AlignVCenter);
            fitText(out.items.last());
        }
        out.height = std::max(out.height, o.y + o.h);
    }

    BuiltBand build(const DesignBand& band)
    {
        BuiltBand out;
        out.height = band.height;
        // Objects below a wrapped text that grew move down with it; those beside it stay.
        QList<int> order;
        for (int i = 0; i < band.objects.size(); ++i)
            order << i;
        // Worked from the top down, so that the growth of an upper text is known before the
        // objects below it are placed. Objects with the same top keep their order in the design,
        // and so their drawing order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return topOf(band.objects[a]) < topOf(band.objects[b]); });
        QList<QPair<double, double>> growths; // original bottom, extra height
        for (int index : std::as_const(order)) {
            DesignObject o = band.objects[index];
            double dy = 0;
            // A text from 0 to 5 mm that grew to 9 is listed as bottom 5, extra 4: an object at 5
            // or lower moves down 4 mm, one at 3 stays. Both sides of the comparison are designed
            // positions, before any shift, and the 0.01 allows for rounding.
            for (const auto& [bottom, extra] : std::as_const(growths))
                if (topOf(o) >= bottom - 0.01)
                    dy += extra;
            o.y += dy;
            o.y2 += dy;
            const qsizetype before = out.items.size();
            buildObject(band, band.objects[index], o, out);
            // The band holds whatever moved down into it, so the next band never prints over it.
            for (qsizetype i = before; i < out.items.size(); ++i) {
                const RenderedItem& it = out.items[i];
                out.height =
                    std::max(out.height, it.kind == RenderedItem::Kind::Line ? std::max(it.line.y1(), it.line.y2())
                                                                             : it.rect.bottom());
            }
            if (o.kind == ObjectKind::Text) {
                double grown = 0;
                for (qsizetype i = before; i < out.items.size(); ++i)
                    grown = std::max(grown, out.items[i].rect.height() - o.h);
                if (grown > 0.01)
                    growths.append({band.objects[index].y + band.objects[index].h, grown});
            }
        }
        if (band.type == BandType::Data && band.stripe.isValid()) {
            // Under the row's objects: rows count from 1, the even ones striped.
            RenderedItem under;
            under.kind = RenderedItem::Kind::Box;
            under.rect = QRectF(0, 0, m_d.printableWidth(), out.height);
            under.fill = m_row % 2 == 1 ? band.stripe : QColor(Qt::white);
            // Made last, because it needs the band's final height, but put first, because
            // paintPage() draws the items in list order and the stripe must lie under the texts.
            out.items.prepend(under);
        }
        return out;
    }

    static double topOf(const DesignObject& o) { return o.kind == ObjectKind::Line ? std::min(o.y, o.y2) : o.y; }

    // `source` is the object of the design (the key of its remembered values), `o` its placed copy.
    void buildObject(const DesignBand& band, const DesignObject& source, const DesignObject& o, BuiltBand& out)
    {
        {
            switch (o.kind) {
            case ObjectKind::Text: buildText(band, source, o, out); break;
            case ObjectKind::Line: {
                RenderedItem it;
                it.kind = RenderedItem::Kind::Line;
                it.line = QLineF(o.x, o.y, o.x2, o.y2);
                it.lineWidth = o.lineWidth;
                out.items << it;
                break;
            }
            case ObjectKind::Picture: {
                RenderedItem it;
                it.kind = RenderedItem::Kind::Picture;
                it.rect = QRectF(o.x, o.y, o.w, o.h);
                it.picture = pictureBytes(o);
                if (it.picture)
                    out.items << it;
                break;
            }
            case ObjectKind::Barcode: buildBarcode(o, out); break;
            case ObjectKind::Chart: buildChart(o, out); break;
            }
        }
    }

    // Moves the items from the band's corner to their place on the page, with y counted from the
    // top margin. Shown values are remembered only here, so a band that was built and then thrown
    // away blanks nothing.
    void commit(BuiltBand& b, double y)
    {
        RenderedPage& page = m_out.pages.last();
        const QPointF offset(m_d.marginLeft, m_d.marginTop + y);
        for (RenderedItem& it : b.items) {
            it.rect.translate(offset);
            it.line.translate(offset);
            page.items << it;
        }
        for (const auto& [o, v] : b.shownValues)
            m_lastShown.insert(o, v);
    }

    void place(const DesignBand& band)
    {
        BuiltBand b = build(band);
        const double limit = m_printableHeight - m_footerHeight;
        // With 277 mm printable and a footer of 15, bands may reach 262: one of 6 mm still fits at
        // 256 but not at 258. A band that is first below the headers is placed even when it is too
        // tall, since a fresh page would give it no more room. A roll has no page breaks.
        if (!m_d.isRoll() && m_y + b.height > limit + 1e-6 && m_y > m_pageStartY + 1e-6) {
            finishPage();
            startPage();
            b = build(band); // page numbers and blanked repeats start afresh
        }
        commit(b, m_y);
        m_y += b.height;
    }

    // A group's footer is placed when the loop already stands on the next group's first row, so
    // the row is switched for this one band and put back afterwards.
    void placeGroupBand(const DesignBand& band, int row)
    {
        const int keep = m_row;
        m_row = row;
        m_groupScope = true;
        place(band);
        m_groupScope = false;
        m_row = keep;
    }

    // The page joins the list before its headers are built, because page() and commit() both work
    // on the last page. The title comes only on the first page, above the page header.
    void startPage()
    {
        RenderedPage page;
        page.size = QSizeF(m_d.width, m_d.height);
        m_out.pages << page;
        m_y = 0;
        m_pageStartY = 0;
        m_lastShown.clear();
        if (m_out.pages.size() == 1)
            if (const DesignBand* t = m_d.band(BandType::Title))
                place(*t);
        if (const DesignBand* h = m_d.band(BandType::PageHeader))
            place(*h);
        if (m_inData)
            if (const DesignBand* c = m_d.band(BandType::ColumnHeader))
                place(*c);
        // Headers alone do not count as content: place() breaks the page only when something
        // stands below this mark.
        m_pageStartY = m_y;
    }

    // The footer is built and committed directly, not through place(), so it cannot set off a page
    // break itself. On a sheet it stands at the foot of the printable area, at 262 when 277 mm are
    // printable and it is 15 high; on a roll it follows the last band.
    void finishPage()
    {
        double bottom = m_y;
        if (const DesignBand* f = m_d.band(BandType::PageFooter)) {
            BuiltBand b = build(*f);
            const double y = m_d.isRoll() ? m_y : m_printableHeight - b.height;
            commit(b, y);
            bottom = y + b.height;
        }
        // A roll is cut right after its content: the page is exactly as long as what it holds.
        if (m_d.isRoll())
            m_out.pages.last().size.setHeight(m_d.marginTop + bottom + m_d.marginBottom);
    }

    const ReportDesign& m_d;
    const ReportData& m_data;
    RenderedReport m_out;
    ReportSource* m_dataSource = nullptr;
    ReportSource* m_chartSource = nullptr;
    int m_chartRow = 0;
    // Row of m_dataSource that field() reads, counted from 0; m_line is counted from 1 for
    // printing.
    int m_row = 0;
    int m_line = 0;
    bool m_inData = false;
    bool m_groupScope = false;
    // Where the next band begins, in millimetres below the top margin.
    double m_y = 0;
    double m_pageStartY = 0;
    // The footer's designed height, which place() keeps free on every sheet.
    double m_footerHeight = 0;
    double m_printableHeight = 0;
    QHash<const ExprNode*, Accumulator> m_acc;
    QHash<const DesignObject*, QString> m_lastShown;
};

// The sides are looked up by name, so several can be set at once. Square caps lengthen each line
// by half its width, which closes the corners where two sides meet.
void drawFrame(QPainter& p, const RenderedItem& it, const QRectF& r, double k)
{
    if (it.frame.isEmpty())
        return;
    QPen pen(it.color, std::max(0.5, it.frameWidth * k));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    const bool all = it.frame.contains(QLatin1String("all"));
    if (all || it.frame.contains(QLatin1String("left")))
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (all || it.frame.contains(QLatin1String("top")))
        p.drawLine(r.topLeft(), r.topRight());
    if (all || it.frame.contains(QLatin1String("right")))
        p.drawLine(r.topRight(), r.bottomRight());
    if (all || it.frame.contains(QLatin1String("bottom")))
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Largest size of the same proportions, centred in the box: a 200 by 100 picture in a 40 by 40 box
// becomes 40 by 20 and starts 10 below the top. An empty size has no proportions to keep, so the
// whole box is used.
QRectF fitted(const QSizeF& size, const QRectF& box)
{
    if (size.isEmpty())
        return box;
    const QSizeF s = size.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.x() + (box.width() - s.width()) / 2, box.y() + (box.height() - s.height()) / 2, s.width(),
                  s.height());
}

} // namespace

// One entry for each text that is not blank, page by page in drawing order, with the final page
// count in place of its mark. Hidden repeats are blank and so do not appear.
QString RenderedReport::plainText() const
{
    QStringList lines;
    const QString count = QString::number(pages.size());
    for (const RenderedPage& p : pages)
        for (const RenderedItem& it : p.items)
            if (it.kind == RenderedItem::Kind::Text && !it.text.isEmpty())
                lines << QString(it.text).replace(PageCountMark, count);
    return lines.join(QLatin1Char('\n'));
}

RenderedReport renderReport(const ReportDesign& design, const ReportData& data) { return Layout(design, data).run(); }

// k is the number of painter units in a millimetre, about 3.78 at 96 dots an inch. It scales
// positions and line widths only; fonts are set in points and follow the device's resolution, so
// the two must agree or texts will not match their fields.
void paintPage(QPainter& p, const RenderedReport& report, int pageIndex, double k)
{
    const RenderedPage& page = report.pages.at(pageIndex);
    const QString count = QString::number(report.pages.size());
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const RenderedItem& it : page.items) {
        const QRectF r(it.rect.x() * k, it.rect.y() * k, it.rect.width() * k, it.rect.height() * k);
        switch (it.kind) {
        case RenderedItem::Kind::Text: {
            if (it.fill.isValid())
                p.fillRect(r, it.fill);
            if (!it.text.isEmpty()) {
                p.setPen(it.color);
                p.setFont(it.font);
                // Laid out to fit; what a device rounds otherwise must still not be cut.
                p.drawText(r, it.flags | Qt::TextDontClip, QString(it.text).replace(PageCountMark, count));
            }
            drawFrame(p, it, r, k);
            break;
        }
        case RenderedItem::Kind::Line: {
            QPen pen(it.color, std::max(0.5, it.lineWidth * k));
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QLineF(it.line.p1() * k, it.line.p2() * k));
            break;
        }
        case RenderedItem::Kind::Box:
            // Bars must not blur into each other: no antialiased edges.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(r, it.fill);
            p.setRenderHint(QPainter::Antialiasing, true);
            break;
        case RenderedItem::Kind::Picture: {
            // Never null here, since buildObject() adds a picture item only when it has bytes.
            // Data that contains an opening svg tag is drawn as vectors, the rest as an image;
            // what cannot be read leaves its place empty.
            const QByteArray& bytes = *it.picture;
            if (bytes.contains("<svg")) {
                QSvgRenderer svg(bytes);
                if (svg.isValid())
                    svg.render(&p, fitted(svg.defaultSize(), r));
            } else {
                QImage img;
                if (img.loadFromData(bytes))
                    p.drawImage(fitted(img.size(), r), img);
            }
            break;
        }
        }
    }
    p.restore();
}
