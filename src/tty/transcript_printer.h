#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/elements.h"
#include "tty/terminal_output.h"

namespace sob::tty {

// Prints the lines the transcript gains, as they come, each in the colour
// of who said it. Lines the transcript loses (undo, a new dialogue) are only
// forgotten: what is printed stays printed.
class TranscriptPrinter {
public:
    TranscriptPrinter(const RichEdit& transcript, TerminalOutput& output);

    // Cheap when the transcript has not changed; called after every handler.
    void flush();

private:
    const RichEdit& transcript_;
    TerminalOutput& output_;
    int printed_ = 0;
    std::uint64_t revision_ = 0;
};

// Who said a transcript line, told by its style's colour.
LineKind kindOf(const TextStyle& style);

}  // namespace sob::tty
