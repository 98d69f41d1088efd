// SPDX-License-Identifier: MIT
#include "ui/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using std::chrono::milliseconds;
using Clock = FrameClock::Clock;

Clock::time_point at(int ms) {
    return Clock::time_point{} + milliseconds(ms);
}

// The idle redraw's timer, set each time for the milliseconds the clock
// gives and firing exactly then, keeps to the display's rate: sixty frames a
// second, with no drift from rounding to whole milliseconds.
TEST(FrameClock, IdleTimerKeepsTheDisplayRate) {
    FrameClock clock{DISPLAY_PERIOD};
    Clock::time_point now = at(0);
    const Clock::time_point start = now;
    std::vector<unsigned int> waits;
    for (int frame = 0; frame < 600; ++frame) {
        waits.push_back(clock.millisecondsToNextSlot(now));
        now += milliseconds(waits.back());
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(now - start).count();
    EXPECT_NEAR(elapsedMs, 10000.0, 1.0);
    for (const unsigned int wait : waits) {
        EXPECT_TRUE(wait == 16 || wait == 17) << wait;
    }
}

struct TickCase {
    const char* what;
    int firedMs;          // when the timer fired and the frame was drawn
    unsigned int waitMs;  // what the clock gives for the next timer
};

// One train of frames through a 10 ms clock, in order: each case follows the
// ones above it.
TEST(FrameClock, WaitsOfSuccessiveFrames) {
    const TickCase ticks[] = {
        {"the first frame starts the train", 1000, 10},
        {"on time", 1010, 10},
        {"early by a millisecond: the slot holds", 1019, 11},
        {"late by a millisecond: the slot holds", 1031, 9},
        {"late by less than half a period: the slot still holds", 1044, 6},
        {"late by more than half a period: a new train", 1061, 10},
        {"and it keeps to its own slots", 1071, 10},
        {"early by more than half a period: a new train", 1075, 10},
        {"many periods late: no burst of frames to catch up", 1500, 10},
    };
    FrameClock clock{milliseconds(10)};
    for (const TickCase& tick : ticks) {
        EXPECT_EQ(clock.millisecondsToNextSlot(at(tick.firedMs)), tick.waitMs) << tick.what;
    }
}

}  // namespace
