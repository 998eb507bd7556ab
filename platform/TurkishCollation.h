#pragma once

// The order lists sort texts in (the tz_tr collation of the program's connection): letters
// without regard to case by the Turkish alphabet (TrText::Alphabet), after digits and
// punctuation, other scripts by code point after it; texts with the same letters in a fixed
// order of their bytes.
namespace TurkishCollation {

// Compares two UTF-8 texts of `n1` and `n2` bytes: negative, zero or positive.
int compare(int n1, const void* s1, int n2, const void* s2);

// The weight of a folded character in that order.
int weight(char32_t folded);

} // namespace TurkishCollation
