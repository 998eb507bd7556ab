/*
 * Turns the bracketed expressions of a report text into small trees and computes them against the
 * current data. TextTemplate::parse cuts a text into literal and expression parts, and a
 * recursive-descent Parser builds one tree per expression; evaluate can then walk that tree
 * repeatedly, asking the ExprContext for fields, aggregates, page and line. Results travel as
 * ReportValue, whose kind decides how they add up and print. Bad syntax throws ReportError at
 * parse time, while arithmetic without a numeric result yields Null, which prints as an empty
 * string. The collect functions list a tree's nodes without evaluating it.
 */
#include "ReportExpression.h"

#include "Clock.h"
#include "ReportError.h"
#include "TrText.h"

#include <QLocale>

#include <algorithm>

namespace {

// Unicode letters count, so a Turkish name such as ÜRÜN is accepted. A space, a dot or an operator
// ends the name.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// One method per precedence level: parseSum calls parseProduct, which calls parseUnary, which
// calls parsePrimary, and parentheses lead back to parseSum. An instance serves one text, because
// the position only moves forward and is never reset.
class Parser
{
public:
    explicit Parser(const QString& text) : m_s(text) {}

    ExprPtr parseAll()
    {
        ExprPtr e = parseSum();
        skipSpace();
        // parseSum stops quietly at the first thing it cannot continue with, so leftovers must be
        // rejected here. For "1 2" it returns the 1, and without this check the 2 would be dropped
        // unnoticed.
        if (m_i < m_s.size())
            fail(QStringLiteral("beklenmeyen \"%1\"").arg(m_s.mid(m_i)));
        return e;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        // A long expression is named by its beginning.
        const QString shown = m_s.size() > 80 ? m_s.left(80) + QStringLiteral("…") : m_s;
        // Both values go into a single arg() call: with chained calls, a "%2" typed in the
        // expression itself would be taken for a placeholder.
        throw ReportError(QStringLiteral("ifade \"%1\": %2").arg(shown, what));
    }
    [[noreturn]] void tooDeep() const
    {
        fail(QStringLiteral("iç içe en fazla %1 düzey olabilir").arg(MaxExpressionDepth));
    }
    // Counts the levels the parser goes down ("(", "SUM(", "-"), so that deep input fails
    // before the parser's own recursion gets deep.
    struct Level
    {
        // Lives as long as the recursive call it guards; the destructor gives the level back, so
        // "(1)+(2)" nests one deep, not two.
        explicit Level(Parser& p) : parser(p)
        {
            if (++parser.m_nesting > MaxExpressionDepth)
                parser.tooDeep();
        }
        ~Level() { --parser.m_nesting; }
        Parser& parser;
    };
    void skipSpace()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    // Consumes the character only on a match. On a mismatch just the spaces before it are skipped,
    // so callers can try one operator after another.
    bool eat(QChar c)
    {
        skipSpace();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    // Long chains (1+1+1+…) grow the tree without nesting in the text: its depth is checked too.
    ExprPtr binary(ExprNode::Kind k, ExprPtr a, ExprPtr b) const
    {
        auto n = std::make_shared<ExprNode>();
        n->kind = k;
        // The evaluating and collecting functions recurse once per tree level, so this depth
        // bounds their stack use. In 1+1+1 the first sum becomes the left child of the second,
        // making the tree one level deeper for each further term, although m_nesting stays at 0.
        n->depth = 1 + std::max(a ? a->depth : 0, b ? b->depth : 0);
        if (n->depth > MaxExpressionDepth)
            tooDeep();
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    // The loop groups from the left: 10-4-3 becomes (10-4)-3 = 3. Recursing on the right side
    // instead would give 10-(4-3) = 9.
    ExprPtr parseSum()
    {
        ExprPtr left = parseProduct();
        for (;;) {
            if (eat(QLatin1Char('+')))
                left = binary(ExprNode::Kind::Add, left, parseProduct());
            else if (eat(QLatin1Char('-')))
                left = binary(ExprNode::Kind::Sub, left, parseProduct());
            else
                return left;
        }
    }
    ExprPtr parseProduct()
    {
        ExprPtr left = parseUnary();
        for (;;) {
            if (eat(QLatin1Char('*')))
                left = binary(ExprNode::Kind::Mul, left, parseUnary());
            else if (eat(QLatin1Char('/')))
                left = binary(ExprNode::Kind::Div, left, parseUnary());
            else
                return left;
        }
    }
    // The sign binds tighter than * and /, so -2*3 is read as (-2)*3. Since parseProduct takes its
    // right operand from here too, 2*-3 is valid.
    ExprPtr parseUnary()
    {
        if (eat(QLatin1Char('-'))) {
            Level level(*this);
            return binary(ExprNode::Kind::Neg, parseUnary(), nullptr);
        }
        return parsePrimary();
    }
    // Returns an empty string when no name character follows; it is up to the caller to turn that
    // into an error.
    QString name()
    {
        skipSpace();
        const int start = m_i;
        while (m_i < m_s.size() && isNameChar(m_s[m_i]))
            ++m_i;
        return m_s.mid(start, m_i - start);
    }
    ExprPtr parsePrimary()
    {
        skipSpace();
        if (m_i >= m_s.size())
            fail(QStringLiteral("ifade eksik"));
        const QChar c = m_s[m_i];
        auto n = std::make_shared<ExprNode>();
        if (c == QLatin1Char('(')) {
            ++m_i;
            Level level(*this);
            ExprPtr e = parseSum();
            if (!eat(QLatin1Char(')')))
                fail(QStringLiteral("\")\" eksik"));
            return e;
        }
        if (c == QLatin1Char('"')) {
            ++m_i;
            QString t;
            // There is no escape character: the next quote always ends the text, so a quoted text
            // cannot contain a double quote.
            while (m_i < m_s.size() && m_s[m_i] != QLatin1Char('"'))
                t += m_s[m_i++];
            if (m_i >= m_s.size())
                fail(QStringLiteral("kapanmayan tırnak"));
            ++m_i;
            n->kind = ExprNode::Kind::Text;
            n->text = t;
            return n;
        }
        // Digits are tested before names, so a dataset name cannot start with a digit, though it
        // may contain one, as in TABLO3.
        if (c.isDigit()) {
            const int start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == QLatin1Char('.')))
                ++m_i;
            QString digits = m_s.mid(start, m_i - start);
            // Expressions write decimals with a point, and Money::parse is given a comma: "12.50"
            // is passed on as "12,50".
            digits.replace(QLatin1Char('.'), QLatin1Char(','));
            const auto m = Money::parse(digits);
            if (!m)
                fail(QStringLiteral("sayı okunamadı"));
            n->kind = ExprNode::Kind::Number;
            n->number = *m;
            return n;
        }
        const QString first = name();
        if (first.isEmpty())
            fail(QStringLiteral("beklenmeyen \"%1\"").arg(c));
        // A dot makes it a field whatever the first word is, so a dataset may even be called SUM
        // or DATE. Whether the dataset and field exist is not checked here.
        if (eat(QLatin1Char('.'))) {
            const QString second = name();
            if (second.isEmpty())
                fail(QStringLiteral("\"%1.\" sonrasında alan adı eksik").arg(first));
            n->kind = ExprNode::Kind::Field;
            n->dataset = first;
            n->field = second;
            return n;
        }
        // The built-in words match in any letter case. QString::toUpper ignores the locale, so
        // "line" becomes "LINE" on a Turkish system as well.
        const QString fn = first.toUpper();
        const bool call = eat(QLatin1Char('('));
        if (fn == QLatin1String("SUM")) {
            if (!call)
                fail(QStringLiteral("SUM( ) bekleniyor"));
            n->kind = ExprNode::Kind::Sum;
            Level level(*this);
            n->a = parseSum();
            n->depth = 1 + n->a->depth;
            if (n->depth > MaxExpressionDepth)
                tooDeep();
        } else if (fn == QLatin1String("COUNT")) {
            if (!call)
                fail(QStringLiteral("COUNT( ) bekleniyor"));
            n->kind = ExprNode::Kind::Count;
        } else {
            static const QList<QPair<QString, ExprNode::Kind>> names{
                {QStringLiteral("PAGE"), ExprNode::Kind::Page}, {QStringLiteral("PAGES"), ExprNode::Kind::Pages},
                {QStringLiteral("LINE"), ExprNode::Kind::Line}, {QStringLiteral("NOW"), ExprNode::Kind::Now},
                {QStringLiteral("DATE"), ExprNode::Kind::Date}, {QStringLiteral("TIME"), ExprNode::Kind::Time}};
            bool known = false;
            for (const auto& [word, kind] : names)
                if (word == fn) {
                    n->kind = kind;
                    known = true;
                }
            if (!known)
                fail(QStringLiteral("bilinmeyen ad \"%1\" (veri kümesi.alan ya da SUM, COUNT, PAGE, PAGES, LINE, "
                                    "NOW, DATE, TIME)")
                         .arg(first));
        }
        // Shared by all the words: PAGE and PAGE() are both valid. COUNT takes no argument, so
        // COUNT(A.B) ends here with an error.
        if (call && !eat(QLatin1Char(')')))
            fail(QStringLiteral("\")\" eksik"));
        return n;
    }

    QString m_s;
    // Index of the next unread character.
    int m_i = 0;
    // Number of Level objects currently open.
    int m_nesting = 0;
};

// A Null operand passes asNumber and takes part in the calculation; a moment or a non-numeric text
// makes the whole result Null.
ReportValue numberOrNull(const ReportValue& a, const ReportValue& b, Money (*op)(Money, Money))
{
    Money x, y;
    if (!a.asNumber(x) || !b.asNumber(y))
        return ReportValue();
    return ReportValue::ofNumber(op(x, y));
}

} // namespace

// Dates and times both become moments: a date is put at midnight, a time on
// TrText::timeOnlyDate(). format() recognises these two conventions, so they must change together.
ReportValue ReportValue::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return ReportValue();
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return ofNumber(v.value<Money>());
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return ofNumber(Money::fromInt(v.toLongLong()));
    case QMetaType::QDateTime: return ofMoment(v.toDateTime());
    case QMetaType::QDate: return ofMoment(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
    case QMetaType::QTime: return ofMoment(QDateTime(TrText::timeOnlyDate(), v.toTime(), Qt::UTC));
    default: return ofText(v.toString());
    }
}

// Null succeeds here with a default Money. A caller that must tell an empty value from a number
// has to look at kind as well.
bool ReportValue::asNumber(Money& out) const
{
    switch (kind) {
    case Kind::Number: out = number; return true;
    case Kind::Text: {
        const auto m = Money::parse(text.trimmed());
        if (!m)
            return false;
        out = *m;
        return true;
    }
    case Kind::Null: out = Money(); return true;
    case Kind::Moment: return false;
    }
    return false;
}

QString ReportValue::format(const QString& displayFormat) const
{
    const QString f = displayFormat.trimmed();
    if (kind == Kind::Null)
        return QString();
    if (f.isEmpty()) {
        switch (kind) {
        case Kind::Text: return text;
        case Kind::Number: return number.toPlainText();
        case Kind::Moment:
            // The placeholder date is tested before midnight, so that a time of 00:00 still prints
            // as a time and not as a date.
            if (moment.date() == TrText::timeOnlyDate())
                return TrText::longTime(moment.time());
            if (moment.time() == QTime(0, 0))
                return TrText::shortDate(moment.date());
            return TrText::dateTimeText(moment);
        case Kind::Null: break;
        }
        return QString();
    }
    const QString lf = f.toLower();
    if (lf == QLatin1String("money") || lf == QLatin1String("plain") || lf == QLatin1String("int")) {
        Money m;
        // A value that does not fit the numeric format falls back to its default form. The empty
        // format is handled above, so this call cannot recurse again.
        if (kind == Kind::Moment || !asNumber(m))
            return format(QString());
        if (lf == QLatin1String("money"))
            return m.rounded(2).toText();
        if (lf == QLatin1String("plain"))
            return m.toPlainText();
        return QString::number(m.roundedToInt());
    }
    // A date pattern, in Turkish.
    QDateTime d = moment;
    if (kind == Kind::Text) {
        d = TrText::parseDateTimeText(text.trimmed());
        if (!d.isValid())
            return text;
    } else if (kind != Kind::Moment) {
        return format(QString());
    }
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Uses f and not the lowercased lf, because case matters in a date pattern: "MM" is the month
    // and "mm" the minutes.
    return tr.toString(d, f);
}

ExprPtr parseExpression(const QString& text) { return Parser(text).parseAll(); }

ReportValue evaluate(const ExprNode& n, ExprContext& ctx)
{
    using K = ExprNode::Kind;
    switch (n.kind) {
    case K::Number: return ReportValue::ofNumber(n.number);
    case K::Text: return ReportValue::ofText(n.text);
    case K::Field: return ctx.field(n.dataset, n.field);
    case K::Sum:
    // The node's address identifies the aggregate to the context. collectAggregates hands out the
    // same addresses, so the tree must stay alive while they are in use.
    case K::Count: return ctx.aggregate(&n);
    case K::Page: return ReportValue::ofNumber(Money::fromInt(ctx.page()));
    // Yields the PageCountMark text rather than a number, unlike PAGE, which asks the context.
    case K::Pages: return ReportValue::ofText(PageCountMark);
    case K::Line: return ReportValue::ofNumber(Money::fromInt(ctx.line()));
    case K::Now: return ReportValue::ofMoment(Clock::now());
    case K::Date: return ReportValue::ofMoment(QDateTime(Clock::today(), QTime(0, 0), Qt::UTC));
    case K::Time: return ReportValue::ofMoment(QDateTime(TrText::timeOnlyDate(), Clock::now().time(), Qt::UTC));
    case K::Neg: {
        Money x;
        const ReportValue v = evaluate(*n.a, ctx);
        return v.asNumber(x) ? ReportValue::ofNumber(-x) : ReportValue();
    }
    case K::Add: {
        const ReportValue a = evaluate(*n.a, ctx);
        const ReportValue b = evaluate(*n.b, ctx);
        Money x, y;
        // Null is excluded explicitly because asNumber accepts it. Null + 5 therefore gives the
        // text "5", and two Nulls an empty text. Numeric texts do add up: "12" + 3 is 15, not
        // "123".
        if (a.asNumber(x) && b.asNumber(y) && a.kind != ReportValue::Kind::Null && b.kind != ReportValue::Kind::Null)
            return ReportValue::ofNumber(x + y);
        // Texts join: "SİPARİŞ " + TABLO3.Alan5.
        return ReportValue::ofText(a.format(QString()) + b.format(QString()));
    }
    case K::Sub: return numberOrNull(evaluate(*n.a, ctx), evaluate(*n.b, ctx), [](Money x, Money y) { return x - y; });
    case K::Mul: return numberOrNull(evaluate(*n.a, ctx), evaluate(*n.b, ctx), [](Money x, Money y) { return x * y; });
    case K::Div: {
        const ReportValue a = evaluate(*n.a, ctx);
        const ReportValue b = evaluate(*n.b, ctx);
        Money x, y;
        // A division by zero shows nothing rather than stopping the whole report.
        if (!a.asNumber(x) || !b.asNumber(y) || y.isZero())
            return ReportValue();
        return ReportValue::ofNumber(x / y);
    }
    }
    return ReportValue();
}

// Also goes into the argument of SUM, so fields used only inside a total are found. The pointers
// belong to the tree and are valid only as long as it is.
void collectFields(const ExprNode& n, QList<const ExprNode*>& out)
{
    if (n.kind == ExprNode::Kind::Field)
        out << &n;
    if (n.a)
        collectFields(*n.a, out);
    if (n.b)
        collectFields(*n.b, out);
}

// An aggregate is listed before those inside its own argument.
void collectAggregates(const ExprNode& n, QList<const ExprNode*>& out)
{
    if (n.kind == ExprNode::Kind::Sum || n.kind == ExprNode::Kind::Count)
        out << &n;
    if (n.a)
        collectAggregates(*n.a, out);
    if (n.b)
        collectAggregates(*n.b, out);
}

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // "[[" stands for a literal "[", so "[[A.B]" prints as [A.B]; a "]" outside an expression
        // needs no doubling.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {
            literal += c;
            i += 2;
            continue;
        }
        // Find the closing bracket, skipping quoted texts inside the expression.
        int j = i + 1;
        bool quoted = false;
        while (j < text.size() && (quoted || text[j] != QLatin1Char(']'))) {
            if (text[j] == QLatin1Char('"'))
                quoted = !quoted;
            ++j;
        }
        // An unclosed quote also ends up here, since it hides the closing bracket from the search.
        if (j >= text.size())
            throw ReportError(QStringLiteral("\"[\" kapanmamış: %1").arg(text.mid(i)));
        if (!literal.isEmpty()) {
            t.m_parts.append({literal, nullptr, QString()});
            literal.clear();
        }
        // For "[A.B|money]", i is 0 and j is 10, so inside is the 9 characters "A.B|money". The
        // bar at index 3 splits it into the expression "A.B" and the format "money". A bar within
        // quotes belongs to the text.
        const QString inside = text.mid(i + 1, j - i - 1);
        int bar = -1;
        quoted = false;
        for (int k = 0; k < inside.size(); ++k) {
            if (inside[k] == QLatin1Char('"'))
                quoted = !quoted;
            else if (inside[k] == QLatin1Char('|') && !quoted) {
                bar = k;
                break;
            }
        }
        TemplatePart part;
        part.expr = parseExpression(bar < 0 ? inside : inside.left(bar));
        if (bar >= 0)
            part.format = inside.mid(bar + 1).trimmed();
        t.m_parts.append(part);
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.m_parts.append({literal, nullptr, QString()});
    return t;
}

QString TextTemplate::evaluate(ExprContext& ctx) const
{
    QString out;
    // A part without an expression is a literal. The leading :: is needed because this method
    // hides the free evaluate function.
    for (const TemplatePart& p : m_parts)
        out += p.expr ? ::evaluate(*p.expr, ctx).format(p.format) : p.literal;
    return out;
}
