// SPDX-License-Identifier: MIT
#include "ai/turn.h"

#include <chrono>

#include "ai/reply.h"
#include "board/game_state.h"
#include "log/console.h"
#include "rules/move.h"

namespace {

// Read from the steady clock, which never runs backwards, so only the difference of two readings
// means anything.
long long nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool handlePress(int col, int row, bool leftButton) {
    console.printf("??: %d x %d\n", col, row);
    if (!playerMove(col, row, leftButton)) return false;
    computerTurn();
    return true;
}

bool playerMove(int col, int row, bool leftButton) {
    // Must come before the lookup below, so that only coordinates on the board reach cellAt.
    if (col < 0 || row < 0 || col >= BOARD_SIZE || row >= BOARD_SIZE) return false;
    if (game.board.at(cellAt(col, row)) != 0) return false;
    if (!leftButton) return false;

    playMove(SIDE_PLAYER, cellAt(col, row));
    console.printf("red:  %d x %d\n", col, row);
    game.lastPlayerCol = col;
    game.lastPlayerRow = row;
    return true;
}

void computerTurn() {
    // computerReply needs an empty point, so a full board leaves here, with the computer's last
    // move unchanged.
    if (boardIsFull()) {
        writeGameOver();
        return;
    }
    const long long t0 = nowMilliseconds();
    const int cell = computerReply();
    const long long t1 = nowMilliseconds();
    // Both readings are cut to whole milliseconds: a reply from 5.9 to 6.1 prints 1, one from 5.1
    // to 5.9 prints 0.
    console << "Souper odpovedel za " << static_cast<int>(t1 - t0) << " milisekund" << endLine;
    game.lastComputerRow = rowOf(cell);
    game.lastComputerCol = columnOf(cell);
}
