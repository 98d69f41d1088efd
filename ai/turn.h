// The turn that a press on the board starts: the player's stone, then the
// computer's answer.  The window code maps the pixel to a point and hands the
// press over here; tests and tools call it the same way.
#pragma once

// Logs the press line "??: col x row" and, when the press is a left one on an
// empty point of the board, plays the player's stone (logging "red:  col x
// row"), records it and lets the computer answer.  Returns true when a stone
// was played.  Points off the board and occupied points play nothing.
bool handlePress(int col, int row, bool leftButton);

// The player's stone alone, without the press line and without the answer:
// true when the point was empty, on the board and the button the left one.
bool playerMove(int col, int row, bool leftButton);
