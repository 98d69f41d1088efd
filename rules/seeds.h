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
// Scan positions around (col, row): column offset outer, row offset inner,
// each -1, 0, +1; position k = 3 * (dc + 1) + (dr + 1).  Row + 1 is north.
//
//   k:     0   1   2   3   4   5   6   7   8
//   name:  SW  W   NW  S   .   N   SE  E   NE
#pragma once

#include <array>

#include "board/geometry.h"
#include "board/point_set.h"

enum ScanPosition { SW = 0, W = 1, NW = 2, S = 3, SELF = 4, N = 5, SE = 6, E = 7, NE = 8 };
constexpr int SCAN_POSITIONS = 9;

constexpr int scanColumnOffset(int k) {
    return k / 3 - 1;
}
constexpr int scanRowOffset(int k) {
    return k % 3 - 1;
}
constexpr unsigned scanBit(int k) {
    return 1u << k;
}

// The step from a point to its scan position k, for every k: a look-up where
// k is known only as the search runs, in place of a division by 3.
constexpr std::array<int, SCAN_POSITIONS> SCAN_STEP = [] {
    std::array<int, SCAN_POSITIONS> steps{};
    for (int k = 0; k < SCAN_POSITIONS; ++k)
        steps[k] = cellAt(scanColumnOffset(k), scanRowOffset(k));
    return steps;
}();

// The point at scan position k around `cell`.
constexpr int seedCell(int cell, int k) {
    return cell + SCAN_STEP[k];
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

// The seeds, one bit per scan position, of a point whose owned neighbours are
// the bits of `own`.
constexpr unsigned seedsOf(unsigned own) {
    unsigned seeds = 0;
    for (int choice : FIRST_SEED_CHOICES) {
        if ((own & scanBit(choice)) != 0) {
            seeds |= scanBit(choice);
            break;
        }
    }
    for (const SeedRule& rule : LATER_SEED_RULES) {
        const unsigned unless = scanBit(rule.unless[0]) | scanBit(rule.unless[1]);
        if ((own & scanBit(rule.seeded)) != 0 && (own & unless) == 0) seeds |= scanBit(rule.seeded);
    }
    return seeds;
}

static_assert(seedsOf(scanBit(N) | scanBit(E)) == 0, "N with E alone is never seeded");
static_assert(seedsOf(0x1ffu & ~scanBit(SELF)) == scanBit(SW), "a closed ring: one seed");
static_assert(seedsOf(scanBit(W) | scanBit(E)) == (scanBit(W) | scanBit(E)), "W and E apart");
static_assert(seedsOf(scanBit(W) | scanBit(NW)) == scanBit(W), "touching neighbours: one seed");
static_assert(seedsOf(scanBit(NE) | scanBit(SW) | scanBit(SE)) ==
                  (scanBit(NE) | scanBit(SW) | scanBit(SE)),
              "corners apart: one seed each");

// The side's stones in the 3 x 3 block around `cell` as nine bits, row by row
// from the south-west: bit 3 * (dr + 1) + (dc + 1).  Points off the board are
// never the side's: the block does not wrap from one edge to the other.
//
// A window of the set's bits from the block's south-west point on holds its
// three rows ten bits apart, which three masks gather.  Off the board to the
// south or north the window holds no stones (the set has none there); to the
// west or east it holds the end of the neighbouring row, which is cleared.
constexpr unsigned BLOCK_ROW = 7u;
constexpr unsigned BLOCK_WEST_COLUMN = 1u | 1u << 3 | 1u << 6;
constexpr unsigned BLOCK_EAST_COLUMN = BLOCK_WEST_COLUMN << 2;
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
    const unsigned block = (rows & BLOCK_ROW) | ((rows >> (BOARD_SIZE - 3)) & BLOCK_ROW << 3) |
                           ((rows >> (2 * BOARD_SIZE - 6)) & BLOCK_ROW << 6);
    return block & BLOCK_COLUMNS_INSIDE[cell];
}

// The step from a point to bit j of its block, for every j.
inline constexpr std::array<int, 9> BLOCK_STEP = [] {
    std::array<int, 9> steps{};
    for (int j = 0; j < 9; ++j)
        steps[j] = cellAt(j % 3 - 1, j / 3 - 1);
    return steps;
}();

// The point at bit j of the block around `cell`.
constexpr int blockCell(int cell, int j) {
    return cell + BLOCK_STEP[j];
}

// The seeds of every block (as ownBlock gives it), one bit per scan
// position; the point itself is ignored.
constexpr unsigned BLOCK_PATTERNS = 1u << SCAN_POSITIONS;
extern const std::array<unsigned short, BLOCK_PATTERNS> SEEDS_OF_BLOCK;

// The number of neighbour groups of every block (as ownBlock gives it): the
// side's points among the eight around the point, two in one group where
// they touch, directly or through others of them.
extern const std::array<unsigned char, BLOCK_PATTERNS> GROUPS_OF_BLOCK;

// The seeds of a stone on the empty point `cell` among `sideStones`: bit k is
// set when scan position k is seeded.
inline unsigned loopSeeds(PointSet sideStones, int cell) {
    return SEEDS_OF_BLOCK[ownBlock(sideStones, cell)];
}
