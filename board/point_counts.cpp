// SPDX-License-Identifier: MIT
#include "board/point_counts.h"

#include "board/geometry.h"

// Tallies the sign of every cell in one pass; zeros count for neither side, so the two counts sum
// to at most 100.
PointCounts countPoints(const Grid& board) {
    PointCounts counts;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (board.at(i) > 0) {
            ++counts.player;
        } else if (board.at(i) < 0) {
            ++counts.computer;
        }
    }
    return counts;
}
