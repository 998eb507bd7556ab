#include "TurkishCollation.h"

#include "TrText.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace TurkishCollation {

namespace {

int slowWeight(char32_t c)
{
    const int letter = TrText::alphabetIndex(c);
    if (letter >= 0)
        return 1000 + letter;
    if (c < 0x80)
        return int(c);
    return 2000 + int(c);
}

} // namespace

int weight(char32_t c)
{
    // Sorting long lists compares many characters: the Latin range is looked up in a table.
    static const auto table = [] {
        std::array<int, 0x180> t{};
        for (char32_t i = 0; i < t.size(); ++i)
            t[i] = slowWeight(i);
        return t;
    }();
    return c < table.size() ? table[c] : slowWeight(c);
}

int compare(int n1, const void* s1, int n2, const void* s2)
{
    const auto* a = static_cast<const unsigned char*>(s1);
    const auto* b = static_cast<const unsigned char*>(s2);
    const auto* aEnd = a + n1;
    const auto* bEnd = b + n2;
    while (a < aEnd && b < bEnd) {
        const int wa = weight(TrText::foldChar(Utf8::decode(a, aEnd)));
        const int wb = weight(TrText::foldChar(Utf8::decode(b, bEnd)));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a < aEnd)
        return 1;
    if (b < bEnd)
        return -1;
    // Same letters: upper and lower case still need a fixed order.
    const int common = std::min(n1, n2);
    const int c = std::memcmp(s1, s2, size_t(common));
    if (c != 0)
        return c;
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

} // namespace TurkishCollation
