#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct stat;

namespace sob {

// What tells one state of a file from another: the file itself (device and
// inode), its size, and the times of the last change of its content and of
// its status. A file replaced by another is another inode; any write to a file
// changes its status time, which nobody can set back. The one change that
// could pass unseen is a write in place that keeps the size, made within the
// same tick of the file system's clock as the last look at the times; since
// Linux 6.13 the common file systems give such a change a later time.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // content
    std::int64_t changedNs = 0;   // status
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the program path reaches now (a link followed), or
// nothing when there is none.
std::optional<FileIdentity> fileIdentity(std::string_view programPath);

// The identity of a file from its status (stat, fstat).
FileIdentity identityOf(const struct stat& status);

}  // namespace sob
