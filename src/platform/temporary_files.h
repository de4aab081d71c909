#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_descriptor.h"

namespace sob {

// The temporary files of atomic writes (see writeWholeFile): how they are
// named, made, and cleared away after a write that never finished.
//
// A write of "Words.Dat" goes first into ".Words.Dat.tmp-<pid>-<n>" beside
// the file it replaces: <pid> is the writing process, <n> counts its writes.
// The name of the target is cut to 200 bytes so the whole stays within the
// file system's limit on name length.

// The name of the temporary file for the write number `n` of process `pid`
// to the file named `targetName`.
std::string temporaryFileName(std::string_view targetName, long pid, unsigned long n);

// The writer's process id when `name` is exactly a name temporaryFileName
// makes, and nothing for any other name (a different pattern, a number with a
// leading zero or out of range, an empty target name).
std::optional<long> writerOfTemporaryFile(std::string_view name);

// The permission bits and the owner of a file a write replaces.
struct FileOwnership {
    unsigned mode = 0;  // the permission bits, setuid, setgid and sticky bits included
    unsigned uid = 0;
    unsigned gid = 0;
};

// The temporary file of one write, open for writing. It is removed when
// destroyed unless the write has renamed it over its target (kept()).
//
// It has its final mode and owner from its first moment: the replaced file's
// mode (and owner, where the process may give a file away), or 0666 less the
// umask for a new file. Where the file system can, the file is made without a
// name and named only once its mode is set; elsewhere it is made with the
// replaced file's mode less the umask, so it is never more open than the
// replaced file, and set to its exact mode at once.
class TemporaryFile {
public:
    // In the folder `folder` (operating-system path; empty for the working
    // folder), for a write to the file named `targetName`. Throws
    // cannotCreateFile(programPath) when no file can be made there.
    TemporaryFile(const std::string& folder, std::string_view targetName,
                  const std::optional<FileOwnership>& replaced, std::string_view programPath);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    int fd() const { return fd_.get(); }
    // Closes the file; false when the close reports an error.
    bool close();
    // The file has been renamed over its target: it stays.
    void kept() { removeWhenDone_ = false; }

private:
    bool makeUnnamed(const std::string& folder, std::string_view targetName,
                     const std::optional<FileOwnership>& replaced, unsigned createMode);
    void makeNamed(const std::string& folder, std::string_view targetName,
                   const std::optional<FileOwnership>& replaced, unsigned createMode,
                   std::string_view programPath);

    std::string path_;
    FileDescriptor fd_;
    bool removeWhenDone_ = false;  // a file of this write is there under path_
};

// Removes the temporary files that writes of these files (program paths)
// left behind when their writer was killed or the machine went down: in the
// folder of each file and, for a link, in the folder of the file it leads to.
// A temporary file is removed when the process named in it is not running,
// or when the file has not been written to for over an hour by the clock's
// wall time (its process id has been taken by another process since). The
// clock is read only when such an age is needed. The files of a running
// writer are left alone, and nothing but a regular file named exactly as
// temporaryFileName names it is ever removed. A folder that cannot be read
// and a file that cannot be removed are passed over without a word.
void removeLeftoverTemporaryFiles(std::initializer_list<std::string_view> besideFiles,
                                  const Clock& clock) noexcept;

// For tests of what others can see of a write: called with the operating-
// system path of a temporary file as soon as the file is there under that
// name, before anything is written to it. An empty function removes the
// hook. Not thread-safe: set it only while no write runs.
void setTemporaryFileHookForTesting(std::function<void(const std::string& path)> hook);

}  // namespace sob
