// Checks of the engine on the current position that hold after every event
// of a game.  A broken check writes what broke to standard error and aborts,
// which libFuzzer reports as a crash with the input that caused it.
#pragma once

void requireThat(bool holds, const char* what);

// Every cell holds 0, +1 or -1: real moves never leave a trial magnitude.
void checkCellValues();

// recountCounters, which every board draw runs, gives the player's points and
// minus the computer's, as a tally of the cells by their sign has them.
void checkRecount();

// The score panel's draw: the recount, then the end-of-game test.  A board
// that fills ends the game once and scores it for the side with more cells
// (the match starting again when a side reaches 10 wins); before that, and
// after it, the test changes nothing.
void checkMatchScore();

// The cells and values of both searches of a reply.
struct SearchAnswers {
    int defendCell, defendScore;
    int attackCell, attackScore;
};

// Both searches of a reply on the current position: each leaves board and
// counters as it found them and finds the plain search's cell and value.
SearchAnswers checkSearchesAgainstPlain();

// For every empty point and both sides: a stone of magnitude `magnitude`
// played through the move protocol, its journal written back and the point
// cleared restore the board; the journal is ascending, each point once, with
// the values from before the capture.  `againstPlainRules` also holds the
// loop test and the capture to the plain labelled walk and the plain capture:
// the same answer, the same journal, the same board and counters.
void checkJournalsRestore(int magnitude, bool againstPlainRules);
