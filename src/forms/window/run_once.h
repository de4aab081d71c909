#pragma once

#include "platform/scheduler.h"

namespace sob {

// Runs a handler of a timer that ticks once. Its last step disables the
// timer; should a step fail, the timer is disabled all the same before the
// error goes on to the error box, so that a failing read is reported once
// and not again at every tick. What the handler did up to the failing step
// stays as it is.
template <typename Body>
void runOnce(Timer& timer, Body body) {
    try {
        body();
    } catch (...) {
        timer.setEnabled(false);
        throw;
    }
    timer.setEnabled(false);
}

}  // namespace sob
