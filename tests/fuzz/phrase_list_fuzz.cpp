// A PhraseList loaded from arbitrary bytes (RTF or plain text): the entries
// hold no line breaks, a list loaded over another one ends up as a fresh
// one, and saving in either form and loading again gives the same entries.
// A file whose document is damaged does not load and is never written over;
// the entries written as UTF-8 (with and without a BOM) or UTF-16 (LE and BE,
// with a BOM) load as the same entries.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/cp1251.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/phrase_list.h"
#include "platform/text_encoding.h"

namespace {

// The UTF-8 text (well-formed, as toUtf8 makes it) in UTF-16 with a BOM.
std::string utf16(std::string_view utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xfe\xff" : "\xff\xfe";
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        unsigned cp = *p;
        if (cp >= 0xE0) {
            cp = (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            p += 3;
        } else if (cp >= 0xC0) {
            cp = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
            p += 2;
        } else {
            ++p;
        }
        const char high = static_cast<char>(cp >> 8);
        const char low = static_cast<char>(cp & 0xFF);
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

// Loads the file; whether that failed.
bool loadFails(sob::PhraseList& list, const char* path) {
    try {
        list.LoadFromFile(path);
        return false;
    } catch (const sob::ProgramError&) {
        return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    sob::fuzz::enterScratchFolder(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sob;
    // The bytes are one file; a tail of them is also loaded first, as an
    // earlier file of the same list.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);

    PhraseList fresh(ListFormat::Rich);
    const std::optional<std::string> damage = fresh.loadFromBytes(bytes);
    for (const std::string& entry : fresh.entries().toVector())
        fuzz::check(entry.find_first_of("\r\n") == std::string::npos,
                    "an entry holds a line break");

    PhraseList reused(ListFormat::Rich);
    reused.loadFromBytes(bytes.substr(cut));
    reused.Add("an entry added by hand");
    reused.loadFromBytes(bytes);
    fuzz::check(reused.entries() == fresh.entries(), "a list loaded over another differs");

    // As a file: a damaged one does not load, and no list writes over it.
    writeWholeFile("Found.Rtf", bytes);
    PhraseList found(ListFormat::Rich);
    fuzz::check(loadFails(found, "Found.Rtf") == damage.has_value(),
                "a file loads otherwise than its bytes");
    if (damage) {
        bool refused = false;
        try {
            fresh.SaveToFile("found.rtf");
        } catch (const ProgramError&) {
            refused = true;
        }
        fuzz::check(refused, "a list was written over a damaged file");
        fuzz::check(readWholeFile("Found.Rtf") == bytes, "a damaged file has changed");
    } else {
        fuzz::check(found.entries() == fresh.entries(),
                    "a file loads other entries than its bytes");
    }

    // Through real files, as the program saves and loads its lists; names
    // are matched without regard to case.
    fresh.SaveToFile("Base.Rtf");
    PhraseList back;
    back.LoadFromFile("base.rtf");
    fuzz::check(back.entries() == fresh.entries(), "an RTF list does not load back");

    PhraseList plain(ListFormat::Plain);
    plain.assign(fresh.entries().toVector());
    plain.SaveToFile("Base.Txt");
    // A plain list whose first entry starts with "{\rtf" reads as RTF (and
    // may well be a damaged document).
    if (fresh.Count() > 0 && fresh.Strings(0).starts_with("{\\rtf")) return 0;
    back.LoadFromFile("BASE.TXT");
    // Windows-1251 text loads as it is, unless it looks like UTF-8 or
    // begins with a byte order mark.
    if (plainTextEncoding(plain.Text()) == TextEncoding::Windows1251)
        fuzz::check(back.entries() == fresh.entries(), "a plain list does not load back");
    // Text a UTF-8 or UTF-16 editor wrote loads as the entries; the one byte
    // Windows-1251 leaves undefined has no Unicode character and comes back
    // as "?".
    std::vector<std::string> expected = fresh.entries().toVector();
    for (std::string& entry : expected)
        for (char& c : entry)
            if (c == '\x98') c = '?';
    const std::string utf8 = toUtf8(plain.Text());
    for (const std::string& file :
         {"\xef\xbb\xbf" + utf8, utf8, utf16(utf8, false), utf16(utf8, true)}) {
        writeWholeFile("Base.Txt", file);
        back.LoadFromFile("Base.Txt");
        fuzz::check(back.entries() == expected, "a list in UTF-8 or UTF-16 loads other entries");
    }
    return 0;
}
