#include "platform/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "platform/cp1251.h"

namespace sob {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

// UTF-16 code units, two bytes each in the given order, into Windows-1251 at
// `out`, which may be bytes.data() itself (one byte for every two or four).
// A character outside the Basic Multilingual Plane (a surrogate pair) is
// never in the code page; a lone surrogate or an odd last byte is malformed.
std::size_t fromUtf16(std::string_view bytes, bool bigEndian, char* const out) {
    char* o = out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size() / 2 * 2;
    const auto unitAt = [bigEndian](const unsigned char* q) -> char32_t {
        return bigEndian ? (q[0] << 8 | q[1]) : (q[1] << 8 | q[0]);
    };
    while (p < end) {
        const char32_t unit = unitAt(p);
        p += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && p < end && unitAt(p) >= 0xDC00 &&
            unitAt(p) <= 0xDFFF) {
            p += 2;  // one character of a pair's two halves
            *o++ = '?';
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            *o++ = '?';
        } else {
            *o++ = cp1251FromCodePoint(unit);
        }
    }
    if (bytes.size() % 2 != 0) *o++ = '?';
    return static_cast<std::size_t>(o - out);
}

// Whether the bytes are well-formed UTF-8; `nonAscii` tells whether they
// hold a byte above 0x7F.
bool scanUtf8(std::string_view bytes, bool& nonAscii) {
    nonAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Plain ASCII, the bulk of most files, eight bytes at a time.
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        nonAscii = true;
        // The length of the sequence and the range its second byte must lie
        // in (narrower than 0x80..0xBF where that excludes overlong forms,
        // surrogates and values above U+10FFFF).
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high) return false;
        for (int i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
        }
        p += length;
    }
    return true;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    bool nonAscii = false;
    return scanUtf8(bytes, nonAscii);
}

TextEncoding plainTextEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) return TextEncoding::Utf8;
    if (bytes.starts_with(kUtf16LEBom)) return TextEncoding::Utf16LE;
    if (bytes.starts_with(kUtf16BEBom)) return TextEncoding::Utf16BE;
    // Valid UTF-8 without a byte above 0x7F is ASCII, the same in both.
    bool nonAscii = false;
    return scanUtf8(bytes, nonAscii) && nonAscii ? TextEncoding::Utf8 : TextEncoding::Windows1251;
}

std::size_t toCp1251InPlace(char* bytes, std::size_t size, TextEncoding encoding) {
    std::string_view text(bytes, size);
    switch (encoding) {
        case TextEncoding::Windows1251:
            break;
        case TextEncoding::Utf8:
            if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
            return fromUtf8(text, bytes);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            if (text.starts_with(kUtf16LEBom) || text.starts_with(kUtf16BEBom))
                text.remove_prefix(2);
            return fromUtf16(text, encoding == TextEncoding::Utf16BE, bytes);
    }
    return size;
}

}  // namespace sob
