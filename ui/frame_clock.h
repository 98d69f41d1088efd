// The pacing clock of one window's frames: a steady train of slots one
// display period apart, at most one frame shown per slot.
//
// A frame that is ready before its slot waits for the slot; a frame that is
// ready only after its slot has passed is shown at once and starts a new
// slot there, so a slow frame or a long turn never makes the following frames
// hurry to catch up.  The clock only does the arithmetic: the caller reads
// the time, sleeps until the returned slot and then shows the frame.
#pragma once

#include <chrono>

struct FrameClock {
    using Clock = std::chrono::steady_clock;

    Clock::duration period;
    Clock::time_point slotStart{};
    bool started = false;  // no frame shown yet: the first one goes at once

    // The time at which the frame ready at `now` is to be shown; that time
    // becomes the start of the current slot.
    Clock::time_point slotFor(Clock::time_point now) {
        const Clock::time_point deadline = slotStart + period;
        slotStart = started && now < deadline ? deadline : now;
        started = true;
        return slotStart;
    }
};
