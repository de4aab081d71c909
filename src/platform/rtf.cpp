/*
 * Recognises RTF by its opening bytes, words a damage report for the error box, and wraps the
 * EntryStore reader for callers wanting plain string vectors.
 */
#include "platform/rtf.h"

#include <string>

namespace sob {

bool isRtf(std::string_view bytes) {
    return bytes.substr(0, 5) == "{\\rtf";
}

std::string describeRtfDamage(const RtfDamage& damage) {
    const std::string size = std::to_string(damage.fileSize);
    // Too deep nesting is reported first, then a close before the file's end, else a document left
    // open.
    if (damage.tooDeepAt != 0) {
        return "groups are nested more than " + std::to_string(rtfMaxGroupDepth) +
               " deep at byte " + std::to_string(damage.tooDeepAt) + " of " + size;
    }
    if (damage.documentEnd != 0) {
        return "the document ends at byte " + std::to_string(damage.documentEnd) + " of " + size;
    }
    return "the file ends at byte " + size + " before the document closes";
}

std::vector<std::string> readRtfEntries(std::string_view rtf) {
    EntryStore entries;
    readRtfEntries(rtf, entries);
    return entries.toVector();
}

// Reads into an EntryStore and copies out, so entries is replaced even when damage is returned.
std::optional<RtfDamage> readRtfEntries(std::string_view rtf, std::vector<std::string>& entries) {
    EntryStore store;
    std::optional<RtfDamage> damage = readRtfEntries(rtf, store);
    entries = store.toVector();
    return damage;
}

}  // namespace sob
