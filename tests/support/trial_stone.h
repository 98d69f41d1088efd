// SPDX-License-Identifier: MIT
// Stones that are only tried: played through the move protocol
// (rules/move.h) and taken back, for the checks of the tests, the fuzz
// target and the capture's benchmark.  The game itself never takes a stone
// back: its moves stay, and the search plays its trials on point sets.
//
// A stone is taken back by writing its journal back and only then clearing
// its point: the stone can be one of the points its own capture rewrote.
#pragma once

#include "board/cell_list.h"
#include "board/game_state.h"
#include "rules/move.h"

// playStone for a position whose chains nobody has at hand: its map of
// `side`'s stones made afresh from the board.
StonePlay playStone(int side, int cell, int value);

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

    TrialStone(int side, int cell, int value) : cell(cell), play(playStone(side, cell, value)) {}
    ~TrialStone() { takeBackStone(cell, play); }
    TrialStone(const TrialStone&) = delete;
    TrialStone& operator=(const TrialStone&) = delete;
};
