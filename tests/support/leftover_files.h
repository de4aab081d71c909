#pragma once

#include <cstdint>
#include <string>

namespace sob::testing {

// Leftover temporary files of writes, as a killed writer leaves them.

// A process id that no process has now: that of a child that has ended and
// been waited for.
long endedProcessId();

// Makes a file (operating-system path) holding a few bytes, last written
// `ageMs` before the wall-clock time `nowWallMs`, making its folders.
void makeAgedFile(const std::string& path, std::int64_t nowWallMs, std::int64_t ageMs = 0);

inline constexpr std::int64_t kMinuteMs = 60 * 1000;

}  // namespace sob::testing
