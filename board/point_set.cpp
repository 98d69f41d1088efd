// SPDX-License-Identifier: MIT
#include "board/point_set.h"

using namespace point_bits;

PointSet PointSet::connectedIn(PointSet within) const {
    Bits reached = bits & within.bits;
    while (true) {
        const Bits row = reached | eastAndWest(reached);
        const Bits next = (row | (row << BOARD_SIZE) | (row >> BOARD_SIZE)) & within.bits;
        if (next == reached) return {reached};
        reached = next;
    }
}

namespace {

// The points of cells first .. first + count - 1 (count at most 64) that hold
// a value of the player's sign, and those of the computer's, as bits 0 up.
// In 64-bit words and without branches: a shift of the 128-bit set by a
// variable count, and a branch on each cell's sign, cost several times more.
struct SignWords {
    unsigned long long player = 0;
    unsigned long long computer = 0;
};

SignWords signWords(const Grid& board, int first, int count) {
    SignWords words;
    for (int i = 0; i < count; ++i) {
        const int v = board.at(first + i);
        words.player |= static_cast<unsigned long long>(v > 0) << i;
        words.computer |= static_cast<unsigned long long>(v < 0) << i;
    }
    return words;
}

PointSet fromWords(unsigned long long low, unsigned long long high) {
    return {(Bits{high} << 64) | low};
}

}  // namespace

BoardSets BoardSets::read(const Grid& board) {
    const SignWords low = signWords(board, 0, 64);
    const SignWords high = signWords(board, 64, BOARD_POINTS - 64);
    BoardSets sets;
    sets.player = fromWords(low.player, high.player);
    sets.computer = fromWords(low.computer, high.computer);
    sets.empty = ~(sets.player | sets.computer);
    return sets;
}
