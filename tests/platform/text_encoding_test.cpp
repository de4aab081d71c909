/*
 * Table tests of the text-encoding helpers. isValidUtf8 accepts only well-formed UTF-8: it rejects
 * overlong forms, surrogates, code points above U+10FFFF, stray continuation bytes and cut-off
 * sequences. plainTextEncoding decides the encoding from a byte order mark or, without one, from
 * valid UTF-8 that holds non-ASCII bytes, and otherwise falls back to Windows-1251.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace sob {
namespace {

TEST(TextEncoding, WellFormedUtf8Only) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    };
    // The last case shows validity is judged on the bytes alone, so Windows-1251 text whose bytes
    // happen to form a valid sequence passes as UTF-8.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "plain text, 0123456789 and more than eight bytes", true},
        {"two, three and four bytes", "\xd0\x9f \xe2\x80\x94 \xf0\x9f\x98\x80", true},
        {"the highest code point", "\xf4\x8f\xbf\xbf", true},
        {"overlong two bytes", "\xc0\xaf", false},
        {"overlong three bytes", "\xe0\x80\xaf", false},
        {"overlong four bytes", "\xf0\x80\x80\xaf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"above U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a lone continuation byte", "abc\x80", false},
        {"cut off at the end", "abcdefgh\xe2\x80", false},
        {"a lead byte without its continuation",
         "\xd0"
         "a",
         false},
        {"Windows-1251 Cyrillic", "\xcf\xf0\xe8\xe2\xe5\xf2", false},
        {"Windows-1251 letters that happen to pair up", "\xc2\xa8", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.what;
}

TEST(TextEncoding, AByteOrderMarkOrValidNonAsciiUtf8DecidesTheEncoding) {
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
    };
    // Empty and pure ASCII input fall back to Windows-1251, since neither proves UTF-8. A UTF-8
    // BOM decides even when malformed bytes follow, and UTF-16 without its BOM is not detected.
    // The four-byte std::string forms keep the zero bytes of the UTF-16 samples.
    const Case cases[] = {
        {"empty", "", TextEncoding::Windows1251},
        {"ASCII", "KEY^reply;\r\n", TextEncoding::Windows1251},
        {"Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n", TextEncoding::Windows1251},
        {"UTF-8 without a BOM", "\xd0\x9f\xd1\x80\xd0\xb8\r\n", TextEncoding::Utf8},
        {"UTF-8 BOM, then ASCII", "\xef\xbb\xbfKEY\r\n", TextEncoding::Utf8},
        {"UTF-8 BOM, then malformed bytes", "\xef\xbb\xbf\xcf\xf0", TextEncoding::Utf8},
        {"UTF-16 LE BOM", std::string("\xff\xfeK\0", 4), TextEncoding::Utf16LE},
        {"UTF-16 BE BOM", std::string("\xfe\xff\0K", 4), TextEncoding::Utf16BE},
        {"UTF-16 without a BOM", std::string("K\0E\0", 4), TextEncoding::Windows1251},
    };
    for (const Case& c : cases) EXPECT_EQ(plainTextEncoding(c.bytes), c.encoding) << c.what;
}

}  // namespace
}  // namespace sob
