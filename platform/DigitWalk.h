#pragma once

#include <QString>

#include <optional>

// Where the next number holding a run of digits lies. A list in number order searched for some
// digits of the number (a receipt found by part of its number) jumps from one possible match to
// the next along the number's index, instead of reading every number before the page it shows.
namespace DigitWalk {

// Whether `text` is a run of digits the walk can look for: 1 to 19 ASCII digits.
bool walkable(const QString& text);

// The smallest number >= `from` whose decimal text contains `digits` (walkable). A negative `from`
// is given back as it is: the walk steps over negative numbers one by one, since their sign is part
// of their text. Nothing past the largest 64-bit number.
std::optional<qint64> nextContaining(qint64 from, const QString& digits);

} // namespace DigitWalk
