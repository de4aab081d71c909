#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/file_identity.h"

namespace sob {

// Reading whole files by their program paths (see file_paths.h).

// The whole content of the file. Throws cannotOpenFile(programPath) when the
// file is missing, is a folder or cannot be opened, and unreadableFile when a
// read fails part-way.
std::string readWholeFile(std::string_view programPath);

// The bytes of a file read whole, for reading a large file without the cost
// of a string's cleared memory.
class FileContent {
public:
    // Memory for `capacity` bytes, not cleared; the bytes go in at data().
    explicit FileContent(std::size_t capacity);
    ~FileContent();
    FileContent(FileContent&& other) noexcept;
    FileContent& operator=(FileContent&& other) noexcept;
    FileContent(const FileContent&) = delete;
    FileContent& operator=(const FileContent&) = delete;

    char* data() { return data_; }
    std::size_t capacity() const { return capacity_; }
    void setSize(std::size_t size) { size_ = size; }
    std::string_view view() const { return {data_, size_}; }

private:
    void release();

    char* data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;  // the length of the mapping that holds the bytes, or 0
};

// readWholeFile into a FileContent, with the same errors.
FileContent readFileContent(std::string_view programPath);

// A file opened for reading, whose identity is known before it is read.
class FileForReading {
public:
    // Throws cannotOpenFile(programPath), as readWholeFile does.
    explicit FileForReading(std::string_view programPath);

    // The state of the file when it was opened.
    const FileIdentity& identity() const { return identity_; }
    // The whole content. Throws unreadableFile when a read fails part-way.
    FileContent readAll();

private:
    std::string programPath_;
    FileDescriptor fd_;
    FileIdentity identity_;
};

// For tests of read errors: a file is read in chunks of at most 64 KiB and the
// hook is asked before each, with the number of bytes already read; when it
// answers true, that read fails with EIO as a real read error would. An empty
// function removes the hook. Not thread-safe, as setWriteFaultForTesting.
void setReadFaultForTesting(std::function<bool(std::size_t bytesSoFar)> hook);

}  // namespace sob
