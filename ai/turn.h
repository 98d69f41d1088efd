// SPDX-License-Identifier: MIT
// The turn that a press on the board starts: the player's stone, then the
// computer's answer.  The window code maps the pixel to a point and hands the
// press over here; tests and tools call it the same way.
//
//   ??: col x row                 every press
//   red:  col x row               the player's stone
//   (the reply's lines, ai/reply.h)
//   Souper odpovedel za <ms> milisekund
#pragma once

// Logs the press line "??: col x row" and, when the press is a left one on an
// empty point of the board, plays the player's stone and lets the computer
// answer.  Returns true when a stone was played.  Points off the board and
// occupied points play nothing.
bool handlePress(int col, int row, bool leftButton);

// The player's stone alone, without the press line and without the answer:
// the stone and its capture counted, the move line logged and the player's
// last move recorded.  True when the point was empty, on the board and the
// button the left one.
bool playerMove(int col, int row, bool leftButton);

// The computer's whole turn after a player's stone: the timed reply with its
// stone counted, the time line and the computer's last move.  When the
// player's stone filled the board it only writes the end of the game.
void computerTurn();
