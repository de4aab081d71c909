/*
 * Runs the scheduler's due ticks from the Qt event loop with one single-shot timer: start() makes
 * arm() the schedule listener, arm() sets the timer for the next due time, and each timeout runs
 * the due ticks, calls the after-run hook and arms again.
 */
#include "qt/scheduler_driver.h"

#include <algorithm>
#include <limits>

#include "platform/clock.h"
#include "platform/scheduler.h"

namespace sob::qt {

SchedulerDriver::SchedulerDriver(Scheduler& scheduler, const Clock& clock, QObject* parent)
    : QObject(parent), scheduler_(scheduler), clock_(clock) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SchedulerDriver::onTimeout);
}

SchedulerDriver::~SchedulerDriver() {
    stop();
}

void SchedulerDriver::start() {
    if (started_) return;
    started_ = true;
    scheduler_.setScheduleListener([this] { arm(); });
    arm();
}

void SchedulerDriver::stop() {
    if (!started_) return;
    started_ = false;
    // The listener captures this driver; clearing it here, which the destructor also does, stops
    // later callbacks into it.
    scheduler_.setScheduleListener({});
    timer_.stop();
    armedFor_.reset();
}

void SchedulerDriver::arm() {
    if (!started_) return;
    const std::optional<std::int64_t> next = scheduler_.nextDue();
    if (!next) {
        timer_.stop();
        armedFor_.reset();
        return;
    }
    const std::int64_t wake = systemTicks_ ? systemTickAtOrAfter(*next) : *next;
    if (timer_.isActive() && armedFor_ == wake) return;
    const std::int64_t delay =
        std::clamp<std::int64_t>(wake - clock_.nowMs(), 0, std::numeric_limits<int>::max());
    armedFor_ = wake;
    timer_.start(static_cast<int>(delay));
}

std::int64_t SchedulerDriver::systemTickAtOrAfter(std::int64_t ms) {
    constexpr std::int64_t ticksPerSecond = 64;
    if (ms <= 0) return 0;
    // Tick k falls at k * 1000 / 64 ms, seen at the next whole millisecond:
    // the first one seen at `ms` or later.
    const std::int64_t tick = (ms - 1) * ticksPerSecond / 1000 + 1;
    return (tick * 1000 + ticksPerSecond - 1) / ticksPerSecond;
}

void SchedulerDriver::onTimeout() {
    ++wakeUps_;
    armedFor_.reset();
    // A tick may open a modal loop in which this timer fires again, so this can run nested; depth_
    // counts the levels.
    ++depth_;
    scheduler_.runDue();
    --depth_;
    if (afterRun_) afterRun_();
    arm();
}

}  // namespace sob::qt
