// SPDX-License-Identifier: MIT
// Two hundred whole games in a row in one process, as a person plays many
// evenings of matches: the recorded games and games of random clicks in turn,
// each played to the full board and followed by "Nova hra".  The heap in use
// must not grow from the second game to the last.  KVADRIN_LONG_PLAY_GAMES
// sets another number of games, for runs under valgrind, where every game
// costs fifty times as much.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "board/game_state.h"
#include "log/console.h"
#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"
#include "tests/support/heap_meter.h"
#include "tests/support/positions.h"

namespace {

constexpr int GAMES = 200;

int gamesToPlay() {
    const char* games = std::getenv("KVADRIN_LONG_PLAY_GAMES");
    const int asked = games != nullptr ? std::atoi(games) : 0;
    return asked >= 2 ? asked : GAMES;
}

// The list blocks are kept for the life of the process and a game may need
// more live nodes than every game before it, so a later game may add a block
// or two without anything being lost.  A node lost per move would add a
// block every few games; a lost grid or block would come back every move.
constexpr long long SLACK_BYTES = 4096 + 512;

const char* const RECORDED_GAMES[] = {"game01", "game04", "game10", "c01"};

std::vector<ScriptEvent> recordedGame(int index) {
    return fixtureScript(RECORDED_GAMES[index % 4]);
}

// Left presses on random points, occupied ones included, until the board is
// full; the counters are recounted before every press as the mouse
// handler does.
void playRandomGame(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, BOARD_SIZE - 1);
    playEvent({'N', 0, 0});
    while (!boardIsFull())
        playEvent({'L', coordinate(random), coordinate(random)});
}

// Game `index` (from 0), ending with the full board and then "Nova hra".
void playGame(int index) {
    if (index % 2 == 0) {
        replayScript(recordedGame(index / 2));
    } else {
        playRandomGame(static_cast<unsigned>(index));
    }
    ASSERT_TRUE(boardIsFull()) << "game " << index + 1 << " did not reach the full board";
    playEvent({'N', 0, 0});
    // The captured log keeps the room of the longest log so far; that room is
    // the console's, not a leak, so it is handed back before measuring.
    console.redirect(ConsoleTarget::DISCARD);
    console.captured.shrink_to_fit();
}

void report(const char* when, long long heap) {
    std::printf("%s: heap in use %lld bytes, VmRSS %ld kB, VmHWM %ld kB\n", when, heap,
                statusKilobytes("VmRSS"), statusKilobytes("VmHWM"));
}

TEST(LongPlay, GamesInARowKeepTheHeapFlat) {
    const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
    resetGame();
    const int games = gamesToPlay();
    long long afterSecond = 0;
    for (int index = 0; index < games; ++index) {
        playGame(index);
        if (index == 1) {
            afterSecond = heapBytesInUse();
            report("after game 2", afterSecond);
        }
    }
    const long long afterLast = heapBytesInUse();
    report(("after game " + std::to_string(games)).c_str(), afterLast);
    EXPECT_LE(afterLast - afterSecond, SLACK_BYTES);
    EXPECT_GE(afterLast - afterSecond, -SLACK_BYTES);
}

// The meter itself: what this test allocates it counts, and what it frees
// it takes off again.
// The pointer is kept where the compiler must assume it is read, so the
// allocation cannot be folded away.
char* volatile keptBlock = nullptr;

TEST(HeapMeter, CountsWhatIsLiveAndForgetsWhatIsFreed) {
    const long long before = heapBytesInUse();
    keptBlock = new char[1000];
    EXPECT_GE(heapBytesInUse() - before, 1000);
    delete[] keptBlock;
    EXPECT_EQ(heapBytesInUse(), before);
}

}  // namespace
