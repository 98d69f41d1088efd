// The computer's answers allocate nothing on the heap once the list nodes
// are warm: every operator new of this program is counted (heap_meter).
#include <gtest/gtest.h>

#include "board/game_state.h"
#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"
#include "tests/support/heap_meter.h"

namespace {

TEST(Allocation, AnswersOfAWholeGameAllocateNothingOnceWarm) {
    const std::vector<ScriptEvent> events = fixtureScript("c01");
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    newGame();
    for (const ScriptEvent& event : events)
        playEvent(event);  // warms the node blocks

    long long during = 0;
    int answers = 0;
    ScriptReplay replay(events);
    while (replay.toNextAnswer()) {
        const long long before = heapAllocations();
        replay.answer();
        during += heapAllocations() - before;
        ++answers;
    }
    EXPECT_GT(answers, 40);
    EXPECT_EQ(during, 0);
}

}  // namespace
