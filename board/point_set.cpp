// SPDX-License-Identifier: MIT
#include "board/point_set.h"

using namespace point_bits;

PointSet PointSet::connectedIn(PointSet within) const {
    PointSet reached = *this & within;
    while (true) {
        PointSet next = reached.grown() & within;
        if (next == reached) return reached;
        reached = next;
    }
}

BoardSets BoardSets::read(const Grid& board) {
    BoardSets sets;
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
