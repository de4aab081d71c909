#include "platform/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/atomic_write.h"
#include "platform/errors.h"

namespace sob {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kBlock = 1024 * 1024;
constexpr std::size_t kFirstBlock = 64 * 1024;
constexpr std::size_t kWaiting = 3;  // full blocks that may wait for the thread
constexpr std::size_t kWriteBehind = 1024 * 1024;

std::function<bool(std::size_t)>& writeFaultHook() {
    static std::function<bool(std::size_t)> hook;
    return hook;
}

}  // namespace

FileWriter::~FileWriter() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            abandoned_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

void FileWriter::put(std::string_view bytes) {
    while (!bytes.empty()) {
        if (!current_.data) current_ = takeBlock();
        if (current_.size == current_.capacity) {
            // Most files are small: the first block starts small and
            // grows to a whole block only when the file needs it.
            Block larger{std::make_unique_for_overwrite<char[]>(kBlock), current_.size, kBlock};
            std::memcpy(larger.data.get(), current_.data.get(), current_.size);
            current_ = std::move(larger);
        }
        const std::size_t take = std::min(current_.capacity - current_.size, bytes.size());
        std::memcpy(current_.data.get() + current_.size, bytes.data(), take);
        current_.size += take;
        bytes.remove_prefix(take);
        if (current_.size == kBlock) hand(std::exchange(current_, Block{}));
    }
}

void FileWriter::finish() {
    if (!thread_.joinable()) {
        if (current_.data) writeBlock(current_);
        return;
    }
    if (current_.size > 0) hand(std::exchange(current_, Block{}));
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (failure_) std::rethrow_exception(failure_);
}

FileWriter::Block FileWriter::takeBlock() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) {
        // The first block of a file is small; later ones are whole blocks.
        const std::size_t capacity = anyBlockTaken_ ? kBlock : kFirstBlock;
        anyBlockTaken_ = true;
        return Block{std::make_unique_for_overwrite<char[]>(capacity), 0, capacity};
    }
    Block block = std::move(spare_.back());
    spare_.pop_back();
    block.size = 0;
    return block;
}

// A full block goes to the writing thread, which starts with the first.
// Should no thread be had, the block is written here and now.
void FileWriter::hand(Block block) {
    if (!thread_.joinable() && !alone_) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            alone_ = true;
        }
    }
    if (alone_) {
        writeBlock(block);
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(block));
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kWaiting || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    waiting_.push_back(std::move(block));
    lock.unlock();
    changed_.notify_all();
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
        if (waiting_.empty() || abandoned_) return;
        Block block = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        std::exception_ptr failure;
        try {
            writeBlock(block);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        spare_.push_back(std::move(block));
        if (failure) {
            failure_ = failure;
            waiting_.clear();
            changed_.notify_all();
            return;
        }
        changed_.notify_all();
    }
}

void FileWriter::writeBlock(const Block& block) {
    std::string_view rest(block.data.get(), block.size);
    // A test's fault hook is asked for every chunk; otherwise a block goes
    // in one write (larger writes cost the system less per byte).
    const std::size_t chunk = writeFaultHook() ? kChunk : kBlock;
    while (!rest.empty()) {
        const std::size_t n = std::min(chunk, rest.size());
        writeChunk(rest.substr(0, n));
        rest.remove_prefix(n);
    }
}

void FileWriter::writeChunk(std::string_view chunk) {
    const auto& hook = writeFaultHook();
    if (hook && hook(written_)) throw cannotCreateFile(programPath_);  // as a real EIO would
    while (!chunk.empty()) {
        const ssize_t w = ::write(fd_, chunk.data(), chunk.size());
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw cannotCreateFile(programPath_);
        chunk.remove_prefix(static_cast<std::size_t>(w));
        written_ += static_cast<std::size_t>(w);
    }
    // The disk starts on what is written while the rest is made, so the
    // flush before the rename has little left to wait for.
    if (written_ - handedToDisk_ >= kWriteBehind) {
        ::sync_file_range(fd_, static_cast<off_t>(handedToDisk_),
                          static_cast<off_t>(written_ - handedToDisk_), SYNC_FILE_RANGE_WRITE);
        handedToDisk_ = written_;
    }
}

void setWriteFaultForTesting(std::function<bool(std::size_t bytesSoFar)> hook) {
    writeFaultHook() = std::move(hook);
}

}  // namespace sob
