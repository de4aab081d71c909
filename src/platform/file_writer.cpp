#include "platform/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <utility>

#include "platform/atomic_write.h"
#include "platform/errors.h"

namespace sob {

namespace {

constexpr std::size_t kFaultChunk = 64 * 1024;
constexpr std::size_t kWriteBehind = 1024 * 1024;

std::function<bool(std::size_t)>& writeFaultHook() {
    static std::function<bool(std::size_t)> hook;
    return hook;
}

}  // namespace

void FileWriter::put(std::string_view bytes) {
    if (!writeFaultHook()) {
        writeChunk(bytes);
        return;
    }
    while (!bytes.empty()) {
        const std::size_t n = std::min(kFaultChunk, bytes.size());
        writeChunk(bytes.substr(0, n));
        bytes.remove_prefix(n);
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
        // The disk starts on what is written while the rest is made.
        if (written_ - handedToDisk_ >= kWriteBehind) {
            ::sync_file_range(fd_, static_cast<off_t>(handedToDisk_),
                              static_cast<off_t>(written_ - handedToDisk_), SYNC_FILE_RANGE_WRITE);
            handedToDisk_ = written_;
        }
    }
}

void setWriteFaultForTesting(std::function<bool(std::size_t bytesSoFar)> hook) {
    writeFaultHook() = std::move(hook);
}

}  // namespace sob
