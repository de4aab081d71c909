/*
 * Tests the timer scheduler on the test platform's virtual clock. Each case builds Timers on
 * env.scheduler, moves time with env.advance, or with clock.advanceBy followed by runDue, and
 * compares what the handlers logged with the expected ticks. The first group covers how periods
 * line up with the start, how setEnabled and setInterval keep or restart a period, and handlers
 * that change their own timer. It also covers thrown errors reaching the error box, the order of
 * timers due together, nextDue and the schedule listener. The second group checks idle skipping: a
 * timer whose idle check holds sleeps until another handler runs, its catch-up hears how many
 * ticks it slept, and the results the handlers can see match those with skipping off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/test_platform.h"

namespace sob {
namespace {

using testing::TestPlatform;

// Every test gets a fresh TestPlatform with its clock at 0 and an empty log; entries are appended
// in tick order.
struct SchedulerTest : ::testing::Test {
    TestPlatform env;
    std::vector<std::string> log;

    // Installs a handler that logs "name@now", so a timer "T" firing at 2000 ms adds "T@2000". The
    // lambda holds the timer by reference, so the timer must outlive every tick it can fire.
    void record(Timer& timer) {
        timer.setOnTimer([this, &timer] {
            log.push_back(timer.name() + "@" + std::to_string(env.clock.nowMs()));
        });
    }
};

// Started at 0 with a 1000 ms period, 3500 ms give ticks at 1000, 2000 and 3000; the one at 4000
// is not yet due.
TEST_F(SchedulerTest, TicksComeEveryPeriodFromTheMomentTheTimerStarted) {
    Timer timer(env.scheduler, "T", 1000, true);
    record(timer);
    env.advance(3500);
    EXPECT_EQ(log, (std::vector<std::string>{"T@1000", "T@2000", "T@3000"}));
}

// Enabling again at 600 leaves the tick due at 1000; a restart would have put it at 1600, past the
// 1100 ms advanced here.
TEST_F(SchedulerTest, EnablingAnEnabledTimerKeepsItsPeriodRunning) {
    Timer timer(env.scheduler, "T", 1000, true);
    record(timer);
    env.advance(600);
    timer.setEnabled(true);
    env.advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"T@1000"}));
}

// Stopped at 600 and enabled at 700, the fresh period ends at 700 + 1000 = 1700, so nothing fires
// at 1699 and the next millisecond fires it.
TEST_F(SchedulerTest, EnablingAStoppedTimerStartsAFreshPeriod) {
    Timer timer(env.scheduler, "T", 1000, true);
    record(timer);
    env.advance(600);
    timer.setEnabled(false);
    env.advance(100);
    timer.setEnabled(true);
    env.advance(999);
    EXPECT_TRUE(log.empty());
    env.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"T@1700"}));
}

// Setting 3000 again at 2000 keeps the tick at 3000. Switching to 1000 at 3500 starts a period
// then, so the next tick is at 4500, not at 4000 or 6000.
TEST_F(SchedulerTest, ChangingTheIntervalOfARunningTimerRestartsItsPeriod) {
    Timer timer(env.scheduler, "T", 3000, true);
    record(timer);
    env.advance(2000);
    timer.setInterval(3000);  // the same period: nothing changes
    env.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"T@3000"}));
    env.advance(500);
    timer.setInterval(1000);  // a new period starts now
    env.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"T@3000", "T@4500"}));
}

// The first tick at 3000 uses the old interval; setting 1000 from inside the handler starts the
// next period at 3000, giving ticks at 4000 and 5000.
TEST_F(SchedulerTest, AHandlerThatChangesItsOwnIntervalSetsTheNextPeriod) {
    // The machine dialogue's first tick comes after 3000 ms and then sets the
    // interval read from the editor.
    Timer timer(env.scheduler, "T", 3000, true);
    timer.setOnTimer([&] {
        log.push_back(std::to_string(env.clock.nowMs()));
        timer.setInterval(1000);
    });
    env.advance(5000);
    EXPECT_EQ(log, (std::vector<std::string>{"3000", "4000", "5000"}));
}

// A 1 ms period over 100 ms would tick 100 times; disabling from inside the handler leaves only
// the first tick.
TEST_F(SchedulerTest, ATimerThatStopsItselfTicksOnce) {
    Timer timer(env.scheduler, "T", 1, true);
    int ticks = 0;
    timer.setOnTimer([&] {
        ++ticks;
        timer.setEnabled(false);
    });
    env.advance(100);
    EXPECT_EQ(ticks, 1);
}

// The throw skips setEnabled(false), so the timer stays enabled and ticks at 10, 20 and 30. Each
// thrown ProgramError ends up as one text in env.errorBox, shown with a full stop added.
TEST_F(SchedulerTest, AFailingOnceTimerTicksAgainBecauseItNeverReachedItsLastStep) {
    Timer timer(env.scheduler, "T", 10, true);
    int ticks = 0;
    timer.setOnTimer([&] {
        ++ticks;
        throw ProgramError("Cannot open file X");
        timer.setEnabled(false);  // not reached
    });
    env.advance(30);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(env.errorBox.texts.size(), 3u);
    EXPECT_EQ(env.errorBox.texts[0], "Cannot open file X.");
}

// Both timers are due at 5; A was created first and logs first.
TEST_F(SchedulerTest, TimersDueTogetherTickInTheOrderTheyWereCreated) {
    Timer first(env.scheduler, "A", 5, true);
    Timer second(env.scheduler, "B", 5, true);
    record(first);
    record(second);
    env.advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"A@5", "B@5"}));
}

// Neither a disabled timer nor one with interval 0 gives a due time, so nextDue is empty until a
// running 250 ms timer exists; from clock time 0 it then reports 250.
TEST_F(SchedulerTest, AStoppedOrZeroIntervalTimerHasNoNextTick) {
    Timer stopped(env.scheduler, "S", 1000, false);
    Timer zero(env.scheduler, "Z", 0, true);
    EXPECT_FALSE(env.scheduler.nextDue().has_value());
    Timer running(env.scheduler, "R", 250, true);
    EXPECT_EQ(env.scheduler.nextDue(), 250);
}

// advanceBy only moves the clock. One runDue at 95 fires the timer once, not nine times, and the
// next period counts from 95, so nextDue is 105.
TEST_F(SchedulerTest, RunDueRunsWhatIsDueNowAndMissedPeriodsAreNotMadeUp) {
    Timer timer(env.scheduler, "T", 10, true);
    record(timer);
    env.clock.advanceBy(95);  // the event loop was busy for 95 ms
    env.scheduler.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"T@95"}));
    EXPECT_EQ(env.scheduler.nextDue(), 105);
}

// The count of 3 comes from the first enable, setInterval(20) and the disable. Building a disabled
// timer and enabling an already enabled one do not count.
TEST_F(SchedulerTest, TheScheduleListenerHearsOfStartsStopsAndNewPeriods) {
    int changes = 0;
    env.scheduler.setScheduleListener([&] { ++changes; });
    Timer timer(env.scheduler, "T", 10, false);
    timer.setEnabled(true);
    timer.setEnabled(true);
    timer.setInterval(20);
    timer.setEnabled(false);
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace sob

namespace sob {
namespace {

// A polling timer copies a value into a mirror; it has nothing to do while
// the mirror already shows the value.
struct Poller {
    int source = 0;
    int mirror = 0;
    // runs counts handler calls, so it stays unchanged while the poller sleeps.
    int runs = 0;
};

// Poll has a 1 ms period and is idle while mirror equals source, so it sleeps from the start and
// runs no handler through 999. Other's tick at 1000 changes source and wakes it. Its next tick
// stays on its 1 ms grid, at 1001, where it copies 1000. ticksSkipped counts the ticks not run
// while asleep.
TEST(SchedulerSkipping, AnIdleTimerSleepsUntilAHandlerRunsAndThenKeepsItsGrid) {
    testing::TestPlatform env;
    Poller poller;
    Timer polling(env.scheduler, "Poll", 1, true);
    polling.setOnTimer([&] {
        ++poller.runs;
        poller.mirror = poller.source;
    });
    polling.setIdleCheck([&] { return poller.mirror == poller.source; });
    Timer other(env.scheduler, "Other", 1000, true);
    std::vector<std::int64_t> pollRuns;
    other.setOnTimer([&] { poller.source = static_cast<int>(env.clock.nowMs()); });

    env.advance(999);
    EXPECT_EQ(poller.runs, 0);
    EXPECT_TRUE(polling.sleeping());
    // The sleeping poller adds no due time before Other's tick at 1000.
    EXPECT_FALSE(env.scheduler.nextDue() < 1000);
    env.advance(1);  // the other timer changes the source; the poller wakes
    EXPECT_EQ(poller.runs, 0);
    env.advance(1);
    EXPECT_EQ(poller.runs, 1);
    EXPECT_EQ(poller.mirror, 1000);
    EXPECT_GT(env.scheduler.ticksSkipped(), 0u);
}

// A sleeping timer's catch-up hears of every tick it slept through, the one
// that sent it to sleep included, up to the handler that woke it.
TEST(SchedulerSkipping, AWakingTimerCatchesUpEveryTickItSlept) {
    // Sleeper ticks every 3 ms and is always idle. At 100 the catch-up reports the 33 ticks at
    // 3..99. The wakes at 200 and 300 report 102..198 and 201..300, 33 and 34 more, making 100.
    // runs stays 0 because it goes straight back to sleep.
    testing::TestPlatform env;
    Timer sleeper(env.scheduler, "Sleeper", 3, true);
    std::int64_t ticks = 0;
    int runs = 0;
    sleeper.setOnTimer([&] { ++runs; });
    sleeper.setIdleCheck([] { return true; });
    sleeper.setCatchUp([&](std::int64_t slept) { ticks += slept; });
    Timer waker(env.scheduler, "Waker", 100, true);
    waker.setOnTimer([] {});

    env.advance(99);  // ticks at 3, 6, ..., 99: the first sent it to sleep
    EXPECT_TRUE(sleeper.sleeping());
    EXPECT_EQ(ticks, 0);
    env.advance(1);  // the waker's tick at 100
    EXPECT_EQ(ticks, 33);
    env.advance(200);  // asleep again from 102; woken at 200 and at 300
    EXPECT_EQ(ticks, 100);
    EXPECT_EQ(runs, 0);
}

// The same poll-and-counter scenario is run with skipping on and off, with env.user changing
// source from outside any timer at 100. Equal vectors mean the poller saw every change at the same
// clock time either way.
TEST(SchedulerSkipping, SkippingChangesNothingTheHandlersCanSee) {
    // The same scenario with and without skipping ends in the same state.
    auto run = [](bool skipping) {
        testing::TestPlatform env;
        env.scheduler.setSkippingEnabled(skipping);
        Poller poller;
        std::vector<std::int64_t> changes;
        Timer polling(env.scheduler, "Poll", 1, true);
        polling.setOnTimer([&] {
            // Only ticks where mirror lags source are recorded, so idle ticks add nothing whether
            // they ran or were skipped.
            if (poller.mirror != poller.source) changes.push_back(env.clock.nowMs());
            poller.mirror = poller.source;
        });
        polling.setIdleCheck([&] { return poller.mirror == poller.source; });
        Timer other(env.scheduler, "Other", 7, true);
        other.setOnTimer([&] { poller.source += 1; });
        env.advance(100);
        env.user([&] { poller.source = 500; });
        env.advance(3);
        return changes;
    };
    EXPECT_EQ(run(true), run(false));
}

}  // namespace
}  // namespace sob
