// SPDX-License-Identifier: MIT
// The move protocol: the one way a stone, real or trial, goes onto the board,
// and its exact inverse.
//
//   1. the loop test, while the point is still empty;
//   2. the stone's value written to the board, whatever the answer;
//   3. on a closed loop, the capture of what its chain encloses.
//
// The player's move, the computer's move and every trial of the search call
// playStone and do their own work around it.  The loop test is answered from
// the side's chains (rules/chains.h); on a closed loop the walls are the whole
// chain that the stone joins.
//
// A stone is taken back by writing its journal back and only then clearing
// its point: the stone can be one of the points its own capture rewrote.
// Whatever is only tried (the search's trials, the checks of the tests) is a
// TrialStone, which does that and puts both counters back when it ends.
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

// The same, for a position whose chains nobody has at hand.
StonePlay playStone(int side, int cell, int value);

// A real move: `side`'s stone (+1 or -1) through playStone, every point of
// its capture set to the mover's value, and the stone and every journaled
// point counted by one in the mover's counter (playerCount up, computerTally
// down), on top of the capture's own weights.
void playMove(int side, int cell);

// Writes every journal entry's previous value back: the board is then as it
// was right after the stone was placed, before the capture.
void undoCapture(const CaptureJournal& journal);

// The inverse of playStone on the board: the capture undone, then the stone's
// point emptied.
inline void takeBackStone(int cell, const StonePlay& play) {
    undoCapture(play.journal);
    game.board.at(cell) = 0;
}

// Both counters as they are when the record is made, put back when it ends.
struct SavedCounters {
    const int playerCount = game.playerCount;
    const int computerTally = game.computerTally;

    SavedCounters() = default;
    ~SavedCounters() {
        game.playerCount = playerCount;
        game.computerTally = computerTally;
    }
    SavedCounters(const SavedCounters&) = delete;
    SavedCounters& operator=(const SavedCounters&) = delete;
};

// A stone played through playStone for as long as the record lives.  When it
// ends the board and both counters are exactly as they were before it, the
// capture and whatever its owner added to the counters meanwhile included.
struct TrialStone {
    SavedCounters counters;  // first: saved before the stone, put back after it is gone
    int cell;
    StonePlay play;

    TrialStone(int side, int cell, int value, ChainMap& chains)
        : cell(cell), play(playStone(side, cell, value, chains)) {}
    TrialStone(int side, int cell, int value) : cell(cell), play(playStone(side, cell, value)) {}
    ~TrialStone() { takeBackStone(cell, play); }
    TrialStone(const TrialStone&) = delete;
    TrialStone& operator=(const TrialStone&) = delete;
};
