#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace sob {

// The entries of a list, packed: their bytes one after another in one
// buffer, and their lengths in another, one byte each below 128 (seven bits
// a byte above that). Every 64th entry also has its place in both buffers
// written down, so an entry is found by reading at most 63 lengths.
//
// An entry costs its own bytes and one or two more, where a string of its
// own would cost 32 and a heap block: a file of 50 million empty lines fits
// in 60 MB. Entries read as string_views into the buffer, valid until the
// store changes.
class EntryStore {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return {store_->data_.data() + data_, length_}; }
        const_iterator& operator++() {
            data_ += length_;
            ++index_;
            lengths_ = next_;
            if (index_ < store_->count_) length_ = store_->readLength(next_);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        // The index of the entry it stands at.
        std::size_t index() const { return index_; }

    private:
        friend class EntryStore;
        const_iterator(const EntryStore* store, std::size_t index, std::size_t data,
                       std::size_t lengths)
            : store_(store), index_(index), data_(data), lengths_(lengths), next_(lengths) {
            if (index_ < store_->count_) length_ = store_->readLength(next_);
        }
        const EntryStore* store_ = nullptr;
        std::size_t index_ = 0;
        std::size_t data_ = 0;     // where the entry's bytes begin
        std::size_t lengths_ = 0;  // where its length is written
        std::size_t next_ = 0;     // where the next entry's length is written
        std::size_t length_ = 0;   // the entry's length
    };

    EntryStore() = default;
    explicit EntryStore(const std::vector<std::string>& entries);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The entry at the index, which must be below size().
    std::string_view operator[](std::size_t index) const;
    std::string_view back() const { return (*this)[count_ - 1]; }
    const_iterator begin() const { return {this, 0, 0, 0}; }
    // The iterator at the index (up to size()): a walk of at most 63 entries.
    const_iterator at(std::size_t index) const;
    const_iterator end() const { return {this, count_, 0, 0}; }

    void push_back(std::string_view entry);
    void pop_back();
    // Removes the entry at the index (below size()); the later ones move up.
    void erase(std::size_t index);
    // Keeps the first `count` entries.
    void truncate(std::size_t count);
    // Empties the store and keeps its memory for what comes next.
    void clear();
    // Room for `entries` entries holding `bytes` bytes in all, so that a
    // store filled to that size never moves its buffers.
    void reserve(std::size_t entries, std::size_t bytes);
    // Appends the entries of the other store.
    void append(const EntryStore& other);
    void swap(EntryStore& other) noexcept;

    std::vector<std::string> toVector() const;
    // The memory the store holds, for measurements.
    std::size_t capacityBytes() const;

    friend bool operator==(const EntryStore& a, const EntryStore& b);
    friend bool operator==(const EntryStore& a, const std::vector<std::string>& b);

private:
    static constexpr std::size_t kBlock = 64;
    struct Mark {
        std::uint64_t data;
        std::uint64_t lengths;
    };

    // The length written at `at`; moves `at` past it.
    std::size_t readLength(std::size_t& at) const {
        const auto first = static_cast<unsigned char>(lengths_[at++]);
        return first < 0x80 ? first : readLongLength(first, at);
    }
    std::size_t readLongLength(unsigned char first, std::size_t& at) const;
    void writeLength(std::size_t length);
    // Writes the marks again from the block that holds entry `from` on.
    void remark(std::size_t from);

    std::string data_;
    std::string lengths_;
    std::vector<Mark> marks_;  // the places of entries 0, 64, 128, ...
    std::size_t count_ = 0;
};

}  // namespace sob
