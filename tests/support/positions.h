// SPDX-License-Identifier: MIT
// Test positions: boards set from pictures, stones placed by their points,
// random boards, and copies of the whole position.
#pragma once

#include <initializer_list>
#include <random>
#include <utility>

#include "board/game_state.h"

// Sets every cell of the board from a picture of it, as it looks on screen:
// the top row (row 9) first, each row from column 0 at the left, one
// character a point; blanks and line ends between points are skipped.
//
//   .   empty            x   the player's (+1)        o   the computer's (-1)
//   2 to 9   a player's trial stone of that value
//
// The counters are left as they are.  A picture without exactly 100 points,
// or with another character, stops the program with a message.
void setBoard(const char* picture);

// The player's diamond around (5, 5) without its bottom point (5, 4): a
// stone there closes the loop and takes (5, 5).
extern const char* const OPEN_DIAMOND;

// The player's ring around (5, 4), (5, 5) and (5, 6): a stone at (5, 5)
// joins its two sides by two routes, closing two loops, a figure 8.
extern const char* const TALL_RING;

// Places `value` on every listed (col, row); the rest of the board and the
// counters are left as they are.
void placeStones(std::initializer_list<std::pair<int, int>> points, int value);

// Clears everything of the current game, as at program start.
void resetGame();

// Fills the board at random: each point empty, the player's or the
// computer's, with magnitudes as the search's trial stones carry.  `density`
// is the share of owned points.  The counters are set to random values, as a
// running evaluation may leave them.
void randomBoard(std::mt19937& random, double density);

// A copy of the whole board, for comparing before and after.
struct BoardCopy {
    int cells[BOARD_POINTS];
    int playerCount;
    int computerTally;

    static BoardCopy take();
    void restore() const;  // writes the cells and the counters back
    bool sameCells(const BoardCopy& other) const;
    bool operator==(const BoardCopy& other) const;
};
