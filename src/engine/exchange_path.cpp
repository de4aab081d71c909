/*
 * Decides whether a path given to the program reaches a phrase-base or dialogue-log file, and
 * refuses such a path as the exchange file. The path and each protected file are made absolute and
 * canonical as far as they exist. They then match by equal path, or, when both exist, by equal
 * device and inode.
 */
#include "engine/exchange_path.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base_files.h"
#include "platform/errors.h"
#include "platform/file_system.h"

namespace sob {

namespace {

constexpr std::array protectedFiles = {
    baseFiles::keywords,          baseFiles::repeatReplies,   baseFiles::abuseReplies,
    baseFiles::longPhraseReplies, baseFiles::questionReplies, baseFiles::statementReplies,
    baseFiles::idlePrompts,       baseFiles::remarks,         baseFiles::dialogueLog,
};

// The path with every link followed and "." and ".." taken away, as far as
// it exists; the rest as written.
std::filesystem::path canonical(std::string_view programPath) {
    std::error_code error;
    const std::filesystem::path resolved = resolvePath(programPath);
    std::filesystem::path path = std::filesystem::weakly_canonical(resolved, error);
    // If weakly_canonical reports an error, the absolute path is normalised lexically instead, so
    // "a/../b" still equals "b".
    return error ? std::filesystem::absolute(resolved, error).lexically_normal() : path;
}

}  // namespace

bool namesPhraseBaseFile(std::string_view programPath) {
    if (programPath.empty()) return false;
    const std::filesystem::path path = canonical(programPath);
    struct stat target {};
    // The target is stat'ed once; when it does not exist, only an equal path can match.
    const bool exists = ::stat(path.c_str(), &target) == 0;
    for (std::string_view file : protectedFiles) {
        const std::filesystem::path protectedPath = canonical(file);
        // Equal paths match even for a protected file not yet created.
        if (path == protectedPath) return true;
        // The same device and inode means another name, a hard link, for the very same file.
        struct stat other {};
        if (exists && ::stat(protectedPath.c_str(), &other) == 0 && other.st_dev == target.st_dev &&
            other.st_ino == target.st_ino)
            return true;
    }
    return false;
}

void checkExchangePath(std::string_view programPath) {
    if (namesPhraseBaseFile(programPath))
        throw ProgramError(
            std::string(programPath) +
            " is a file of the phrase base or the dialogue log and cannot be the exchange "
            "file: choose another path");
}

}  // namespace sob
