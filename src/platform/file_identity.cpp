/*
 * Builds a FileIdentity from a stat result, joining each time into nanoseconds, and gets one for a
 * program path through resolvePath.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include <string>

#include "platform/file_paths.h"

namespace sob {

FileIdentity identityOf(const struct stat& status) {
    // Seconds times a billion plus nanoseconds: 2 s and 5 ns give 2000000005.
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino),
                        static_cast<std::int64_t>(status.st_size),
                        status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec,
                        status.st_ctim.tv_sec * 1'000'000'000LL + status.st_ctim.tv_nsec};
}

std::optional<FileIdentity> fileIdentity(std::string_view programPath) {
    const std::string path = resolvePath(programPath);
    struct stat st;
    // stat follows links; an empty resolved path or a failed stat gives nothing.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return identityOf(st);
}

}  // namespace sob
