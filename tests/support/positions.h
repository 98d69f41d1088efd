// Test positions: boards built from pictures and random boards.
#pragma once

#include <initializer_list>
#include <random>
#include <utility>

#include "board/game_state.h"

// Empties the board and the counters, then places `value` on every listed
// (col, row).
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
