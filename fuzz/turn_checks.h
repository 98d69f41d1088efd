// SPDX-License-Identifier: MIT
// The turn that a press starts, played through the same code as the mouse
// callback, and checked against the board before and after it.
#pragma once

#include "board/game_state.h"

// Recounts the counters, as the board's redraw does before every press, plays
// the press through handlePress and checks it: a press that cannot play
// changes nothing and logs only its press line; an accepted press puts +1 on
// the pressed point and its capture, and then, while an empty point remains,
// the computer answers on a point that was empty and is now -1, names it in
// the log and records it as its last move.  Both moves must leave the board
// and the counters that the plain rules give; `againstPlainSearch` also holds
// the reply's searches, scores, trace, decision and point to the plain
// search's, the decision taken as the checks keep it: a defence for the
// first reply after a new game, and as a laid-out position says for the
// first after it.
void checkedPress(int col, int row, bool leftButton, bool againstPlainSearch);

// "Nova hra": an empty board, zero counters, a defending first reply.  Every
// input starts with one.
void checkedNewGame();

// A position laid out as "Nova hra" followed by `cells` (0, +1 or -1 each)
// mirrored or turned by `symmetry` (mirroredCell), the match score kept and
// the next reply defending or not as a game's first does; then the searches
// of a reply are held to the plain search on it (checkSearchesAgainstPlain).
// The counters are the exact counts.
void checkedLayout(const int (&cells)[BOARD_POINTS], int symmetry, bool openingDefence);
