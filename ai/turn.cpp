#include "ai/turn.h"

#include "ai/reply.h"
#include "board/console.h"
#include "board/game_state.h"
#include "rules/move.h"

bool playerMove(int col, int row, bool leftButton) {
    Grid& board = game.board;
    const int cols = board.colCount();
    const int rows = board.rowCount();
    if (col < 0 || row < 0 || col >= cols || row >= rows) return false;
    if (board.get(col, row) != 0) return false;
    if (!leftButton) return false;

    StonePlay play = playStone(SIDE_PLAYER, col + row * cols, 1);
    for (int i = 0; i < play.journal.count; ++i) {
        game.playerCount += 1;
        board.at(play.journal.itemAt(i).cell) = 1;
    }
    console.printf("red:  %d x %d\n", col, row);
    game.lastPlayerCol = col;
    game.lastPlayerRow = row;
    game.playerCount += 1;
    return true;
}

bool handlePress(int col, int row, bool leftButton) {
    console.printf("??: %d x %d\n", col, row);
    if (!playerMove(col, row, leftButton)) return false;
    computerTurn();
    return true;
}
