#include "rules/move.h"

#include "board/game_state.h"
#include "rules/capture.h"
#include "rules/loop_test.h"

StonePlay playStone(int side, int cell, int value) {
    StonePlay play;
    Grid markGrid(BOARD_SIZE, BOARD_SIZE);
    play.closedLoop = closesLoop(side, cell, markGrid);
    game.board.at(cell) = value;
    if (play.closedLoop) {
        markGrid.at(cell) = 10;
        play.journal = captureEnclosed(side, markGrid);
    }
    return play;
}

void undoCapture(const CaptureJournal& journal) {
    for (auto* node = journal.head; node != nullptr; node = node->next) {
        game.board.at(node->element.cell) = node->element.previousValue;
    }
}
