// SPDX-License-Identifier: MIT
// Seeds: where the loop test starts its walks around a stone.
//
// The side's stones among the eight neighbours of an empty point form
// neighbour groups (neighbours that touch each other, not counting the
// point).  A stone on the point closes a loop when two groups are already
// connected elsewhere through the side's 8-adjacent stones, and each group is
// represented by one seed; the chains (rules/chains.h) ask whether two seeds
// lie on one chain.  The rule is the one below (FIRST_SEED_CHOICES and
// LATER_SEED_RULES), and it is written only there: the table for one point (loopSeeds) and the sets
// for a whole position (ChainMap) are both made from it.
//
// One pattern is seeded short on purpose: when N and E are the side's and W
// and S are not, the group holding N and E gets no seed, so such a stone never
// closes a loop through that group.
//
// The 3 x 3 block around a point (col, row) is nine bits, one for each block
// position j: its three rows as the sets of points hold them, each from west
// to east, the south row first, then the north row, then the middle one:
// j = 3 * slot + (dc + 1) for the column offset dc (-1, 0, +1), where the
// slot of row offset -1 is 0, of +1 is 1 and of 0 is 2.  Row + 1 is north.
// The side's stones around a point (ownBlock), the seeds of a point and the
// rule's positions are all in this one encoding.  The rows could stand in any
// order at the same cost of gathering them; in this one the seeds, read from
// the lowest bit (ChainMap), find two on one chain soonest: of the six orders,
// it asks the recorded games' loop tests the fewest instructions
// (bench/callgrind_counts.sh).
//
//   j:     0   1   2   3   4   5   6   7   8
//   name:  SW  S   SE  NW  N   NE  W   .   E
#pragma once

#include <array>

#include "board/geometry.h"
#include "board/point_set.h"

enum BlockPosition { SW = 0, S = 1, SE = 2, NW = 3, N = 4, NE = 5, W = 6, SELF = 7, E = 8 };
constexpr int BLOCK_POSITIONS = 9;

constexpr int blockColumnOffset(int j) {
    return j % 3 - 1;
}
constexpr int BLOCK_ROW_OFFSETS[] = {-1, 1, 0};  // of the rows, south, north, middle
constexpr int blockRowOffset(int j) {
    return BLOCK_ROW_OFFSETS[j / 3];
}
constexpr unsigned blockBit(int j) {
    return 1u << j;
}

// The step from a point to its block position j, for every j: a look-up where
// j is known only as the search runs, in place of a division by 3.
inline constexpr std::array<int, BLOCK_POSITIONS> BLOCK_STEP = [] {
    std::array<int, BLOCK_POSITIONS> steps{};
    for (int j = 0; j < BLOCK_POSITIONS; ++j)
        steps[j] = cellAt(blockColumnOffset(j), blockRowOffset(j));
    return steps;
}();

// The point at block position j around `cell`.
constexpr int blockCell(int cell, int j) {
    return cell + BLOCK_STEP[j];
}

// The rule.  One seed for the group of SW, W and S: the first of these that
// the side owns.
constexpr int FIRST_SEED_CHOICES[] = {SW, W, S};

// Each later seed: position `seeded` is seeded when the side owns it and owns
// neither of the positions `unless`, that is where no side neighbour joins it
// to another group.  N is not held back by S nor E by W, which leaves N with E
// unseeded.
struct SeedRule {
    int seeded;
    int unless[2];
};
constexpr SeedRule LATER_SEED_RULES[] = {
    {N, {W, E}}, {E, {S, N}}, {NE, {N, E}}, {NW, {W, N}}, {SE, {S, E}},
};

// The seeds, one bit per block position, of a point whose owned neighbours
// are the bits of `own`.
constexpr unsigned seedsOf(unsigned own) {
    unsigned seeds = 0;
    for (int choice : FIRST_SEED_CHOICES) {
        if ((own & blockBit(choice)) != 0) {
            seeds |= blockBit(choice);
            break;
        }
    }
    for (const SeedRule& rule : LATER_SEED_RULES) {
        const unsigned unless = blockBit(rule.unless[0]) | blockBit(rule.unless[1]);
        if ((own & blockBit(rule.seeded)) != 0 && (own & unless) == 0)
            seeds |= blockBit(rule.seeded);
    }
    return seeds;
}

static_assert(seedsOf(blockBit(N) | blockBit(E)) == 0, "N with E alone is never seeded");
static_assert(seedsOf(0x1ffu & ~blockBit(SELF)) == blockBit(SW), "a closed ring: one seed");
static_assert(seedsOf(blockBit(W) | blockBit(E)) == (blockBit(W) | blockBit(E)), "W and E apart");
static_assert(seedsOf(blockBit(W) | blockBit(NW)) == blockBit(W), "touching neighbours: one seed");
static_assert(seedsOf(blockBit(NE) | blockBit(SW) | blockBit(SE)) ==
                  (blockBit(NE) | blockBit(SW) | blockBit(SE)),
              "corners apart: one seed each");

// The side's stones in the 3 x 3 block around `cell`, one bit per block
// position.  Points off the board are never the side's: the block does not
// wrap from one edge to the other.
//
// A window of the set's bits from the block's south-west point on holds its
// three rows ten bits apart, which three shifts and masks gather into their
// slots.  Off the board to the
// south or north the window holds no stones (the set has none there); to the
// west or east it holds the end of the neighbouring row, which is cleared.
constexpr int BLOCK_CORNER_STEP = -cellAt(-1, -1);  // from a block's south-west corner to its point
constexpr unsigned BLOCK_ROW = blockBit(SW) | blockBit(S) | blockBit(SE);
constexpr unsigned BLOCK_WEST_COLUMN = blockBit(SW) | blockBit(W) | blockBit(NW);
constexpr unsigned BLOCK_EAST_COLUMN = blockBit(SE) | blockBit(E) | blockBit(NE);
// The bits of each point's block that lie on the board's columns, a look-up
// in place of the point's column.
inline constexpr std::array<unsigned short, BOARD_POINTS> BLOCK_COLUMNS_INSIDE = [] {
    std::array<unsigned short, BOARD_POINTS> inside{};
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        unsigned bits = 0x1ffu;
        if (columnOf(cell) == 0) bits &= ~BLOCK_WEST_COLUMN;
        if (columnOf(cell) == BOARD_SIZE - 1) bits &= ~BLOCK_EAST_COLUMN;
        inside[cell] = static_cast<unsigned short>(bits);
    }
    return inside;
}();
inline unsigned ownBlock(PointSet sideStones, int cell) {
    const int shift = cell + cellAt(-1, -1);
    const PointSet::Bits window = shift >= 0 ? sideStones.bits >> shift : sideStones.bits << -shift;
    const auto rows = static_cast<unsigned>(window);
    const unsigned block = (rows & BLOCK_ROW) | ((rows >> (2 * BOARD_SIZE - 3)) & BLOCK_ROW << 3) |
                           ((rows >> (BOARD_SIZE - 6)) & BLOCK_ROW << 6);
    return block & BLOCK_COLUMNS_INSIDE[cell];
}

// The seeds of every block (as ownBlock gives it), one bit per block
// position; the point itself is ignored.
constexpr unsigned BLOCK_PATTERNS = 1u << BLOCK_POSITIONS;
extern const std::array<unsigned short, BLOCK_PATTERNS> SEEDS_OF_BLOCK;

// The number of neighbour groups of every block (as ownBlock gives it): the
// side's points among the eight around the point, two in one group where
// they touch, directly or through others of them.
extern const std::array<unsigned char, BLOCK_PATTERNS> GROUPS_OF_BLOCK;

// The seeds of a stone on the empty point `cell` among `sideStones`: bit j is
// set when block position j is seeded.
inline unsigned loopSeeds(PointSet sideStones, int cell) {
    return SEEDS_OF_BLOCK[ownBlock(sideStones, cell)];
}
