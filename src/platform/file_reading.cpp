#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "platform/file_paths.h"

namespace sob {

namespace {

std::function<bool(std::size_t)>& readFaultHook() {
    static std::function<bool(std::size_t)> hook;
    return hook;
}

}  // namespace

FileForReading::FileForReading(std::string_view programPath) : programPath_(programPath) {
    const std::string path = resolvePath(programPath);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        throw cannotOpenFile(programPath);
    }
    fd_ = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd_ || ::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        throw cannotOpenFile(programPath);
    }
    identity_ = identityOf(st);
}

FileContent::FileContent(std::size_t capacity) : capacity_(capacity) {
    // The memory of a large file comes in huge pages where the system offers
    // them: a few faults instead of one per 4 KiB page, each of which would
    // clear its page before the read fills it.
    constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    if (capacity >= 2 * kHugePage) {
        const std::size_t length = (capacity + kHugePage - 1) / kHugePage * kHugePage;
        void* mapping =
            ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            ::madvise(mapping, length, MADV_HUGEPAGE);  // a hint: no matter if refused
            data_ = static_cast<char*>(mapping);
            mapped_ = length;
            return;
        }
    }
    data_ = new char[capacity];
}

FileContent::~FileContent() {
    release();
}

void FileContent::release() {
    if (mapped_ != 0) {
        ::munmap(data_, mapped_);
    } else {
        delete[] data_;
    }
}

FileContent::FileContent(FileContent&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

FileContent& FileContent::operator=(FileContent&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

FileContent FileForReading::readAll() {
    // One byte more than the size, so the end of the file is seen without
    // growing.
    FileContent content(identity_.size > 0 ? static_cast<std::size_t>(identity_.size) + 1 : 4096);
    std::size_t got = 0;
    const auto& hook = readFaultHook();
    for (;;) {
        if (got == content.capacity()) {  // the file grew while it was read
            FileContent larger(content.capacity() * 2);
            std::memcpy(larger.data(), content.data(), got);
            content = std::move(larger);
        }
        // With a fault hook, the file is read in pieces, each of which may fail.
        constexpr std::size_t kChunk = 64 * 1024;
        const std::size_t want =
            hook ? std::min(kChunk, content.capacity() - got) : content.capacity() - got;
        ssize_t r = -1;
        if (hook && hook(got)) {
            errno = EIO;
        } else {
            r = ::read(fd_.get(), content.data() + got, want);
        }
        if (r < 0) {
            if (errno == EINTR) continue;
            // Opened but not read whole: the caller must not take what came
            // for the file's content.
            throw unreadableFile(programPath_, got, static_cast<std::size_t>(identity_.size));
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    content.setSize(got);
    return content;
}

FileContent readFileContent(std::string_view programPath) {
    return FileForReading(programPath).readAll();
}

std::string readWholeFile(std::string_view programPath) {
    return std::string(readFileContent(programPath).view());
}

void setReadFaultForTesting(std::function<bool(std::size_t bytesSoFar)> hook) {
    readFaultHook() = std::move(hook);
}

}  // namespace sob
