// The RTF reader on arbitrary bytes: it must read every document, however
// damaged, into entries without line breaks, the same whether it is read
// whole or in two halves at once, and the writer must give back a document
// that reads as exactly those entries. The damage it reports is the same
// both ways and is where it says: a whole document ends with its last brace,
// text after that brace is damage there, and without that brace the
// document never closes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sob;
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> entries = readRtfEntries(rtf);
    for (const std::string& entry : entries)
        fuzz::check(entry.find_first_of("\r\n") == std::string::npos,
                    "an entry holds a line break");

    // Read again into a list that holds other strings: the same entries.
    std::vector<std::string> reused = {"left over", std::string(300, 'x'), "", "z"};
    const std::optional<RtfDamage> damage = readRtfEntries(rtf, reused);
    fuzz::check(reused == entries, "reading into a used list gives other entries");

    // Read in two halves at once (as a large document is), the same entries.
    setTwoHalvesFromForTesting(0);
    std::vector<std::string> inHalves;
    const std::optional<RtfDamage> damageInHalves = readRtfEntries(rtf, inHalves);
    setTwoHalvesFromForTesting(1024 * 1024);
    fuzz::check(inHalves == entries, "reading in two halves gives other entries");
    fuzz::check(damageInHalves == damage, "reading in two halves finds other damage");

    std::vector<std::string> scratch;
    if (damage) {
        fuzz::check(damage->fileSize == size, "the damage names another size");
        fuzz::check(damage->documentEnd == 0 ||
                        (damage->documentEnd < size && rtf[damage->documentEnd - 1] == '}'),
                    "a document ends where there is no closing brace");
    } else if (isRtf(rtf)) {
        const std::size_t last = rtf.find_last_not_of(std::string_view(" \t\r\n\0", 5));
        fuzz::check(last != std::string_view::npos && rtf[last] == '}',
                    "a whole document does not end with a brace");
        const std::optional<RtfDamage> more = readRtfEntries(std::string(rtf) + "x", scratch);
        fuzz::check(more && more->documentEnd == last + 1,
                    "text after a whole document is not damage where it ends");
        const std::optional<RtfDamage> cut = readRtfEntries(rtf.substr(0, last), scratch);
        fuzz::check(cut && cut->documentEnd == 0,
                    "a document without its last brace is not left open");
    }

    const std::string written = writeRtfEntries(entries);
    fuzz::check(isRtf(written), "the writer's document is not RTF");
    fuzz::check(!readRtfEntries(written, scratch), "the writer's document is damaged");
    fuzz::check(scratch == entries, "written entries do not read back");
    return 0;
}
