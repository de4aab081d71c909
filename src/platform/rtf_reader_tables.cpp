/*
 * Builds a heap table, once, mapping every pair of bytes to the byte their two hex digits stand
 * for.
 */
#include "platform/rtf_reader_tables.h"

#include <memory>

namespace sob::rtf {

const std::array<std::int16_t, 65536>& hexPairs() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<std::int16_t, 65536>>();
        for (unsigned i = 0; i < 65536; ++i) {
            const int hi = kHexValues[i & 0xFF];
            // The low byte is the first digit, as hexPairIndex packs it: "4a" gives 4 * 16 + 10 =
            // 74.
            const int lo = kHexValues[i >> 8];
            const int b = hi * 16 + lo;
            (*t)[i] = static_cast<std::int16_t>((hi | lo) < 0 || b == '\r' || b == '\n' ? -1 : b);
        }
        return t;
    }();
    return *table;
}

}  // namespace sob::rtf
