/*
 * Changes case by Turkish rules, compares texts with case ignored, and turns dates and times into
 * text and back. The case functions for whole texts run lowerChar or upperChar over each UTF-16
 * unit through mapChars, while foldUtf8 does the same folding straight on UTF-8 bytes. Moments
 * pass through wall(), which fixes them to UTC, so what toDb writes, fromDb reads back with the
 * same date and clock time. No state is kept between calls.
 */
#include "TrText.h"

#include "Utf8.h"

#include <QChar>

namespace TrText {

namespace {
constexpr char32_t DottedCapitalI = 0x0130; // İ
constexpr char32_t DotlessSmallI = 0x0131;  // ı
const char* const StorageFormat = "yyyy-MM-dd HH:mm:ss";
const char* const TextFormat = "dd.MM.yyyy HH:mm:ss";

// One unit in gives one unit out, so the result is as long as the text and positions in one hold
// for the other.
template <typename F> QString mapChars(const QString& text, F map)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Half of a surrogate pair is no character by itself; both halves are copied so that the
        // pair stays whole.
        if (c.isSurrogate()) {
            out.append(c);
            continue;
        }
        out.append(QChar(static_cast<char16_t>(map(c.unicode()))));
    }
    return out;
}
} // namespace

char32_t lowerChar(char32_t c)
{
    if (c == U'I')
        return DotlessSmallI;
    if (c == DottedCapitalI)
        return U'i';
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    const char32_t l = QChar::toLower(c);
    return l;
}

char32_t upperChar(char32_t c)
{
    if (c == U'i')
        return DottedCapitalI;
    if (c == DotlessSmallI)
        return U'I';
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') ? c - 32 : c;
    return QChar::toUpper(c);
}

QString lower(const QString& text) { return mapChars(text, lowerChar); }
QString upper(const QString& text) { return mapChars(text, upperChar); }

bool foldUtf8(const unsigned char* text, int n, std::string& out)
{
    const unsigned char* p = text;
    const unsigned char* end = text + n;
    out.clear();
    out.reserve(size_t(n) + 8);
    bool changed = false;
    while (p < end) {
        if (*p < 0x80) {
            // Most names are ASCII: their bytes are folded without decoding.
            const unsigned char c = *p++;
            if (c >= 'A' && c <= 'Z') {
                changed = true;
                if (c == 'I')
                    Utf8::encode(DotlessSmallI, out);
                else
                    out += char(c + 32);
            } else {
                out += char(c);
            }
            continue;
        }
        const char32_t cp = Utf8::decode(p, end);
        const char32_t folded = foldChar(cp);
        // `out` holds the full folded text even when the answer is false.
        changed = changed || folded != cp;
        Utf8::encode(folded, out);
    }
    return changed;
}

// Expects a folded letter: U'b' gives 1, U'B' gives -1.
int alphabetIndex(char32_t c)
{
    for (int i = 0; i < AlphabetSize; ++i)
        if (Alphabet[i] == c)
            return i;
    return -1;
}

// Under the Turkish fold "I" equals "ı" but differs from "i".
bool equalsIgnoringCase(const QString& a, const QString& b) { return fold(a) == fold(b); }

bool containsIgnoringCase(const QString& haystack, const QString& needle)
{
    return fold(haystack).contains(fold(needle));
}

bool hasCasedLetter(const QString& text)
{
    // Both directions are tried, as a small letter changes only in upperChar and a capital only in
    // lowerChar.
    for (QChar c : text)
        if (lowerChar(c.unicode()) != c.unicode() || upperChar(c.unicode()) != c.unicode())
            return true;
    return false;
}

QString shortDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }
QString longTime(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }
QString shortTime(const QTime& time) { return time.toString(QStringLiteral("HH:mm")); }

QString dayName(const QDate& date)
{
    static const char* const names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    // An invalid date has day of week 0, which would index before the array.
    if (!date.isValid())
        return QString();
    return QString::fromUtf8(names[date.dayOfWeek() - 1]);
}

QString dateTimeText(const QDateTime& moment) { return moment.toString(QLatin1String(TextFormat)); }

QDateTime wall(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

QDateTime parseDateTimeText(const QString& text)
{
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), QLatin1String(TextFormat));
    // The parser yields local time; its date and clock time are taken over into UTC as they stand,
    // not converted.
    return parsed.isValid() ? wall(parsed.date(), parsed.time()) : QDateTime();
}

QString toDb(const QDateTime& moment) { return moment.toString(QLatin1String(StorageFormat)); }
QString toDb(const QDate& date) { return toDb(wall(date, QTime(0, 0))); }
// 09:05 is stored as "1899-12-30 09:05:00".
QString toDb(const QTime& time) { return toDb(wall(timeOnlyDate(), time)); }

QDateTime fromDb(const QString& text)
{
    if (text.isEmpty())
        return QDateTime();
    // The stored form read by hand: a list shows thousands of moments, and the general parser
    // asks the C library for the local time zone at each one.
    if (text.size() == 19 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-') &&
        text[10] == QLatin1Char(' ') && text[13] == QLatin1Char(':') && text[16] == QLatin1Char(':')) {
        // Gives -1 at the first character that is not a digit, a value no run of digits can
        // produce; "07" gives 0, then 7.
        const auto number = [&](int from, int length) {
            int n = 0;
            for (int i = from; i < from + length; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    return -1;
                n = n * 10 + (c - u'0');
            }
            return n;
        };
        const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
        const int h = number(11, 2), mi = number(14, 2), se = number(17, 2);
        if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || se < 0)
            return QDateTime();
        const QDate date(y, mo, d);
        const QTime time(h, mi, se);
        // Digits in the right places may still name no real day: 2024-02-30 comes back invalid.
        return date.isValid() && time.isValid() ? wall(date, time) : QDateTime();
    }
    const QDateTime parsed = QDateTime::fromString(text, QLatin1String(StorageFormat));
    return parsed.isValid() ? wall(parsed.date(), parsed.time()) : QDateTime();
}

QDate timeOnlyDate() { return QDate(1899, 12, 30); }

qsizetype length(const QString& text)
{
    qsizetype n = 0;
    // A surrogate pair is counted at its high half, so "a" followed by an emoji gives 2 although
    // size() is 3.
    for (QChar c : text)
        if (!c.isLowSurrogate())
            ++n;
    return n;
}

} // namespace TrText
