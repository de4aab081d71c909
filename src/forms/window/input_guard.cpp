#include <cstdint>
#include <string>

#include "forms/window/main_form.h"

namespace sob {

namespace {

// The scan position after `ticks` ticks over a text of `length` characters
// holding no separator: each tick moves it on by one and sends it back to 0
// at the end. An empty text stops each tick before it moves.
std::int32_t scannedOn(std::int32_t position, std::int64_t ticks, std::int32_t length) {
    if (length == 0 || ticks <= 0) return position;
    ++position;
    if (position >= length) position = 0;
    return static_cast<std::int32_t>((position + (ticks - 1)) % length);
}

}  // namespace

// With an empty input the guard stops at its first step; with an input that
// holds no separator it only moves its scan position on, which the guard
// makes good when it wakes (guardCatchUp), and which reading the position
// meanwhile works out (guardPosition).
bool TForm1::guardWouldChangeNothing() {
    const std::string& text = Edit1.text();
    if (text.find_first_of("^_;") != std::string::npos) return false;
    guardSleepLength_ = static_cast<std::int32_t>(text.size());
    guardTicksAccounted_ = 0;
    return true;
}

void TForm1::guardCatchUp(std::int64_t ticks) {
    guardPosition_ = scannedOn(guardPosition_, ticks - guardTicksAccounted_, guardSleepLength_);
    guardTicksAccounted_ = 0;
}

// The skipped tick that put the guard to sleep, and every tick of its
// period since, up to now.
std::int64_t TForm1::guardTicksSlept() const {
    if (!Timer5.sleeping() || Timer5.interval() <= 0) return 0;
    const std::int64_t now = platform.clock.nowMs();
    const std::int64_t due = Timer5.dueAt();
    return 1 + (now >= due ? (now - due) / Timer5.interval() + 1 : 0);
}

std::int32_t TForm1::guardPosition() const {
    return scannedOn(guardPosition_, guardTicksSlept() - guardTicksAccounted_, guardSleepLength_);
}

void TForm1::setGuardPosition(std::int32_t position) {
    guardPosition_ = position;
    guardTicksAccounted_ = guardTicksSlept();
}

// The input guard keeps the phrase base's separators "^", "_" and ";" out of
// the input: one character per tick, from the first to the last, then again
// from the first. A separator clears the input and disables the transcript
// view for good. The scan position is not reset when the input is cleared;
// a position beyond the end of a new text sends the scan back to the start.
void TForm1::Timer5Timer() {
    if (Edit1.text().empty()) return;
    ++guardPosition_;
    const std::string& text = Edit1.text();
    const auto length = static_cast<std::int32_t>(text.size());
    if (guardPosition_ <= length) {
        const char c = text[static_cast<std::size_t>(guardPosition_ - 1)];
        if (c == '^' || c == '_' || c == ';') {
            RichEdit1.enabled = false;
            Edit1.setText("");
            return;
        }
    }
    if (guardPosition_ >= length) guardPosition_ = 0;
}

}  // namespace sob
