/*
 * Tests which sound cues the main window starts, read from the recording audio's started list. The
 * fixture starts the program, limits the timers to Timer1, ticks once and then clears the cues the
 * start-up produced, so each test sees only its own. The tests cover the keyboard cue on input
 * changes, its suppression while a cue is still sounding, the order of cues in one turn, and the
 * exchange file written in machine dialogue.
 */
#include <string>
#include <vector>

#include "window/window_fixture.h"

namespace sob::window_test {
namespace {

class SoundCuesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start();
        onlyTimers({&form().Timer1});
        tick();
        t.audio.started.clear();
    }
};

TEST_F(SoundCuesTest, EveryRealChangeOfTheInputSoundsTheKeyboardCue) {
    TForm1& f = form();
    f.Edit1.setText("a");
    f.Edit1.setText("a");  // the same text: no change, no cue
    f.Edit1.setText("ab");
    f.Edit1.setText("");
    EXPECT_EQ(t.audio.started, std::vector<std::string>(3, "Sound\\KeyBoard.wav"));
}

TEST_F(SoundCuesTest, KeyStrokesWhileTheCueSoundsAddNothing) {
    // With a 50 ms clip, a change 10 ms in falls inside the first cue and starts nothing; at 50 ms
    // that cue has ended, so the next change starts a second one.
    t.audio.clipLengthMs = 50;
    TForm1& f = form();
    f.Edit1.setText("a");
    t.advance(10);
    f.Edit1.setText("ab");
    EXPECT_EQ(t.audio.started.size(), 1u);
    t.advance(40);
    f.Edit1.setText("abc");
    EXPECT_EQ(t.audio.started.size(), 2u);
}

TEST_F(SoundCuesTest, TurnSoundsSendThenCpuThenKeyboard) {
    TForm1& f = form();
    f.Edit1.setText(w("привет"));
    tick();
    ASSERT_TRUE(f.Talk.enabled);
    t.audio.started.clear();
    // One turn starts the send cue, then the cpu cue, then the keyboard cue, which comes from the
    // input line being cleared (checked below).
    t.user([&] { f.Talk.click(); });  // Enter
    ASSERT_TRUE(t.errorBox.texts.empty()) << t.errorBox.texts[0];
    EXPECT_EQ(t.audio.started,
              (std::vector<std::string>{"Sound\\Button3.wav", "Sound\\CpuSound.wav",
                                        "Sound\\KeyBoard.wav"}));
    EXPECT_EQ(f.Edit1.text(), "");
    ASSERT_EQ(f.RichEdit1.lineCount(), 2);
    EXPECT_EQ(u(f.RichEdit1.line(0)), "Привет.");
    // The record gets two entries from this turn: the user's line and the reply.
    EXPECT_EQ(f.RichEdit4.Count(), 2);
    tick();
    EXPECT_TRUE(f.SpeedButton2.enabled);
    EXPECT_FALSE(f.SpeedButton1.enabled);
}

TEST_F(SoundCuesTest, TurnInMachineDialogueWritesToTheEditorsExchangePath) {
    TForm1& f = form();
    f.CpuUser1.checked = false;
    f.Cpu31.checked = true;
    f.Form2.Edit1.setText("Base\\Txt.Dat");
    f.Memo1.assign({w("Привет")});
    t.user([&] { f.SpeedButton1.click(); });
    ASSERT_TRUE(t.errorBox.texts.empty()) << t.errorBox.texts[0];
    ASSERT_TRUE(dir.exists("Base/Txt.Dat"));
    // The exchange file holds the engine's answer and a CR LF, at the path taken from Form2's
    // editor and resolved against the working folder.
    EXPECT_EQ(dir.read("Base/Txt.Dat"), f.engine.Answer + "\r\n");
}

}  // namespace
}  // namespace sob::window_test
