/*
 * Checks the Windows-1251 helpers: upperChar and upperCase against a full list of letter pairs,
 * and toUtf8 and fromUtf8 against known text, the C library's iconv table, round trips, malformed
 * UTF-8 and a large input. letterPairs feeds both case tests, so one list decides which bytes
 * count as letters. An undefined byte comes out as U+FFFD, and anything the code page cannot hold
 * goes back as '?'.
 */
#include "platform/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sob {
namespace {

// Every lowercase letter of Windows-1251 with its capital.
std::vector<std::pair<unsigned char, unsigned char>> letterPairs() {
    std::vector<std::pair<unsigned char, unsigned char>> pairs;
    // ASCII capitals sit 0x20 below their lowercase letters, e.g. 'a' 0x61 pairs with 'A' 0x41.
    for (int c = 'a'; c <= 'z'; ++c) pairs.emplace_back(c, c - 0x20);
    for (int c = 0xE0; c <= 0xFF; ++c) pairs.emplace_back(c, c - 0x20);
    // The remaining pairs are not a fixed distance apart, so each is listed byte by byte.
    const std::pair<int, int> cyrillic[] = {
        {0xB8, 0xA8}, {0x90, 0x80}, {0x83, 0x81}, {0xA2, 0xA1}, {0xBC, 0xA3},
        {0xB4, 0xA5}, {0xBA, 0xAA}, {0xBF, 0xAF}, {0xB3, 0xB2}, {0xBE, 0xBD},
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F},
    };
    for (auto [lower, upper] : cyrillic) pairs.emplace_back(lower, upper);
    return pairs;
}

TEST(Cp1251Case, EveryLowercaseLetterBecomesItsCapitalAndNothingElseChanges) {
    std::set<int> lowers;
    for (auto [lower, upper] : letterPairs()) {
        lowers.insert(lower);
        // Casts go through unsigned char so bytes above 0x7F compare as 0..255, not as negative
        // chars.
        EXPECT_EQ(static_cast<unsigned char>(upperChar(static_cast<char>(lower))), upper)
            << "byte " << std::hex << int(lower);
        EXPECT_EQ(static_cast<unsigned char>(upperChar(static_cast<char>(upper))), upper)
            << "capital " << std::hex << int(upper);
    }
    // Covers every byte that is not a lowercase letter, capitals included, so each of them must
    // come back unchanged.
    for (int b = 0; b < 256; ++b) {
        if (lowers.count(b)) continue;
        EXPECT_EQ(static_cast<unsigned char>(upperChar(static_cast<char>(b))), b)
            << "byte " << std::hex << b;
    }
}

TEST(Cp1251Case, CapitalsAgreeWithTheUnicodeCapitals) {
    // The table and the code page's Unicode mapping must tell the same story.
    for (auto [lower, upper] : letterPairs()) {
        const std::string l(1, static_cast<char>(lower));
        const std::string u(1, static_cast<char>(upper));
        // Two different bytes of a pair must decode to different characters, or the table would be
        // merging letters.
        EXPECT_NE(toUtf8(l), toUtf8(u));
        EXPECT_EQ(fromUtf8(toUtf8(u)), u);
    }
    EXPECT_EQ(upperCase(fromUtf8("привет, Ёлка ё! hello ђѓўјґєїіѕљњќћџ 123")),
              fromUtf8("ПРИВЕТ, ЁЛКА Ё! HELLO ЂЃЎЈҐЄЇІЅЉЊЌЋЏ 123"));
    EXPECT_EQ(upperCase(""), "");
    // The explicit length keeps the inner NUL, so upperCase must not stop at it.
    EXPECT_EQ(upperCase(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(Cp1251Conversion, KnownTextBothWays) {
    const std::string cp = "\xcf\xf0\xe8\xe2\xe5\xf2, \xb8\xe6 \xb9 \x80";
    const std::string utf8 = "Привет, ёж № Ђ";
    EXPECT_EQ(toUtf8(cp), utf8);
    EXPECT_EQ(fromUtf8(utf8), cp);
    // Single bytes whose UTF-8 form is not in the Cyrillic block.
    EXPECT_EQ(toUtf8("\x88"), "€");
    EXPECT_EQ(toUtf8("\xa0"), "\u00a0");
}

TEST(Cp1251Conversion, EveryByteConvertsAsTheCLibrarySays) {
    // The program's own table against the C library's: each byte on its own.
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char out[8] = {};
        char* inPtr = &in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        // Resets the conversion state before each byte, so a failed byte cannot affect the next
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool converted =
            iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        // Where iconv rejects a byte, the program is expected to give U+FFFD instead.
        const std::string expected = converted ? std::string(out, sizeof out - outLeft) : "\uFFFD";
        EXPECT_EQ(toUtf8(std::string(1, in)), expected) << "byte " << std::hex << b;
    }
    iconv_close(cd);
}

TEST(Cp1251Conversion, EveryDefinedByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        // 0x98 is left out because it decodes to U+FFFD and would come back as '?'.
        if (b != 0x98) all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(fromUtf8(toUtf8(all)), all);
}

TEST(Cp1251Conversion, UndefinedByteBecomesTheReplacementCharacter) {
    EXPECT_EQ(toUtf8("a\x98z"), "a\uFFFDz");
    EXPECT_EQ(fromUtf8(toUtf8("a\x98z")), "a?z");
}

TEST(Cp1251Conversion, WhatTheCodePageCannotHoldBecomesQuestionMark) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    const Case cases[] = {
        {"é", "?"},                    // Latin letter outside the code page
        {"日本", "??"},                // three-byte characters
        {"a😀b", "a?b"},                // a four-byte character gives one "?"
        {"\xff", "?"},                 // not UTF-8 at all
        {"a\xd0", "a?"},               // truncated sequence at the end
        {"\xd0z", "?z"},               // lead byte without its continuation
        {"\xc0\xaf", "??"},            // overlong form
        {"\xed\xa0\x80", "???"},       // surrogate
        {"\xf4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\x80\xbf", "??"},            // stray continuation bytes
        {"Да\xffнет", "\xc4\xe0?\xed\xe5\xf2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromUtf8(c.utf8), c.cp1251) << c.utf8;
        // The same where the text lies (a file's content is so converted).
        std::string inPlace = c.utf8;
        // The two-argument form writes into the given buffer and returns the byte count; every
        // case here writes no more bytes than it reads.
        inPlace.resize(fromUtf8(inPlace, inPlace.data()));
        EXPECT_EQ(inPlace, c.cp1251) << c.utf8;
    }
}

TEST(Cp1251Conversion, LargeTextConvertsWhole) {
    std::string big;
    for (int i = 0; i < 200000; ++i) big += "\xcf\xf0\xe8\xe2\xe5\xf2 abc\r\n";
    const std::string utf8 = toUtf8(big);
    // Each line has six bytes above 0x7F, each of which becomes two UTF-8 bytes, so each of the
    // 200000 lines grows by six bytes.
    EXPECT_EQ(utf8.size(), big.size() + 6 * 200000);
    EXPECT_EQ(fromUtf8(utf8), big);
}

}  // namespace
}  // namespace sob
