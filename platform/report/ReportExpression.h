#pragma once

#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

// The data expressions of a design: what stands between [ and ] in a text. Declarative only:
// values, fields, + - * /, and a few functions; nothing is assigned, nothing loops.
//
//   [TABLO3.Alan1]                   a field of a named dataset (names ignore case)
//   [GECICIURETIMHIZMET.tutar|money] a value with a display format after "|"
//   [SUM(URUNLER.Stok * URUNLER.Fiyat)|money], [COUNT()]   totals over the printed data rows
//   [PAGE] [PAGES] [LINE] [NOW|dd.MM.yyyy HH:mm] [DATE] [TIME]
//
// Numbers are exact (Money); a text that reads as an amount ("12,5") counts as a number in sums
// and arithmetic. Formats: money (1.234,50), plain (1234,5), int (1235), or a date pattern.

struct ReportValue
{
    enum class Kind { Null, Text, Number, Moment };
    Kind kind = Kind::Null;
    QString text;
    Money number;
    QDateTime moment;

    static ReportValue ofText(const QString& t)
    {
        ReportValue v;
        v.kind = Kind::Text;
        v.text = t;
        return v;
    }
    static ReportValue ofNumber(Money m)
    {
        ReportValue v;
        v.kind = Kind::Number;
        v.number = m;
        return v;
    }
    static ReportValue ofMoment(const QDateTime& d)
    {
        ReportValue v;
        v.kind = Kind::Moment;
        v.moment = d;
        return v;
    }
    // QString, qint64/int, Money, QDateTime/QDate/QTime or null, as the data layer hands them over.
    static ReportValue fromVariant(const QVariant& v);

    // The value as an amount when it is one (a text counts when it reads as one).
    bool asNumber(Money& out) const;
    // The text shown for the value under a display format ("" = the value's own form).
    QString format(const QString& displayFormat) const;
};

struct ExprNode
{
    enum class Kind { Number, Text, Field, Sum, Count, Page, Pages, Line, Now, Date, Time, Add, Sub, Mul, Div, Neg };
    Kind kind = Kind::Number;
    Money number;
    QString text;
    QString dataset; // Field
    QString field;   // Field
    std::shared_ptr<ExprNode> a, b;
    int depth = 1; // levels of this node and those below it
};

// Expressions nest at most this deep: evaluating (and freeing) a tree goes down it recursively,
// and a design with thousands of levels would overflow the stack at every print.
inline constexpr int MaxExpressionDepth = 64;
using ExprPtr = std::shared_ptr<ExprNode>;

// What an expression needs from the renderer while it is evaluated.
class ExprContext
{
public:
    virtual ~ExprContext() = default;
    virtual ReportValue field(const QString& dataset, const QString& field) = 0;
    virtual ReportValue aggregate(const ExprNode* node) = 0; // Sum and Count nodes
    virtual int page() = 0;
    virtual int line() = 0;
};

// Throws ReportError (without a line number; the design parser adds it) on a syntax error and on
// an expression nested deeper than MaxExpressionDepth.
ExprPtr parseExpression(const QString& text);
ReportValue evaluate(const ExprNode& node, ExprContext& ctx);
// Every Field node below `node` (for checking that the datasets exist) and every aggregate.
void collectFields(const ExprNode& node, QList<const ExprNode*>& out);
void collectAggregates(const ExprNode& node, QList<const ExprNode*>& out);

// A text with expressions in it: "Sayfa [PAGE] / [PAGES]". "[[" stands for a literal "[".
struct TemplatePart
{
    QString literal;
    ExprPtr expr;
    QString format;
};

class TextTemplate
{
public:
    // Throws ReportError on an unclosed bracket or a bad expression.
    static TextTemplate parse(const QString& text);
    const QList<TemplatePart>& parts() const { return m_parts; }
    bool isEmpty() const { return m_parts.isEmpty(); }
    QString evaluate(ExprContext& ctx) const;
    // A template that is one expression alone ("[X.Y]"), for values that are not texts.
    const TemplatePart* single() const { return m_parts.size() == 1 && m_parts[0].expr ? &m_parts[0] : nullptr; }

private:
    QList<TemplatePart> m_parts;
};

// Stands in the rendered text for the page count, which is known only once every page is laid out.
inline const QString PageCountMark = QStringLiteral("\u0001PAGES\u0001");
