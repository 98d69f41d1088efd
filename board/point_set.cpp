// SPDX-License-Identifier: MIT
#include "board/point_set.h"

using namespace point_bits;

namespace {

// A set as its two 64-bit words, for the floods, whose passes are nothing but
// shifts, ors and ands: GCC keeps the 128-bit shifts of a whole set in too
// few registers and spills them (54 instructions a pass of connectedIn); on
// the two words by hand a pass takes 44.  A shift moves the bits that cross
// from one word into the other by hand.
struct Halves {
    using Word = unsigned long long;
    Word low;
    Word high;

    static constexpr Halves of(Bits bits) {
        return {static_cast<Word>(bits), static_cast<Word>(bits >> 64)};
    }
    constexpr Bits bits() const { return (Bits{high} << 64) | low; }

    Halves operator|(Halves o) const { return {low | o.low, high | o.high}; }
    Halves operator&(Halves o) const { return {low & o.low, high & o.high}; }
    bool operator==(Halves o) const { return low == o.low && high == o.high; }

    // The bits moved one column east and west within their rows (as
    // point_bits::eastAndWest).
    Halves eastAndWest() const {
        constexpr Halves notLeft = of(NOT_LEFT_COLUMN);
        constexpr Halves notRight = of(NOT_RIGHT_COLUMN);
        const Halves east{low << 1, (high << 1) | (low >> 63)};
        const Halves west{(low >> 1) | (high << 63), high >> 1};
        return (east & notLeft) | (west & notRight);
    }
    // The bits moved one row north and south; north of the top row they
    // leave the board, which the caller's mask takes off.
    Halves northAndSouth() const {
        const Halves north{low << BOARD_SIZE, (high << BOARD_SIZE) | (low >> (64 - BOARD_SIZE))};
        const Halves south{(low >> BOARD_SIZE) | (high << (64 - BOARD_SIZE)), high >> BOARD_SIZE};
        return north | south;
    }
};

}  // namespace

// The 8-neighbours of a set are its rows grown east and west, then those
// rows grown north and south (PointSet::grown).
PointSet PointSet::connectedIn(PointSet within) const {
    const Halves inside = Halves::of(within.bits);
    Halves reached = Halves::of(bits) & inside;
    while (true) {
        const Halves row = reached | reached.eastAndWest();
        const Halves next = (row | row.northAndSouth()) & inside;
        if (next == reached) return {reached.bits()};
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
