#include "board/point_set.h"

namespace {

using Bits = PointSet::Bits;

constexpr Bits columnMask(int col) {
    Bits mask = 0;
    for (int r = 0; r < BOARD_SIZE; ++r)
        mask |= Bits{1} << cellAt(col, r);
    return mask;
}

constexpr Bits ALL_POINTS = (Bits{1} << BOARD_POINTS) - 1;
constexpr Bits NOT_LEFT_COLUMN = ALL_POINTS & ~columnMask(0);
constexpr Bits NOT_RIGHT_COLUMN = ALL_POINTS & ~columnMask(BOARD_SIZE - 1);

}  // namespace

PointSet PointSet::all() {
    return {ALL_POINTS};
}

PointSet PointSet::grown() const {
    // Spread east and west within each row, then north and south.
    const Bits row = bits | ((bits << 1) & NOT_LEFT_COLUMN) | ((bits >> 1) & NOT_RIGHT_COLUMN);
    return {(row | (row << BOARD_SIZE) | (row >> BOARD_SIZE)) & ALL_POINTS};
}

PointSet PointSet::neighbouring(int dc, int dr) const {
    const int offset = cellAt(dc, dr);
    Bits moved = offset >= 0 ? bits >> offset : bits << -offset;
    if (dc > 0) moved &= NOT_RIGHT_COLUMN;
    if (dc < 0) moved &= NOT_LEFT_COLUMN;
    return {moved & ALL_POINTS};
}

PointSet PointSet::connectedIn(PointSet within) const {
    PointSet reached = *this & within;
    while (true) {
        PointSet next = reached.grown() & within;
        if (next == reached) return reached;
        reached = next;
    }
}

BoardSets BoardSets::read() {
    BoardSets sets;
    const Grid& board = game.board;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        const int v = board.at(i);
        if (v > 0) {
            sets.player.add(i);
        } else if (v < 0) {
            sets.computer.add(i);
        } else {
            sets.empty.add(i);
        }
    }
    return sets;
}
