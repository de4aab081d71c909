#pragma once

#include <string>
#include <string_view>

namespace sob {

// Files the way the program addresses them.
//
// A program path is Windows-1251 text such as "Base\Words.Dat". A backslash or a
// slash separates folders. A path that starts with a separator is absolute (a
// path typed in Linux form, "/home/u/x.dat", works as typed); any other path is
// relative to the current working directory, so "D:\Txt.Dat" names the file
// "Txt.Dat" in a folder called "D:".
//
// Each part of the path is looked up without regard to letter case, by the
// Windows-1251 case rules (names on disk are UTF-8 and are compared after
// conversion, so Cyrillic names match case-insensitively too): "Base\Words.Dat"
// and "Base\Words.dat" both reach "Base/words.DAT". An entry whose name matches
// exactly wins; otherwise the first matching entry in byte order. A part that
// matches nothing keeps its name as written, so a file created anew takes the
// name the program gave it. "." and ".." are taken as they are.

// The operating-system path (UTF-8) that a program path reaches now.
std::string resolvePath(std::string_view programPath);

// The operating-system path of the file that a write to the program path
// replaces or creates: resolvePath, with a link followed to the file it leads
// to.
std::string writtenPath(std::string_view programPath);

// An operating-system path as its folder ("" for the working folder, "/" for
// the root) and the name in it.
struct PathParts {
    std::string folder;
    std::string name;
};
PathParts splitPath(const std::string& path);

// The name in the folder, as an operating-system path (the folder as
// splitPath gives it).
std::string joinPath(const std::string& folder, const std::string& name);

// Whether the program path names an existing regular file (or a link to one).
bool fileExists(std::string_view programPath);

}  // namespace sob
