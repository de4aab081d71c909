#include "tty/terminal_model.h"

namespace sob::tty {

namespace {

class SilentClip : public AudioClip {
public:
    std::int64_t lengthMs() const override { return 0; }
    void start(std::int64_t) override {}
};

}  // namespace

std::unique_ptr<AudioClip> SilentAudio::open(const std::string&) {
    return std::make_unique<SilentClip>();
}

TerminalModel::TerminalModel(ErrorBox& errorBox, int timeScale)
    : clock_(timeScale), dispatcher_(errorBox) {
    program_ = std::make_unique<Program>(platform_);
    TForm1& main = program_->Form1;
    main.ColorDialog2.Color = userColor;
    main.ColorDialog3.Color = programColor;
    // The idle prompt takes the shared colour: a line of the program too.
    main.ColorDialog1.Color = programColor;
    program_->show();
}

}  // namespace sob::tty
