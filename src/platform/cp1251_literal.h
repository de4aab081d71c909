#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp1251.h"

namespace sob {

namespace literal_detail {

// Windows-1251 byte for a code point, or -1 when the code page lacks it.
constexpr int cp1251Byte(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (int b = 0x80; b < 0x100; ++b)
        if (detail::kCodePoints[b] == c) return b;
    return -1;
}

template <std::size_t N>
struct Cp1251Text {
    char bytes[N]{};
    std::size_t size = 0;

    // Decodes the UTF-8 literal; a character the code page lacks, or broken
    // UTF-8, stops the compilation.
    consteval Cp1251Text(const char (&utf8)[N]) {
        std::size_t i = 0;
        while (i + 1 < N) {
            unsigned char lead = static_cast<unsigned char>(utf8[i]);
            char32_t c = 0;
            std::size_t extra = 0;
            if (lead < 0x80) {
                c = lead;
            } else if ((lead & 0xE0) == 0xC0) {
                c = lead & 0x1F;
                extra = 1;
            } else if ((lead & 0xF0) == 0xE0) {
                c = lead & 0x0F;
                extra = 2;
            } else {
                throw "not representable in Windows-1251";
            }
            for (std::size_t k = 1; k <= extra; ++k) {
                unsigned char next = static_cast<unsigned char>(utf8[i + k]);
                if ((next & 0xC0) != 0x80) throw "broken UTF-8";
                c = (c << 6) | (next & 0x3F);
            }
            int byte = cp1251Byte(c);
            if (byte < 0) throw "not representable in Windows-1251";
            bytes[size++] = static_cast<char>(byte);
            i += extra + 1;
        }
    }
};

}  // namespace literal_detail

// "Сказать"_cp: a UTF-8 string literal turned into Windows-1251 bytes at
// compile time. The program keeps all its text in Windows-1251; source
// files are UTF-8, so every Russian literal goes through this.
template <literal_detail::Cp1251Text text>
constexpr std::string_view operator""_cp() {
    return std::string_view(text.bytes, text.size);
}

}  // namespace sob
