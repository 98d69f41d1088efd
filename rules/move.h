// SPDX-License-Identifier: MIT
// The move protocol: the one way a stone goes onto the board.
//
//   1. the loop test, while the point is still empty;
//   2. the stone's value written to the board, whatever the answer;
//   3. on a closed loop, the capture of what its chain encloses.
//
// The player's move and the computer's move call playStone (through
// playMove) and do their own work around it.  The loop test is answered from
// the side's chains (rules/chains.h); on a closed loop the walls are the whole
// chain that the stone joins.
//
// Nothing in the game takes a stone back: its moves stay, and the search
// plays its trials on copies of the point sets, in the same steps
// (ai/search.h).  The stones that the tests try and take back are theirs
// (tests/support/trial_stone.h).
#pragma once

#include "board/cell_list.h"
#include "board/game_state.h"
#include "rules/chains.h"
#include "rules/evaluation.h"

struct StonePlay {
    bool closedLoop = false;
    CaptureJournal journal;  // what the capture changed; empty without a loop
    PointSet taken;          // the points of the journal
};

// Plays `value` (its sign is `side`'s) at the empty point `cell`.  `chains`
// holds `side`'s stones of the position as it is now.
StonePlay playStone(int side, int cell, int value, ChainMap& chains);

// A real move: `side`'s stone (+1 or -1) through playStone, every point of
// its capture set to the mover's value, and the stone and every journaled
// point counted by one in the mover's counter (playerCount up, computerTally
// down), on top of the capture's own weights.
void playMove(int side, int cell);
