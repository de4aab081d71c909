#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace sob {

// Writes the bytes of a file being made to its descriptor. Errors are thrown
// as cannotCreateFile(programPath). While a test has set the write fault hook
// (setWriteFaultForTesting), the bytes go in chunks of 64 KiB and the hook is
// asked before each.
//
// The bytes are gathered into blocks of 1 MiB. A file that fits in one block
// is written by the caller's thread when it is finished. For a larger file a
// second thread writes each block as soon as it is full, so the bytes are
// made and copied into the file at the same time; a few blocks at most wait
// between the two, so memory stays small whatever the file's size. A failed
// write stops the making at its next block. Every megabyte written is handed
// to the disk at once (write-behind), so the flush that ends an atomic write
// has little left to wait for.
class FileWriter {
public:
    FileWriter(int fd, std::string_view programPath) : fd_(fd), programPath_(programPath) {}
    // Given up on (the making threw): the thread is told to drop the rest.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void put(std::string_view bytes);
    // Writes what is left and waits for the writing thread; throws when any
    // write failed.
    void finish();

private:
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };

    Block takeBlock();
    void hand(Block block);
    void run();
    void writeBlock(const Block& block);
    void writeChunk(std::string_view chunk);

    int fd_;
    std::string_view programPath_;
    Block current_;  // the block being filled
    bool anyBlockTaken_ = false;
    std::size_t written_ = 0;       // touched by one thread at a time
    std::size_t handedToDisk_ = 0;  // bytes whose writing out has been started

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> waiting_;  // full blocks, oldest first
    std::vector<Block> spare_;   // written blocks, for reuse
    bool alone_ = false;         // no thread could be started: blocks are written at once
    bool closing_ = false;       // no more blocks will come
    bool abandoned_ = false;     // the rest is not wanted
    std::exception_ptr failure_;
};

}  // namespace sob
