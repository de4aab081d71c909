#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sob::tty {

class LineEditor;

// Who a printed line belongs to; each has its colour on a terminal that
// shows colours.
enum class LineKind {
    User,     // the user's phrase as the transcript shows it
    Program,  // a reply, an idle prompt, a remark
    Service,  // a mode switch's service line
    Note,     // what the terminal itself says (help, statistics, forgetting)
    Error,    // an error of a handler
};

// Writes the session's lines to standard output, in UTF-8, each on its own
// line. While the edit line is on the screen it is taken off before a line
// is printed and drawn again by settle(), so lines that timers bring appear
// above what the user is typing.
class TerminalOutput {
public:
    // Colours when standard output is a terminal that shows them (TERM set
    // and not "dumb") and NO_COLOR is not set.
    TerminalOutput();

    void setEditor(LineEditor* editor) { editor_ = editor; }

    // Prints one line (Windows-1251 text; characters are converted to UTF-8).
    void print(const std::string& cp1251, LineKind kind);
    // The same for text that already is UTF-8.
    void printUtf8(const std::string& utf8, LineKind kind);
    // Draws the edit line again if it is off the screen.
    void settle();
    // The number of lines printed so far.
    std::uint64_t linesPrinted() const { return linesPrinted_; }

private:
    LineEditor* editor_ = nullptr;
    bool colours_ = false;
    std::uint64_t linesPrinted_ = 0;
};

// Whether the terminal should be written in colours: the stream is a
// terminal, NO_COLOR is unset or empty, TERM is set and not "dumb".
bool wantsColours(int fd);

}  // namespace sob::tty
