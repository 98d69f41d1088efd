// SPDX-License-Identifier: MIT
#include "rules/capture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <vector>

#include "board/game_state.h"
#include "board/point_set.h"
#include "rules/chains.h"
#include "rules/evaluation.h"
#include "rules/move.h"
#include "tests/support/list_elements.h"
#include "tests/support/plain_rules.h"
#include "tests/support/positions.h"
#include "tests/support/stone_round_trip.h"
#include "tests/support/trial_stone.h"

namespace {

using Entries = std::vector<CaptureEntry>;

class Capture : public testing::Test {
   protected:
    void SetUp() override { resetGame(); }
};

TEST_F(Capture, PlayerDiamondTakesTheEmptyMiddle) {
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . x . . . .
        . . . . x . x . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
    )");
    StonePlay play = playStone(SIDE_PLAYER, cellAt(5, 4), 1);
    EXPECT_TRUE(play.closedLoop);
    EXPECT_EQ(listElements(play.journal), (Entries{{55, 0}}));
    EXPECT_EQ(game.playerCount, 11);
    EXPECT_EQ(game.computerTally, 0);
    EXPECT_EQ(game.board.at(55), 1);
    EXPECT_EQ(game.board.at(45), 1);
}

TEST_F(Capture, ComputerDiamondTakesThePlayersStone) {
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . o . . . .
        . . . . o x o . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
    )");
    StonePlay play = playStone(SIDE_COMPUTER, cellAt(5, 4), -1);
    EXPECT_EQ(listElements(play.journal), (Entries{{55, 1}}));
    EXPECT_EQ(game.playerCount, -1);
    EXPECT_EQ(game.computerTally, -21);
    EXPECT_EQ(game.board.at(55), -1);
}

TEST_F(Capture, LoopAgainstTheEdgeTakesOnlyTheInside) {
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . x . . . . . . . .
        x . x . . . . . . .
        . . . . . . . . . .
    )");
    StonePlay play = playStone(SIDE_PLAYER, cellAt(1, 0), 1);
    EXPECT_EQ(listElements(play.journal), (Entries{{11, 0}}));
}

TEST_F(Capture, AWallNoReachedPointTouchesIsTakenWithoutWeight) {
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . x x . . . . . .
        . x . x x . . . . .
        . . . x . . . . . .
        . . . . . . . . . .
    )");
    StonePlay play = playStone(SIDE_PLAYER, cellAt(2, 1), 1);
    EXPECT_EQ(listElements(play.journal), (Entries{{22, 0}, {23, 1}}));
    EXPECT_EQ(game.board.at(23), 1);
    EXPECT_EQ(game.playerCount, 11);
}

TEST_F(Capture, TheNewStoneIsJournaledWhenNoReachedPointTouchesIt) {
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . x . . . .
        . . . . x . x . . .
        . . . . x . x . . .
        . . . . x . x . . .
        . . . . . x . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
    )");
    StonePlay play = playStone(SIDE_PLAYER, cellAt(5, 5), 2);
    EXPECT_EQ(listElements(play.journal), (Entries{{45, 0}, {55, 2}, {65, 0}}));
    EXPECT_EQ(game.board.at(55), 1);
    EXPECT_EQ(game.playerCount, 22);
}

TEST_F(Capture, EverythingInsideIsTakenByItsOwnWeight) {
    // A ring around the computer's (4,4), two empty points and the player's
    // own (5,5), closed at (3,4).
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . x x . . . .
        . . . x . x x . . .
        . . . . o . x . . .
        . . . . x x . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
    )");
    StonePlay play = playStone(SIDE_PLAYER, cellAt(3, 4), 1);
    EXPECT_EQ(listElements(play.journal), (Entries{{44, -1}, {45, 0}, {54, 0}, {55, 1}}));
    EXPECT_EQ(game.playerCount, 21 + 11 + 11);
    EXPECT_EQ(game.computerTally, 1);
    for (int cell : {44, 45, 54, 55})
        EXPECT_EQ(game.board.at(cell), 1) << cell;
}

// A real move counts its stone and every journaled point once in the mover's
// counter, on top of the capture's weights; a stone that its own capture
// journals (the middle of a figure 8: a ring whose middle point, played,
// closes the two loops through it) is counted both ways.
TEST_F(Capture, ARealMoveCountsItsStoneAndEveryJournaledPoint) {
    const char* const blueFigureEight = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . o . . . .
        . . . . o . o . . .
        . . . . o . o . . .
        . . . . o x o . . .
        . . . . . o . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
    )";
    // The counters after the move: the counts before it, the capture's
    // weights, one for every journaled point and one for the stone.
    const struct {
        const char* name;
        const char* picture;
        int mover;  // the stone: +1 the player's, -1 the computer's
        int cell;
        Entries journal;
        int playerCount, computerTally;
    } cases[] = {
        {"diamond", OPEN_DIAMOND, 1, 45, {{55, 0}}, 3 + 11 + 1 + 1, 0},
        {"figure 8", TALL_RING, 1, 55, {{45, 0}, {55, 1}, {65, 0}}, 8 + 22 + 3 + 1, 0},
        // Around a stone of the player's: 1 - 1 and -8 - 21 - 11 - 3 - 1.
        {"blue figure 8", blueFigureEight, -1, 55, {{45, 1}, {55, -1}, {65, 0}}, 0, -44},
    };
    for (const auto& c : cases) {
        resetGame();
        setBoard(c.picture);
        recountCounters();
        const int side = c.mover > 0 ? SIDE_PLAYER : SIDE_COMPUTER;
        {
            const TrialStone trial(side, c.cell, c.mover);
            EXPECT_EQ(listElements(trial.play.journal), c.journal) << c.name;
        }
        playMove(side, c.cell);
        EXPECT_EQ(game.playerCount, c.playerCount) << c.name;
        EXPECT_EQ(game.computerTally, c.computerTally) << c.name;
        for (const CaptureEntry& entry : c.journal)
            EXPECT_EQ(game.board.at(entry.cell), c.mover) << c.name << " " << entry.cell;
    }
}

PointSet pointsOf(std::initializer_list<int> cells) {
    PointSet set;
    for (int cell : cells)
        set.add(cell);
    return set;
}

TEST(Flood, WhatKnownWallsEnclose) {
    PointSet wholeRow;
    for (int c = 0; c < BOARD_SIZE; ++c)
        wholeRow.add(cellAt(c, 5));
    const struct {
        const char* name;
        PointSet walls;
        PointSet enclosed;
    } cases[] = {
        {"no walls", PointSet{}, PointSet{}},
        {"a row from edge to edge: both halves touch the border", wholeRow, PointSet{}},
        // The border walls 1 and 10 are met from the border and stay out.
        {"a loop against the edge", pointsOf({1, 10, 12, 21}), pointsOf({11})},
        {"a diagonal of walls at the corner cuts off nothing on the border", pointsOf({1, 10}),
         PointSet{}},
        // 23 touches only walls and the enclosed 22, so it is never met.
        {"a wall that no reached point touches", pointsOf({12, 13, 21, 23, 24, 32, 33}),
         pointsOf({22, 23})},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(enclosedBy(c.walls) == c.enclosed) << c.name;
}

// [WALLS]: on random positions, the walls of every capture a side can make,
// the chain through its closing point, lie within its stones and its closing
// points, and enclose no more than those all together; and on random walls,
// more walls never enclose less.
TEST(Flood, WallsLieWithinTheSidesStonesAndMoreWallsEncloseNoLess) {
    std::mt19937 random(2616);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    int captures = 0;
    for (int round = 0; round < 300; ++round) {
        randomBoard(random, 0.3 + 0.6 * (round % 6) / 6.0);
        const BoardSets sets = BoardSets::read(game.board);
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            ChainMap chains(sets.of(side));
            const PointSet closing = chains.closingAmong(sets.empty);
            const PointSet all = sets.of(side) | closing;
            const PointSet allEnclose = enclosedBy(all);
            for (PointSet left = closing; !left.empty(); left.removeLowest()) {
                const int cell = left.lowest();
                const PointSet walls = chains.chainThrough(cell);
                ASSERT_TRUE(walls.has(cell)) << "round " << round << " cell " << cell;
                ASSERT_TRUE(walls.without(sets.of(side) | PointSet::single(cell)).empty())
                    << "round " << round << " cell " << cell;
                ASSERT_TRUE(enclosedBy(walls).without(allEnclose).empty())
                    << "round " << round << " cell " << cell;
                captures += !enclosedBy(walls).empty();
            }
        }
        PointSet fewer;
        PointSet more;
        for (int i = 0; i < BOARD_POINTS; ++i) {
            const double draw = share(random);
            if (draw < 0.3) fewer.add(i);
            if (draw < 0.3 + 0.3 * (round % 3) / 3.0) more.add(i);
        }
        ASSERT_TRUE(enclosedBy(fewer).without(enclosedBy(more)).empty()) << "round " << round;
    }
    EXPECT_GT(captures, 300);
}

// [TAKEN]: a taken point weighs by whose it was alone, whatever its magnitude:
// 21 on the mover's counter and 1 given back on the loser's for the other
// side's, 11 for an empty one, nothing for the mover's own.
TEST(Flood, ATakenPointWeighsByWhoseItWasAlone) {
    const struct {
        int side;
        int before;
        CounterChange weight;
    } cases[] = {
        {SIDE_PLAYER, -1, {21, 1}},    {SIDE_PLAYER, -7, {21, 1}},   {SIDE_PLAYER, 0, {11, 0}},
        {SIDE_PLAYER, 1, {0, 0}},      {SIDE_PLAYER, 10, {0, 0}},    {SIDE_COMPUTER, 1, {-1, -21}},
        {SIDE_COMPUTER, 6, {-1, -21}}, {SIDE_COMPUTER, 0, {0, -11}}, {SIDE_COMPUTER, -1, {0, 0}},
        {SIDE_COMPUTER, -5, {0, 0}},
    };
    for (const auto& c : cases) {
        const CounterChange weight = captureWeight(c.side, c.before);
        EXPECT_EQ(weight.playerCount, c.weight.playerCount) << c.side << " takes " << c.before;
        EXPECT_EQ(weight.computerTally, c.weight.computerTally) << c.side << " takes " << c.before;
        // The weight the capture's sets reckon for the same point.
        resetGame();
        game.board.at(cellAt(4, 4)) = c.before;
        const CounterChange reckoned =
            captureChange(c.side, PointSet::single(cellAt(4, 4)), BoardSets::read(game.board));
        EXPECT_EQ(reckoned.playerCount, c.weight.playerCount) << c.side << " takes " << c.before;
        EXPECT_EQ(reckoned.computerTally, c.weight.computerTally)
            << c.side << " takes " << c.before;
    }
}

// The flood on whole sets takes what the plain cell-by-cell flood takes: the
// same journal, board and counters, for random walls of every density; and
// captureChange reckons the same counters from the sets.
TEST(Flood, TakesWhatThePlainFloodTakes) {
    std::mt19937 random(99);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    int taken = 0;
    for (int round = 0; round < 2000; ++round) {
        randomBoard(random, 0.5);
        const double wallDensity = 0.1 + 0.6 * (round % 9) / 9.0;
        PlainMarks marks;
        PointSet walls;
        for (int i = 0; i < BOARD_POINTS; ++i) {
            if (share(random) >= wallDensity) continue;
            marks.labels[i] = 10 + static_cast<int>(random() % 40);
            walls.add(i);
        }
        const int side = static_cast<int>(random() % 2);
        BoardCopy plainAfter = BoardCopy::take();
        const Entries byCells = plainCapture(plainAfter, side, marks);
        const BoardSets setsBefore = BoardSets::read(game.board);
        const CounterChange reckoned = captureChange(side, enclosedBy(walls), setsBefore);
        const int playerBefore = game.playerCount;
        const int computerBefore = game.computerTally;
        const Entries bySets = listElements(takeEnclosed(side, enclosedBy(walls)));
        ASSERT_EQ(bySets, byCells) << "round " << round;
        ASSERT_TRUE(BoardCopy::take() == plainAfter) << "round " << round;
        // What the search reckons from the sets is what the capture added.
        ASSERT_EQ(game.playerCount - playerBefore, reckoned.playerCount) << "round " << round;
        ASSERT_EQ(game.computerTally - computerBefore, reckoned.computerTally) << "round " << round;
        taken += !byCells.empty();
    }
    EXPECT_GT(taken, 500);
}

// [STONE]: on random positions, a stone that closes no loop takes nothing,
// whatever its magnitude, and as a move changes the counters by the stone's
// weight alone and the board at its point alone, wherever it stands.
TEST(MoveProtocol, AStoneThatClosesNoLoopMovesTheCountersByItsWeightAlone) {
    std::mt19937 random(2617);
    int plainStones = 0;
    for (int round = 0; round < 300; ++round) {
        randomBoard(random, 0.2 + 0.7 * (round % 5) / 5.0);
        const BoardCopy before = BoardCopy::take();
        const BoardSets sets = BoardSets::read(game.board);
        const int side = static_cast<int>(random() % 2);
        ChainMap chains(sets.of(side));
        const PointSet plain = sets.empty.without(chains.closingAmong(sets.empty));
        for (PointSet left = plain; !left.empty(); left.removeLowest()) {
            const int cell = left.lowest();
            {
                const int magnitude = 1 + static_cast<int>(random() % 5);
                const TrialStone trial(side, cell, side == SIDE_PLAYER ? magnitude : -magnitude);
                ASSERT_TRUE(trial.play.taken.empty() && trial.play.journal.count == 0) << cell;
                ASSERT_EQ(game.playerCount, before.playerCount) << cell;
                ASSERT_EQ(game.computerTally, before.computerTally) << cell;
            }
            playMove(side, cell);
            const CounterChange weight = stoneWeight(side);
            ASSERT_EQ(game.playerCount, before.playerCount + weight.playerCount) << cell;
            ASSERT_EQ(game.computerTally, before.computerTally + weight.computerTally) << cell;
            ASSERT_EQ(game.board.at(cell), side == SIDE_PLAYER ? 1 : -1) << cell;
            game.board.at(cell) = 0;
            ASSERT_TRUE(BoardCopy::take().sameCells(before)) << "round " << round << " " << cell;
            before.restore();
            ++plainStones;
        }
    }
    EXPECT_GT(plainStones, 3000);
}

// [OWN]: whether a stone closes a loop, and what its capture takes, stay the
// same when the other side's points are changed at random, emptied or filled:
// they count only as not the mover's.
TEST(MoveProtocol, LoopsAndCapturesDependOnTheMoversStonesAlone) {
    std::mt19937 random(2618);
    int loops = 0;
    for (int round = 0; round < 400; ++round) {
        randomBoard(random, 0.3 + 0.6 * (round % 6) / 6.0);
        const BoardCopy position = BoardCopy::take();
        const int side = static_cast<int>(random() % 2);
        const int other = side == SIDE_PLAYER ? -1 : 1;
        std::vector<int> empty;
        for (int i = 0; i < BOARD_POINTS; ++i) {
            if (game.board.at(i) == 0) empty.push_back(i);
        }
        if (empty.empty()) continue;
        const int cell = empty[random() % empty.size()];
        StonePlay asIs;
        {
            const TrialStone trial(side, cell, side == SIDE_PLAYER ? 1 : -1);
            asIs.closedLoop = trial.play.closedLoop;
            asIs.taken = trial.play.taken;
        }
        // The points not the mover's, but the stone's, dealt out afresh.
        for (int i = 0; i < BOARD_POINTS; ++i) {
            if (i == cell || ownedBy(side, game.board.at(i))) continue;
            game.board.at(i) = random() % 2 == 0 ? 0 : other * (1 + static_cast<int>(random() % 4));
        }
        const TrialStone dealt(side, cell, side == SIDE_PLAYER ? 1 : -1);
        ASSERT_EQ(dealt.play.closedLoop, asIs.closedLoop) << "round " << round;
        ASSERT_TRUE(dealt.play.taken == asIs.taken) << "round " << round;
        loops += asIs.closedLoop;
        position.restore();
    }
    EXPECT_GT(loops, 20);
}

TEST(MoveProtocol, JournalWrittenBackRestoresTheBoardOnRandomPositions) {
    std::mt19937 random(7);
    int captures = 0;
    for (int round = 0; round < 3000; ++round) {
        randomBoard(random, 0.3 + 0.6 * (round % 7) / 7.0);
        std::vector<int> empty;
        for (int i = 0; i < BOARD_POINTS; ++i) {
            if (game.board.at(i) == 0) empty.push_back(i);
        }
        if (empty.empty()) continue;
        const int cell = empty[random() % empty.size()];
        const int side = static_cast<int>(random() % 2);
        const int magnitude = 1 + static_cast<int>(random() % 5);
        const int value = side == SIDE_PLAYER ? magnitude : -magnitude;

        const StoneRoundTrip trip = checkStoneRoundTrip(side, cell, value);
        ASSERT_EQ(trip.fault, "") << "round " << round;
        captures += trip.captured;
    }
    EXPECT_GT(captures, 100);
}

}  // namespace
