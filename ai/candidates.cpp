#include "ai/candidates.h"

#include "board/game_state.h"
#include "rules/loop_test.h"

namespace {

bool touchesSide(int side, int col, int row) {
    const Grid& board = game.board;
    for (int c = col - 1; c <= col + 1; ++c) {
        if (c < 0 || c >= BOARD_SIZE) continue;
        for (int r = row - 1; r <= row + 1; ++r) {
            if (r < 0 || r >= BOARD_SIZE) continue;
            if (ownedBy(side, board.at(c + r * BOARD_SIZE))) return true;
        }
    }
    return false;
}

}  // namespace

CellQueue candidatePoints(int side) {
    CellQueue queue;
    if (side != SIDE_PLAYER && side != SIDE_COMPUTER) return queue;
    const Grid& board = game.board;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (board.at(i) != 0) continue;
        if (touchesSide(side, i % BOARD_SIZE, i / BOARD_SIZE)) queue.append(i);
    }
    return queue;
}
