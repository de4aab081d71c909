/*
 * Reads the steady and wall system clocks in milliseconds. Both clocks derive the local time of
 * day from their wall time.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace sob {

namespace {

// Passes whole seconds to localtime_r, then adds the leftover milliseconds back. For example,
// 12:00:05.250 local time gives (720*60+5)*1000+250 = 43205250.
std::int64_t localTimeOfDay(std::int64_t wallMs) {
    std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return ((local.tm_hour * 60LL + local.tm_min) * 60LL + local.tm_sec) * 1000LL + wallMs % 1000;
}

}  // namespace

std::int64_t SystemClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::wallMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::timeOfDayMs() const {
    return localTimeOfDay(wallMs());
}

std::int64_t VirtualClock::timeOfDayMs() const {
    return localTimeOfDay(wallMs());
}

}  // namespace sob
