#pragma once

#include <termios.h>
#include <string>
#include <vector>

namespace sob::tty {

// A small line editor for the terminal: one line of UTF-8 text after a
// prompt, edited in place, with a history of the lines entered. The caller
// reads the terminal when poll() says so and feeds the bytes in; the editor
// keeps no thread and never blocks, so the program's timers go on and their
// lines can be printed above the edit line at any moment (hide, print,
// show).
//
// Keys: printable characters insert; Left, Right, Home, End (and Ctrl+B,
// Ctrl+F, Ctrl+A, Ctrl+E) move; Backspace and Delete (Ctrl+H, Ctrl+D on a
// non-empty line) delete; Ctrl+U and Ctrl+K cut to the start and to the end,
// Ctrl+W the word before the cursor; Up and Down (Ctrl+P, Ctrl+N) walk the
// history; Ctrl+L redraws. Enter, Ctrl+D on an empty line, Ctrl+C and Ctrl+S
// are handed to the caller as events. A line that does not fit the terminal
// scrolls sideways.
class LineEditor {
public:
    enum class Event { None, Line, EndOfInput, Interrupt, ConvertLayout };

    // inFd: the terminal read from; outFd: where the edit line is drawn
    // (-1: nowhere).
    LineEditor(int inFd, int outFd, std::string prompt);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Puts the terminal into the mode the editor needs (no echo, keys one at a
    // time, Ctrl+C, Ctrl+S and Ctrl+Z as keys) and back. restore() is safe to
    // call more than once, and from the destructor.
    bool enterRawMode();
    void restore();

    // Takes bytes read from the terminal. Returns at the first event; the
    // bytes after it are kept for the next call (pass no bytes to go on).
    Event feed(const char* bytes, std::size_t size);
    Event feed() { return feed(nullptr, 0); }

    // After Event::Line: the line entered (UTF-8). It joins the history when
    // not empty and not the same as the last entry.
    const std::string& enteredLine() const { return entered_; }

    // The text being edited (UTF-8), and replacing it (the cursor goes to its end).
    std::string text() const;
    void setText(const std::string& utf8);
    // The most characters a line may hold; more typed are refused.
    void setMaxLength(std::size_t characters) { maxLength_ = characters; }

    // Takes the edit line off the screen (the cursor at the start of an empty
    // row), so that other lines can be printed; show() draws it again.
    void hide();
    void show();
    bool visible() const { return visible_; }

private:
    void insert(char32_t c);
    void draw();
    void bell();
    void write(const std::string& bytes);
    int columns() const;
    Event key(char32_t c);
    Event escapeSequence(const std::string& sequence);
    void historyMove(int step);

    int inFd_;
    int outFd_;
    std::string prompt_;
    termios saved_{};
    bool raw_ = false;
    bool visible_ = false;

    std::u32string line_;
    std::size_t cursor_ = 0;
    std::size_t offset_ = 0;     // the first character shown, when the line scrolls
    std::size_t maxLength_ = 0;  // 0: no limit
    std::string entered_;

    std::vector<std::u32string> history_;
    std::size_t historyAt_ = 0;  // history_.size(): the line being written
    std::u32string draft_;       // that line, while the history is walked

    std::string input_;  // bytes fed and not yet taken
    std::size_t pending_ = 0;
};

// UTF-8 to code points and back; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);
std::string encodeUtf8(const std::u32string& text);
// The columns a character takes on the terminal (0 for combining marks, 2
// for wide ones).
int displayWidth(char32_t c);

}  // namespace sob::tty
