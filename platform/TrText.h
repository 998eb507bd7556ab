#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <string>

// The system's locale is Turkish whatever the machine's: every date, time, weekday name and case
// change that the program writes or shows comes from here.
namespace TrText {

// Turkish case rules: i <-> İ, ı <-> I; every other letter by its Unicode mapping, one to one.
char32_t lowerChar(char32_t c);
char32_t upperChar(char32_t c);
QString lower(const QString& text);
QString upper(const QString& text);

// The form two texts are compared in when case does not matter: each character in Turkish lower
// case, a character beyond the Basic Multilingual Plane as it is. The one fold of the program: the
// filters' values, the SQL function tz_fold and the folded copies (FoldedColumn, which folds some
// scripts only) all come to this.
inline char32_t foldChar(char32_t c)
{
    if (c < 0x80 && c != U'I')
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    return c > 0xFFFF ? c : lowerChar(c);
}
inline QString fold(const QString& text) { return lower(text); }
// The same over UTF-8 of `n` bytes (as SQLite hands a text over), into `out`; false when folding
// changes nothing (the text itself is then the answer).
bool foldUtf8(const unsigned char* text, int n, std::string& out);

// The Turkish alphabet in its order, as lists sort their texts (after digits and punctuation,
// before every other script).
inline constexpr char32_t Alphabet[] = {U'a', U'b',   U'c', 0x00E7, U'd',   U'e', U'f', U'g',   0x011F, U'h', 0x0131,
                                        U'i', U'j',   U'k', U'l',   U'm',   U'n', U'o', 0x00F6, U'p',   U'q', U'r',
                                        U's', 0x015F, U't', U'u',   0x00FC, U'v', U'w', U'x',   U'y',   U'z'};
inline constexpr int AlphabetSize = int(sizeof(Alphabet) / sizeof(Alphabet[0]));
// A folded letter's place in the alphabet, -1 for any other character.
int alphabetIndex(char32_t c);

bool equalsIgnoringCase(const QString& a, const QString& b);
bool containsIgnoringCase(const QString& haystack, const QString& needle);
// True when the text holds a letter that has another case (so folding could change it).
bool hasCasedLetter(const QString& text);
// The length of a text as a user counts it: characters (code points), so an emoji, which Qt keeps
// as two UTF-16 units, counts one.
qsizetype length(const QString& text);

QString shortDate(const QDate& date); // dd.MM.yyyy
QString longTime(const QTime& time);  // HH:mm:ss
QString shortTime(const QTime& time); // HH:mm
QString dayName(const QDate& date);   // Pazartesi … Pazar
// Dates kept as text in the database (for example the last promised delivery) use this form.
QString dateTimeText(const QDateTime& moment);    // dd.MM.yyyy HH:mm:ss
QDateTime parseDateTimeText(const QString& text); // invalid when the text is not in that form

// Moments are wall-clock values: they are carried with the UTC time spec so that no
// daylight-saving rule of the machine ever shifts or drops one.
QDateTime wall(const QDate& date, const QTime& time);

// Storage form of date-time columns: yyyy-MM-dd HH:mm:ss. A date alone has time 00:00:00 and a
// time alone has the date 1899-12-30.
QString toDb(const QDateTime& moment);
QString toDb(const QDate& date);
QString toDb(const QTime& time);
QDateTime fromDb(const QString& text); // invalid when empty or malformed
QDate timeOnlyDate();                  // 30.12.1899

} // namespace TrText
