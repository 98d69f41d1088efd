// The computer's answers allocate nothing on the heap once the list nodes
// are warm: every operator new of this program is counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "ai/reply.h"
#include "ai/turn.h"
#include "board/console.h"
#include "board/game_state.h"
#include "tests/support/game_script.h"

namespace {
long long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
        const long long before = allocations;
        computerTurn();
        during += allocations - before;
        ++answers;
    }
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
    EXPECT_GT(answers, 40);
    EXPECT_EQ(during, 0);
}

}  // namespace
