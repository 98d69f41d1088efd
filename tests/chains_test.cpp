// SPDX-License-Identifier: MIT
// The loop test as the game runs it (the chain maps), held to the plain
// labelled walk of the test support, which follows the design step by step.
#include "rules/chains.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "board/game_state.h"
#include "rules/seeds.h"
#include "tests/support/plain_rules.h"
#include "tests/support/positions.h"

namespace {

// Asks the chains and the plain walk about `side` playing the empty `cell`:
// the same answer, and where it is yes, the chain through the point is what
// the walk labels (the capture's walls) and the point.  Returns the walk's
// answer; `marks` keeps its labels.
bool expectChainsAnswerAsTheWalk(ChainMap& chains, const BoardCopy& position, int side, int cell,
                                 PlainMarks& marks) {
    const bool walked = plainLoopWalk(position, side, cell, marks);
    EXPECT_EQ(chains.closesLoopAt(cell), walked);
    if (walked) {
        PointSet labelled = PointSet::single(cell);
        for (int i = 0; i < BOARD_POINTS; ++i) {
            if (marks.labels[i] != 0) labelled.add(i);
        }
        EXPECT_TRUE(chains.chainThrough(cell) == labelled);
    }
    return walked;
}

bool expectChainsAnswerAsTheWalk(ChainMap& chains, const BoardCopy& position, int side, int cell) {
    PlainMarks marks;
    return expectChainsAnswerAsTheWalk(chains, position, side, cell, marks);
}

struct LoopCase {
    const char* name;
    const char* picture;
    int side;
    int cell;
    bool closes;
    std::vector<std::pair<int, int>> labels;  // (cell, label) the walk leaves
    int labelled;                             // how many cells it labels
};

// The player's stones (x) and the computer's (o) around the asked point.
const char* const NO_OWN_NEIGHBOUR = R"(
    . . . . . . . . . x
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . o . . . .
    . . . . . . . . . .
    . . . . o . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    x . . . . . . . . .
)";

const char* const ONE_GROUP = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . x . . . . .
    . . . x . . . . . .
    . . x . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
)";

const char* const WEST_AND_EAST = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . x . . . .
    . . . . x . x . . .
    . . . . x . x . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
)";

const char* const TOUCHING_NEIGHBOURS = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . x . . . . . .
    . . x . x . . . . .
    . . . x x . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
)";

const char* const NORTH_AND_EAST = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . x . . . .
    . . . . . . x . . .
    . . . . x . . x . .
    . . . . x . x . . .
    . . . . . x . . . .
    . . . . . . . . . .
    . . . . . . . . . .
)";

const char* const COLUMN_ZERO = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . x . . . . . . . .
    x . x . . . . . . .
    . . x . . . . . . x
    x . x . . . . . . x
    . x . . . . . . . x
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
)";

// Known positions: the labels that the walk leaves, and the chains' answer
// and walls.
TEST(LoopTest, KnownPositions) {
    const LoopCase cases[] = {
        {"no stone of the side around the point: no seed, nothing labelled",
         NO_OWN_NEIGHBOUR,
         SIDE_PLAYER,
         55,
         false,
         {},
         0},
        {"one neighbour group: one seed and no walk",
         ONE_GROUP,
         SIDE_PLAYER,
         55,
         false,
         {{44, 10}, {33, 0}},
         1},
        {"diamond: NW and NE meet at the top",
         OPEN_DIAMOND,
         SIDE_PLAYER,
         45,
         true,
         {{54, 12}, {56, 18}, {65, 22}, {45, 0}},
         3},
        {"west and east joined around the north",
         WEST_AND_EAST,
         SIDE_PLAYER,
         55,
         true,
         {{54, 11}, {56, 17}},
         5},
        {"touching neighbours are one group with one seed, however long the chain joining them",
         TOUCHING_NEIGHBOURS,
         SIDE_PLAYER,
         55,
         false,
         {{54, 11}, {64, 0}},
         1},
        {"N and E without W or S are never seeded: SW alone is",
         NORTH_AND_EAST,
         SIDE_PLAYER,
         55,
         false,
         {{44, 10}, {56, 0}, {65, 0}},
         1},
        {"column 0 seeds its south and never wraps to column 9",
         COLUMN_ZERO,
         SIDE_PLAYER,
         50,
         true,
         {{40, 13}, {60, 15}, {49, 0}},
         7},
        {"two routes between SW and E: the walks label both",
         TALL_RING,
         SIDE_PLAYER,
         55,
         true,
         {{44, 10}, {56, 17}},
         8},

    };
    for (const LoopCase& c : cases) {
        resetGame();
        setBoard(c.picture);
        ChainMap chains(BoardSets::read(game.board).of(c.side));
        PlainMarks marks;
        EXPECT_EQ(expectChainsAnswerAsTheWalk(chains, BoardCopy::take(), c.side, c.cell, marks),
                  c.closes)
            << c.name;
        for (auto [cell, label] : c.labels)
            EXPECT_EQ(marks.labels[cell], label) << c.name << ": cell " << cell;
        int labelled = 0;
        for (int label : marks.labels)
            labelled += label != 0;
        EXPECT_EQ(labelled, c.labelled) << c.name;
    }
}

// The one encoding of the 3 x 3 block: a point's block holds each neighbour
// on the board at its position, at the step of that position, and none off
// the board; the point itself at SELF.
TEST(LoopTest, EveryNeighbourOnTheBoardStandsAtItsBlockPosition) {
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        unsigned onBoard = 0;
        for (int j = 0; j < BLOCK_POSITIONS; ++j) {
            const int col = columnOf(cell) + blockColumnOffset(j);
            const int row = rowOf(cell) + blockRowOffset(j);
            if (col < 0 || col >= BOARD_SIZE || row < 0 || row >= BOARD_SIZE) continue;
            onBoard |= blockBit(j);
            ASSERT_EQ(blockCell(cell, j), cellAt(col, row)) << cell << " at " << j;
            ASSERT_EQ(ownBlock(PointSet::single(cellAt(col, row)), cell), blockBit(j))
                << cell << " at " << j;
        }
        ASSERT_EQ(ownBlock(PointSet::all(), cell), onBoard) << cell;
        ASSERT_EQ(onBoard & blockBit(SELF), blockBit(SELF)) << cell;
    }
}

TEST(LoopTest, TrialStonesOfAnyMagnitudeJoinChainsAndTheOtherSideNeitherJoinsNorBlocks) {
    resetGame();
    setBoard(R"(
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . o . . . .
            . . . . o 4 o . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
        )");
    game.board.at(cellAt(6, 5)) = -3;  // a trial stone of the computer's
    const BoardCopy position = BoardCopy::take();
    ChainMap computer(BoardSets::read(game.board).of(SIDE_COMPUTER));
    EXPECT_TRUE(expectChainsAnswerAsTheWalk(computer, position, SIDE_COMPUTER, cellAt(5, 4)));
    ChainMap player(BoardSets::read(game.board).of(SIDE_PLAYER));
    EXPECT_FALSE(expectChainsAnswerAsTheWalk(player, position, SIDE_PLAYER, cellAt(5, 4)));
}

// The chains of a whole position answer exactly as the labelled walk does.
TEST(ChainMap, AnswersAndWallsAsThePlainWalkOnRandomPositions) {
    std::mt19937 random(20261222);
    int loops = 0;
    for (int round = 0; round < 400; ++round) {
        randomBoard(random, 0.15 + 0.7 * (round % 8) / 8.0);
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            ChainMap chains(BoardSets::read(game.board).of(side));
            const BoardCopy position = BoardCopy::take();
            for (int cell = 0; cell < BOARD_POINTS; ++cell) {
                if (game.board.at(cell) != 0) continue;
                const bool walked = expectChainsAnswerAsTheWalk(chains, position, side, cell);
                ASSERT_FALSE(testing::Test::HasFailure()) << "round " << round << " cell " << cell;
                loops += walked;
            }
        }
    }
    EXPECT_GT(loops, 1000);
}

// The answers with one stone more, asked of the map without it, are those
// of a map made afresh with the stone, whatever the first had already been
// asked.
TEST(ChainMap, OneStoneMoreAnswersAsAFreshMap) {
    int changedAnswers = 0;  // answers the new stone changes
    std::mt19937 random(5150);
    for (int round = 0; round < 400; ++round) {
        randomBoard(random, 0.2 + 0.6 * (round % 6) / 6.0);
        const BoardSets sets = BoardSets::read(game.board);
        if (sets.empty.empty()) continue;
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            ChainMap before(sets.of(side));
            if (round % 2 == 0) before.closingAmong(sets.empty);
            for (PointSet stones = sets.empty; !stones.empty(); stones.removeLowest()) {
                const int stone = stones.lowest();
                ChainMap fresh(sets.of(side) | PointSet::single(stone));
                const PointSet asked = sets.empty & ~PointSet::single(stone);
                ASSERT_TRUE(before.closingAmongWithStone(stone, asked) == fresh.closingAmong(asked))
                    << "round " << round << " stone " << stone;
                changedAnswers += (before.closingAmong(asked) != fresh.closingAmong(asked));
            }
        }
    }
    EXPECT_GT(changedAnswers, 1000);
}

// A map numbers each chain once, and a side's stones hold MOST_CHAINS chains
// at most: as many as the stones of every other column and row, no two of
// which touch.  Asked about every point, a map of those numbers every chain,
// and asked again none anew; each chain through a point is the point and the
// stones beside it.
TEST(ChainMap, NumbersEachChainOnceAndAsManyAsTheBoardHolds) {
    PointSet lattice;
    for (int row = 0; row < BOARD_SIZE; row += 2) {
        for (int col = 0; col < BOARD_SIZE; col += 2)
            lattice.add(cellAt(col, row));
    }
    ChainMap map(lattice);
    for (int pass = 0; pass < 2; ++pass) {
        for (PointSet empty = ~lattice; !empty.empty(); empty.removeLowest()) {
            const int cell = empty.lowest();
            ASSERT_EQ(map.chainThrough(cell),
                      (PointSet::block(cell) & lattice) | PointSet::single(cell))
                << "point " << cell;
            ASSERT_FALSE(map.closesLoopAt(cell)) << "point " << cell;
        }
        EXPECT_EQ(map.chainsNumbered(), ChainMap::MOST_CHAINS) << "pass " << pass;
    }
}

}  // namespace
