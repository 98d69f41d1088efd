// GameState: the one program-wide record that every part of the game reads
// and writes directly, and the encoding of points, cells and sides.
//
// Points are (col, row) with 0 <= col, row <= 9, or the flat index
// col + row * 10.  Column 0 is the left edge, row 0 the bottom edge on screen.
// A cell is 0 when empty, > 0 when the player's (red), < 0 when the
// computer's (blue).  Only the sign is ever read: the search's trial stones
// carry +-(ply + 1) and captured points +-1, and they all count alike.
//
// The two counters are exact counts (the player's points; minus the
// computer's points) only right after `recountCounters`.  In between, moves,
// captures and the search move them by fixed weights, and then their sum is
// the running evaluation: higher is better for the player.
#pragma once

#include "board/grid.h"

constexpr int SIDE_PLAYER = 1;
constexpr int SIDE_COMPUTER = 0;

constexpr int BOARD_SIZE = 10;
constexpr int BOARD_POINTS = BOARD_SIZE * BOARD_SIZE;

// The flat index of point (col, row), and the column and row of a flat index.
// The encoding is linear, so cellAt(dc, dr) is also the step from a point to
// its neighbour at column offset dc and row offset dr.
constexpr int cellAt(int col, int row) {
    return col + row * BOARD_SIZE;
}
constexpr int columnOf(int cell) {
    return cell % BOARD_SIZE;
}
constexpr int rowOf(int cell) {
    return cell / BOARD_SIZE;
}

// True when a cell value belongs to `side`: > 0 the player's, < 0 the
// computer's.
constexpr bool ownedBy(int side, int value) {
    return side == SIDE_PLAYER ? value > 0 : value < 0;
}

struct GameState {
    Grid board{BOARD_SIZE, BOARD_SIZE};
    int playerCount = 0;
    int computerTally = 0;
    int playerWins = 0;
    int computerWins = 0;
    int lastPlayerCol = 0;
    int lastPlayerRow = 0;
    int lastComputerCol = 0;
    int lastComputerRow = 0;
    bool gameOver = false;
    bool openingDefence = true;  // the computer's next reply defends

    // The display's share: window ids and sizes, the idle redraw switch and
    // the bitmap font of the next text (a GLUT font handle, set by the panel).
    int mainWindow = 0;
    int worldWindow = 0;
    bool idleRedraw = false;
    float mainWidth = 600;
    float mainHeight = 400;
    float worldWidth = 350;
    float worldHeight = 350;
    void* currentFont = nullptr;
};

extern GameState game;

// Empties the board, zeroes the counters and the last moves, clears the end of
// the game and makes the next reply defend.  The match score, the windows and
// the font stay.  Redrawing is the caller's.
void newGame();

// Sets the counters to the exact counts of the cells.
void recountCounters();

// True when no point of the board is empty.
bool boardIsFull();
