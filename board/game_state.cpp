// SPDX-License-Identifier: MIT
#include "board/game_state.h"

#include "board/point_counts.h"

GameState game;

void newGame() {
    // Fields are reset one by one, since assigning a fresh GameState would also wipe the match
    // score and the window ids.
    game.gameOver = false;
    Grid& board = game.board;
    for (int i = 0; i < BOARD_POINTS; ++i)
        board.at(i) = 0;
    game.playerCount = 0;
    game.computerTally = 0;
    game.lastPlayerCol = 0;
    game.lastComputerCol = 0;
    game.lastPlayerRow = 0;
    game.lastComputerRow = 0;
    game.openingDefence = true;
}

void recountCounters() {
    const PointCounts counts = countPoints(game.board);
    game.playerCount = counts.player;
    // Negated so that the two terms add up to the player's lead: 12 points against 10 give 12 and
    // -10, sum 2.
    game.computerTally = -counts.computer;
}

bool boardIsFull() {
    const Grid& board = game.board;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (board.at(i) == 0) return false;
    }
    return true;
}
