#include "ui/frame_clock.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using std::chrono::milliseconds;
using Clock = FrameClock::Clock;

Clock::time_point at(int ms) {
    return Clock::time_point{} + milliseconds(ms);
}

struct FrameCase {
    const char* what;
    int readyMs;  // when the frame is drawn and asks for its slot
    int shownMs;  // when the clock lets it be shown
};

// One window's frames through a 10 ms clock, in order: each case follows the
// ones above it.
TEST(FrameClock, SlotsOfSuccessiveFrames) {
    const FrameCase frames[] = {
        {"the first frame goes at once", 1000, 1000},
        {"an early frame waits for its slot", 1003, 1010},
        {"the next slot follows the last, not the frame's readiness", 1012, 1020},
        {"ready when the last was shown: a whole period", 1020, 1030},
        {"ready exactly at the deadline", 1040, 1040},
        {"a late frame goes at once", 1055, 1055},
        {"and starts a new slot there", 1056, 1065},
        {"many periods late: no burst of frames to catch up", 1300, 1300},
        {"the slot after it", 1301, 1310},
        {"late by a hair", 1321, 1321},
    };
    FrameClock clock{milliseconds(10)};
    for (const FrameCase& frame : frames) {
        EXPECT_EQ(clock.slotFor(at(frame.readyMs)), at(frame.shownMs)) << frame.what;
    }
}

// A steady train of cheap frames keeps the clock's phase: after a thousand
// frames the slots have not drifted by the time each frame took to draw.
TEST(FrameClock, CheapFramesKeepAnExactPeriod) {
    const auto period = std::chrono::nanoseconds(16'666'667);
    FrameClock clock{period};
    const Clock::time_point start = at(5);
    Clock::time_point shown = clock.slotFor(start);
    for (int frame = 1; frame <= 1000; ++frame) {
        shown = clock.slotFor(shown + milliseconds(2));
    }
    EXPECT_EQ(shown, start + 1000 * period);
}

// Whatever the frames cost, no two are shown less than a period apart and
// none is shown before it is ready or kept waiting past its slot.
TEST(FrameClock, NeverFasterThanThePeriodNorLaterThanNeeded) {
    const auto period = milliseconds(16);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> workMs(0, 40);
    FrameClock clock{period};
    Clock::time_point ready = at(0);
    Clock::time_point last = clock.slotFor(ready);
    for (int frame = 0; frame < 2000; ++frame) {
        ready = last + milliseconds(workMs(random));
        const Clock::time_point shown = clock.slotFor(ready);
        ASSERT_GE(shown - last, period) << "frame " << frame;
        ASSERT_GE(shown, ready) << "frame " << frame;
        ASSERT_TRUE(shown == ready || shown == last + period) << "frame " << frame;
        last = shown;
    }
}

}  // namespace
