#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/file_paths.h"
#include "platform/file_writer.h"
#include "platform/temporary_files.h"

namespace sob {

namespace {

// Files from this size on are let go of off the caller's thread.
constexpr off_t kReleaseAsideFrom = 1024 * 1024;

// Closes the file on a thread of its own.
void closeAside(FileDescriptor file) {
    try {
        std::thread([fd = file.get()] { ::close(fd); }).detach();
        file.release();  // the thread closes it
    } catch (const std::system_error&) {
        // No thread to be had: closed here, as `file` goes.
    }
}

void syncFolder(const std::string& dir) {
    const FileDescriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) ::fsync(folder.get());  // best effort: the rename is already done
}

}  // namespace

std::optional<FileIdentity> writeWholeFile(std::string_view programPath, std::string_view bytes) {
    return writeWholeFile(programPath, [bytes](const ByteSink& sink) { sink(bytes); });
}

std::optional<FileIdentity> writeWholeFile(std::string_view programPath,
                                           const std::function<void(const ByteSink&)>& produce) {
    // A link is followed, so the file it points at is replaced and the link stays.
    const std::string target = writtenPath(programPath);
    if (target.empty()) throw cannotCreateFile(programPath);

    struct stat st;
    std::optional<FileOwnership> replaced;
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw cannotCreateFile(programPath);
        // A file the user may not write (marked read-only) is not replaced,
        // although its folder would let a new file take its place.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            throw cannotCreateFile(programPath);
        // The new file keeps the owner where we may (only root can give a
        // file away) and the mode.
        replaced = FileOwnership{.mode = st.st_mode & 07777, .uid = st.st_uid, .gid = st.st_gid};
    }

    const PathParts parts = splitPath(target);
    if (parts.name.empty()) throw cannotCreateFile(programPath);
    const std::string dir = parts.folder.empty() ? "." : parts.folder;

    TemporaryFile temp(parts.folder, parts.name, replaced, programPath);
    const int fd = temp.fd();
    FileWriter writer(fd, programPath);
    produce([&writer](std::string_view bytes) { writer.put(bytes); });
    writer.finish();
    if (::fdatasync(fd) != 0) throw cannotCreateFile(programPath);
    struct stat written;
    const bool known = ::fstat(fd, &written) == 0;
    if (!temp.close()) throw cannotCreateFile(programPath);
    // The replaced file's last name goes with the rename, and the system then
    // frees its cached pages there and then, which for a large file takes a
    // while. Held open here, it is freed when closed, off this thread.
    FileDescriptor oldFile(replaced && st.st_size >= kReleaseAsideFrom
                               ? ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)
                               : -1);
    if (::rename(temp.path().c_str(), target.c_str()) != 0) throw cannotCreateFile(programPath);
    temp.kept();
    if (oldFile) closeAside(std::move(oldFile));
    syncFolder(dir);
    // The rename changed the file's status time; the name still leads to
    // this very file unless another writer has replaced it since.
    struct stat now;
    if (!known || ::stat(target.c_str(), &now) != 0 || now.st_dev != written.st_dev ||
        now.st_ino != written.st_ino || now.st_size != written.st_size) {
        return std::nullopt;
    }
    return identityOf(now);
}

}  // namespace sob
