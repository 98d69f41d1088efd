// SPDX-License-Identifier: MIT
// Checks of the engine on the current position that hold after every event
// of a game.  A broken check writes what broke to standard error and aborts,
// which libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <string>

void requireThat(bool holds, const char* what);

// The point that `cell` becomes under one of the eight symmetries of the
// square (0 to 7): bit 0 mirrors the columns, bit 1 the rows, bit 2 swaps
// columns and rows.  0 leaves every point where it is.
int mirroredCell(int cell, int symmetry);

// Every cell holds 0, +1 or -1: real moves never leave a trial magnitude.
void checkCellValues();

// recountCounters, which every press runs, gives the player's points and
// minus the computer's, as a tally of the cells by their sign has them.
void checkRecount();

// The score panel's draw: the counts of the cells, then the end-of-game
// test.  The counts are the cells of each sign.  A board
// that fills ends the game once and scores it for the side with more cells
// (the match starting again when a side reaches 10 wins); before that, and
// after it, the test changes nothing.
void checkMatchScore();

// The cells and values of both searches of a reply, and the attack search's
// trace (its "." line, or nothing).
struct SearchAnswers {
    int defendCell, defendScore;
    int attackCell, attackScore;
    std::string attackTrace;
};

// Both searches of a reply on the current position, and the searches below
// their roots' trials that start where the frontier shortcut does (from ply 2
// to the defend search's depth, from ply 1 to the attack search's): each
// leaves board and counters as it found them and finds the plain search's
// cell and value and writes its trace.  Returns the answers of the reply's
// two searches.
SearchAnswers checkSearchesAgainstPlain();

// For every empty point and both sides, on the position mirrored or turned by
// `symmetry` (mirroredCell; 0 is the position itself), so that every shape of the
// game also meets each edge of the board, a stone of magnitude `magnitude`
// through checkStoneRoundTrip (tests/support/stone_round_trip.h): it closes a
// loop exactly when the plain labelled walk says so and captures what the
// plain capture takes, its journal and counters are as the capture must leave
// them, and the board and counters are as they were once it is taken back.
// The position is put back afterwards.
void checkStonesAtEveryPoint(int magnitude, int symmetry);
