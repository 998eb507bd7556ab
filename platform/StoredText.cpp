#include "StoredText.h"

#include <QList>

namespace StoredText {

namespace {

bool breaksLine(char32_t c)
{
    switch (c) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085': return true;
    default: {
        const QChar::Category cat = QChar::category(c);
        return cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
    }
    }
}

} // namespace

QString inForm(const QString& text, TextForm form)
{
    if (form == TextForm::AsGiven)
        return text;
    QString out;
    out.reserve(text.size());
    const QList<uint> points = text.toUcs4();
    // In a name, a run of line breaks and tabs with the blanks around it is one blank: "Ali⏎⇥Veli"
    // is "Ali Veli", as it stood on one line.
    bool broke = false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        const QChar::Category cat = QChar::category(c);
        if (form == TextForm::Name && breaksLine(c)) {
            if (!out.endsWith(QLatin1Char(' ')))
                out += QLatin1Char(' ');
            broke = true;
            continue;
        }
        if (cat == QChar::Separator_Space) {
            if (!broke)
                out += QLatin1Char(' ');
            continue;
        }
        broke = false;
        // Zero-width spaces and joiners, direction marks, the byte-order mark, a soft hyphen.
        if (breaksLine(c) || cat == QChar::Other_Control || cat == QChar::Other_Format)
            continue;
        out += QString::fromUcs4(&c, 1);
    }
    // Composed, as a keyboard types it: "I" and a combining dot above, pasted from a phone, is the
    // "İ" every search and comparison looks for.
    out = out.normalized(QString::NormalizationForm_C);
    return form == TextForm::Name ? out.trimmed() : out;
}

} // namespace StoredText
