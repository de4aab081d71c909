#include "platform/file_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/cp1251.h"

namespace sob {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// The entry of the folder whose name equals `part` without regard to letter
// case, or an empty text when there is none. A name on disk that is not plain
// Windows-1251 text in UTF-8 (it would not survive the conversion) can only be
// reached by its exact name, so it never matches here.
std::string findCaseInsensitive(const std::string& dir, std::string_view part) {
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.empty() ? "." : dir.c_str()), closedir);
    if (!d) return {};
    const std::string wanted = upperCase(part);
    std::string best;
    while (const dirent* e = readdir(d.get())) {
        const std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        const std::string cp = fromUtf8(name);
        if (cp.size() != wanted.size() || upperCase(cp) != wanted) continue;
        if (toUtf8(cp) != name) continue;
        if (best.empty() || name < best) best = name;  // byte order makes the choice stable
    }
    return best;
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

std::string resolvePath(std::string_view programPath) {
    std::string result;
    if (!programPath.empty() && isSeparator(programPath.front())) result.push_back('/');
    bool folderExists = true;  // while true, the folder `result` names exists on disk
    std::size_t pos = 0;
    while (pos < programPath.size()) {
        std::size_t end = pos;
        while (end < programPath.size() && !isSeparator(programPath[end])) ++end;
        const std::string_view part = programPath.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;

        std::string name = toUtf8(part);
        if (folderExists && part != "." && part != "..") {
            struct stat st;
            if (::lstat(joinPath(result, name).c_str(), &st) != 0) {
                std::string found = findCaseInsensitive(result, part);
                if (found.empty()) {
                    folderExists = false;
                } else {
                    name = std::move(found);
                }
            }
        }
        result = joinPath(result, name);
    }
    return result;
}

std::string writtenPath(std::string_view programPath) {
    std::string path = resolvePath(programPath);
    struct stat st;
    if (!path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
    }
    return path;
}

PathParts splitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

bool fileExists(std::string_view programPath) {
    struct stat st;
    return ::stat(resolvePath(programPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace sob
