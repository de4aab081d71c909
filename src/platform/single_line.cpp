/*
 * Flattens pasted text into one line: trailing line breaks are trimmed, inner breaks and tabs
 * become blanks, and other control bytes are dropped.
 */
#include "platform/single_line.h"

namespace sob {

std::string singleLine(std::string_view text) {
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    while (!text.empty() && isBreak(text.back())) text.remove_suffix(1);
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The CR is skipped and its LF adds the blank, so "a\r\nb" gives "a b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF: one break
        if (isBreak(c) || c == '\t') {
            line += ' ';
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            // Bytes from 0x80 up pass through unchanged.
            line += c;
        }
    }
    return line;
}

}  // namespace sob
