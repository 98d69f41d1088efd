// SPDX-License-Identifier: MIT
// Candidate points: where the search tries stones for a side.
//
// Every empty point with a point of the side among its eight neighbours.  The
// block around a point never wraps from one edge of the board to the other.
// The search tries them in ascending index order (bottom row first, left to
// right), which is also the order in which it finds equal moves.
#pragma once

#include "board/point_set.h"

// The points of `empty` that touch a point of `own`.
inline PointSet candidatePoints(PointSet own, PointSet empty) {
    return own.grown() & empty;
}
