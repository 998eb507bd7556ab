#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The system's locale is Turkish whatever the machine's: every date, time, weekday name and case
// change that the program writes or shows comes from here.
namespace TrText {

// Turkish case rules: i <-> İ, ı <-> I; every other letter by its Unicode mapping, one to one.
char32_t lowerChar(char32_t c);
char32_t upperChar(char32_t c);
QString lower(const QString& text);
QString upper(const QString& text);

// The form two texts are compared in when case does not matter (Turkish lower case).
inline QString fold(const QString& text) { return lower(text); }
bool equalsIgnoringCase(const QString& a, const QString& b);
bool containsIgnoringCase(const QString& haystack, const QString& needle);
// True when the text holds a letter that has another case (so folding could change it).
bool hasCasedLetter(const QString& text);
// The length of a text as a user counts it: characters (code points), so an emoji, which Qt keeps
// as two UTF-16 units, counts one.
qsizetype length(const QString& text);

QString shortDate(const QDate& date);          // dd.MM.yyyy
QString longTime(const QTime& time);           // HH:mm:ss
QString shortTime(const QTime& time);          // HH:mm
QString dayName(const QDate& date);            // Pazartesi … Pazar
// Dates kept as text in the database (for example the last promised delivery) use this form.
QString dateTimeText(const QDateTime& moment); // dd.MM.yyyy HH:mm:ss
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
