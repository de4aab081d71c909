#include "platform/file_descriptor.h"

#include <unistd.h>

namespace sob {

bool FileDescriptor::close() noexcept {
    if (fd_ < 0) return false;
    // Closed once, even when interrupted: Linux frees the descriptor anyway.
    return ::close(std::exchange(fd_, -1)) == 0;
}

}  // namespace sob
