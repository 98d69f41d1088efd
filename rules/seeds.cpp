// SPDX-License-Identifier: MIT
#include "rules/seeds.h"

namespace {

// One row of a point's block as three bits, west to east.
constexpr unsigned ROW_WEST = 1u;
constexpr unsigned ROW_MIDDLE = 2u;
constexpr unsigned ROW_EAST = 4u;
constexpr unsigned WHOLE_ROW = ROW_WEST | ROW_MIDDLE | ROW_EAST;

// A row's bits moved to the scan positions of the block's south row: its
// west, middle and east points are SW, S and SE (column offsets -1, 0, +1).
constexpr std::array<unsigned, WHOLE_ROW + 1> SPREAD_ROW = [] {
    std::array<unsigned, WHOLE_ROW + 1> spread{};
    for (unsigned row = 0; row <= WHOLE_ROW; ++row) {
        for (int dc = -1; dc <= 1; ++dc) {
            if ((row & (1u << (dc + 1))) != 0) spread[row] |= scanBit(3 * (dc + 1));
        }
    }
    return spread;
}();
static_assert(SPREAD_ROW[WHOLE_ROW] == (scanBit(SW) | scanBit(S) | scanBit(SE)));
static_assert(SPREAD_ROW[ROW_MIDDLE] == scanBit(S));

// The seeds of every pattern of owned neighbours, SELF ignored.
constexpr std::array<unsigned short, 1u << SCAN_POSITIONS> SEED_TABLE = [] {
    std::array<unsigned short, 1u << SCAN_POSITIONS> table{};
    for (unsigned own = 0; own < table.size(); ++own)
        table[own] = static_cast<unsigned short>(seedsOf(own & ~scanBit(SELF)));
    return table;
}();
static_assert(SEED_TABLE[scanBit(N) | scanBit(E) | scanBit(SELF)] == 0);

// The side's stones around `cell`, one bit per scan position.
unsigned ownNeighbours(PointSet sideStones, int cell) {
    // The three rows of the block, each three bits wide, west to east.
    const int shift = cell + cellAt(-1, -1);
    const PointSet::Bits window = shift >= 0 ? sideStones.bits >> shift : sideStones.bits << -shift;
    // Off the board to the west or east, the window has wrapped into the
    // neighbouring rows.
    const int col = columnOf(cell);
    const unsigned inside = col == 0                ? WHOLE_ROW & ~ROW_WEST
                            : col == BOARD_SIZE - 1 ? WHOLE_ROW & ~ROW_EAST
                                                    : WHOLE_ROW;
    unsigned own = 0;
    for (int dr = 0; dr < 3; ++dr) {
        const auto row = static_cast<unsigned>(window >> (dr * BOARD_SIZE)) & inside;
        own |= SPREAD_ROW[row] << dr;
    }
    return own;
}

}  // namespace

unsigned loopSeeds(PointSet sideStones, int cell) {
    return SEED_TABLE[ownNeighbours(sideStones, cell)];
}
