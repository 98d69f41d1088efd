// SPDX-License-Identifier: MIT
// PointSet: a set of board points as one bit per flat index (bit i is point
// i), for the questions the rules and the search ask of whole positions at
// once: which points a side owns, which are empty, which touch a set, which
// stones hang together, what a wall cuts off from the border.
//
// Neighbourhoods never wrap from one edge of the board to the other, just as
// the 3 x 3 blocks of the loop test and the candidate list do not: a shift by
// one column masks off the column it would wrap into.
#pragma once

#include <array>

#include "board/geometry.h"
#include "board/grid.h"

namespace point_bits {

using Bits = unsigned __int128;

constexpr Bits columnMask(int col) {
    Bits mask = 0;
    for (int r = 0; r < BOARD_SIZE; ++r)
        mask |= Bits{1} << cellAt(col, r);
    return mask;
}

constexpr Bits rowMask(int row) {
    return ((Bits{1} << BOARD_SIZE) - 1) << (row * BOARD_SIZE);
}

constexpr Bits ALL_POINTS = (Bits{1} << BOARD_POINTS) - 1;
constexpr Bits NOT_LEFT_COLUMN = ALL_POINTS & ~columnMask(0);
constexpr Bits NOT_RIGHT_COLUMN = ALL_POINTS & ~columnMask(BOARD_SIZE - 1);
constexpr Bits BORDER =
    columnMask(0) | columnMask(BOARD_SIZE - 1) | rowMask(0) | rowMask(BOARD_SIZE - 1);

// The bits moved one column east or west within their rows.
constexpr Bits eastAndWest(Bits bits) {
    return ((bits << 1) & NOT_LEFT_COLUMN) | ((bits >> 1) & NOT_RIGHT_COLUMN);
}

// The number of set bits, counted within the word rather than by
// __builtin_popcountll: built for baseline x86-64 (no POPCNT instruction) that
// is a call into the compiler's library for each 64-bit half.  Each half is
// summed in place, pairs of bits, then nibbles, then bytes (at most 8 each);
// the two halves' byte counts are added (at most 16 each) and the eight of
// them summed into the top byte by one multiplication, since the total, at
// most 100, fits in a byte.
constexpr unsigned long long PAIRS = 0x5555555555555555ULL;
constexpr unsigned long long NIBBLES = 0x3333333333333333ULL;
constexpr unsigned long long BYTES = 0x0f0f0f0f0f0f0f0fULL;
constexpr unsigned long long BYTE_ONES = 0x0101010101010101ULL;

constexpr int count(Bits bits) {
    using Word = unsigned long long;
    const auto byteCounts = [](Word w) {
        w -= (w >> 1) & PAIRS;
        w = (w & NIBBLES) + ((w >> 2) & NIBBLES);
        return (w + (w >> 4)) & BYTES;
    };
    const Word perByte =
        byteCounts(static_cast<Word>(bits)) + byteCounts(static_cast<Word>(bits >> 64));
    return static_cast<int>((perByte * BYTE_ONES) >> 56);
}
static_assert(count(ALL_POINTS) == BOARD_POINTS && count(0) == 0 && count(BORDER) == 36);

// Each point alone, as a look-up: a shift of the 128-bit set by a count known
// only as the search runs takes several instructions.
inline constexpr std::array<Bits, BOARD_POINTS> SINGLES = [] {
    std::array<Bits, BOARD_POINTS> singles{};
    for (int cell = 0; cell < BOARD_POINTS; ++cell)
        singles[cell] = Bits{1} << cell;
    return singles;
}();

// Each point's 3 x 3 block on the board, the point and its neighbours: a
// look-up for the questions asked of one point and those around it, in place
// of a shift and a growth each time.
inline constexpr std::array<Bits, BOARD_POINTS> BLOCKS = [] {
    std::array<Bits, BOARD_POINTS> blocks{};
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        const Bits point = Bits{1} << cell;
        const Bits row = point | eastAndWest(point);
        blocks[cell] = (row | (row << BOARD_SIZE) | (row >> BOARD_SIZE)) & ALL_POINTS;
    }
    return blocks;
}();

}  // namespace point_bits

struct PointSet {
    using Bits = point_bits::Bits;
    Bits bits = 0;

    static PointSet all() { return {point_bits::ALL_POINTS}; }
    static PointSet border() { return {point_bits::BORDER}; }  // outer rows and columns
    static PointSet single(int cell) { return {point_bits::SINGLES[cell]}; }
    // The point and its eight neighbours.
    static PointSet block(int cell) { return {point_bits::BLOCKS[cell]}; }

    bool has(int cell) const { return ((bits >> cell) & 1) != 0; }
    bool empty() const { return bits == 0; }
    int size() const { return point_bits::count(bits); }
    // The lowest point; the set must not be empty.
    int lowest() const {
        const auto low = static_cast<unsigned long long>(bits);
        if (low != 0) return __builtin_ctzll(low);
        return 64 + __builtin_ctzll(static_cast<unsigned long long>(bits >> 64));
    }
    void add(int cell) { bits |= point_bits::SINGLES[cell]; }
    void removeLowest() { bits &= bits - 1; }

    // The set and every point 8-adjacent to it: spread east and west within
    // each row, then north and south.
    PointSet grown() const {
        const Bits row = bits | point_bits::eastAndWest(bits);
        return {(row | (row << BOARD_SIZE) | (row >> BOARD_SIZE)) & point_bits::ALL_POINTS};
    }

    // The set and every point left, right, above or below it.
    PointSet sideGrown() const {
        return {
            (bits | point_bits::eastAndWest(bits) | (bits << BOARD_SIZE) | (bits >> BOARD_SIZE)) &
            point_bits::ALL_POINTS};
    }

    // The points of `within` 8-connected to the set through `within`.
    PointSet connectedIn(PointSet within) const;

    PointSet operator&(PointSet o) const { return {bits & o.bits}; }
    PointSet operator|(PointSet o) const { return {bits | o.bits}; }
    PointSet without(PointSet o) const { return {bits & ~o.bits}; }
    PointSet operator~() const { return {~bits & point_bits::ALL_POINTS}; }
    bool operator==(PointSet o) const { return bits == o.bits; }
    bool operator!=(PointSet o) const { return bits != o.bits; }
};

// The points of the board that hold a value of `side`'s sign, and the empty
// points.
struct BoardSets {
    PointSet player;
    PointSet computer;
    PointSet empty;

    static BoardSets read(const Grid& board);
    PointSet of(int side) const { return side == SIDE_PLAYER ? player : computer; }
};
