/*
 * Tests the farewell. On every tick Timer4 moves the main window up and left and shrinks it; from
 * the tenth tick it also asks MediaPlayer6 for the close cue, and at the eightieth tick it ends
 * the program through its exit, which leaves the dialogue in Base/Log.Mardun. Tag keeps the tick
 * count, so stopping Timer4 pauses the farewell and starting it again continues from there. A
 * failing exit is reported once and switches Timer4 off, leaving the window open.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "control/control_fixture.h"
#include "engine/base_files.h"
#include "platform/phrase_list.h"

namespace sob::control_test {
namespace {

// All main-window timers are stopped after settling, so each test starts Timer4 itself, and start_
// fixes the bounds that drifted() counts from.
class FarewellTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        startAndSettle();
        onlyTimers({});
        start_ = form().bounds;
    }

    // Gives the expected bounds after n ticks: each tick moves 3 px left and 2 px up and takes 10
    // px of width and 8 px of height, never going below the screen's minimum. For example, 9 ticks
    // give left −27, top −18, width −90 and height −72.
    Bounds drifted(int ticks) const {
        return Bounds{start_.left - 3 * ticks, start_.top - 2 * ticks,
                      std::max(start_.width - 10 * ticks, t.screen.minWindowWidth),
                      std::max(start_.height - 8 * ticks, t.screen.minWindowHeight)};
    }

    // Reads the dialogue log back from disk into a fresh list and returns its entries as UTF-8.
    std::vector<std::string> logEntries() {
        PhraseList log;
        log.LoadFromFile(baseFiles::dialogueLog);
        std::vector<std::string> entries;
        for (const std::string& entry : log.entries().toVector()) entries.push_back(u(entry));
        return entries;
    }

    Bounds start_;
};

TEST_F(FarewellTest, DriftsAndShrinksWithTheCloseCueFromTheTenthTick) {
    TForm1& f = form();
    f.Timer4.setEnabled(true);  // as a farewell reply does
    t.advance(9);
    EXPECT_EQ(f.bounds, drifted(9));
    EXPECT_EQ(f.bounds.top, start_.top - 18);
    EXPECT_EQ(f.bounds.left, start_.left - 27);
    EXPECT_EQ(f.bounds.width, start_.width - 90);
    EXPECT_EQ(f.bounds.height, start_.height - 72);
    // After nine ticks the close cue has not been asked for yet.
    EXPECT_EQ(f.MediaPlayer6.requests(), 0);
    t.advance(1);
    EXPECT_EQ(f.MediaPlayer6.requests(), 1);

    // The window never gets smaller than the window system allows.
    t.advance(60);
    EXPECT_EQ(f.bounds, drifted(70));
    EXPECT_EQ(f.bounds.width, t.screen.minWindowWidth);
    EXPECT_EQ(f.bounds.height, t.screen.minWindowHeight);
    // 70 ticks fall short of the 80 that end the program.
    EXPECT_FALSE(f.closed);
}

TEST_F(FarewellTest, AFarewellReplyEndsTheProgramThroughExitAtTheEightiethTick) {
    TForm1& f = form();
    say("Пока");
    ASSERT_TRUE(f.Timer4.enabled()) << u(f.engine.Answer);
    // Timer9 is stopped here so that only Timer4 runs through the 80 ticks.
    f.Timer9.setEnabled(false);

    t.advance(79);
    EXPECT_FALSE(f.closed);
    t.advance(1);
    EXPECT_TRUE(f.closed);
    EXPECT_EQ(f.Tag, 80);
    EXPECT_FALSE(f.Timer4.enabled());
    // The last tick still moves, shrinks and asks for the cue: 71 requests.
    EXPECT_EQ(f.bounds, drifted(80));
    EXPECT_EQ(f.MediaPlayer6.requests(), 71);
    // The log holds the dialogue, the farewell reply included.
    const std::vector<std::string> log = logEntries();
    EXPECT_NE(std::find(log.begin(), log.end(), "CPU:     " + u(f.engine.Answer)), log.end());
    EXPECT_EQ(u(f.engine.Answer), "До свидания.");
}

TEST_F(FarewellTest, AFailingExitIsReportedOnceAndTheWindowStaysOpen) {
    TForm1& f = form();
    // Without the log file, the exit on tick 80 fails.
    std::filesystem::remove(dir.path() + "/Base/Log.Mardun");
    f.Timer4.setEnabled(true);
    t.advance(79);
    const Bounds before = f.bounds;

    t.advance(1);
    EXPECT_EQ(errors(), std::vector<std::string>{"Cannot open file Base\\Log.Mardun."});
    EXPECT_FALSE(f.closed);
    EXPECT_TRUE(f.visible);
    EXPECT_FALSE(f.Timer4.enabled());
    // The rest of that tick did not happen.
    EXPECT_EQ(f.bounds, before);
    // The 70 requests come from ticks 10 to 79; the failing tick added none.
    EXPECT_EQ(f.MediaPlayer6.requests(), 70);

    // Timer4 stays off, so no later tick retries the exit and the error box gets no second
    // message.
    t.advance(1000);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(FarewellTest, AnUnmarkedReplyPausesAndAFarewellResumesAtTheCountReached) {
    TForm1& f = form();
    f.Timer4.setEnabled(true);
    t.advance(30);
    f.Timer4.setEnabled(false);  // an unmarked reply
    t.advance(5000);
    // Tag holds the 30 ticks reached and does not change during the pause.
    EXPECT_EQ(f.Tag, 30);
    EXPECT_EQ(f.bounds, drifted(30));

    f.Timer4.setEnabled(true);
    // 49 more ticks reach tick 79, and the next one is tick 80, which closes the program.
    t.advance(49);
    EXPECT_FALSE(f.closed);
    t.advance(1);
    EXPECT_TRUE(f.closed);
}

}  // namespace
}  // namespace sob::control_test
