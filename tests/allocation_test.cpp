// SPDX-License-Identifier: MIT
// The computer's answers allocate nothing on the heap once the list nodes
// are warm: every operator new of this program is counted (heap_meter).
// Also with the log on standard output: its queue and its writer are
// allocated once, when the first line is written, and never on an answer.
#include <gtest/gtest.h>

#include "board/game_state.h"
#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"
#include "tests/support/heap_meter.h"

namespace {

TEST(Allocation, AnswersOfAWholeGameAllocateNothingOnceWarm) {
    const std::vector<ScriptEvent> events = fixtureScript("c01");
    for (ConsoleTarget log : {ConsoleTarget::DISCARD, ConsoleTarget::STANDARD_OUTPUT}) {
        const char* name = log == ConsoleTarget::DISCARD ? "log discarded" : "log written";
        const StandardOutputOnDevNull devNull;
        const ConsoleRedirect redirect(log);
        newGame();
        for (const ScriptEvent& event : events)
            playEvent(event);  // warms the node blocks, and starts the log's writer

        long long during = 0;
        int answers = 0;
        ScriptReplay replay(events);
        while (replay.toNextAnswer()) {
            const long long before = heapAllocations();
            replay.answer();
            during += heapAllocations() - before;
            ++answers;
        }
        EXPECT_GT(answers, 40) << name;
        EXPECT_EQ(during, 0) << name;
        EXPECT_EQ(console.target, log) << name;
    }
}

}  // namespace
