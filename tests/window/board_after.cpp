// Prints the board that a click script leaves, as the engine plays it: ten
// lines, the top row first, '+' for the player's points, '-' for the
// computer's and '.' for empty ones.  The window tests compare the picture on
// the screen with it.
#include <cstdio>
#include <string>

#include "board/game_state.h"
#include "tests/support/game_script.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCRIPT\n", argv[0]);
        return 2;
    }
    const std::string script = readFile(argv[1]);
    if (script.empty()) return 2;
    replayScript(parseScript(script));
    for (int row = BOARD_SIZE - 1; row >= 0; --row) {
        for (int col = 0; col < BOARD_SIZE; ++col) {
            const int value = game.board.get(col, row);
            std::putchar(value > 0 ? '+' : value < 0 ? '-' : '.');
        }
        std::putchar('\n');
    }
    return 0;
}
