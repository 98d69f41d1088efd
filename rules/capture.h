// SPDX-License-Identifier: MIT
// The enclosure capture: what a closed loop takes.
//
// Every point that the mover's chain cuts off from the edge of the board,
// moving only left, right, up and down, becomes the mover's: empty points,
// the other side's points and the mover's own points inside alike.  The walls
// are the chain that the new stone joins, the stone included
// (ChainMap::chainThrough); a diagonal step between two walls closes the wall.
//
// The game grows the open points reached from the border on whole sets of
// points (enclosedBy), then takes what is left, point by point in ascending
// order (takeEnclosed).  A wall stays the mover's own when an open point
// reached from the border, or the border itself, touches it; a wall that
// neither touches is taken like the points it encloses, with its value
// rewritten to exactly +1 or -1 and no counter change (the new stone itself
// can be such a wall).
//
// The counters move by the capture's weights per taken point
// (rules/evaluation.h): 21 for the other side's point (with 1 given back to
// the loser), 11 for an empty one, nothing for the mover's own.
#pragma once

#include "board/cell_list.h"
#include "board/point_set.h"
#include "rules/evaluation.h"

// What the walls cut off from the border: every point that is neither
// reached from an open border point by side steps through open points, nor a
// wall beside such a point or on the border.
PointSet enclosedBy(PointSet walls);

// Takes the points of `enclosed` for `side` (any value other than
// SIDE_COMPUTER acts as the player): each becomes the mover's +1 or -1, the
// counters move by the weights above, and the journal holds every point with
// its value before, in ascending cell order.  Writing the journal back undoes
// the capture; the counters are the caller's to restore.
CaptureJournal takeEnclosed(int side, PointSet enclosed);

// What takeEnclosed(side, enclosed) adds to the counters in the position whose
// points are `sets` (`side` is SIDE_PLAYER or SIDE_COMPUTER), had from the
// sets alone: the weight of an enclosed point depends only on whose it is.
// The search reckons its trials' captures with it, without the board.
CounterChange captureChange(int side, PointSet enclosed, const BoardSets& sets);
