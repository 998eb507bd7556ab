#pragma once

#include <QString>

// A customer's phone: 11 digits starting "05". One check for every place a phone comes in (the
// counter's box, the hub's quick entry, an imported sheet), so a letter or an emoji pasted among
// the digits is refused everywhere alike.
namespace CustomerPhone {

enum class Problem {
    None,
    Empty,  // no text
    Length, // not 11 characters, or one of them not a digit: not 11 digits
    Prefix  // 11 characters not starting "05"
};

Problem check(const QString& phone);

// The boxes' texts, where "05" (what the box shows at rest) counts as empty.
inline const QString EmptyText = QStringLiteral("Müşteri Telefon Boş Olamaz.");
inline const QString LengthText = QStringLiteral("Müşteri Telefon Numarası 11 haneli olmalı.");
inline const QString PrefixText = QStringLiteral("Müşteri Telefon Numarası 05 ile başlamalı.");
// What is wrong with the phone a box holds, or an empty text.
QString boxProblem(const QString& phone);

} // namespace CustomerPhone
