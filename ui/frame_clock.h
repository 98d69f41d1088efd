// SPDX-License-Identifier: MIT
// The pace of the idle redraw: a steady train of frame slots one display
// period apart, kept by a GLUT timer that is set anew at every frame.
//
// GLUT's timer counts whole milliseconds, so it fires up to half a
// millisecond off the slot it was set for; such a frame still takes its slot,
// and the train keeps its phase.  A frame that comes later than half a
// period (a long turn, a busy machine) starts a new train there, so the
// following frames never hurry to catch up.  The clock only does the
// arithmetic: the caller reads the time and sets its timer.
#pragma once

#include <chrono>

struct FrameClock {
    using Clock = std::chrono::steady_clock;

    Clock::duration period;
    Clock::time_point slotStart{};  // the slot of the last frame
    bool started = false;           // no frame yet: the first one starts the train

    // For the frame drawn at `now`: the whole milliseconds to wait, rounded
    // to the nearest, until the slot after its own.
    unsigned int millisecondsToNextSlot(Clock::time_point now) {
        const Clock::time_point expected = slotStart + period;
        const bool onTime = started && now - expected < period / 2 && expected - now < period / 2;
        slotStart = onTime ? expected : now;
        started = true;
        const Clock::duration wait = slotStart + period - now;
        const auto ms = std::chrono::round<std::chrono::milliseconds>(wait).count();
        return ms > 0 ? static_cast<unsigned int>(ms) : 0;
    }
};

// A display's refresh: 60 Hz.
inline constexpr FrameClock::Clock::duration DISPLAY_PERIOD =
    std::chrono::duration_cast<FrameClock::Clock::duration>(std::chrono::nanoseconds(16'666'667));
