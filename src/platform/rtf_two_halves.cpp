#include "platform/rtf.h"

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "platform/rtf_reader.h"

namespace sob {

namespace {

// Documents from this size on are read in two halves at once.
std::atomic<std::size_t> twoHalvesFrom{1024 * 1024};

}  // namespace

void setTwoHalvesFromForTesting(std::size_t bytes) {
    twoHalvesFrom.store(bytes, std::memory_order_relaxed);
}

std::optional<RtfDamage> readRtfEntries(std::string_view rtf, EntryStore& entries) {
    // A large document is read in two halves at once. The second half starts
    // after a \par in the middle, in the state the reader had after the first
    // entry: text at the document's level, the usual case of a list. When the
    // first half ends in another state (the second half began inside a group,
    // a picture or a cut escape), its reading is thrown away and the
    // document is read again from the start, the plain way. Either way the
    // damage is that of the reader that reached the end: the second half's
    // reader, once it is taken, read exactly what the whole reader would.
    constexpr std::string_view kBreak = "\\par\r\n";
    rtf::Reader first(rtf, entries);
    if (rtf.size() < twoHalvesFrom.load(std::memory_order_relaxed)) {
        first.read();
        return first.damage(rtf);
    }
    first.readEntries(1);
    const std::size_t split = rtf.find(kBreak, rtf.size() / 2);
    if (split == std::string_view::npos || first.count() == 0 || !first.inPlainText() ||
        first.position() > rtf.data() + split) {
        first.read();
        return first.damage(rtf);
    }
    const std::size_t secondStart = split + kBreak.size();
    const rtf::Reader::State start = first.state();
    EntryStore laterEntries;
    rtf::Reader second(start, rtf.substr(secondStart), laterEntries);
    std::exception_ptr failure;
    std::thread secondHalf;
    try {
        secondHalf = std::thread([&] {
            try {
                second.read();
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the plain way.
        first.read();
        return first.damage(rtf);
    }
    try {
        first.readUpTo(rtf.data() + secondStart);
    } catch (...) {
        secondHalf.join();
        throw;
    }
    secondHalf.join();
    if (failure) std::rethrow_exception(failure);
    if (first.betweenEntriesIn(start) && second.count() > 0) {
        first.takeOver(laterEntries);
        return second.damage(rtf);
    }
    rtf::Reader whole(rtf, entries);
    whole.read();
    return whole.damage(rtf);
}

}  // namespace sob
