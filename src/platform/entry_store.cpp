/*
 * Stores a list of strings in three flat buffers: the entry bytes back to back, their lengths in
 * seven-bit groups, and a mark every 64 entries giving where that entry's bytes and length start.
 * Reading goes through at(), which jumps to the nearest mark and steps an iterator forward.
 * push_back, truncate and erase keep the marks in step with the buffers; erase does so by
 * rewriting them from the affected block on.
 */
#include "platform/entry_store.h"

#include <algorithm>

namespace sob {

// Reserving the totals first lets the pushes fill the buffers without moving them.
EntryStore::EntryStore(const std::vector<std::string>& entries) {
    std::size_t bytes = 0;
    for (const std::string& entry : entries) bytes += entry.size();
    reserve(entries.size(), bytes);
    for (const std::string& entry : entries) push_back(entry);
}

// Called when the first byte has its high bit set. Its low seven bits are the lowest of the
// length, and each further byte adds seven higher bits until one comes without the high bit: 0xAC
// 0x02 reads as 44 + (2 << 7) = 300.
std::size_t EntryStore::readLongLength(unsigned char first, std::size_t& at) const {
    std::size_t length = first & 0x7f;
    int shift = 7;
    while (true) {
        const auto byte = static_cast<unsigned char>(lengths_[at++]);
        length |= static_cast<std::size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) return length;
        shift += 7;
    }
}

// Low seven bits first, with the high bit set on every byte but the last, so 300 becomes 0xAC,
// then 0x02.
void EntryStore::writeLength(std::size_t length) {
    while (length >= 0x80) {
        lengths_ += static_cast<char>((length & 0x7f) | 0x80);
        length >>= 7;
    }
    lengths_ += static_cast<char>(length);
}

// An index at or past size() gives end(); otherwise the walk starts at the first entry of the
// index's block, whose places the mark holds.
EntryStore::const_iterator EntryStore::at(std::size_t index) const {
    if (index >= count_) return end();
    const Mark& mark = marks_[index / kBlock];
    const_iterator it(this, index / kBlock * kBlock, mark.data, mark.lengths);
    while (it.index_ < index) ++it;
    return it;
}

std::string_view EntryStore::operator[](std::size_t index) const {
    return *at(index);
}

void EntryStore::push_back(std::string_view entry) {
    // The mark is written before the length, so it points at the length and bytes of every 64th
    // entry.
    if (count_ % kBlock == 0) marks_.push_back(Mark{data_.size(), lengths_.size()});
    writeLength(entry.size());
    data_.append(entry);
    ++count_;
}

void EntryStore::pop_back() {
    truncate(count_ - 1);
}

void EntryStore::truncate(std::size_t count) {
    if (count >= count_) return;
    // The iterator at the first dropped entry gives where both buffers are cut. The marks kept are
    // those of blocks still holding an entry: 64 entries keep one, 65 keep two.
    const const_iterator cut = at(count);
    data_.resize(cut.data_);
    lengths_.resize(cut.lengths_);
    marks_.resize((count + kBlock - 1) / kBlock);
    count_ = count;
}

void EntryStore::erase(std::size_t index) {
    const const_iterator gone = at(index);
    // next_ minus lengths_ is the number of bytes the length took.
    data_.erase(gone.data_, gone.length_);
    lengths_.erase(gone.lengths_, gone.next_ - gone.lengths_);
    --count_;
    // Every later entry moved one place up, so later blocks now start at other entries.
    remark(index);
}

void EntryStore::remark(std::size_t from) {
    std::size_t block = from / kBlock;
    // The block holding `from` still starts where its mark says, since only later bytes moved; a
    // block left empty loses its mark.
    marks_.resize((count_ + kBlock - 1) / kBlock);
    if (block >= marks_.size()) return;
    std::size_t data = marks_[block].data;
    std::size_t lengths = marks_[block].lengths;
    for (std::size_t index = block * kBlock; index < count_; ++index) {
        if (index % kBlock == 0) marks_[index / kBlock] = Mark{data, lengths};
        // readLength moves `lengths` past each length, while its value moves `data` past the
        // bytes.
        data += readLength(lengths);
    }
}

void EntryStore::clear() {
    data_.clear();
    lengths_.clear();
    marks_.clear();
    count_ = 0;
}

void EntryStore::reserve(std::size_t entries, std::size_t bytes) {
    data_.reserve(data_.size() + bytes);
    lengths_.reserve(lengths_.size() + entries);
    marks_.reserve(marks_.size() + entries / kBlock + 1);
}

void EntryStore::append(const EntryStore& other) {
    reserve(other.size(), other.data_.size());
    for (std::string_view entry : other) push_back(entry);
}

void EntryStore::swap(EntryStore& other) noexcept {
    data_.swap(other.data_);
    lengths_.swap(other.lengths_);
    marks_.swap(other.marks_);
    std::swap(count_, other.count_);
}

std::vector<std::string> EntryStore::toVector() const {
    std::vector<std::string> entries;
    entries.reserve(count_);
    for (std::string_view entry : *this) entries.emplace_back(entry);
    return entries;
}

std::size_t EntryStore::capacityBytes() const {
    return data_.capacity() + lengths_.capacity() + marks_.capacity() * sizeof(Mark);
}

bool operator==(const EntryStore& a, const EntryStore& b) {
    // The marks follow from the two buffers, so they are not compared.
    return a.count_ == b.count_ && a.data_ == b.data_ && a.lengths_ == b.lengths_;
}

bool operator==(const EntryStore& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace sob
