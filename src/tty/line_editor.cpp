/*
 * Turns raw terminal bytes into edits of one line of code points and draws that line after the
 * prompt. feed() buffers the bytes in input_ and splits them into escape sequences and UTF-8
 * characters. It passes each one to escapeSequence() or key(), which change line_, cursor_ and the
 * history and then call draw(). draw() rebuilds the whole row from prompt_, line_ and offset_,
 * scrolling offset_ so the cursor stays in view. hide() wipes the row, and visible_ records which
 * of the two states the screen is in. enterRawMode() saves the terminal settings, and restore()
 * puts them back.
 */
#include "tty/line_editor.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cwchar>

namespace sob::tty {

namespace {

// Put in place of any byte that does not begin a whole, well-formed sequence.
constexpr char32_t replacement = 0xFFFD;

// The length of the UTF-8 sequence a lead byte starts (0: not a lead byte).
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0, 0xC1 and 0xF5 and above are refused as leads, because they could only start overlong
    // or out-of-range sequences; 0x80–0xBF are continuation bytes, not leads.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of a whole sequence, or U+FFFD when it is malformed.
char32_t decodeSequence(const unsigned char* bytes, std::size_t length) {
    if (length == 1) return bytes[0];
    // The mask keeps the payload bits of the lead: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t c = bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        // A byte that is not 10xxxxxx ends the sequence early; the callers then advance one byte
        // only, so that byte is read again as a lead of its own.
        if ((bytes[i] & 0xC0) != 0x80) return replacement;
        c = (c << 6) | (bytes[i] & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values past U+10FFFF and surrogates: E0 80 80 decodes to 0, which is
    // below smallest[3] = 0x800, so it yields U+FFFD.
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return replacement;
    return c;
}

// Only space and tab separate words for Ctrl+W; punctuation counts as part of a word.
bool isWordCharacter(char32_t c) {
    return c != U' ' && c != U'\t';
}

}  // namespace

std::u32string decodeUtf8(const std::string& utf8) {
    std::u32string text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    // A bad lead or a sequence cut off by the end of the string costs one U+FFFD and one byte, and
    // each stray continuation byte after it gets its own: E2 82 at the end becomes two
    // replacements.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = sequenceLength(bytes[i]);
        if (length == 0 || i + length > utf8.size()) {
            text += replacement;
            ++i;
            continue;
        }
        const char32_t c = decodeSequence(bytes + i, length);
        text += c;
        i += c == replacement ? 1 : length;
    }
    return text;
}

// Picks 1–4 bytes by range, e.g. U+0436 is below 0x800, so it becomes 0xC0 | (0x436 >> 6) = 0xD0
// and 0x80 | 0x36 = 0xB6.
std::string encodeUtf8(const std::u32string& text) {
    std::string utf8;
    for (char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

int displayWidth(char32_t c) {
    if (c < 0x300) return 1;  // ASCII and Latin: one column, without asking the locale
    // wcwidth depends on the LC_CTYPE locale; its -1 for unprintable or unknown characters is
    // counted as one column so the column sums in draw() stay non-negative.
    const int width = ::wcwidth(static_cast<wchar_t>(c));
    return width < 0 ? 1 : width;
}

LineEditor::LineEditor(int inFd, int outFd, std::string prompt)
    : inFd_(inFd), outFd_(outFd), prompt_(std::move(prompt)) {}

LineEditor::~LineEditor() {
    // restore() does nothing unless raw mode was entered, so destroying an editor that never
    // entered it leaves the terminal alone.
    restore();
}

bool LineEditor::enterRawMode() {
    // A second call keeps the first saved_, so restore() returns to the settings from before raw
    // mode, not to raw mode itself.
    if (raw_) return true;
    if (tcgetattr(inFd_, &saved_) != 0) return false;
    termios raw = saved_;
    // Keys arrive one by one and unechoed; Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z
    // arrive as keys, not as signals or flow control. Output is processed as
    // usual, so a line feed still returns the carriage.
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    // Eight-bit characters, with ISTRIP cleared above, so UTF-8 bytes arrive with their high bit.
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    // A read returns as soon as one byte is there; the reading itself is the caller's.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // TCSAFLUSH discards input typed but not yet read, here and in restore().
    if (tcsetattr(inFd_, TCSAFLUSH, &raw) != 0) return false;
    raw_ = true;
    return true;
}

void LineEditor::restore() {
    if (!raw_) return;
    // The row is wiped before the settings change, while visible_ still tells whether it is on
    // screen.
    hide();
    tcsetattr(inFd_, TCSAFLUSH, &saved_);
    raw_ = false;
}

void LineEditor::write(const std::string& bytes) {
    // No output descriptor: nothing is drawn at all. Partial writes are continued and EINTR
    // retried; any other error or a zero-byte write drops the rest silently.
    if (outFd_ < 0) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(outFd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

int LineEditor::columns() const {
    winsize size{};
    // Asked on every draw, so a resized terminal is followed; 80 when there is no output, no
    // terminal, or a zero width.
    if (outFd_ >= 0 && ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

void LineEditor::bell() {
    write("\a");
}

void LineEditor::hide() {
    if (!visible_) return;
    // \r goes to column 0 and ESC [K erases to the end of the row.
    write("\r\x1b[K");
    visible_ = false;
}

void LineEditor::show() {
    draw();
}

void LineEditor::draw() {
    visible_ = true;
    int promptWidth = 0;
    for (char32_t c : decodeUtf8(prompt_)) promptWidth += displayWidth(c);
    // One column stays free at the right, so the terminal never wraps.
    const int room = std::max(1, columns() - promptWidth - 1);
    // Scrolling left: a cursor moved before the first shown character makes itself the first.
    if (cursor_ < offset_) offset_ = cursor_;
    auto widthOf = [this](std::size_t from, std::size_t to) {
        int width = 0;
        for (std::size_t i = from; i < to; ++i) width += displayWidth(line_[i]);
        return width;
    };
    while (offset_ < cursor_ && widthOf(offset_, cursor_) >= room) ++offset_;
    std::size_t end = offset_;
    int width = 0;
    // Shows only what fits strictly within room, so a wide character that would reach the last
    // column is left off.
    while (end < line_.size() && width + displayWidth(line_[end]) < room)
        width += displayWidth(line_[end++]);

    // Redraws the prompt, the visible slice and an erased rest of row, then returns to column 0 to
    // place the cursor.
    std::string out =
        "\r" + prompt_ + encodeUtf8(line_.substr(offset_, end - offset_)) + "\x1b[K\r";
    const int cursorColumn = promptWidth + widthOf(offset_, cursor_);
    // The cursor moves by display columns, not characters; ESC [0C would count as a move of one,
    // so column 0 sends no move.
    if (cursorColumn > 0) out += "\x1b[" + std::to_string(cursorColumn) + "C";
    write(out);
}

std::string LineEditor::text() const {
    return encodeUtf8(line_);
}

void LineEditor::setText(const std::string& utf8) {
    line_ = decodeUtf8(utf8);
    // offset_ is reset, and draw() scrolls it again as needed; a hidden line is not drawn here.
    cursor_ = line_.size();
    offset_ = 0;
    if (visible_) draw();
}

void LineEditor::insert(char32_t c) {
    // maxLength_ counts code points, not bytes or columns. insert() never draws; key() draws after
    // it.
    if (maxLength_ != 0 && line_.size() >= maxLength_) {
        bell();
        return;
    }
    line_.insert(line_.begin() + static_cast<std::ptrdiff_t>(cursor_), c);
    ++cursor_;
}

// historyAt_ runs from 0 to history_.size(), the last being the line being written. Leaving that
// position saves line_ in draft_, and returning restores it. E.g. with history {a, b}, typing c
// then Up gives draft_ = c and line b; Down gives c back. Edits made to a recalled entry are
// replaced when moving on.
void LineEditor::historyMove(int step) {
    if (step < 0 && historyAt_ == 0) return bell();
    if (step > 0 && historyAt_ >= history_.size()) return bell();
    if (historyAt_ == history_.size()) draft_ = line_;
    historyAt_ = static_cast<std::size_t>(static_cast<long>(historyAt_) + step);
    line_ = historyAt_ == history_.size() ? draft_ : history_[historyAt_];
    cursor_ = line_.size();
}

// Editing keys change line_ and cursor_ and reach the one draw() after the switch; keys that raise
// an event return before it.
LineEditor::Event LineEditor::key(char32_t c) {
    switch (c) {
        case U'\r':
        case U'\n': {
            // entered_ serves enteredLine(). The history skips empty lines and a repeat of the
            // last entry, and the row is hidden so the caller can print before show().
            entered_ = encodeUtf8(line_);
            if (!line_.empty() && (history_.empty() || history_.back() != line_))
                history_.push_back(line_);
            historyAt_ = history_.size();
            line_.clear();
            cursor_ = 0;
            offset_ = 0;
            hide();
            return Event::Line;
        }
        case 0x03:  // Ctrl+C
            return Event::Interrupt;
        case 0x04:  // Ctrl+D
            // Ctrl+D means end of input only on an empty line; otherwise it deletes under the
            // cursor, and does nothing at the end of the line.
            if (line_.empty()) return Event::EndOfInput;
            if (cursor_ < line_.size()) line_.erase(cursor_, 1);
            break;
        case 0x13:  // Ctrl+S
            return Event::ConvertLayout;
        case 0x01:  // Ctrl+A
            cursor_ = 0;
            break;
        case 0x05:  // Ctrl+E
            cursor_ = line_.size();
            break;
        case 0x02:  // Ctrl+B
            if (cursor_ > 0) --cursor_;
            break;
        case 0x06:  // Ctrl+F
            if (cursor_ < line_.size()) ++cursor_;
            break;
        case 0x08:  // Ctrl+H
        case 0x7F:  // Backspace
            if (cursor_ == 0) {
                bell();
                break;
            }
            // The cursor moves first, so the character left of it is the one erased.
            line_.erase(--cursor_, 1);
            break;
        case 0x0B:  // Ctrl+K
            // Cuts from the cursor to the end; the cursor stays, now at the end.
            line_.erase(cursor_);
            break;
        case 0x15:  // Ctrl+U
            line_.erase(0, cursor_);
            cursor_ = 0;
            break;
        case 0x17: {  // Ctrl+W
            std::size_t from = cursor_;
            while (from > 0 && !isWordCharacter(line_[from - 1])) --from;
            while (from > 0 && isWordCharacter(line_[from - 1])) --from;
            line_.erase(from, cursor_ - from);
            cursor_ = from;
            break;
        }
        case 0x0C:  // Ctrl+L
            // Clears the screen; the draw() after the switch puts the row back at the top.
            write("\x1b[H\x1b[2J");
            break;
        case 0x10:  // Ctrl+P
            historyMove(-1);
            break;
        case 0x0E:  // Ctrl+N
            historyMove(1);
            break;
        default:
            // Other C0 controls and U+0080–U+009F only ring the bell and skip the redraw; U+FFFD
            // from a malformed byte is inserted like any character.
            if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
                bell();  // another control key: nothing to do
                return Event::None;
            }
            insert(c);
    }
    draw();
    return Event::None;
}

// Gets the bytes after ESC. Both CSI ("[A") and SS3 ("OA") forms are matched, plus the tilde forms
// of Home, End and Delete. Unknown sequences, such as ESC followed by one key, only redraw, and
// every path returns None.
LineEditor::Event LineEditor::escapeSequence(const std::string& sequence) {
    // CSI or SS3 sequences of the cursor keys; anything else is ignored.
    const std::string_view s(sequence);
    if (s == "[A" || s == "OA") {
        historyMove(-1);
    } else if (s == "[B" || s == "OB") {
        historyMove(1);
    } else if (s == "[C" || s == "OC") {
        if (cursor_ < line_.size()) ++cursor_;
    } else if (s == "[D" || s == "OD") {
        if (cursor_ > 0) --cursor_;
    } else if (s == "[H" || s == "OH" || s == "[1~" || s == "[7~") {
        cursor_ = 0;
    } else if (s == "[F" || s == "OF" || s == "[4~" || s == "[8~") {
        cursor_ = line_.size();
    } else if (s == "[3~") {
        if (cursor_ < line_.size()) line_.erase(cursor_, 1);
    }
    draw();
    return Event::None;
}

LineEditor::Event LineEditor::feed(const char* bytes, std::size_t size) {
    // Bytes taken by the previous call are dropped only now, so pending_ could point into input_
    // when an event returned mid-buffer. E.g. "ab\rcd" returns Line with pending_ = 3, and the
    // next feed() erases "ab\r" and goes on with "cd".
    input_.erase(0, pending_);
    pending_ = 0;
    if (size > 0) input_.append(bytes, size);
    const auto* data = reinterpret_cast<const unsigned char*>(input_.data());
    while (pending_ < input_.size()) {
        const std::size_t left = input_.size() - pending_;
        const unsigned char lead = data[pending_];
        if (lead == 0x1B) {
            // ESC [ parameters final, ESC O final, or ESC and one key (Alt).
            if (left < 2) return Event::None;  // the rest is still to come
            const char kind = static_cast<char>(data[pending_ + 1]);
            std::size_t end = pending_ + 2;
            if (kind == '[') {
                while (end < input_.size() && (data[end] < 0x40 || data[end] > 0x7E)) ++end;
                if (end >= input_.size()) return Event::None;
                ++end;
            } else if (kind == 'O') {
                // SS3 takes exactly one more byte.
                if (end >= input_.size()) return Event::None;
                ++end;
            }
            // Any other second byte makes a two-byte sequence; the ESC itself is never part of the
            // string passed on.
            const std::string sequence = input_.substr(pending_ + 1, end - pending_ - 1);
            pending_ = end;
            const Event event = escapeSequence(sequence);
            if (event != Event::None) return event;
            continue;
        }
        const std::size_t length = sequenceLength(lead);
        // A character whose bytes have not all arrived stays in input_ for the next call.
        if (length > left) return Event::None;  // a character cut in two
        const char32_t c = length == 0 ? replacement : decodeSequence(data + pending_, length);
        // Bad leads and malformed sequences consume one byte and yield U+FFFD, as in decodeUtf8.
        pending_ += (length == 0 || c == replacement) ? 1 : length;
        const Event event = key(c);
        if (event != Event::None) return event;
    }
    return Event::None;
}

}  // namespace sob::tty
