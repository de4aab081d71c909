#include "tty/transcript_printer.h"

#include "tty/terminal_model.h"

namespace sob::tty {

LineKind kindOf(const TextStyle& style) {
    if (style.color == TerminalModel::userColor) return LineKind::User;
    if (style.color == colors::teal) return LineKind::Service;
    return LineKind::Program;
}

TranscriptPrinter::TranscriptPrinter(const RichEdit& transcript, TerminalOutput& output)
    : transcript_(transcript), output_(output), revision_(transcript.revision()) {
    printed_ = transcript.lineCount();
}

void TranscriptPrinter::flush() {
    if (transcript_.revision() == revision_) return;
    revision_ = transcript_.revision();
    // Lines are only ever appended at the end, removed from the end or all
    // cleared, and this runs after every handler.
    const int count = transcript_.lineCount();
    for (int i = printed_; i < count; ++i) {
        const StyledLine& line = transcript_.lines()[static_cast<std::size_t>(i)];
        output_.print(line.text, kindOf(line.style));
    }
    printed_ = count;
}

}  // namespace sob::tty
