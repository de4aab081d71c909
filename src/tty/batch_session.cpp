#include "tty/batch_session.h"

#include <optional>
#include <string>

#include "platform/cp1251.h"
#include "tty/terminal_model.h"

namespace sob::tty {

namespace {

// Reads one line without its line break (LF or CR LF); false at the end.
bool readLine(std::FILE* input, std::string& line) {
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(input)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

void writeLine(std::FILE* output, const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), output);
    std::fputc('\n', output);
    // A script that talks to the program line by line reads each reply as
    // soon as it is made.
    std::fflush(output);
}

}  // namespace

int runBatch(const Options& options, std::FILE* input, std::FILE* output) {
    std::optional<std::string> failure;
    TerminalErrorBox errorBox([&failure](const std::string& text) {
        if (!failure) failure = text;
    });
    auto failed = [&failure] {
        if (!failure) return false;
        std::fprintf(stderr, "sobesednik: %s\n", toUtf8(*failure).c_str());
        return true;
    };

    TerminalModel model(errorBox);
    if (failed()) return 1;
    TForm1& form = model.form();

    std::string line;
    while (readLine(input, line)) {
        const std::string phrase = fromUtf8(line);
        if (phrase.empty() || phrase.find_first_of("^_;") != std::string::npos) {
            writeLine(output, "");
            continue;
        }
        const int before = form.RichEdit1.lineCount();
        model.run([&form, &phrase] {
            form.Edit1.setText(phrase);
            form.TalkClick();
        });
        if (failed()) return 1;
        // The turn shows the phrase and then the reply.
        const int added = form.RichEdit1.lineCount() - before;
        writeLine(output,
                  added >= 2 ? toUtf8(form.RichEdit1.line(form.RichEdit1.lineCount() - 1)) : "");
    }
    if (options.log) {
        model.run([&form] { form.N4.choose(); });
        if (failed()) return 1;
    }
    return 0;
}

}  // namespace sob::tty
