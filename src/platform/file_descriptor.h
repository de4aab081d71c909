#pragma once

#include <utility>

namespace sob {

// An open file descriptor of the system, closed when it goes out of scope.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes `fd`, which may be -1 (the result of a failed open).
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release() noexcept { return std::exchange(fd_, -1); }
    // Closes it now; false when there was none or the close reported an error
    // (a write the system had held back failed).
    bool close() noexcept;

private:
    int fd_ = -1;
};

}  // namespace sob
