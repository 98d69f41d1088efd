// SPDX-License-Identifier: MIT
#include "ai/candidates.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/list_elements.h"
#include "tests/support/plain_search.h"
#include "tests/support/positions.h"

namespace {

using Cells = std::vector<int>;

// The candidates of `side` on the board, in the order the search tries them.
Cells candidatesOf(int side) {
    const BoardSets sets = BoardSets::read(game.board);
    Cells cells;
    // Points come out lowest index first, so expected lists must be written in ascending order to
    // compare equal.
    for (PointSet points = candidatePoints(sets.of(side), sets.empty); !points.empty();
         points.removeLowest())
        cells.push_back(points.lowest());
    return cells;
}

// Stones are given as (column, row), candidates as point indexes, row times ten plus column: (4,
// 4) is 44.
struct CandidateCase {
    const char* name;
    std::vector<std::pair<int, int>> playerStones;
    Cells playerCandidates;
    Cells computerCandidates;
};

TEST(Candidates, KnownPositions) {
    // The edge cases catch index arithmetic that runs into the next row: from point 9, adding 1 or
    // 11 gives 10 or 20, both in column 0, so only 8, 18 and 19 may appear.
    const CandidateCase cases[] = {
        {"empty board", {}, {}, {}},
        {"one stone", {{4, 4}}, {33, 34, 35, 43, 45, 53, 54, 55}, {}},
        {"corner", {{0, 0}}, {1, 10, 11}, {}},
        {"right edge does not wrap", {{9, 0}}, {8, 18, 19}, {}},
        {"left edge does not wrap", {{0, 5}}, {40, 41, 51, 60, 61}, {}},
    };
    for (const CandidateCase& c : cases) {
        resetGame();
        for (auto [col, row] : c.playerStones)
            game.board.at(cellAt(col, row)) = 1;
        EXPECT_EQ(candidatesOf(SIDE_PLAYER), c.playerCandidates) << c.name;
        // The computer has no stones in these cases, so its list stays empty: a side's candidates
        // come from its own stones alone.
        EXPECT_EQ(candidatesOf(SIDE_COMPUTER), c.computerCandidates) << c.name;
    }
}

TEST(Candidates, CapturedPointsAndTrialStonesCountAlike) {
    resetGame();
    // Only the sign tells whose point it is, so -3 must give the same eight neighbours as a plain
    // stone on 44.
    game.board.at(44) = -3;
    EXPECT_EQ(candidatesOf(SIDE_COMPUTER), (Cells{33, 34, 35, 43, 45, 53, 54, 55}));
}

TEST(Candidates, AFullBoardGivesNone) {
    resetGame();
    for (int i = 0; i < BOARD_POINTS; ++i)
        game.board.at(i) = i % 3 == 0 ? -1 : 1;
    EXPECT_EQ(candidatesOf(SIDE_PLAYER), Cells{});
    EXPECT_EQ(candidatesOf(SIDE_COMPUTER), Cells{});
}

// The search has a child's candidates of its parent's side from the
// parent's and the block of the parent's stone: at every point, that block
// without the stone is what a lone stone there makes candidates.
TEST(Candidates, AStonesBlockHoldsTheCandidatesItMakes) {
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        resetGame();
        game.board.at(cell) = 1;
        Cells block;
        // The stone's own point is removed because it is no longer empty; in the corner at 0 this
        // leaves 1, 10 and 11.
        for (PointSet points = PointSet::block(cell).without(PointSet::single(cell));
             !points.empty(); points.removeLowest())
            block.push_back(points.lowest());
        EXPECT_EQ(block, listElements(plainCandidates(SIDE_PLAYER))) << "the block of " << cell;
    }
}

TEST(Candidates, MatchEveryBlockLookedAtOnRandomPositions) {
    std::mt19937 random(99);
    for (int round = 0; round < 500; ++round) {
        // The second argument steps from 0.0 to 0.9, fifty rounds for each value, and the fixed
        // seed lets a failing round be run again.
        randomBoard(random, (round % 10) / 10.0);
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            ASSERT_EQ(candidatesOf(side), listElements(plainCandidates(side)))
                << "round " << round << " side " << side;
        }
    }
}

}  // namespace
