// SPDX-License-Identifier: MIT
#include "ai/search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"
#include "tests/support/plain_search.h"
#include "tests/support/positions.h"

namespace {

struct Result {
    int cell;
    int score;
    std::string trace;
    BoardCopy after;

    std::pair<int, int> cellAndScore() const { return {cell, score}; }
};

using CellAndScore = std::pair<int, int>;

// One player stone at (4, 4), no computer point, the counters exact.
void placeOnePlayerStone() {
    game.board.at(44) = 1;
    game.playerCount = 1;
}

template <typename Search>
Result run(Search search, int ply, int maxPly) {
    const ConsoleRedirect log(ConsoleTarget::CAPTURE);
    SearchContext context;
    context.maxPly = maxPly;
    Result result{};
    result.cell = search(ply, context, result.score, -SEARCH_INFINITY, SEARCH_INFINITY);
    result.trace = log.text();
    result.after = BoardCopy::take();
    return result;
}

class Search : public testing::Test {
   protected:
    void SetUp() override { resetGame(); }
};

TEST_F(Search, LeavesAreWorthTheCounters) {
    game.board.at(44) = 1;
    game.playerCount = 7;
    game.computerTally = -3;
    EXPECT_EQ(run(searchMove, 3, 3).cellAndScore(), (CellAndScore{0, 4}));
    EXPECT_EQ(run(searchMove, 4, 4).cellAndScore(), (CellAndScore{0, 3}));
}

TEST_F(Search, ASideWithoutCandidatesIsWorthTheCountersLessOneForTheComputer) {
    placeOnePlayerStone();
    EXPECT_EQ(run(searchMove, 0, 3).cellAndScore(), (CellAndScore{0, 0}));

    for (int i = 0; i < BOARD_POINTS; ++i)
        game.board.at(i) = i < 50 ? 1 : -1;
    game.playerCount = 50;
    game.computerTally = -50;
    EXPECT_EQ(run(searchMove, 1, 4).score, 0);
    EXPECT_EQ(run(searchMove, 2, 4).score, -1);
}

TEST_F(Search, EqualValuesKeepTheEarliestCandidate) {
    // One stone and no computer point: every defending trial is worth the same.
    placeOnePlayerStone();
    EXPECT_EQ(run(searchMove, 1, 4).cellAndScore(), (CellAndScore{33, 1}));
}

TEST_F(Search, TraceOnlyAtTheAttackRootBeforePointSix) {
    // The computer's stone at (7, 0) makes point 6 its candidate.
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . x . o . .
    )");
    game.playerCount = 1;
    game.computerTally = -1;
    EXPECT_EQ(run(searchMove, 0, 3).trace, ".\n");
    EXPECT_EQ(run(searchMove, 1, 4).trace, "");
    // Moved to (7, 7), it leaves point 6 to nobody but the player.
    game.board.at(cellAt(7, 0)) = 0;
    game.board.at(cellAt(7, 7)) = -1;
    EXPECT_EQ(run(searchMove, 0, 3).trace, "");
}

TEST_F(Search, AClosedLoopCountsStoneCaptureAndBonusBeforeTheLeaf) {
    // The player's trial at ply 3 closes the diamond around an empty point:
    // +1 for the stone, +11 for the point, +5 for the loop, then the leaf's -1.
    setBoard(R"(
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o x o o o o
        o o o o x . x o o o
        o o o o o . o o o o
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o o o o o o
    )");
    recountCounters();
    const int base = game.playerCount + game.computerTally;
    Result r = run(searchMove, 3, 4);
    EXPECT_EQ(r.cell, 45);
    EXPECT_EQ(r.score, base + 1 + 11 + 5 - 1);
}

void expectSameAsPlain(int ply, int maxPly, const std::string& where);

// Below every trial of a node above the frontier, the frontier node's side
// has no candidate: each child is worth the counters as the trials left them
// (less one when the computer is to move there), the first child's value
// stands for its alike siblings, and the earliest candidate stays.
TEST_F(Search, ChildrenWithoutCandidatesAreWorthTheCountersAsTheTrialsLeftThem) {
    // The player owns nothing.
    const char* const playerOwnsNothing = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . o . . . .
        . . . . o . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
    )";
    // The player's two stones walled in but for (2, 0), the root's one
    // candidate, after which it has none; and the same in the other colours.
    const char* const playerWalledIn = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o o o . . . . . .
        x x . o . . . . . .
    )";
    const char* const computerWalledIn = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        x x x x . . . . . .
        o o . x . . . . . .
    )";
    // The player's corner stone with one free neighbour, (1, 0), which the
    // computer can take: searched from ply 4 to 6, where a leaf counts no
    // less, the child that takes it leaves the player without candidates and
    // is worth one less than the others.
    const char* const playerOneFreePoint = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o . . . . . . . .
        x . . . . . . . . .
    )";
    // The player's corner stone whose one free neighbour, (1, 0), is its one
    // candidate: searched from ply 3 to 6, its stone there gives it the
    // candidates (2, 0) and (2, 1), which none of its stones had before.
    const char* const playerNewCandidates = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o . . . . . . . .
        x . . . . . . . . .
    )";
    // The values: the counters, 1 for each player's trial, less 1 for each
    // computer's trial and for the computer left without candidates.
    const struct {
        const char* name;
        const char* picture;
        int playerCount, computerTally;
        int ply, maxPly;
        CellAndScore answer;
    } cases[] = {
        {"from ply 2, the player owning nothing", playerOwnsNothing, 20, -3, 2, 4, {33, 16}},
        {"the defend search, the player walled in", playerWalledIn, 12, -5, 1, 4, {2, 7}},
        {"the attack search, the computer walled in", computerWalledIn, 5, -12, 0, 3, {2, -8}},
        {"from ply 4 to 6, its last candidate taken", playerOneFreePoint, 1, -2, 4, 6, {1, -2}},
        {"from ply 3 to 6, new candidates", playerNewCandidates, 2, -2, 3, 6, {1, 1}},
    };
    for (const auto& c : cases) {
        resetGame();
        setBoard(c.picture);
        game.playerCount = c.playerCount;
        game.computerTally = c.computerTally;
        EXPECT_EQ(run(searchMove, c.ply, c.maxPly).cellAndScore(), c.answer) << c.name;
        expectSameAsPlain(c.ply, c.maxPly, c.name);
    }
    // The player walled in again, and far off three stones of the computer
    // around (7, 5), which its stone on (7, 4) encloses: where that loop can
    // be closed, no node is worth its first child unplayed, and the alike
    // trials take the value that a child without candidates hands up (the
    // counters high enough that every child is worth more than nothing).
    resetGame();
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . o . .
        . . . . . . o . o .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o o o . . . . . .
        x x . o . . . . . .
    )");
    game.playerCount = 60;
    game.computerTally = -8;
    expectSameAsPlain(1, 4, "the defend search, the player walled in, a loop of the computer's");
}

// Positions whose searches take the rarer paths, each held to the plain
// search and to itself with its shortcuts off.
TEST_F(Search, RarePathsAsThePlainSearch) {
    const struct {
        const char* name;
        const char* picture;
        int ply, maxPly;
    } cases[] = {
        // The computer's open diamond around (1, 1), which its stone on
        // (1, 0) closes, taking the player's trial stone there: the player's
        // map after that capture must lack it, else its stones on (0, 0),
        // (0, 2) and (2, 2) would be one chain through it, and (1, 3) would
        // close a loop around the computer's (1, 2).
        {"a capture of the trial stone two plies up", R"(
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            x o x . . . . . . .
            o . o . . . . . . .
            x . . . . . . . . .
        )",
         1, 4},
        // The computer's open diamond around (1, 3), which its stone on
        // (1, 2) closes, taking the empty (1, 3): the player's frontier child
        // must lack that point, where after the player's (1, 1) its stone
        // would close a loop.
        {"a frontier child after a capture of empty points", R"(
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . o . . . . . . . .
            o . o . . . . . . .
            x . x . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
        )",
         1, 4},
    };
    for (const auto& c : cases) {
        resetGame();
        setBoard(c.picture);
        recountCounters();
        expectSameAsPlain(c.ply, c.maxPly, c.name);
    }
}

// Compares the game's search with the plain one, trial by trial, and with
// itself with its shortcuts switched off in every combination: each shortcut
// changes only the work done.
void expectSameAsPlain(int ply, int maxPly, const std::string& where) {
    const BoardCopy before = BoardCopy::take();
    Result fast = run(searchMove, ply, maxPly);
    ASSERT_TRUE(fast.after == before) << where << ": the search must leave the position as it was";
    Result plain = run(plainSearch, ply, maxPly);
    ASSERT_EQ(fast.cell, plain.cell) << where;
    ASSERT_EQ(fast.score, plain.score) << where;
    ASSERT_EQ(fast.trace, plain.trace) << where;
    for (const SearchShortcuts off : {SearchShortcuts{false, true}, SearchShortcuts{true, false},
                                      SearchShortcuts{false, false}}) {
        const auto withOff = [off](int p, SearchContext& context, int& score, int a, int b) {
            return searchMoveWith(off, p, context, score, a, b);
        };
        const Result slow = run(withOff, ply, maxPly);
        const std::string which = where + (off.frontier ? "" : ", frontier shortcut off") +
                                  (off.alikeTrials ? "" : ", alike trials off");
        ASSERT_TRUE(slow.after == before) << which;
        ASSERT_EQ(slow.cell, fast.cell) << which;
        ASSERT_EQ(slow.score, fast.score) << which;
        ASSERT_EQ(slow.trace, fast.trace) << which;
    }
}

TEST(SearchAgreement, SameAsThePlainSearchAndWithoutShortcutsOnRandomPositions) {
    std::mt19937 random(4242);
    for (int round = 0; round < 240; ++round) {
        // Crowded boards keep the plain search quick; sparse ones are in the games below.
        randomBoard(random, 0.55 + 0.4 * (round % 6) / 6.0);
        const std::string where = "round " + std::to_string(round);
        expectSameAsPlain(1, 4, where + " defend");
        expectSameAsPlain(0, 3, where + " attack");
        expectSameAsPlain(2, 4, where + " from ply 2");
    }
}

// A sparse random board with one side's ring, open at one or two points, around
// a roomy inside that holds some stones of both sides: the other side's
// stones there, away from the ring, are what a loop closed later would take.
void ringBoard(std::mt19937& random) {
    randomBoard(random, 0.25);
    const int side = random() % 2 ? 1 : -1;
    const int cols = 5 + random() % 5, rows = 5 + random() % 5;
    const int left = random() % (BOARD_SIZE + 1 - cols);
    const int bottom = random() % (BOARD_SIZE + 1 - rows);
    std::vector<int> ring;
    for (int c = left; c < left + cols; ++c) {
        for (int r = bottom; r < bottom + rows; ++r) {
            const int cell = cellAt(c, r);
            if (c == left || c == left + cols - 1 || r == bottom || r == bottom + rows - 1) {
                game.board.at(cell) = side;
                ring.push_back(cell);
            } else {
                game.board.at(cell) = random() % 5 == 0 ? -side : random() % 6 == 0 ? side : 0;
            }
        }
    }
    for (int gaps = 1 + random() % 2; gaps > 0; --gaps)
        game.board.at(ring[random() % ring.size()]) = 0;
}

TEST(SearchAgreement, SameAsThePlainSearchAndWithoutShortcutsAroundRings) {
    std::mt19937 random(77);
    for (int round = 0; round < 200; ++round) {
        ringBoard(random);
        const std::string where = "ring round " + std::to_string(round);
        expectSameAsPlain(1, 4, where + " defend");
        expectSameAsPlain(0, 3, where + " attack");
        expectSameAsPlain(2, 4, where + " from ply 2");
    }
}

TEST(SearchAgreement, SameAsThePlainSearchAndWithoutShortcutsInTheRecordedGames) {
    for (const char* name : {"capture", "c01", "game04"}) {
        const std::vector<ScriptEvent> events = fixtureScript(name);
        const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
        resetGame();
        ScriptReplay replay(events);
        while (replay.toNextAnswer()) {
            const std::string where =
                std::string(name) + " answer " + std::to_string(replay.answerIndex());
            expectSameAsPlain(1, 4, where + " defend");
            expectSameAsPlain(0, 3, where + " attack");
            replay.answer();
        }
    }
}

}  // namespace
