// PointSet: a set of board points as one bit per flat index (bit i is point
// i), for the questions the rules and the search ask of whole positions at
// once: which points a side owns, which are empty, which touch a set, which
// stones hang together.
//
// Neighbourhoods never wrap from one edge of the board to the other, just as
// the 3 x 3 blocks of the loop test and the candidate list do not.
#pragma once

#include "board/game_state.h"

struct PointSet {
    using Bits = unsigned __int128;
    Bits bits = 0;

    static PointSet all();
    static PointSet single(int cell) { return {Bits{1} << cell}; }

    bool has(int cell) const { return ((bits >> cell) & 1) != 0; }
    bool empty() const { return bits == 0; }
    // The lowest point; the set must not be empty.
    int lowest() const {
        const auto low = static_cast<unsigned long long>(bits);
        if (low != 0) return __builtin_ctzll(low);
        return 64 + __builtin_ctzll(static_cast<unsigned long long>(bits >> 64));
    }
    void add(int cell) { bits |= Bits{1} << cell; }
    void removeLowest() { bits &= bits - 1; }

    // The set and every point 8-adjacent to it.
    PointSet grown() const;

    // The points whose neighbour at column offset dc and row offset dr (each
    // -1, 0 or +1) lies in the set.
    PointSet neighbouring(int dc, int dr) const;

    // The points of `within` 8-connected to the set through `within`.
    PointSet connectedIn(PointSet within) const;

    PointSet operator&(PointSet o) const { return {bits & o.bits}; }
    PointSet operator|(PointSet o) const { return {bits | o.bits}; }
    PointSet operator~() const { return {~bits & all().bits}; }
    bool operator==(PointSet o) const { return bits == o.bits; }
    bool operator!=(PointSet o) const { return bits != o.bits; }
};

// The points of the board that hold a value of `side`'s sign, and the empty
// points.
struct BoardSets {
    PointSet player;
    PointSet computer;
    PointSet empty;

    static BoardSets read();  // from game.board
    PointSet of(int side) const { return side == SIDE_PLAYER ? player : computer; }
};
