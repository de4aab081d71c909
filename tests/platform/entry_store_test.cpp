#include "platform/entry_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace sob {
namespace {

// Entries of every length class: empty, one byte, and lengths that need one,
// two and three length bytes, over several blocks of 64.
std::vector<std::string> sampleEntries(std::size_t count) {
    const std::size_t lengths[] = {0, 1, 5, 127, 128, 300, 16383, 16384, 70000};
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = lengths[i % std::size(lengths)];
        entries.push_back(std::string(length, static_cast<char>('a' + i % 26)) + std::to_string(i));
        if (i % 7 == 3) entries.back().clear();
    }
    return entries;
}

void expectHolds(const EntryStore& store, const std::vector<std::string>& expected) {
    ASSERT_EQ(store.size(), expected.size());
    EXPECT_EQ(store.toVector(), expected);  // by iteration
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(store[i], expected[i]) << "index " << i;
        ASSERT_EQ(*store.at(i), expected[i]) << "index " << i;
        ASSERT_EQ(store.at(i).index(), i);
    }
    EXPECT_TRUE(store.at(expected.size()) == store.end());
    EXPECT_TRUE(store == expected);
}

TEST(EntryStore, HoldsEntriesOfEveryLengthOverManyBlocks) {
    const std::vector<std::string> entries = sampleEntries(300);
    EntryStore store;
    for (const std::string& e : entries) store.push_back(e);
    expectHolds(store, entries);
    expectHolds(EntryStore(entries), entries);
    EXPECT_EQ(store.back(), entries.back());
}

TEST(EntryStore, EraseTruncateAndPopKeepEveryOtherEntryInPlace) {
    // Removals at a block's first and last entry, in the middle, at the very
    // start and end, and truncations to block boundaries and between them.
    struct Case {
        const char* what;
        std::function<void(EntryStore&, std::vector<std::string>&)> change;
    };
    const auto eraseAt = [](std::size_t i) {
        return [i](EntryStore& s, std::vector<std::string>& v) {
            s.erase(i);
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        };
    };
    const auto truncateTo = [](std::size_t n) {
        return [n](EntryStore& s, std::vector<std::string>& v) {
            s.truncate(n);
            v.resize(std::min(n, v.size()));
        };
    };
    const std::vector<Case> cases = {
        {"erase the first", eraseAt(0)},
        {"erase a block's first", eraseAt(64)},
        {"erase a block's last", eraseAt(127)},
        {"erase in the middle", eraseAt(150)},
        {"erase the last", eraseAt(199)},
        {"truncate to a block boundary", truncateTo(128)},
        {"truncate inside a block", truncateTo(77)},
        {"truncate to one", truncateTo(1)},
        {"truncate to nothing", truncateTo(0)},
        {"truncate beyond the end", truncateTo(500)},
        {"pop the last",
         [](EntryStore& s, std::vector<std::string>& v) {
             s.pop_back();
             v.pop_back();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> expected = sampleEntries(200);
        EntryStore store(expected);
        c.change(store, expected);
        expectHolds(store, expected);
        // The store goes on growing as it should after the change.
        store.push_back("after");
        expected.push_back("after");
        expectHolds(store, expected);
    }
}

TEST(EntryStore, AppendSwapAndClear) {
    const std::vector<std::string> first = sampleEntries(70);
    const std::vector<std::string> second = sampleEntries(100);
    EntryStore a(first);
    EntryStore b(second);
    a.append(b);
    std::vector<std::string> both = first;
    both.insert(both.end(), second.begin(), second.end());
    expectHolds(a, both);

    a.swap(b);
    expectHolds(a, second);
    expectHolds(b, both);

    b.clear();
    expectHolds(b, {});
    b.push_back("again");
    expectHolds(b, {"again"});
    EXPECT_FALSE(a == b);
}

// A file of line breaks is millions of empty entries: each must cost about
// one byte, not a string of its own.
TEST(EntryStore, AnEmptyEntryCostsAboutOneByte) {
    constexpr std::size_t count = 1 << 20;
    EntryStore store;
    store.reserve(count, 0);
    for (std::size_t i = 0; i < count; ++i) store.push_back("");
    EXPECT_EQ(store.size(), count);
    EXPECT_LE(store.capacityBytes(), count * 5 / 4 + 64);
}

}  // namespace
}  // namespace sob
