// SPDX-License-Identifier: MIT
// Plays a click script through the engine and prints what it leaves, for the
// window tests to compare the real game with:
//
//   replay SCRIPT           the log, the milliseconds of every time line
//                           replaced by "X"
//   replay --board SCRIPT   the board, ten lines, the top row first: '+' for
//                           the player's points, '-' for the computer's, '.'
//                           for empty ones
#include <cstdio>
#include <cstring>
#include <string>

#include "board/game_state.h"
#include "tests/support/game_script.h"

namespace {

void printBoard() {
    for (int row = BOARD_SIZE - 1; row >= 0; --row) {
        for (int col = 0; col < BOARD_SIZE; ++col) {
            const int value = game.board.at(cellAt(col, row));
            std::putchar(value > 0 ? '+' : value < 0 ? '-' : '.');
        }
        std::putchar('\n');
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool board = argc == 3 && std::strcmp(argv[1], "--board") == 0;
    if (argc != 2 && !board) {
        std::fprintf(stderr, "usage: %s [--board] SCRIPT\n", argv[0]);
        return 2;
    }
    const std::string log = replayScript(parseScript(readFile(argv[argc - 1])));
    if (board) {
        printBoard();
    } else {
        std::fwrite(log.data(), 1, log.size(), stdout);
    }
    return 0;
}
