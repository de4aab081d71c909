#pragma once

#include <memory>
#include <string>

#include "tty/commands.h"
#include "tty/line_editor.h"
#include "tty/terminal_model.h"
#include "tty/terminal_output.h"
#include "tty/transcript_printer.h"

namespace sob::tty {

// The interactive session on a terminal: the user types at a prompt, the
// transcript's lines are printed as they come, and the program's timers run
// on the real clock (idle prompts, remarks, the machine dialogue, the
// farewell). The wait for a key is a poll() whose timeout is the next tick
// of the scheduler.
//
// Leaving: the Exit command (Ctrl+D, /выход, and the farewell's end) writes
// the dialogue log and ends the session with code 0; if Exit fails the
// error is shown and the session goes on. Ctrl+C (and SIGINT, SIGTERM,
// SIGHUP) leave without the log, as the window's close box does, with code
// 128 + the signal's number (130 for Ctrl+C).
class InteractiveSession {
public:
    // timeScale: the program's timers run that many times faster (tests).
    explicit InteractiveSession(int timeScale = 1);
    ~InteractiveSession();

    int run();

private:
    void handleLine(const std::string& utf8Line);
    void say(const std::string& utf8Phrase);
    void exitWithLog();
    void undo();
    void statistics();
    void convertLastPhrase();
    void convertEditLine();
    void machineDialogue(const Command& command);
    void forget();
    void note(const std::string& cp1251);
    void showError(const std::string& text);
    // The input line's text through Ctrl+S (the "E/R" command), the line left empty.
    std::string convertedByTheModel(const std::string& cp1251);

    TerminalOutput output_;
    TerminalErrorBox errorBox_;
    std::unique_ptr<TerminalModel> model_;
    std::unique_ptr<TranscriptPrinter> printer_;
    std::unique_ptr<LineEditor> editor_;
    std::string lastPhrase_;         // the last phrase said (Windows-1251), for /раскладка
    std::string lastError_;          // the last error printed
    std::uint64_t lastErrorAt_ = 0;  // the line count right after it
    bool ended_ = false;             // the main window closed: the session is over
    int exitCode_ = 0;
    int timeScale_;
};

}  // namespace sob::tty
