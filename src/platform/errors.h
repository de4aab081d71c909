#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sob {

// An error raised inside a handler. The message is Windows-1251 text, exactly
// as the program shows it (before the full-stop rule of the error box).
class ProgramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot open file %s": a file that cannot be opened for reading.
// The path is given as the program wrote it ("Base\Povtor.Dat").
inline ProgramError cannotOpenFile(std::string_view path) {
    return ProgramError("Cannot open file " + std::string(path));
}

// "Cannot create file %s": a file that cannot be written.
inline ProgramError cannotCreateFile(std::string_view path) {
    return ProgramError("Cannot create file " + std::string(path));
}

// "<path>: the file is damaged (<damage>); it is left as it is.": a list file
// that does not hold one whole document (a rich-text document that ends
// before the file does, or a file that ends inside the document). The list is
// not loaded, and nothing is written over the file until it is repaired.
inline ProgramError damagedFile(std::string_view path, std::string_view damage) {
    return ProgramError(std::string(path) + ": the file is damaged (" + std::string(damage) +
                        "); it is left as it is.");
}

// "<path>: the file cannot be read whole (a read error at byte N of M); it is
// left as it is.": a file that opened but failed part-way through its reading.
inline ProgramError unreadableFile(std::string_view path, std::size_t at, std::size_t size) {
    return ProgramError(
        std::string(path) + ": the file cannot be read whole (a read error at byte " +
        std::to_string(at) + " of " + std::to_string(size) + "); it is left as it is.");
}

// The text of the common error box: the message with a full stop appended when
// its last byte sorts after '.' (so a message ending in a letter or a digit
// gets one, and one ending in '.', '!' or ')' does not).
inline std::string errorBoxText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace sob
