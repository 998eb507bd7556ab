/*
 * Turns a text into a 32-character hexadecimal digest. The text is first packed into 32-bit words
 * and padded to whole blocks of 16 words. Each block is then mixed into four running values, which
 * start from fixed constants, and those four values are written out as the result. No state
 * outlives a call.
 */
#include "MD5.h"

#include <QVector>

#include <cstdint>

namespace {

constexpr uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int R[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                       14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                       4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// c must stay between 1 and 31, as a shift by 32 is undefined; the counts in R run from 4 to 23.
constexpr uint32_t rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

} // namespace

QString MD5Hesapla(const QString& text)
{
    const qsizetype n = text.size(); // 16-bit codes
    // Leaves room for the end marker and the 8-byte length: 55 characters fit in one block, 56
    // need two.
    const qsizetype blocks = ((n + 8) / 64) + 1;
    QVector<uint32_t> words(16 * blocks, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const uint32_t code = text.at(i).unicode();
        // Bits shifted past bit 31 are dropped: the high byte of a code at i mod 4 = 3.
        words[i / 4] |= code << (8 * (i % 4));
    }
    // The end marker goes right after the last character: for n = 3 it is the top byte of word 0.
    words[n / 4] |= uint32_t(0x80) << (8 * (n % 4));
    // The length is counted in bits; the block's last word, its upper half, stays zero.
    words[16 * blocks - 2] = uint32_t(n * 8);

    uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
    for (qsizetype block = 0; block < blocks; ++block) {
        const uint32_t* m = words.constData() + 16 * block;
        uint32_t a = a0, b = b0, c = c0, d = d0;
        // Four rounds of 16 steps, each round with its own mixing function f and its own order g
        // of reading the block's words.
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            const uint32_t next = b + rotl(a + f + K[i] + m[g], R[i]);
            a = d;
            d = c;
            c = b;
            b = next;
        }
        // Adding to the earlier values chains the blocks, so their order matters.
        a0 += a;
        b0 += b;
        c0 += c;
        d0 += d;
    }

    QString hex;
    hex.reserve(32);
    static const char digits[] = "0123456789abcdef";
    for (uint32_t word : {a0, b0, c0, d0}) {
        // Lowest byte first: a word 0x67452301 is written as "01234567".
        for (int byte = 0; byte < 4; ++byte) {
            const uint32_t v = (word >> (8 * byte)) & 0xff;
            hex += QLatin1Char(digits[v >> 4]);
            hex += QLatin1Char(digits[v & 0xf]);
        }
    }
    return hex;
}
