#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace sob {

// Windows-1251 text. Inside the program every text is a std::string of
// Windows-1251 bytes; these helpers upper-case it and convert it to and from
// UTF-8 at the edges (the file system, the Qt front end, the terminal).

namespace detail {
// Upper-casing table: identity except for the lowercase letters of the code page.
constexpr std::array<unsigned char, 256> makeUpperTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int i = 'a'; i <= 'z'; ++i) t[i] = static_cast<unsigned char>(i - 0x20);
    for (int i = 0xE0; i <= 0xFF; ++i) t[i] = static_cast<unsigned char>(i - 0x20);  // а-я
    constexpr std::pair<int, int> others[] = {
        {0xB8, 0xA8},  // ё
        {0x90, 0x80},  // ђ
        {0x83, 0x81},  // ѓ
        {0xA2, 0xA1},  // ў
        {0xBC, 0xA3},  // ј
        {0xB4, 0xA5},  // ґ
        {0xBA, 0xAA},  // є
        {0xBF, 0xAF},  // ї
        {0xB3, 0xB2},  // і
        {0xBE, 0xBD},  // ѕ
        {0x9A, 0x8A},  // љ
        {0x9C, 0x8C},  // њ
        {0x9D, 0x8D},  // ќ
        {0x9E, 0x8E},  // ћ
        {0x9F, 0x8F},  // џ
    };
    for (auto [lower, upper] : others) t[lower] = static_cast<unsigned char>(upper);
    return t;
}

inline constexpr std::array<unsigned char, 256> kUpperTable = makeUpperTable();

// The Unicode character of every byte of the code page: ASCII below 0x80, А-я
// from 0xC0, and the table below in between. 0x98, which the code page leaves
// undefined, has 0.
constexpr std::array<char32_t, 256> makeCodePoints() {
    constexpr char32_t from80[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
        0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88-8F
        0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
        0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98-9F
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0-A7
        0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8-AF
        0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0-B7
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8-BF
    };
    std::array<char32_t, 256> t{};
    for (int i = 0; i < 0x80; ++i) t[i] = static_cast<char32_t>(i);
    for (int i = 0; i < 64; ++i) t[0x80 + i] = from80[i];
    for (int i = 0xC0; i < 0x100; ++i) t[i] = static_cast<char32_t>(0x0410 + i - 0xC0);
    return t;
}

inline constexpr std::array<char32_t, 256> kCodePoints = makeCodePoints();
}  // namespace detail

// The capital of a Windows-1251 letter: a-z, а-я, ё and the other Cyrillic
// lowercase letters of the code page (ђ ѓ ў ј ґ є ї і ѕ љ њ ќ ћ џ). Every other
// byte is returned unchanged. Inline: the matcher calls it for every
// character of the phrase against every key.
inline char upperChar(char c) {
    return static_cast<char>(detail::kUpperTable[static_cast<unsigned char>(c)]);
}

// The text with every letter upper-cased by upperChar.
std::string upperCase(std::string_view s);

// Windows-1251 to UTF-8. The one byte the code page leaves undefined (0x98)
// becomes U+FFFD, the replacement character.
std::string toUtf8(std::string_view cp1251);

// UTF-8 to Windows-1251, as an ANSI edit control takes text: a character the
// code page cannot hold becomes "?", and so does every byte that is not part of
// a well-formed UTF-8 sequence.
std::string fromUtf8(std::string_view utf8);
// The same into `out`, which may be utf8.data() itself: the text never grows
// (every character takes at least one byte of UTF-8). Returns its length.
std::size_t fromUtf8(std::string_view utf8, char* out);

// The Windows-1251 byte of a Unicode code point, or '?' when the code page has
// no such character.
char cp1251FromCodePoint(char32_t codePoint);

}  // namespace sob
