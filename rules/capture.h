// The enclosure capture: what a closed loop takes.
//
// Every point that the mover's chain cuts off from the edge of the board,
// moving only left, right, up and down, becomes the mover's: empty points,
// the other side's points and the mover's own points inside alike.  The walls
// are the cells > 0 of the mark grid that the loop test left (and 10 at the
// new stone); a diagonal step between two walls closes the wall.
//
// The counters move by fixed weights per enclosed point:
//
//   mover     value before   playerCount   computerTally   new value
//   player    < 0            +21           +1              +1
//   player    0              +11                           +1
//   player    > 0                                          +1
//   computer  > 0            -1            -21             -1
//   computer  0                            -11             -1
//   computer  < 0                                          -1
//
// A wall that no reached point touches is never visited and so is taken too,
// with its value rewritten to exactly +1 or -1 and no counter change; the new
// stone itself can be such a wall.
#pragma once

#include "board/cell_list.h"
#include "board/grid.h"
#include "board/point_set.h"

// Flood grid values.
constexpr int FLOOD_OPEN = 0;      // not visited: enclosed, once the flood is done
constexpr int FLOOD_REACHED = -1;  // reached from the border
constexpr int FLOOD_WALL = -2;     // a wall the flood met

// Grows the area reached from the border from the point `start`, moving right,
// left, up and down through cells that are not walls of `markGrid`.
void floodFromBorder(Grid& floodGrid, const Grid& markGrid, int start);

// Takes every point that the walls of `markGrid` cut off from the border for
// `side` (any value other than SIDE_COMPUTER acts as the player), changes the
// counters by the weights above and returns the journal of every point it
// changed with its value before, in ascending cell order.  Writing the journal
// back undoes the capture; the counters are the caller's to restore.
CaptureJournal captureEnclosed(int side, const Grid& markGrid);

// What the walls cut off from the border: the points that the flood of
// captureEnclosed leaves unvisited.  Computed on whole sets of points.
PointSet enclosedBy(PointSet walls);

// Takes the points of `enclosed` for `side` as captureEnclosed does: the
// weights, the mover's value, the journal in ascending cell order.  With the
// walls as a set (the mark grid's cells > 0), takeEnclosed(side,
// enclosedBy(walls)) is the same capture as captureEnclosed: same points
// taken, same weights, same journal.
CaptureJournal takeEnclosed(int side, PointSet enclosed);
