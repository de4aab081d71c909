/*
 * Builds the leftovers a killed writer leaves for tests: a process id whose process has ended and
 * been reaped, and a small file whose access and modification times lie a chosen time before a
 * given wall-clock moment.
 */
#include "support/leftover_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace sob::testing {

long endedProcessId() {
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("cannot start a child process");
    // The child leaves at once with _exit, running no exit handlers; waitpid then reaps it, so its
    // id names no process.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void makeAgedFile(const std::string& path, std::int64_t nowWallMs, std::int64_t ageMs) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << "part of a file";
    const std::int64_t at = nowWallMs - ageMs;
    // The wall time is split into seconds and nanoseconds for both timestamps: at = 90500 ms gives
    // {90, 500000000}.
    const struct timespec times[2] = {{at / 1000, (at % 1000) * 1'000'000},
                                      {at / 1000, (at % 1000) * 1'000'000}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the time of " + path);
}

}  // namespace sob::testing
