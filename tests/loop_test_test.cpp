/*
 * Checks two ways of asking whether a stone on an empty point would close a loop of one side's
 * stones: closesLoop, which walks the chains from that point and leaves labels in a grid, and
 * ChainMap, which answers for a whole position. The fixture's tests set stones in the global
 * game.board and compare the answer and the labels with fixed values. The ChainMap tests fill the
 * board at random and hold the map against the labelled walk, then a map extended by one stone
 * against one built from scratch.
 */
#include "rules/loop_test.h"

#include <gtest/gtest.h>

#include <random>

#include "board/game_state.h"
#include "rules/chains.h"
#include "tests/support/positions.h"

namespace {

class LoopTest : public testing::Test {
   protected:
    void SetUp() override { resetGame(); }
    Grid marks{BOARD_SIZE, BOARD_SIZE};

    int labelledCount() const {
        int n = 0;
        for (int i = 0; i < BOARD_POINTS; ++i)
            n += marks.at(i) != 0;
        return n;
    }
};

TEST_F(LoopTest, NoOwnNeighbourNoSeedNoLabel) {
    placeStones({{0, 0}, {9, 9}}, 1);
    placeStones({{5, 6}, {4, 4}}, -1);
    EXPECT_FALSE(closesLoop(SIDE_PLAYER, cellAt(5, 5), marks));
    EXPECT_EQ(labelledCount(), 0);
}

// In the labels checked by these tests the tens count the steps from the tested point, and the
// last digit tells which neighbour the walk set out from: 0 south-west, 1 west, 2 north-west, 3
// south, 5 north, 7 east, 8 north-east. Rows grow northwards.
TEST_F(LoopTest, OneGroupLabelsItsWholeChainWithOneResidue) {
    placeStones({{4, 4}, {3, 3}, {2, 2}}, 1);
    EXPECT_FALSE(closesLoop(SIDE_PLAYER, cellAt(5, 5), marks));
    EXPECT_EQ(marks.at(cellAt(4, 4)), 10);
    EXPECT_EQ(marks.at(cellAt(3, 3)), 20);
    EXPECT_EQ(marks.at(cellAt(2, 2)), 30);
    EXPECT_EQ(labelledCount(), 3);
}

// From (5, 4) the north-west walk labels cell 54 with 12 and goes on to cell 65 with 22, while the
// north-east walk labels cell 56 with 18. Cells 65 and 56 touch, which joins the walks. The tested
// point, cell 45, gets no label and keeps its board value.
TEST_F(LoopTest, DiamondClosesWithTheLabelsOfBothWalks) {
    placeStones({{4, 5}, {6, 5}, {5, 6}}, 1);
    const Grid& board = game.board;
    const int before = board.at(cellAt(5, 4));
    EXPECT_TRUE(closesLoop(SIDE_PLAYER, cellAt(5, 4), marks));
    EXPECT_EQ(marks.at(54), 12);
    EXPECT_EQ(marks.at(56), 18);
    EXPECT_EQ(marks.at(65), 22);
    EXPECT_EQ(marks.at(45), 0);
    EXPECT_EQ(labelledCount(), 3);
    EXPECT_EQ(board.at(cellAt(5, 4)), before);
}

TEST_F(LoopTest, ComputerDiamondAndAnyMagnitudeCount) {
    game.board.at(cellAt(4, 5)) = -1;
    game.board.at(cellAt(6, 5)) = -3;  // a trial stone
    game.board.at(cellAt(5, 6)) = -1;
    game.board.at(cellAt(5, 5)) = 4;  // the other side's stone neither joins nor blocks
    EXPECT_TRUE(closesLoop(SIDE_COMPUTER, cellAt(5, 4), marks));
    Grid playerMarks(BOARD_SIZE, BOARD_SIZE);
    EXPECT_FALSE(closesLoop(SIDE_PLAYER, cellAt(5, 4), playerMarks));
}

TEST_F(LoopTest, WestAndEastJoinedAroundTheNorth) {
    placeStones({{4, 5}, {6, 5}, {4, 6}, {5, 7}, {6, 6}}, 1);
    EXPECT_TRUE(closesLoop(SIDE_PLAYER, cellAt(5, 5), marks));
    EXPECT_EQ(marks.at(cellAt(4, 5)), 11);
    EXPECT_EQ(marks.at(cellAt(6, 5)), 17);
}

TEST_F(LoopTest, TouchingNeighboursCountAsOneGroup) {
    // W and NW touch; a longer chain joining them as well closes nothing new.
    placeStones({{4, 5}, {4, 6}, {3, 5}, {2, 6}, {3, 7}}, 1);
    EXPECT_FALSE(closesLoop(SIDE_PLAYER, cellAt(5, 5), marks));
}

// With neither west nor south occupied, north and east start no walk of their own. The south-west
// walk reaches them through (4, 3), (5, 2), (6, 3) and (7, 4), so every label ends in 0 and the
// answer is false.
TEST_F(LoopTest, NorthAndEastWithoutWestOrSouthAreNeverSeeded) {
    placeStones({{4, 4}, {5, 6}, {6, 5}, {4, 3}, {5, 2}, {6, 3}, {7, 4}}, 1);
    EXPECT_FALSE(closesLoop(SIDE_PLAYER, cellAt(5, 5), marks));
    for (auto [c, r] : {std::pair{4, 4}, {5, 6}, {6, 5}, {4, 3}, {5, 2}, {6, 3}, {7, 4}}) {
        // An unlabelled stone would pass the remainder check below, since 0 % 10 is 0 too.
        EXPECT_NE(marks.at(cellAt(c, r)), 0) << c << "," << r;
        EXPECT_EQ(marks.at(cellAt(c, r)) % 10, 0) << c << "," << r;
    }
    EXPECT_EQ(labelledCount(), 7);
}

TEST_F(LoopTest, ColumnZeroSeedsSouthAndNeverWraps) {
    // Stones in column 9 of the rows around (0, 5) must not count as its west.
    placeStones({{0, 4}, {1, 3}, {2, 4}, {2, 5}, {2, 6}, {1, 7}, {0, 6}}, 1);
    // The point (0, 5) is cell 50; these stones are cells 39, 49 and 59, exactly where plain index
    // arithmetic would look for its south-west, west and north-west neighbours.
    placeStones({{9, 3}, {9, 4}, {9, 5}}, 1);
    EXPECT_TRUE(closesLoop(SIDE_PLAYER, cellAt(0, 5), marks));
    EXPECT_EQ(marks.at(cellAt(0, 4)), 13);
    EXPECT_EQ(marks.at(cellAt(0, 6)), 15);
    EXPECT_EQ(marks.at(cellAt(9, 4)), 0);
}

TEST_F(LoopTest, WalksGoOnAfterTheLoopIsFound) {
    // SW and E are joined twice, around the north and around the south; every
    // stone of both routes is labelled.
    const std::pair<int, int> stones[] = {{4, 4}, {4, 5}, {4, 6}, {5, 7},
                                          {6, 6}, {6, 5}, {6, 4}, {5, 3}};
    for (auto [c, r] : stones)
        game.board.at(cellAt(c, r)) = 1;
    EXPECT_TRUE(closesLoop(SIDE_PLAYER, cellAt(5, 5), marks));
    EXPECT_EQ(marks.at(cellAt(4, 4)), 10);
    EXPECT_EQ(marks.at(cellAt(6, 5)), 17);
    for (auto [c, r] : stones)
        EXPECT_NE(marks.at(cellAt(c, r)), 0) << c << "," << r;
    EXPECT_EQ(labelledCount(), 8);
}

// The chains of a whole position answer exactly as the labelled walk does.
TEST(ChainMap, AnswersAsTheLabelledWalkOnRandomPositions) {
    std::mt19937 random(20261222);
    int loops = 0;
    for (int round = 0; round < 400; ++round) {
        randomBoard(random, 0.15 + 0.7 * (round % 8) / 8.0);
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            ChainMap chains(BoardSets::read(game.board).of(side));
            for (int cell = 0; cell < BOARD_POINTS; ++cell) {
                if (game.board.at(cell) != 0) continue;
                Grid marks(BOARD_SIZE, BOARD_SIZE);
                // A fresh grid for each point, because the labels are compared below as a complete
                // set and must come from this walk alone.
                const bool walked = closesLoop(side, cell, marks);
                ASSERT_EQ(chains.closesLoopAt(cell), walked)
                    << "round " << round << " cell " << cell;
                if (walked) {
                    // The capture's walls: the labelled stones and the point.
                    PointSet labelled = PointSet::single(cell);
                    for (int i = 0; i < BOARD_POINTS; ++i) {
                        if (marks.at(i) != 0) labelled.add(i);
                    }
                    ASSERT_TRUE(chains.chainThrough(cell) == labelled)
                        << "round " << round << " cell " << cell;
                }
                loops += walked;
            }
        }
    }
    EXPECT_GT(loops, 1000);
}

// A map made from another by one more stone answers as a map made afresh,
// whatever the first had already been asked.
TEST(ChainMap, OneStoneMoreAnswersAsAFreshMap) {
    std::mt19937 random(5150);
    int changedAnswers = 0;
    for (int round = 0; round < 400; ++round) {
        randomBoard(random, 0.2 + 0.6 * (round % 6) / 6.0);
        const BoardSets sets = BoardSets::read(game.board);
        if (sets.empty.empty()) continue;
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            ChainMap before(sets.of(side));
            // Even rounds question the first map before anything is derived from it. In odd rounds
            // only the first stone's map comes from an unasked one, as the comparison at the end
            // of the loop body questions it too.
            if (round % 2 == 0) before.closingAmong(sets.empty);
            for (PointSet stones = sets.empty; !stones.empty(); stones.removeLowest()) {
                const int stone = stones.lowest();
                ChainMap derived(before, stone);
                ChainMap fresh(sets.of(side) | PointSet::single(stone));
                const PointSet asked = sets.empty & ~PointSet::single(stone);
                ASSERT_TRUE(derived.closingAmong(asked) == fresh.closingAmong(asked))
                    << "round " << round << " stone " << stone;
                // Counts the stones that change an answer; without enough of them, a derived map
                // that merely repeated the old answers could pass.
                changedAnswers += (before.closingAmong(asked) != fresh.closingAmong(asked));
            }
        }
    }
    EXPECT_GT(changedAnswers, 1000);
}

}  // namespace
