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
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        // A line break written as CR LF is one break.
        if (c == U'\r' && i + 1 < points.size() && points[i + 1] == U'\n')
            continue;
        const QChar::Category cat = QChar::category(c);
        if (cat == QChar::Separator_Space || (form == TextForm::Name && breaksLine(c))) {
            out += QLatin1Char(' ');
            continue;
        }
        // Zero-width spaces and joiners, direction marks, the byte-order mark, a soft hyphen.
        if (breaksLine(c) || cat == QChar::Other_Control || cat == QChar::Other_Format)
            continue;
        out += QString::fromUcs4(&c, 1);
    }
    return form == TextForm::Name ? out.trimmed() : out;
}

} // namespace StoredText
