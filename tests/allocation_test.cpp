// The computer's answers allocate nothing on the heap once the list nodes
// are warm: every operator new of this program is counted (heap_meter).
#include <gtest/gtest.h>

#include "ai/turn.h"
#include "board/console.h"
#include "board/game_state.h"
#include "tests/support/game_script.h"
#include "tests/support/heap_meter.h"

namespace {

TEST(Allocation, AnswersOfAWholeGameAllocateNothingOnceWarm) {
    const std::vector<ScriptEvent> events =
        parseScript(readFile(std::string(KVADRIN_FIXTURES) + "/c01.txt"));
    console.redirect(ConsoleTarget::DISCARD);
    newGame();
    for (const ScriptEvent& event : events)
        playEvent(event);  // warms the node blocks

    newGame();
    long long during = 0;
    int answers = 0;
    for (const ScriptEvent& event : events) {
        recountCounters();
        if (!playerMove(event.col, event.row, event.kind == 'L')) continue;
        const long long before = heapAllocations();
        computerTurn();
        during += heapAllocations() - before;
        ++answers;
    }
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
    EXPECT_GT(answers, 40);
    EXPECT_EQ(during, 0);
}

}  // namespace
