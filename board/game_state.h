// SPDX-License-Identifier: MIT
// GameState: the one program-wide record that every part of the game reads
// and writes directly: the board, the counters, the match score, the last
// moves and the flags of the current game, and the display's share that the
// design keeps in the same record (window ids and sizes, the idle redraw
// switch, a font handle).  The engine never reads that share; it is plain
// data here, and only the window code gives it a meaning.
//
// The two counters are the running evaluation: their sum is what the
// position is worth, higher being better for the player.  Each press starts
// them from the exact counts of the cells (recountCounters); from there the
// player's move, the captures, the computer's move and the search move them
// by fixed weights (rules/evaluation.h), and the console prints them as they
// stand.  They are not counts after that: the points each side owns, which
// the panel shows and the match scores, are read from the cells
// (board/point_counts.h).
#pragma once

#include "board/geometry.h"
#include "board/grid.h"

struct GameState {
    Grid board{BOARD_SIZE, BOARD_SIZE};
    int playerCount = 0;    // the player's term of the running evaluation
    int computerTally = 0;  // the computer's term, <= 0 when recounted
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

// Starts the running evaluation from the exact counts of the cells:
// playerCount becomes the player's points, computerTally minus the
// computer's.
void recountCounters();

// The one test of the end of a game: the reply, the turn and the score all
// ask it.  A game is over when the board is full, every point owned.  The
// counters do not tell: after a capture they carry its weights and are an
// evaluation, not a count, until the next recount, so a test of their sum
// (playerCount - computerTally == 100) would miss the end of every game with a
// capture in its last turn, or see one too early.  The board itself is always
// exact.
bool boardIsFull();
