#pragma once

#include <cstddef>
#include <string_view>

namespace sob {

// Writes the bytes of a file being made, piece by piece, to its descriptor.
// Every megabyte written is handed to the disk at once (write-behind), so the
// flush that ends an atomic write has little left to wait for. While a test
// has set the write fault hook (setWriteFaultForTesting), the bytes go in
// chunks of 64 KiB and the hook is asked before each.
class FileWriter {
public:
    // Errors are thrown as cannotCreateFile(programPath).
    FileWriter(int fd, std::string_view programPath) : fd_(fd), programPath_(programPath) {}

    void put(std::string_view bytes);

private:
    void writeChunk(std::string_view chunk);

    int fd_;
    std::string_view programPath_;
    std::size_t written_ = 0;
    std::size_t handedToDisk_ = 0;  // bytes whose writing out has been started
};

}  // namespace sob
