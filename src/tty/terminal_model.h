#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/window/program.h"
#include "platform/clock.h"
#include "platform/dispatcher.h"
#include "platform/media_player.h"
#include "platform/pickers.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/screen.h"

namespace sob::tty {

// A terminal plays no sounds: each cue opens as a silent clip, whether or
// not its file is there, so the program runs on a phrase base copied
// without its Sound folder.
class SilentAudio : public AudioOutput {
public:
    std::unique_ptr<AudioClip> open(const std::string& programPath) override;
};

// The colour and font pickers belong to the window's appearance menu, which
// the terminal does not offer: a picker, should one be asked for, is
// cancelled.
class NoPickers : public PickerHost {
public:
    bool pickColor(Color&) override { return false; }
    bool pickFont(Font&, bool) override { return false; }
};

// The real clock, its timers optionally sped up: `scale` model milliseconds
// pass in each real one (tests see an idle prompt in seconds, not minutes).
// The calendar and the time of day stay real.
class ScaledClock : public Clock {
public:
    explicit ScaledClock(int scale) : scale_(scale < 1 ? 1 : scale), origin_(real_.nowMs()) {}
    std::int64_t nowMs() const override { return origin_ + (real_.nowMs() - origin_) * scale_; }
    std::int64_t wallMs() const override { return real_.wallMs(); }
    std::int64_t timeOfDayMs() const override { return real_.timeOfDayMs(); }
    // The real milliseconds until the clock shows `ms` more (rounded up).
    std::int64_t realDelay(std::int64_t ms) const {
        return ms <= 0 ? 0 : (ms + scale_ - 1) / scale_;
    }

private:
    SystemClock real_;
    std::int64_t scale_;
    std::int64_t origin_;
};

// The error box of the terminal: hands each text (Windows-1251, full stop
// rule applied) to whoever shows it.
class TerminalErrorBox : public ErrorBox {
public:
    explicit TerminalErrorBox(std::function<void(const std::string&)> show)
        : show_(std::move(show)) {}
    void showError(const std::string& text) override { show_(text); }

private:
    std::function<void(const std::string&)> show_;
};

// The program's model on the real clock, as the terminal runs it: the
// platform, the four windows built in order (start-up), and the text styles
// by which the terminal tells the user's lines from the program's.
class TerminalModel {
public:
    // Builds the program in the current folder; errors of the start-up go
    // to the error box. timeScale: see ScaledClock.
    explicit TerminalModel(ErrorBox& errorBox, int timeScale = 1);

    Platform& platform() { return platform_; }
    Scheduler& scheduler() { return scheduler_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    const ScaledClock& clock() const { return clock_; }
    Program& program() { return *program_; }
    TForm1& form() { return program_->Form1; }

    // Runs a user's command as a handler: through the dispatcher, so that a
    // failure goes to the error box.
    void run(const std::function<void()>& handler) { dispatcher_.run(handler); }

    // The colours the user style and the program's lines are written in.
    // The transcript keeps each line's style, so a line's colour tells who
    // said it: the user, the program (replies, prompts, remarks), or neither
    // (the service lines of a mode switch, in teal).
    static constexpr Color userColor = Color::rgb(0, 128, 0);
    static constexpr Color programColor = Color::rgb(0, 0, 128);

private:
    ScaledClock clock_;
    Dispatcher dispatcher_;
    Scheduler scheduler_{clock_, dispatcher_};
    RandomGenerator random_;
    SilentAudio audio_;
    NoPickers pickers_;
    Screen screen_;
    Platform platform_{clock_, scheduler_, dispatcher_, random_, audio_, pickers_, screen_};
    std::unique_ptr<Program> program_;
};

}  // namespace sob::tty
