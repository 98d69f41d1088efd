// The move protocol: the one way a stone, real or trial, goes onto the board.
//
//   1. the loop test, while the point is still empty, on a fresh mark grid;
//   2. the stone's value written to the board, whatever the answer;
//   3. on a closed loop, 10 at the stone in the mark grid and the capture.
//
// The player's move, the computer's move and every trial of the search call
// playStone and do their own work around it.  The loop test is answered from
// the side's chains; on a closed loop the walls are the whole chain that the
// stone joins, which is what the labelled walk of closesLoop would label then,
// so the walk itself is not needed.
#pragma once

#include "board/cell_list.h"
#include "rules/chains.h"

struct StonePlay {
    bool closedLoop = false;
    CaptureJournal journal;  // what the capture changed; empty without a loop
    PointSet taken;          // the points of the journal
};

// Plays `value` (its sign is `side`'s) at the empty point `cell`.  `chains`
// holds `side`'s stones of the position as it is now.
StonePlay playStone(int side, int cell, int value, ChainMap& chains);

// The same, for a position whose chains nobody has at hand.
StonePlay playStone(int side, int cell, int value);

// Writes every journal entry's previous value back: the board is then as it
// was right after the stone was placed, before the capture.
void undoCapture(const CaptureJournal& journal);
