/*
 * Prints whole lines to standard output, coloured by their kind when colours are wanted, and keeps
 * the line editor's row out of the way. Each print hides the edit row first, and settle() draws it
 * again once the lines are out. print() takes text in Windows-1251 and converts it to UTF-8;
 * printUtf8() takes it already converted.
 */
#include "tty/terminal_output.h"

#include <unistd.h>
#include <cstdlib>

#include "platform/cp1251.h"
#include "tty/line_editor.h"

namespace sob::tty {

namespace {

// ANSI SGR codes; each printed line ends with ESC [0m, so no colour carries on into the edit row.
const char* colourOf(LineKind kind) {
    switch (kind) {
        case LineKind::User:
            return "\x1b[32m";  // green
        case LineKind::Program:
            return "\x1b[1;36m";  // bold cyan
        case LineKind::Service:
            return "\x1b[2;36m";  // dim cyan, as the window's teal
        case LineKind::Note:
            return "\x1b[33m";  // yellow
        case LineKind::Error:
            return "\x1b[1;31m";  // bold red
    }
    return "";
}

}  // namespace

// Colours are off when NO_COLOR is non-empty, when TERM is missing, empty or "dumb", or when fd is
// not a terminal.
bool wantsColours(int fd) {
    const char* noColor = std::getenv("NO_COLOR");
    if (noColor != nullptr && *noColor != '\0') return false;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::string(term) == "dumb") return false;
    return isatty(fd) == 1;
}

TerminalOutput::TerminalOutput() : colours_(wantsColours(STDOUT_FILENO)) {}

void TerminalOutput::print(const std::string& cp1251, LineKind kind) {
    printUtf8(toUtf8(cp1251), kind);
}

void TerminalOutput::printUtf8(const std::string& utf8, LineKind kind) {
    // Hiding first leaves the cursor at the start of an empty row, so the line lands where the
    // edit row was. fflush sends it out before the editor writes to the terminal again.
    if (editor_ != nullptr) editor_->hide();
    ++linesPrinted_;
    std::string out;
    if (colours_) {
        out = colourOf(kind) + utf8 + "\x1b[0m\n";
    } else {
        out = utf8 + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

void TerminalOutput::settle() {
    if (editor_ != nullptr && !editor_->visible()) editor_->show();
}

}  // namespace sob::tty
