#include "tty/interactive_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

#include "engine/exchange_path.h"
#include "engine/forget_learning.h"
#include "forms/control/editor_form.h"
#include "platform/cp1251.h"
#include "tty/messages.h"

namespace sob::tty {

namespace {

// Signals reach the loop through a pipe, so that poll() wakes for them.
int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void installSignals() {
    if (pipe(signalPipe) != 0) return;
    for (int fd : signalPipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH})
        sigaction(number, &action, nullptr);
}

// Where the edit line is drawn: the terminal of the output, else of the
// error output, else nowhere (the lines still go to standard output).
int editorOutput() {
    if (isatty(STDOUT_FILENO) == 1) return STDOUT_FILENO;
    if (isatty(STDERR_FILENO) == 1) return STDERR_FILENO;
    return -1;
}

std::string stripAccessKey(std::string caption) {
    std::erase(caption, '&');
    return caption;
}

bool holdsSeparator(const std::string& cp1251) {
    return cp1251.find_first_of("^_;") != std::string::npos;
}

}  // namespace

InteractiveSession::InteractiveSession(int timeScale)
    : errorBox_([this](const std::string& text) { showError(text); }), timeScale_(timeScale) {}

InteractiveSession::~InteractiveSession() = default;

void InteractiveSession::note(const std::string& cp1251) {
    output_.print(cp1251, LineKind::Note);
}

// Errors go on one line each. A timer that fails again at every tick (the
// idle prompt without its file) would fill the screen with one message: it is
// printed again only once something else has been printed in between.
void InteractiveSession::showError(const std::string& text) {
    if (text == lastError_ && output_.linesPrinted() == lastErrorAt_) return;
    output_.print(messages::errorLine(text), LineKind::Error);
    lastError_ = text;
    lastErrorAt_ = output_.linesPrinted();
}

int InteractiveSession::run() {
    installSignals();
    model_ = std::make_unique<TerminalModel>(errorBox_, timeScale_);
    TForm1& form = model_->form();
    printer_ = std::make_unique<TranscriptPrinter>(form.RichEdit1, output_);
    model_->dispatcher().addListener([this] { printer_->flush(); });
    form.onClosed = [this] { ended_ = true; };

    editor_ = std::make_unique<LineEditor>(STDIN_FILENO, editorOutput(), "> ");
    editor_->setMaxLength(static_cast<std::size_t>(form.Edit1.maxLength));
    editor_->enterRawMode();
    output_.setEditor(editor_.get());
    note(messages::greeting());
    output_.settle();

    Scheduler& scheduler = model_->scheduler();
    const ScaledClock& clock = model_->clock();
    while (!ended_) {
        int timeout = -1;
        if (const auto due = scheduler.nextDue())
            timeout = static_cast<int>(
                std::min<std::int64_t>(clock.realDelay(*due - clock.nowMs()), INT_MAX));
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
        const int ready = poll(fds, signalPipe[0] >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) {
            // The terminal cannot be waited on: as the close box, no log.
            model_->run([&form] { form.Close(); });
            exitCode_ = 1;
            break;
        }

        if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
            unsigned char number = 0;
            while (::read(signalPipe[0], &number, 1) == 1) {
                if (number == SIGWINCH) {
                    if (editor_->visible()) editor_->show();
                    continue;
                }
                model_->run([&form] { form.Close(); });
                exitCode_ = 128 + number;
                break;
            }
        }
        if (!ended_ && ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char bytes[4096];
            const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (n <= 0 && !(n < 0 && (errno == EINTR || errno == EAGAIN))) {
                // The terminal has gone (hung up): as the close box, no log.
                model_->run([&form] { form.Close(); });
                exitCode_ = 129;
                break;
            }
            LineEditor::Event event =
                n > 0 ? editor_->feed(bytes, static_cast<std::size_t>(n)) : LineEditor::Event::None;
            while (event != LineEditor::Event::None && !ended_) {
                switch (event) {
                    case LineEditor::Event::Line:
                        handleLine(editor_->enteredLine());
                        break;
                    case LineEditor::Event::EndOfInput:
                        exitWithLog();
                        break;
                    case LineEditor::Event::Interrupt:
                        model_->run([&form] { form.Close(); });
                        exitCode_ = 130;
                        break;
                    case LineEditor::Event::ConvertLayout:
                        convertEditLine();
                        break;
                    case LineEditor::Event::None:
                        break;
                }
                if (!ended_) event = editor_->feed();
            }
        }
        if (!ended_) scheduler.runDue();
        if (!ended_) output_.settle();
    }

    editor_->restore();
    output_.setEditor(nullptr);
    if (exitCode_ == 0) {
        note(messages::logWritten());
    } else {
        note(messages::leftWithoutLog());
    }
    return exitCode_;
}

void InteractiveSession::handleLine(const std::string& utf8Line) {
    const Command command = parseCommand(utf8Line);
    TForm1& form = model_->form();
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Nothing:
            return;
        case Kind::Say:
            return say(command.text);
        case Kind::Help:
            for (const std::string& line : messages::help()) note(line);
            return;
        case Kind::Exit:
            return exitWithLog();
        case Kind::NewDialogue:
            model_->run([&form] { form.N2.choose(); });
            note(messages::newDialogue());
            return;
        case Kind::Undo:
            return undo();
        case Kind::Statistics:
            return statistics();
        case Kind::Layout:
            return convertLastPhrase();
        case Kind::MachineDialogue:
            return machineDialogue(command);
        case Kind::UserDialogue:
            model_->run([&form] { form.CpuUser1.choose(); });
            return;
        case Kind::Forget:
            return forget();
        case Kind::Unknown:
            note(messages::unknownCommand(fromUtf8(command.text)));
            return;
    }
}

// The phrase goes into the input line and Enter takes the turn. A phrase
// with a separator would be cleared from the input line by its guard, so it
// is not said; it is handed back for mending. So is a phrase whose turn
// failed: the input line keeps its text then.
void InteractiveSession::say(const std::string& utf8Phrase) {
    const std::string phrase = fromUtf8(utf8Phrase);
    if (holdsSeparator(phrase)) {
        note(messages::separatorsRefused());
        editor_->setText(utf8Phrase);
        return;
    }
    lastPhrase_ = phrase;
    TForm1& form = model_->form();
    model_->run([&form, &phrase] {
        form.Edit1.setText(phrase);
        form.TalkClick();
    });
    if (!form.Edit1.text().empty()) {
        editor_->setText(toUtf8(form.Edit1.text()));
        model_->run([&form] { form.Edit1.setText(""); });
    }
}

void InteractiveSession::exitWithLog() {
    TForm1& form = model_->form();
    model_->run([&form] { form.N4.choose(); });
}

void InteractiveSession::undo() {
    TForm1& form = model_->form();
    if (form.RichEdit1.lineCount() == 0) return note(messages::nothingToUndo());
    const std::string last = form.RichEdit1.line(form.RichEdit1.lineCount() - 1);
    model_->run([&form] { form.SpeedButton2.click(); });
    note(messages::undone(last));
}

// The status bar and the counts the menu "Подробнее о базе:" shows.
void InteractiveSession::statistics() {
    TForm1& form = model_->form();
    for (const StatusBar::Panel& panel : form.StatusBar1.panels)
        if (!panel.text.empty()) note(panel.text);
    std::string counts = stripAccessKey(form.N17.caption);
    for (const MenuItem* item : form.N17.items) counts += " " + stripAccessKey(item->caption);
    note(counts);
}

std::string InteractiveSession::convertedByTheModel(const std::string& cp1251) {
    TForm1& form = model_->form();
    std::string converted;
    model_->run([&] {
        form.Edit1.setText(cp1251);
        form.N36Click();
        converted = form.Edit1.text();
        form.Edit1.setText("");
    });
    return converted;
}

// /раскладка: the last phrase said, as if typed in the Russian layout, back
// in the edit line to be said again.
void InteractiveSession::convertLastPhrase() {
    if (lastPhrase_.empty()) return note(messages::nothingToConvert());
    editor_->setText(toUtf8(convertedByTheModel(lastPhrase_)));
}

// Ctrl+S: the edit line itself, as the window's Ctrl+S converts its input line.
void InteractiveSession::convertEditLine() {
    editor_->setText(toUtf8(convertedByTheModel(fromUtf8(editor_->text()))));
}

// /машина [ПУТЬ [МС]]: the editor window's two fields set as typed, then the
// "C&pu\Cpu" mode. A path that reaches the phrase base or the log is refused
// before anything changes.
void InteractiveSession::machineDialogue(const Command& command) {
    std::optional<int> interval;
    if (command.interval) {
        interval = parseInterval(*command.interval);
        if (!interval) return note(messages::badInterval(fromUtf8(*command.interval)));
    }
    TForm1& form = model_->form();
    TForm2& editor = model_->program().Form2;
    const std::optional<std::string> path =
        command.path ? std::optional<std::string>(fromUtf8(*command.path)) : std::nullopt;
    bool switched = false;
    model_->run([&] {
        if (path) checkExchangePath(*path);
        form.N38Click();
        if (path) editor.Edit1.setText(*path);
        if (interval) editor.SpinEdit1.setValue(*interval);
        editor.SpinEdit1Exit();
        editor.Button1Click();
        form.Cpu31.choose();
        switched = true;
    });
    if (switched) note(messages::machineDialogue(editor.Edit1.text(), editor.SpinEdit1.value()));
}

void InteractiveSession::forget() {
    TForm1& form = model_->form();
    const LearntChanges& learnt = form.engine.lastLearnt;
    if (learnt.empty())
        return note(learnt.forgotten ? messages::alreadyForgotten() : messages::learntNothing());
    std::vector<ForgetOutcome> outcomes;
    model_->run([&] { forgetLastLearning(form.engine, form.RichEdit2, form.RichEdit3, outcomes); });
    for (const ForgetOutcome& outcome : outcomes) note(messages::forgetOutcome(outcome));
}

}  // namespace sob::tty
