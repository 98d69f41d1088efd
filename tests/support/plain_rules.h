// SPDX-License-Identifier: MIT
// The rules written out plainly on a copied position: the labelled walk of
// the loop test, the capture by a flood from the border, and the move
// protocol around them.  They read and write only the copy's cells and
// counters, looking at one point at a time, with none of the game's sets,
// tables, chain maps or grids, so the checks can hold the game's rules to
// them.
#pragma once

#include <utility>
#include <vector>

#include "board/cell_list.h"
#include "tests/support/positions.h"

// The mark grid of one stone: 0 for no label.
struct PlainMarks {
    int labels[BOARD_POINTS] = {};
};

// Whether `side` playing the empty point `cell` closes a loop: seeds by the
// rules of the neighbour groups, a walk from them that labels each reached
// stone with its seed's residue, true when two residues meet.  Leaves the
// labels in `marks`, which must be all 0; with one seed or none the answer is
// no without a walk, and only the seeds are labelled.
bool plainLoopWalk(const BoardCopy& position, int side, int cell, PlainMarks& marks);

// What `side` taking a point that held `before` adds to the counters, as
// (playerCount, computerTally): another side's stone weighs 21 and 1, an
// empty point 11, a point already the mover's nothing.
std::pair<int, int> plainTakeWeights(int side, int before);

// Takes for `side` every point that the walls (labels > 0) cut off from the
// border, moving left, right, up and down, changing the counters by the
// capture's weights; returns what changed with its value before, ascending.
std::vector<CaptureEntry> plainCapture(BoardCopy& position, int side, const PlainMarks& marks);

struct PlainStone {
    bool closedLoop = false;
    std::vector<CaptureEntry> taken;
};

// The move protocol: the loop test on the empty point, the stone's value
// written, and on a loop 10 at the stone and the capture.
PlainStone plainPlayStone(BoardCopy& position, int side, int cell, int value);
