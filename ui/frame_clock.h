// The pacing clock of the idle redraw's frames: a steady train of slots one
// display period apart, at most one frame per slot.
//
// A frame that asks before its slot is given the slot; a frame that asks only
// after its slot has passed goes at once and starts a new slot there, so a
// slow frame or a long turn never makes the following frames hurry to catch
// up.  The clock only does the arithmetic: the caller reads the time and sets
// its timer.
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

    // Whole milliseconds (GLUT's timer unit) from `now` to the slot after the
    // one that the frame shown at `now` takes, rounded to the nearest, so that
    // the timer comes early or late by half a millisecond at most; coming
    // early keeps the train's phase (see slotFor).
    unsigned int millisecondsToNextSlot(Clock::time_point now) {
        const Clock::duration wait = slotFor(now) + period - now;
        const auto ms = std::chrono::round<std::chrono::milliseconds>(wait).count();
        return ms > 0 ? static_cast<unsigned int>(ms) : 0;
    }
};

// A display's refresh: 60 Hz.
inline constexpr FrameClock::Clock::duration DISPLAY_PERIOD =
    std::chrono::duration_cast<FrameClock::Clock::duration>(std::chrono::nanoseconds(16'666'667));
