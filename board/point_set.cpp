// SPDX-License-Identifier: MIT
#include "board/point_set.h"

#include <cstdint>
#include <cstring>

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

// One flag byte a cell, 0 or 1, and the flags of eight cells packed into
// eight bits.  The flags are set cell by cell in a loop the compiler does
// several cells at a time; a multiplication then moves byte j's flag to bit j
// of the top byte: its factor has a bit at 56 - 7j for each j, so byte j's
// flag lands at 56 + j, and the products of the other bytes all land on
// other bits (8j - 7k is 0 to 7 only where j = k), with no carries between
// them.  Bit by bit, with a shift and an or a cell, costs several times more.
constexpr int FLAG_CHUNK = 8;
constexpr std::uint64_t FLAG_GATHER = 0x0102040810204080ULL;
constexpr int FLAG_BYTES = (BOARD_POINTS + FLAG_CHUNK - 1) / FLAG_CHUNK * FLAG_CHUNK;

Bits packFlags(const unsigned char (&flags)[FLAG_BYTES]) {
    Bits bits = 0;
    for (int chunk = 0; chunk < FLAG_BYTES; chunk += FLAG_CHUNK) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, flags + chunk, sizeof eight);
        bits |= Bits{(eight * FLAG_GATHER) >> 56} << chunk;
    }
    return bits;
}

}  // namespace

BoardSets BoardSets::read(const Grid& board) {
    unsigned char player[FLAG_BYTES] = {};
    unsigned char computer[FLAG_BYTES] = {};
    for (int i = 0; i < BOARD_POINTS; ++i) {
        player[i] = static_cast<unsigned char>(board.at(i) > 0);
        computer[i] = static_cast<unsigned char>(board.at(i) < 0);
    }
    BoardSets sets;
    sets.player = {packFlags(player)};
    sets.computer = {packFlags(computer)};
    sets.empty = ~(sets.player | sets.computer);
    return sets;
}
