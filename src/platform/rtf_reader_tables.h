#pragma once

#include <array>
#include <cstdint>

namespace sob::rtf {

// Inside the RTF reader: the tables that take it through the bytes of a
// document quickly.

// Bytes that end a run of plain text in the RTF source.
constexpr std::array<bool, 256> makeSpecial() {
    std::array<bool, 256> t{};
    t[static_cast<unsigned char>('\\')] = true;
    t[static_cast<unsigned char>('{')] = true;
    t[static_cast<unsigned char>('}')] = true;
    t[static_cast<unsigned char>('\r')] = true;
    t[static_cast<unsigned char>('\n')] = true;
    t[0] = true;
    return t;
}
inline constexpr std::array<bool, 256> kSpecial = makeSpecial();

constexpr std::array<signed char, 256> makeHexValues() {
    std::array<signed char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = -1;
    for (int i = 0; i < 10; ++i) t['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        t['a' + i] = static_cast<signed char>(10 + i);
        t['A' + i] = static_cast<signed char>(10 + i);
    }
    return t;
}
inline constexpr std::array<signed char, 256> kHexValues = makeHexValues();

// The two hex digits at p and p[1] as one index into hexPairs().
inline unsigned hexPairIndex(const char* p) {
    return static_cast<unsigned char>(p[0]) |
           static_cast<unsigned>(static_cast<unsigned char>(p[1])) << 8;
}

constexpr std::array<char, 256> makeIdentity() {
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<char>(i);
    return t;
}
// The byte map of text in code page 1251, which needs no conversion.
inline constexpr std::array<char, 256> kIdentity = makeIdentity();

// The byte two hex digits stand for, by hexPairIndex, or -1 when they are not
// two hex digits. CR and LF are -1 as well: as text they end an entry, which
// the reader's general way takes care of. Made once, at the first use.
const std::array<std::int16_t, 65536>& hexPairs();

}  // namespace sob::rtf
