#include "DigitWalk.h"

#include <limits>

namespace DigitWalk {

bool walkable(const QString& text)
{
    if (text.isEmpty() || text.size() > 19)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<qint64> nextContaining(qint64 from, const QString& digits)
{
    if (!walkable(digits))
        return std::nullopt;
    if (from < 0)
        return from;
    using Wide = __int128;
    const int k = int(digits.size());
    Wide wanted = 0;
    for (QChar c : digits)
        wanted = wanted * 10 + (c.unicode() - '0');
    Wide power[21];
    power[0] = 1;
    for (int i = 1; i < 21; ++i)
        power[i] = power[i - 1] * 10;
    int fromLength = 1;
    while (fromLength < 20 && power[fromLength] <= from)
        ++fromLength;
    const Wide largest = std::numeric_limits<qint64>::max();
    // Numbers of fewer digits are all smaller: the first length that holds a match holds the
    // smallest one.
    for (int n = std::max(fromLength, k); n <= 19; ++n) {
        const Wide low = n > fromLength ? (n == 1 ? 0 : power[n - 1]) : Wide(from);
        std::optional<Wide> best;
        // The digits at place p: n = A·10^(n-p) + digits·10^(n-p-k) + B, A of p digits.
        for (int p = 0; p + k <= n; ++p) {
            const int s = n - p - k;
            const Wide m = power[s];
            const Wide q = power[s + k];
            if (p == 0 && n > 1 && digits.front() == QLatin1Char('0'))
                continue; // no number starts with a nought
            Wide a = low / q;
            Wide candidate = a * q + wanted * m;
            if (candidate + m - 1 < low) {
                ++a;
                candidate = a * q + wanted * m;
            } else if (candidate < low) {
                candidate = low;
            }
            // A keeps its p digits, and the number its n.
            if (p == 0 ? a != 0 : a >= power[p])
                continue;
            if (!best || candidate < *best)
                best = candidate;
        }
        if (best)
            return *best <= largest ? std::optional<qint64>(qint64(*best)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace DigitWalk
