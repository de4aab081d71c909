#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/file_paths.h"

namespace sob {

namespace {

constexpr std::size_t kNameKept = 200;  // bytes of the target's name in a temporary name
constexpr std::string_view kMark = ".tmp-";
// A file of a running process not written to for this long is a leftover
// whose process id another process has taken since.
constexpr std::int64_t kAbandonedAfterMs = 60 * 60 * 1000;

std::atomic<unsigned long> writeCounter{0};

std::function<void(const std::string&)>& temporaryFileHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void announce(const std::string& path) {
    if (temporaryFileHook()) temporaryFileHook()(path);
}

// The next name to try in the folder.
std::string nextPath(const std::string& folder, std::string_view targetName) {
    return joinPath(folder, temporaryFileName(targetName, ::getpid(), ++writeCounter));
}

// A decimal number as std::to_string writes one (digits only, no leading
// zero), at most `maxDigits` long; nothing otherwise.
std::optional<unsigned long long> decimal(std::string_view digits, std::size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits || digits.front() == '0') return std::nullopt;
    unsigned long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long long>(c - '0');
    }
    return value;
}

// Gives the file the replaced file's owner, where the process may give a file
// away, and its mode. False when the mode cannot be set.
bool takeOwnership(int fd, const std::optional<FileOwnership>& replaced) {
    if (!replaced) return true;  // a new file keeps the mode it was made with
    if (replaced->uid != ::geteuid() || replaced->gid != ::getegid()) {
        [[maybe_unused]] const int ignored = ::fchown(fd, replaced->uid, replaced->gid);
    }
    return ::fchmod(fd, replaced->mode) == 0;
}

bool writerIsRunning(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::int64_t modifiedMs(const struct stat& st) {
    return st.st_mtim.tv_sec * 1000LL + st.st_mtim.tv_nsec / 1'000'000;
}

void removeLeftoversIn(const std::string& folder, const Clock& clock,
                       std::optional<std::int64_t>& nowWallMs) {
    FileDescriptor opened(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened) return;
    const int folderFd = opened.get();
    std::unique_ptr<DIR, int (*)(DIR*)> d(::fdopendir(folderFd), ::closedir);
    if (!d) return;
    // The listing closes the descriptor when it goes.
    opened.release();
    std::vector<std::string> leftovers;  // removed once the folder has been read
    while (const dirent* e = ::readdir(d.get())) {
        const std::optional<long> writer = writerOfTemporaryFile(e->d_name);
        if (!writer) continue;
        struct stat st;
        // Only a regular file: a folder or a link with such a name is not ours.
        if (::fstatat(folderFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (writerIsRunning(*writer)) {
            if (!nowWallMs) nowWallMs = clock.wallMs();
            if (*nowWallMs - modifiedMs(st) <= kAbandonedAfterMs) continue;
        }
        leftovers.emplace_back(e->d_name);
    }
    for (const std::string& name : leftovers) {
        ::unlinkat(folderFd, name.c_str(), 0);  // one that cannot be removed stays
    }
}

}  // namespace

std::string temporaryFileName(std::string_view targetName, long pid, unsigned long n) {
    std::string name(1, '.');
    name.append(targetName.substr(0, kNameKept));
    name += kMark;
    name += std::to_string(pid);
    name += '-';
    name += std::to_string(n);
    return name;
}

std::optional<long> writerOfTemporaryFile(std::string_view name) {
    // ".<target>.tmp-<pid>-<n>", read from the end: the target's name may
    // hold anything, ".tmp-" included.
    const std::size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || dash < kMark.size()) return std::nullopt;
    const std::size_t mark = name.rfind(kMark, dash - kMark.size());
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    const std::size_t pidAt = mark + kMark.size();
    const std::optional<unsigned long long> pid = decimal(name.substr(pidAt, dash - pidAt), 10);
    const std::optional<unsigned long long> n = decimal(name.substr(dash + 1), 20);
    if (!pid || !n || *pid > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
    // Made again from its parts, the name must come out the same: the leading
    // dot, and the target's name no longer than a write leaves it.
    if (temporaryFileName(name.substr(1, mark - 1), static_cast<long>(*pid),
                          static_cast<unsigned long>(*n)) != name)
        return std::nullopt;
    return static_cast<long>(*pid);
}

TemporaryFile::TemporaryFile(const std::string& folder, std::string_view targetName,
                             const std::optional<FileOwnership>& replaced,
                             std::string_view programPath) {
    // What the file is made with. The kernel takes the umask off, so it can
    // only be narrower than asked. A file that goes to another owner or group
    // is open to its owner alone until it has been given away.
    unsigned createMode = 0666;
    if (replaced) {
        const bool givenAway = replaced->uid != ::geteuid() || replaced->gid != ::getegid();
        createMode = replaced->mode & (givenAway ? 0700u : 0777u);
    }
    if (!makeUnnamed(folder, targetName, replaced, createMode))
        makeNamed(folder, targetName, replaced, createMode, programPath);
}

// The file is made without a name, given its mode and owner, and only then
// linked under its temporary name: nobody else can open it before. False when
// the file system cannot do this here (the file is then made with a name).
bool TemporaryFile::makeUnnamed(const std::string& folder, std::string_view targetName,
                                const std::optional<FileOwnership>& replaced, unsigned createMode) {
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(),
                             O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode));
    if (!fd || !takeOwnership(fd.get(), replaced)) return false;
    // Named through /proc, as any process may; without /proc, directly,
    // which older kernels allow only to a privileged process.
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = nextPath(folder, targetName);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno != EEXIST &&
             ::linkat(fd.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)) {
            path_ = std::move(path);
            fd_ = std::move(fd);
            removeWhenDone_ = true;
            announce(path_);
            return true;
        }
        if (errno != EEXIST) break;  // a name left behind by a crashed run is passed over
    }
    return false;
}

void TemporaryFile::makeNamed(const std::string& folder, std::string_view targetName,
                              const std::optional<FileOwnership>& replaced, unsigned createMode,
                              std::string_view programPath) {
    for (int attempt = 0; attempt < 100 && !fd_; ++attempt) {
        std::string path = nextPath(folder, targetName);
        FileDescriptor fd(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode));
        if (fd) {
            path_ = std::move(path);
            fd_ = std::move(fd);
            removeWhenDone_ = true;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (!fd_) throw cannotCreateFile(programPath);
    announce(path_);
    if (!takeOwnership(fd_.get(), replaced)) {
        // Thrown out of the constructor: the destructor will not clear up.
        fd_.close();
        ::unlink(path_.c_str());
        removeWhenDone_ = false;
        throw cannotCreateFile(programPath);
    }
}

TemporaryFile::~TemporaryFile() {
    fd_.close();
    if (removeWhenDone_) ::unlink(path_.c_str());
}

bool TemporaryFile::close() {
    return fd_.close();
}

void removeLeftoverTemporaryFiles(std::initializer_list<std::string_view> besideFiles,
                                  const Clock& clock) noexcept {
    try {
        std::vector<std::string> folders;
        const auto add = [&folders](const std::string& path) {
            if (path.empty()) return;
            std::string folder = splitPath(path).folder;
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(std::move(folder));
        };
        for (const std::string_view file : besideFiles) {
            add(resolvePath(file));
            add(writtenPath(file));
        }
        std::optional<std::int64_t> nowWallMs;  // read once, when first needed
        for (const std::string& folder : folders) removeLeftoversIn(folder, clock, nowWallMs);
    } catch (...) {
        // Out of memory: the leftovers wait for the next start.
    }
}

void setTemporaryFileHookForTesting(std::function<void(const std::string& path)> hook) {
    temporaryFileHook() = std::move(hook);
}

}  // namespace sob
