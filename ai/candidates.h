// Candidate points: where the search tries stones for a side.
//
// Every empty point with a point of the side among its eight neighbours, in
// ascending index order (bottom row first, left to right).  The block around
// a point never wraps from one edge of the board to the other.  This order is
// also the order in which the search finds equal moves.
#pragma once

#include "board/cell_list.h"
#include "board/point_set.h"

// The candidates of `side` on the board; any side but SIDE_PLAYER and
// SIDE_COMPUTER gets none.  The queue is the caller's.
CellQueue candidatePoints(int side);

// The same from sets the caller has read already: the points of `empty` that
// touch `own`, as a queue and as a set.
CellQueue candidatesAround(PointSet own, PointSet empty);
PointSet candidateSet(PointSet own, PointSet empty);
