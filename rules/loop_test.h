// The loop test: does a stone about to be played on an empty point close a
// loop of its side's stones?
//
// The side's stones among the point's eight neighbours form neighbour groups
// (neighbours that touch each other, not counting the point).  The stone
// closes a loop when two different groups are already connected elsewhere on
// the board through the side's 8-adjacent stones.  Each group gets one seed,
// labelled 10 + its scan position, and a walk from every seed labels each
// stone it reaches with the label it came from plus 10; a walk that meets a
// label of another residue (mod 10) has found the loop.
//
// One pattern is seeded short on purpose: when N and E are the side's and W
// and S are not, the group holding N and E gets no seed, so the answer is no.
//
// Scan positions around (col, row): column offset outer, row offset inner,
// each -1, 0, +1; position k = 3 * (dc + 1) + (dr + 1).  Row + 1 is north.
//
//   k:     0   1   2   3   4   5   6   7   8
//   name:  SW  W   NW  S   .   N   SE  E   NE
#pragma once

#include "board/grid.h"
#include "board/point_set.h"

// Answers for `side` (SIDE_PLAYER or SIDE_COMPUTER) playing the empty point
// `cell`.  `markGrid` must be all 0; afterwards it holds a label on every seed
// and every stone of the side that the walk reached, 0 elsewhere and at
// `cell`.  When the answer is yes the labelled stones are the whole chain that
// the stone joins: the walls of the capture.  The board is not changed.
bool closesLoop(int side, int cell, Grid& markGrid);

// The seeds of a stone on the empty point `cell` among `sideStones`: bit k is
// set when scan position k is seeded.
unsigned loopSeeds(PointSet sideStones, int cell);

// The point at scan position k around `cell`.
inline int seedCell(int cell, int k) {
    return cell + cellAt(k / 3 - 1, k % 3 - 1);
}
