#include "platform/rtf.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace sob {

namespace {

// How the writer puts each byte of an entry into the document: the byte
// itself, an escaped symbol, \tab, or \'hh. Line breaks, which entries do
// not hold, are left to the careful way (length 0).
struct Escape {
    char text[8];
    unsigned char length;
};

constexpr std::array<Escape, 256> makeEscapes() {
    constexpr char hex[] = "0123456789abcdef";
    std::array<Escape, 256> t{};
    for (int i = 0; i < 256; ++i) {
        Escape& e = t[static_cast<std::size_t>(i)];
        if (i < 0x20 || i >= 0x80) {
            e = Escape{{'\\', '\'', hex[i >> 4], hex[i & 15]}, 4};
        } else {
            e = Escape{{static_cast<char>(i)}, 1};
        }
    }
    t['\\'] = Escape{{'\\', '\\'}, 2};
    t['{'] = Escape{{'\\', '{'}, 2};
    t['}'] = Escape{{'\\', '}'}, 2};
    t['\t'] = Escape{{'\\', 't', 'a', 'b', ' '}, 5};
    t['\r'] = Escape{{}, 0};
    t['\n'] = Escape{{}, 0};
    return t;
}
constexpr std::array<Escape, 256> kEscapes = makeEscapes();

// The bytes whose written form is neither the byte itself (below 0x80) nor a
// four-byte \'hh (from 0x80): control characters and the RTF specials.
constexpr std::array<unsigned char, 256> makeNeedsCare() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) {
        const unsigned usual = i < 0x80 ? 1 : 4;
        t[static_cast<std::size_t>(i)] = kEscapes[static_cast<std::size_t>(i)].length != usual;
    }
    return t;
}
constexpr std::array<unsigned char, 256> kNeedsCare = makeNeedsCare();

// The written forms of two bytes one after the other, as eight bytes in memory
// order (the tail past their length is of no account), by the index
// first | second << 8. Right for the bytes that need no care.
const std::array<std::uint64_t, 65536>& usualPairForms() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<std::uint64_t, 65536>>();
        for (unsigned i = 0; i < 65536; ++i) {
            const Escape& first = kEscapes[i & 0xFF];
            const Escape& second = kEscapes[i >> 8];
            char form[16] = {};
            std::memcpy(form, first.text, 4);
            std::memcpy(form + (first.length == 4 ? 4 : 1), second.text, 4);
            std::memcpy(&(*t)[i], form, 8);
        }
        return t;
    }();
    return *table;
}

constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    "{\\fonttbl{\\f0\\fnil\\fcharset204 MS Sans Serif;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs16 ";
constexpr std::string_view kParagraph = "\\par\r\n";
constexpr std::string_view kEnd = "}\r\n";

}  // namespace

void writeRtfEntries(const EntryStore& entries, const std::function<void(std::string_view)>& sink) {
    // Written into a buffer that is handed on whenever it is nearly full, so
    // a document of any size passes through 64 KiB of memory.
    constexpr std::size_t kBuffer = 64 * 1024;
    constexpr std::size_t kRoom = 64;  // every escape is copied whole (8 bytes)
    auto buffer = std::make_unique_for_overwrite<char[]>(kBuffer + kRoom);
    char* const start = buffer.get();
    char* const full = start + kBuffer;
    char* o = start;
    auto flush = [&] {
        sink(std::string_view(start, static_cast<std::size_t>(o - start)));
        o = start;
    };
    auto put = [&](std::string_view text) {
        if (o + text.size() > full) flush();
        std::memcpy(o, text.data(), text.size());
        o += text.size();
    };
    // Any entry, a byte at a time, minding the room left.
    auto putCarefully = [&](std::string_view e) {
        const char* p = e.data();
        const char* const end = p + e.size();
        for (; p < end; ++p) {
            if (o >= full) flush();
            const Escape& how = kEscapes[static_cast<unsigned char>(*p)];
            if (how.length != 0) {
                std::memcpy(o, how.text, sizeof how.text);
                o += how.length;
            } else {
                // Entries hold no line breaks; should one slip in, it starts
                // a new paragraph rather than vanish (CR LF makes one).
                if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
                put(kParagraph);
            }
        }
    };
    put(kHeader);
    for (const std::string_view e : entries) {
        // The usual entry, letters and plain punctuation, in one pass that
        // works out each byte's length from the byte itself; an entry with
        // anything else is written again the careful way.
        if (e.size() <= kBuffer / 8) {
            if (static_cast<std::size_t>(full - o) < e.size() * 4 + 8) flush();
            char* const entryStart = o;
            const auto* p = reinterpret_cast<const unsigned char*>(e.data());
            const auto* const end = p + e.size();
            unsigned careful = 0;
            // Two bytes at a time, their written forms taken together.
            const std::array<std::uint64_t, 65536>& pairs = usualPairForms();
            for (; end - p >= 2; p += 2) {
                const unsigned c0 = p[0];
                const unsigned c1 = p[1];
                std::memcpy(o, &pairs[c0 | c1 << 8], 8);
                o += 2 + 3 * ((c0 >> 7) + (c1 >> 7));
                careful |= kNeedsCare[c0] | kNeedsCare[c1];
            }
            if (p < end) {
                const unsigned c = *p;
                std::memcpy(o, kEscapes[c].text, 4);
                o += 1 + 3 * (c >> 7);
                careful |= kNeedsCare[c];
            }
            if (careful) {
                o = entryStart;
                putCarefully(e);
            }
        } else {
            putCarefully(e);
        }
        put(kParagraph);
    }
    put(kParagraph);  // the document's closing empty paragraph
    put(kEnd);
    flush();
}

void writeRtfEntries(const std::vector<std::string>& entries,
                     const std::function<void(std::string_view)>& sink) {
    writeRtfEntries(EntryStore(entries), sink);
}

std::string writeRtfEntries(const std::vector<std::string>& entries) {
    return writeRtfEntries(EntryStore(entries));
}

std::string writeRtfEntries(const EntryStore& entries) {
    // The exact size first, so the document is built without growing.
    std::size_t size = kHeader.size() + kParagraph.size() + kEnd.size();
    for (const std::string_view e : entries) {
        size += kParagraph.size();
        for (char c : e) {
            const unsigned length = kEscapes[static_cast<unsigned char>(c)].length;
            size += length != 0 ? length : kParagraph.size();
        }
    }
    std::string out;
    out.reserve(size);
    writeRtfEntries(entries, [&out](std::string_view bytes) { out.append(bytes); });
    return out;
}

}  // namespace sob
