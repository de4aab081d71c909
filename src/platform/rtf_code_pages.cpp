#include "platform/rtf_code_pages.h"

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/cp1251.h"

namespace sob::rtf {

namespace {

// The C library's name of a code page.
std::string iconvName(int codePage) {
    switch (codePage) {
        case 10000:
            return "MACINTOSH";
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        case 28591:
            return "ISO-8859-1";
        case 28595:
            return "ISO-8859-5";
        default:
            return "CP" + std::to_string(codePage);
    }
}

// Each byte of the code page is taken to its character by the C library and
// from there to Windows-1251 by the program's own table. A byte that is no
// whole character on its own (a lead byte of a double-byte code page) or
// whose character Windows-1251 lacks stays as it is below 0x80 and becomes
// "?" above.
std::unique_ptr<ByteTable> makeTable(int codePage) {
    iconv_t cd = iconv_open("UTF-32LE", iconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    auto table = std::make_unique<ByteTable>();
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        char mapped = '?';
        bool ok = rc != static_cast<std::size_t>(-1) && inLeft == 0 && sizeof out - outLeft == 4;
        if (ok) {
            const auto cp = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 |
                                                  static_cast<char32_t>(out[3]) << 24);
            mapped = cp1251FromCodePoint(cp);
            ok = mapped != '?' || cp == U'?';
        }
        (*table)[b] = ok ? mapped : (b < 0x80 ? static_cast<char>(b) : '?');
    }
    iconv_close(cd);
    return table;
}

}  // namespace

const ByteTable* tableForCodePage(int codePage) {
    if (codePage == kDefaultCodePage || codePage <= 0) return nullptr;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<ByteTable>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(codePage);
    if (it == cache.end()) it = cache.emplace(codePage, makeTable(codePage)).first;
    return it->second.get();
}

int codePageOfCharset(int charset, int documentCodePage) {
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 255:
            return 437;
        default:
            return documentCodePage;  // 1 (default), 2 (symbol) and the rest
    }
}

}  // namespace sob::rtf
