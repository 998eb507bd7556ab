/*
 * Turns the line-based text of a report design into a ReportDesign and writes one back as text.
 * Parsing goes line by line: a line is cut into tokens, its first word picks the method for it,
 * and tables of small handlers put the attributes into the design being built. Order matters: the
 * version line comes first, and an object goes into the band opened last. Rules that need all
 * bands are checked after the last line. A mistake in the text is thrown as a DesignError with its
 * line number. Design files are read up to a size limit.
 */
#include "ReportDesign.h"

#include "ReportError.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <functional>

namespace {

// One piece of a line: `bold` is a bare word, `"Toplam"` a quoted string, `x=10` an attribute with
// key x and value 10.
struct Token
{
    QString key;   // empty for a bare word or a quoted string
    QString value; // the word, the string, or the attribute's value
    // Also set for an attribute's quoted value, so content is told by an empty key together with
    // this flag.
    bool quoted = false;
};

// Cuts a line at the blanks outside quotes: `text x=5 "a b"` gives the word text, the attribute x
// with 5 and the string a b. A line of blanks gives an empty list.
QList<Token> tokenize(const QString& line, int lineNo)
{
    QList<Token> out;
    int i = 0;
    const int n = line.size();
    // Starts on the opening quote and leaves `i` just past the closing one.
    auto readQuoted = [&]() {
        QString s;
        ++i; // opening quote
        while (i < n && line[i] != QLatin1Char('"')) {
            // A backslash as the last character has nothing to escape and is taken as it is; the
            // missing closing quote is then reported below.
            if (line[i] == QLatin1Char('\\') && i + 1 < n) {
                const QChar e = line[i + 1];
                // `\n` is a line break; another escaped character stands for itself, which covers
                // `\"` and `\\`.
                s += e == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : e;
                i += 2;
                continue;
            }
            s += line[i++];
        }
        if (i >= n)
            throw DesignError(lineNo, QStringLiteral("kapanmayan tırnak"));
        ++i;
        return s;
    };
    while (i < n) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (line[i] == QLatin1Char('"')) {
            t.value = readQuoted();
            t.quoted = true;
            out << t;
            continue;
        }
        QString word;
        while (i < n && !line[i].isSpace() && line[i] != QLatin1Char('='))
            word += line[i++];
        if (i < n && line[i] == QLatin1Char('=')) {
            ++i;
            t.key = word;
            if (i < n && line[i] == QLatin1Char('"')) {
                t.value = readQuoted();
                t.quoted = true;
            } else {
                // Just a blank ends an unquoted value, so further equals signs belong to it: the
                // padding in `data=QQ==` stays whole.
                while (i < n && !line[i].isSpace())
                    t.value += line[i++];
            }
        } else {
            t.value = word;
        }
        out << t;
    }
    return out;
}

QString quote(const QString& s)
{
    QString q = s;
    // Backslashes go first: done later, this would double the ones added for quotes and line
    // breaks, and readQuoted would not get the same text back.
    q.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    q.replace(QLatin1String("\""), QLatin1String("\\\""));
    q.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString attrValue(const QString& s)
{
    // Characters that would end or change an unquoted value, or that are quoted to keep the line
    // plain to read: `Satis` stays as it is, `Satis 1` gets quotes.
    static const QString special = QStringLiteral(" \t\"\\=#");
    bool plain = !s.isEmpty();
    for (QChar c : s)
        if (special.contains(c) || c == QLatin1Char('\n'))
            plain = false;
    return plain ? s : quote(s);
}

QString num(double v)
{
    // At most two decimals, without the zeros at the end: 12.50 becomes 12.5 and 210.00 becomes
    // 210. The loop stops once the point is gone, so the last zero of 210 itself stays.
    QString s = QString::number(v, 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A small negative such as -0.001 rounds to -0.00 and would be left as -0.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Read both ways: the parser finds the type of a name, bandTypeName the name of a type. A new band
// type needs its row here to be read and written.
const QList<QPair<BandType, QString>>& bandNames()
{
    static const QList<QPair<BandType, QString>> names{{BandType::Title, QStringLiteral("title")},
                                                       {BandType::PageHeader, QStringLiteral("page-header")},
                                                       {BandType::ColumnHeader, QStringLiteral("column-header")},
                                                       {BandType::GroupHeader, QStringLiteral("group-header")},
                                                       {BandType::Data, QStringLiteral("data")},
                                                       {BandType::GroupFooter, QStringLiteral("group-footer")},
                                                       {BandType::Summary, QStringLiteral("summary")},
                                                       {BandType::PageFooter, QStringLiteral("page-footer")}};
    return names;
}

// A paper size in millimetres, standing upright; parsePage swaps the sides for landscape.
struct Paper
{
    const char* name;
    double w, h;
};
// The names must match the choices parsePage allows for `size`; one allowed there without a row
// here would leave width and height as they were.
constexpr Paper papers[] = {{"A4", 210, 297}, {"A5", 148, 210}, {"A3", 297, 420}, {"Letter", 215.9, 279.4}};

// Holds the design being built and the number of the line being read. Neither is reset, so one
// parser serves one text; ReportDesign::parse makes a new one each time.
class DesignParser
{
public:
    ReportDesign run(const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        bool headerSeen = false;
        for (int i = 0; i < lines.size(); ++i) {
            // Counted from one and before blank lines and comments are skipped, so that messages
            // name the line an editor shows.
            m_line = i + 1;
            QString l = lines[i];
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            const QString trimmed = l.trimmed();
            // `#` starts a comment just at the beginning of a line; further on it is part of a
            // word or value, as in `color=#ff0000`.
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            QList<Token> tokens = tokenize(l, m_line);
            // The line is known to hold something other than blanks, so there is a first token to
            // take.
            const Token head = tokens.takeFirst();
            if (!head.key.isEmpty() || head.quoted)
                fail(QStringLiteral("satır bir anahtar sözcükle başlamalı"));
            const QString kw = head.value;
            // The first line that counts must be exactly `tzreport 1`. A second one further down
            // falls through to the unknown line types.
            if (!headerSeen) {
                if (kw != QLatin1String("tzreport"))
                    fail(QStringLiteral("tasarım \"tzreport 1\" satırıyla başlamalı"));
                if (tokens.size() != 1 || tokens[0].value != QLatin1String("1"))
                    fail(QStringLiteral("bilinmeyen tasarım sürümü"));
                headerSeen = true;
                continue;
            }
            if (kw == QLatin1String("report"))
                parseReport(tokens);
            else if (kw == QLatin1String("page"))
                parsePage(tokens);
            else if (kw == QLatin1String("band"))
                parseBand(tokens);
            else if (kw == QLatin1String("text") || kw == QLatin1String("line") || kw == QLatin1String("picture") ||
                     kw == QLatin1String("barcode") || kw == QLatin1String("chart"))
                parseObject(kw, tokens);
            else
                fail(QStringLiteral("bilinmeyen satır türü \"%1\"").arg(kw));
        }
        if (!headerSeen)
            throw DesignError(1, QStringLiteral("tasarım boş; \"tzreport 1\" satırıyla başlamalı"));
        // Left to the end because bands may come in any order: a group footer may stand before its
        // header.
        check();
        return m_d;
    }

private:
    // Does not return, so the code after a failed check may rely on what was checked, and methods
    // with a result need no return behind it.
    [[noreturn]] void fail(const QString& what) const { throw DesignError(m_line, what); }

    // Reads a number with a decimal point, from -10000 to 10000 with both ends allowed; `12,5` is
    // refused. Negative numbers pass here, and callers that need a positive one check for it
    // themselves.
    double number(const Token& t) const
    {
        bool ok = false;
        const double v = t.value.toDouble(&ok);
        if (!ok || v < -10000 || v > 10000)
            fail(QStringLiteral("%1 için bir sayı bekleniyor (milimetre, nokta ile): \"%2\"").arg(t.key, t.value));
        return v;
    }
    // The spelling must match in case too: `a4` is refused where `A4` is allowed.
    QString choice(const Token& t, const QStringList& allowed) const
    {
        if (!allowed.contains(t.value))
            fail(QStringLiteral("%1 şunlardan biri olmalı: %2").arg(t.key, allowed.join(QStringLiteral(", "))));
        return t.value;
    }
    QColor color(const Token& t) const
    {
        const QColor c = QColor::fromString(t.value);
        if (!c.isValid())
            fail(QStringLiteral("renk okunamadı: \"%1\"").arg(t.value));
        return c;
    }
    bool yesNo(const Token& t) const
    {
        return choice(t, {QStringLiteral("yes"), QStringLiteral("no")}) == QLatin1String("yes");
    }
    TextTemplate compile(const QString& text) const
    {
        // Templates are parsed along with the design, so a mistake in one shows up here and not
        // while printing. A DesignError goes on unchanged; a ReportError is turned into one that
        // names the current line.
        try {
            return TextTemplate::parse(text);
        } catch (const DesignError&) {
            throw;
        } catch (const ReportError& e) {
            fail(e.message());
        }
    }

    using Handler = std::function<void(const Token&)>;
    // Hands the tokens to their handlers in the order of the line: a quoted string goes to
    // `content`, a bare word is looked up in `flags`, a key in `attrs`. A null `content` means the
    // line takes no string. A key given twice runs its handler twice, so for handlers that simply
    // store, the later value stands.
    void apply(const QList<Token>& tokens, const QHash<QString, Handler>& attrs, const QHash<QString, Handler>& flags,
               QString* content)
    {
        // A flag of its own, since an empty string `""` counts as content too.
        bool contentSeen = false;
        for (const Token& t : tokens) {
            if (t.key.isEmpty() && t.quoted) {
                if (!content)
                    fail(QStringLiteral("bu satırda tırnaklı içerik olmaz"));
                if (contentSeen)
                    fail(QStringLiteral("bir satırda tek içerik olur"));
                *content = t.value;
                contentSeen = true;
            } else if (t.key.isEmpty()) {
                const auto it = flags.constFind(t.value);
                if (it == flags.constEnd())
                    fail(QStringLiteral("bilinmeyen sözcük \"%1\"").arg(t.value));
                (*it)(t);
            } else {
                const auto it = attrs.constFind(t.key);
                if (it == attrs.constEnd())
                    fail(QStringLiteral("bilinmeyen özellik \"%1\"").arg(t.key));
                (*it)(t);
            }
        }
    }

    void parseReport(const QList<Token>& tokens)
    {
        // The handlers write straight into the design, so an attribute left out keeps the value it
        // had.
        apply(tokens,
              {{"title", [&](const Token& t) { m_d.title = t.value; }},
               {"font", [&](const Token& t) { m_d.fontFamily = t.value; }},
               {"size", [&](const Token& t) { m_d.fontSize = number(t); }}},
              {}, nullptr);
        if (m_d.fontSize <= 0)
            fail(QStringLiteral("yazı boyu sıfırdan büyük olmalı"));
    }

    // A page is given either by `size`, with an orientation if wanted, or by `width` and `height`
    // together. As the attributes may come in any order, the handlers just note what was given,
    // and the combination is judged after all have run.
    void parsePage(const QList<Token>& tokens)
    {
        QString size;
        bool haveW = false, haveH = false;
        apply(tokens,
              {{"size",
                [&](const Token& t) {
                    size = choice(t, {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A3"),
                                      QStringLiteral("Letter")});
                }},
               {"orientation",
                [&](const Token& t) {
                    m_d.landscape = choice(t, {QStringLiteral("portrait"), QStringLiteral("landscape")}) ==
                                    QLatin1String("landscape");
                }},
               {"width",
                [&](const Token& t) {
                    m_d.width = number(t);
                    haveW = true;
                }},
               {"height",
                [&](const Token& t) {
                    // A roll is stored as height 0, so a height given as a number must be above
                    // zero to be told from it.
                    m_d.height = t.value == QLatin1String("roll") ? 0 : number(t);
                    if (t.value != QLatin1String("roll") && m_d.height <= 0)
                        fail(QStringLiteral("height bir uzunluk ya da roll olmalı"));
                    haveH = true;
                }},
               {"margins",
                [&](const Token& t) {
                    // `margins=10` sets all four sides; `margins="10 5 10 8"` sets left, top,
                    // right and bottom, quoted because of its blanks.
                    const QStringList parts = t.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    QList<double> v;
                    // Each part is wrapped in a token with the same key, so that a bad number is
                    // reported under `margins`.
                    for (const QString& p : parts)
                        v << number(Token{t.key, p, false});
                    if (v.size() == 1)
                        v = {v[0], v[0], v[0], v[0]};
                    if (v.size() != 4)
                        fail(QStringLiteral("margins tek sayı ya da \"sol üst sağ alt\" olmalı"));
                    m_d.marginLeft = v[0];
                    m_d.marginTop = v[1];
                    m_d.marginRight = v[2];
                    m_d.marginBottom = v[3];
                }}},
              {}, nullptr);
        if (!size.isEmpty()) {
            if (haveW || haveH)
                fail(QStringLiteral("size ile birlikte width/height verilmez"));
            for (const Paper& p : papers)
                if (size == QLatin1String(p.name)) {
                    m_d.paperName = size;
                    // A4 in landscape becomes 297 wide and 210 high.
                    m_d.width = m_d.landscape ? p.h : p.w;
                    m_d.height = m_d.landscape ? p.w : p.h;
                }
        } else {
            if (!haveW || !haveH)
                fail(QStringLiteral("sayfa için size ya da width ve height gerekir"));
            if (m_d.landscape)
                fail(QStringLiteral("orientation yalnız size ile verilir"));
            // The empty name tells toText to write width and height in place of a size.
            m_d.paperName.clear();
        }
        if (m_d.width <= 0 || m_d.printableWidth() <= 0)
            fail(QStringLiteral("sayfa kenar boşluklarından geniş olmalı"));
        // A roll has no height to measure against. On a page 297 high, top and bottom margins of
        // 150 each would leave -3 and are refused.
        if (!m_d.isRoll() && m_d.height - m_d.marginTop - m_d.marginBottom <= 0)
            fail(QStringLiteral("sayfa kenar boşluklarından uzun olmalı"));
    }

    // Takes its own copy of the tokens, as the band type is removed from the front before the rest
    // goes to apply.
    void parseBand(QList<Token> tokens)
    {
        if (tokens.isEmpty() || !tokens[0].key.isEmpty() || tokens[0].quoted)
            fail(QStringLiteral("band türü eksik (title, page-header, column-header, group-header, data, "
                                "group-footer, summary, page-footer)"));
        DesignBand b;
        // Kept for check, which reports a band's mistake after later lines have been read.
        b.sourceLine = m_line;
        const QString type = tokens.takeFirst().value;
        bool known = false;
        for (const auto& [t, name] : bandNames())
            if (name == type) {
                b.type = t;
                known = true;
            }
        if (!known)
            fail(QStringLiteral("bilinmeyen band türü \"%1\"").arg(type));
        // One band of each type, which is what lets ReportDesign::band find a band by its type
        // alone.
        for (const DesignBand& other : m_d.bands)
            if (other.type == b.type)
                fail(QStringLiteral("%1 bandı ikinci kez").arg(type));
        bool haveHeight = false;
        // The type is settled before the attributes are read, because `dataset`, `stripe` and `by`
        // each ask for it.
        apply(tokens,
              {{"height",
                [&](const Token& t) {
                    b.height = number(t);
                    if (b.height < 0)
                        fail(QStringLiteral("height eksi olamaz"));
                    haveHeight = true;
                }},
               {"dataset",
                [&](const Token& t) {
                    if (b.type != BandType::Data)
                        fail(QStringLiteral("dataset yalnız data bandında verilir"));
                    b.dataset = t.value;
                }},
               {"stripe",
                [&](const Token& t) {
                    if (b.type != BandType::Data)
                        fail(QStringLiteral("stripe yalnız data bandında verilir"));
                    b.stripe = color(t);
                }},
               {"by",
                [&](const Token& t) {
                    if (b.type != BandType::GroupHeader)
                        fail(QStringLiteral("by yalnız group-header bandında verilir"));
                    // The source text is kept beside the compiled form, since toText writes the
                    // text.
                    b.groupBy = t.value;
                    b.compiledGroupBy = compile(t.value);
                }}},
              {}, nullptr);
        // A height of 0 is allowed but has to be written, so a flag and not the value tells
        // whether it was given.
        if (!haveHeight)
            fail(QStringLiteral("band için height gerekir"));
        if (b.type == BandType::Data && b.dataset.isEmpty())
            fail(QStringLiteral("data bandı için dataset gerekir"));
        if (b.type == BandType::GroupHeader && b.groupBy.isEmpty())
            fail(QStringLiteral("group-header bandı için by gerekir"));
        m_d.bands << b;
    }

    // Fills the tables with what this kind of object allows and then runs the tokens through them,
    // so an attribute of another kind is refused as unknown. The object joins its band after all
    // checks have passed.
    void parseObject(const QString& kw, const QList<Token>& tokens)
    {
        if (m_d.bands.isEmpty())
            fail(QStringLiteral("nesneden önce bir band gerekir"));
        DesignObject o;
        QSet<QString> seen;
        // Makes a handler that stores a number in one field of `o`. It refers to `o` and `seen`,
        // so it must run before this method returns.
        auto geo = [&](double& field) {
            return [&field, this, &seen](const Token& t) {
                field = number(t);
                seen << t.key;
            };
        };
        QHash<QString, Handler> attrs;
        QHash<QString, Handler> flags;
        // The font attributes shared by text, barcode and chart. Called after `attrs` has been
        // assigned, since that assignment replaces the whole table.
        auto textAttrs = [&]() {
            attrs.insert("font", [&](const Token& t) { o.fontFamily = t.value; });
            attrs.insert("size", [&](const Token& t) {
                o.fontSize = number(t);
                if (o.fontSize <= 0)
                    fail(QStringLiteral("size sıfırdan büyük olmalı"));
            });
            flags.insert("bold", [&](const Token&) { o.bold = true; });
        };
        QStringList required;
        if (kw == QLatin1String("line")) {
            o.kind = ObjectKind::Line;
            // A line keeps its start in `x` and `y`, which hold the corner of the other kinds;
            // `width` is its thickness.
            attrs = {{"x1", geo(o.x)},
                     {"y1", geo(o.y)},
                     {"x2", geo(o.x2)},
                     {"y2", geo(o.y2)},
                     {"width", [&](const Token& t) { o.lineWidth = number(t); }}};
            required = {"x1", "y1", "x2", "y2"};
        } else {
            attrs = {{"x", geo(o.x)}, {"y", geo(o.y)}, {"w", geo(o.w)}, {"h", geo(o.h)}};
            required = {"x", "y", "w", "h"};
            if (kw == QLatin1String("text")) {
                o.kind = ObjectKind::Text;
                textAttrs();
                flags.insert("italic", [&](const Token&) { o.italic = true; });
                flags.insert("underline", [&](const Token&) { o.underline = true; });
                flags.insert("wrap", [&](const Token&) { o.wrap = true; });
                flags.insert("hide-repeated", [&](const Token&) { o.hideRepeated = true; });
                attrs.insert("align", [&](const Token& t) {
                    o.align = choice(t, {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
                });
                attrs.insert("valign", [&](const Token& t) {
                    o.valign = choice(t, {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")});
                });
                attrs.insert("frame", [&](const Token& t) {
                    // Each side in the list is checked, so `left,top` passes, while an empty value
                    // or a trailing comma gives an empty part and is refused.
                    for (const QString& side : t.value.split(QLatin1Char(',')))
                        if (!QStringList{"all", "left", "top", "right", "bottom"}.contains(side))
                            fail(QStringLiteral("frame: all ya da left,top,right,bottom"));
                    o.frame = t.value;
                });
                attrs.insert("frame-width", [&](const Token& t) { o.frameWidth = number(t); });
                attrs.insert("color", [&](const Token& t) { o.color = color(t); });
                attrs.insert("fill", [&](const Token& t) { o.fill = color(t); });
            } else if (kw == QLatin1String("picture")) {
                o.kind = ObjectKind::Picture;
                attrs.insert("src", [&](const Token& t) { o.src = t.value; });
                attrs.insert("data", [&](const Token& t) {
                    o.data = QByteArray::fromBase64(t.value.toLatin1());
                    // An empty result is the sign that nothing could be read from the value.
                    if (o.data.isEmpty())
                        fail(QStringLiteral("data: base64 resim okunamadı"));
                });
            } else if (kw == QLatin1String("barcode")) {
                o.kind = ObjectKind::Barcode;
                textAttrs();
                attrs.insert("type", [&](const Token& t) {
                    o.barcodeType = choice(t, {QStringLiteral("code128"), QStringLiteral("ean13")});
                });
                attrs.insert("text", [&](const Token& t) { o.showText = yesNo(t); });
            } else {
                // What is left is a chart, because run lets five kinds through. A sixth added
                // there would end up here unless it gets its own branch.
                o.kind = ObjectKind::Chart;
                textAttrs();
                attrs.insert("dataset", [&](const Token& t) { o.dataset = t.value; });
                attrs.insert("label", [&](const Token& t) { o.label = t.value; });
                attrs.insert("value", [&](const Token& t) { o.value = t.value; });
                attrs.insert("title", [&](const Token& t) { o.title = t.value; });
                attrs.insert("sort", [&](const Token& t) {
                    o.sort = choice(t, {QStringLiteral("desc"), QStringLiteral("asc"), QStringLiteral("none")});
                });
                attrs.insert("format", [&](const Token& t) {
                    o.valueFormat =
                        choice(t, {QStringLiteral("money"), QStringLiteral("plain"), QStringLiteral("int")});
                });
                // The same word as for a text, but here it sets the colour of the bars.
                attrs.insert("color", [&](const Token& t) { o.barColor = color(t); });
                required << "dataset"
                         << "label"
                         << "value";
            }
        }
        // For a line, picture or chart the null pointer makes apply refuse a quoted string.
        const bool takesContent = o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode;
        apply(tokens, attrs, flags, takesContent ? &o.content : nullptr);
        // Presence goes by key and not by value, so `x=0` counts as given. Bare words and content
        // add an empty key, which no requirement asks for.
        for (const Token& t : tokens)
            seen << t.key;
        for (const QString& r : required)
            if (!seen.contains(r))
                fail(QStringLiteral("%1 için %2 gerekir").arg(kw, r));
        // A line has no `w` and `h`; its ends may share a coordinate, as a level line's do.
        if (o.kind != ObjectKind::Line && (o.w <= 0 || o.h <= 0))
            fail(QStringLiteral("w ve h sıfırdan büyük olmalı"));
        // Both sides are equal when neither source is given or when both are, and either case is
        // refused.
        if (o.kind == ObjectKind::Picture && o.src.isEmpty() == o.data.isEmpty())
            fail(QStringLiteral("resim için src ya da data (yalnız biri) gerekir"));
        if (takesContent)
            o.compiled = compile(o.content);
        if (o.kind == ObjectKind::Chart) {
            o.compiledLabel = compile(o.label);
            o.compiledValue = compile(o.value);
        }
        // The band opened last owns the object, so moving an object line below another `band` line
        // moves it to that band.
        m_d.bands.last().objects << o;
    }

    // Checks which bands need each other, once all are known.
    void check()
    {
        const DesignBand* data = m_d.band(BandType::Data);
        for (const DesignBand& b : m_d.bands) {
            // Set back to the band's own line; otherwise fail would name the last line of the
            // text.
            m_line = b.sourceLine;
            if (!data && (b.type == BandType::ColumnHeader || b.type == BandType::GroupHeader))
                fail(QStringLiteral("%1 bandı bir data bandı ister").arg(bandTypeName(b.type)));
            // The group header in turn needs a data band, so a footer that passes has both.
            if (b.type == BandType::GroupFooter && !m_d.band(BandType::GroupHeader))
                fail(QStringLiteral("group-footer bandı bir group-header bandı ister"));
        }
    }

    ReportDesign m_d;
    int m_line = 0;
};

void writeTextStyle(QStringList& a, const DesignObject& o)
{
    if (!o.fontFamily.isEmpty())
        a << QStringLiteral("font=") + quote(o.fontFamily);
    // Written when above zero, the same bound the parser sets for a size; otherwise the object's
    // own size is left out.
    if (o.fontSize > 0)
        a << QStringLiteral("size=") + num(o.fontSize);
    if (o.bold)
        a << QStringLiteral("bold");
}

} // namespace

QString bandTypeName(BandType type)
{
    for (const auto& [t, name] : bandNames())
        if (t == type)
            return name;
    // Empty for a type without a row in the table.
    return QString();
}

// Null when the design has no such band. The pointer leads into `bands`, so it must not be used
// after that list has changed.
const DesignBand* ReportDesign::band(BandType type) const
{
    for (const DesignBand& b : bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

ReportDesign ReportDesign::parse(const QString& text) { return DesignParser().run(text); }

// Writes the design in the form parse reads. Numbers are rounded to two decimals, and comments and
// blank lines of the text it was read from do not come back.
QString ReportDesign::toText() const
{
    QStringList out;
    out << QStringLiteral("tzreport 1");
    QStringList r{QStringLiteral("report")};
    if (!title.isEmpty())
        r << QStringLiteral("title=") + quote(title);
    r << QStringLiteral("font=") + quote(fontFamily) << QStringLiteral("size=") + num(fontSize);
    out << r.join(QLatin1Char(' '));

    QStringList p{QStringLiteral("page")};
    // The name stands in for width and height, which parsePage looks up again and refuses beside a
    // `size`.
    if (!paperName.isEmpty()) {
        p << QStringLiteral("size=") + paperName;
        if (landscape)
            p << QStringLiteral("orientation=landscape");
    } else {
        p << QStringLiteral("width=") + num(width)
          << QStringLiteral("height=") + (isRoll() ? QStringLiteral("roll") : num(height));
    }
    // One number when the four sides agree, otherwise all four in the order parsePage reads them.
    if (marginLeft == marginTop && marginTop == marginRight && marginRight == marginBottom)
        p << QStringLiteral("margins=") + num(marginLeft);
    else
        p << QStringLiteral("margins=\"%1 %2 %3 %4\"")
                 .arg(num(marginLeft), num(marginTop), num(marginRight), num(marginBottom));
    out << p.join(QLatin1Char(' '));

    for (const DesignBand& b : bands) {
        QStringList bl{QStringLiteral("band"), bandTypeName(b.type)};
        if (!b.dataset.isEmpty())
            bl << QStringLiteral("dataset=") + attrValue(b.dataset);
        // Quoted in every case, as a template may hold blanks and quotes.
        if (!b.groupBy.isEmpty())
            bl << QStringLiteral("by=") + quote(b.groupBy);
        if (b.stripe.isValid())
            bl << QStringLiteral("stripe=") + b.stripe.name();
        bl << QStringLiteral("height=") + num(b.height);
        out << bl.join(QLatin1Char(' '));
        for (const DesignObject& o : b.objects) {
            QStringList a;
            // Lines are finished here and skip the rest, because they have ends in place of a box.
            if (o.kind == ObjectKind::Line) {
                a << QStringLiteral("line") << QStringLiteral("x1=") + num(o.x) << QStringLiteral("y1=") + num(o.y)
                  << QStringLiteral("x2=") + num(o.x2) << QStringLiteral("y2=") + num(o.y2);
                // Left out at 0.2. This and the other values left out below have to agree with the
                // starting values in DesignObject, or a design would read back changed.
                if (o.lineWidth != 0.2)
                    a << QStringLiteral("width=") + num(o.lineWidth);
                out << QStringLiteral("  ") + a.join(QLatin1Char(' '));
                continue;
            }
            // Indexed by the number of the kind, so the order must follow ObjectKind; `line` keeps
            // its place though lines never get here.
            static const char* kinds[] = {"text", "line", "picture", "barcode", "chart"};
            a << QString::fromLatin1(kinds[int(o.kind)]) << QStringLiteral("x=") + num(o.x)
              << QStringLiteral("y=") + num(o.y) << QStringLiteral("w=") + num(o.w) << QStringLiteral("h=") + num(o.h);
            switch (o.kind) {
            case ObjectKind::Text:
                writeTextStyle(a, o);
                if (o.italic)
                    a << QStringLiteral("italic");
                if (o.underline)
                    a << QStringLiteral("underline");
                if (o.align != QLatin1String("left"))
                    a << QStringLiteral("align=") + o.align;
                if (o.valign != QLatin1String("top"))
                    a << QStringLiteral("valign=") + o.valign;
                if (!o.frame.isEmpty())
                    a << QStringLiteral("frame=") + o.frame;
                if (o.frameWidth != 0.2)
                    a << QStringLiteral("frame-width=") + num(o.frameWidth);
                if (o.wrap)
                    a << QStringLiteral("wrap");
                if (o.hideRepeated)
                    a << QStringLiteral("hide-repeated");
                if (o.color.isValid())
                    a << QStringLiteral("color=") + o.color.name();
                if (o.fill.isValid())
                    a << QStringLiteral("fill=") + o.fill.name();
                a << quote(o.content);
                break;
            case ObjectKind::Picture:
                // A parsed picture has exactly one of the two, so the other needs no mention.
                if (!o.src.isEmpty())
                    a << QStringLiteral("src=") + quote(o.src);
                else
                    a << QStringLiteral("data=") + QString::fromLatin1(o.data.toBase64());
                break;
            case ObjectKind::Barcode:
                if (o.barcodeType != QLatin1String("code128"))
                    a << QStringLiteral("type=") + o.barcodeType;
                if (!o.showText)
                    a << QStringLiteral("text=no");
                writeTextStyle(a, o);
                a << quote(o.content);
                break;
            case ObjectKind::Chart:
                // The three attributes the parser demands of a chart are written without a
                // condition.
                a << QStringLiteral("dataset=") + attrValue(o.dataset) << QStringLiteral("label=") + quote(o.label)
                  << QStringLiteral("value=") + quote(o.value);
                if (!o.title.isEmpty())
                    a << QStringLiteral("title=") + quote(o.title);
                if (o.sort != QLatin1String("desc"))
                    a << QStringLiteral("sort=") + o.sort;
                if (o.valueFormat != QLatin1String("money"))
                    a << QStringLiteral("format=") + o.valueFormat;
                if (o.barColor.isValid())
                    a << QStringLiteral("color=") + o.barColor.name();
                writeTextStyle(a, o);
                break;
            case ObjectKind::Line: break;
            }
            out << QStringLiteral("  ") + a.join(QLatin1Char(' '));
        }
    }
    // The line break at the end gives the parser one empty last line, which it skips.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// False when the path is no file or cannot be opened, with `text` left as it was. A file over the
// limit throws, and the message carries `shownName` in place of the path.
bool readDesignFile(const QString& path, const QString& shownName, QString& text)
{
    const QFileInfo info(path);
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    // A file already known to be too large is not read. Otherwise one byte more than the limit is
    // asked for, so that a file which grew after its size was taken is noticed as well; one of
    // exactly the limit passes.
    const QByteArray bytes = info.size() > MaxDesignFileBytes ? QByteArray() : f.read(MaxDesignFileBytes + 1);
    if (info.size() > MaxDesignFileBytes || bytes.size() > MaxDesignFileBytes)
        throw ReportError(QStringLiteral("Tasarım dosyası çok büyük: ") + shownName);
    text = QString::fromUtf8(bytes);
    return true;
}
