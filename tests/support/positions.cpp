// SPDX-License-Identifier: MIT
#include "tests/support/positions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Builds test positions in the global game and copies them out and back. setBoard reads a picture
// through pointValue, and both end in badPicture, which prints the picture and aborts, so a
// mistyped test cannot run on a half-set board. placeStones and randomBoard write cells directly,
// and BoardCopy carries the cells with the two counters between the game and a test.
[[noreturn]] void badPicture(const char* what, const char* picture) {
    std::fprintf(stderr, "setBoard: %s in the picture\n%s\n", what, picture);
    std::abort();
}

int pointValue(char point, const char* picture) {
    if (point == '.') return 0;
    if (point == 'x') return 1;
    if (point == 'o') return -1;
    // '1' is not accepted, since 'x' already stands for that value.
    if (point >= '2' && point <= '9') return point - '0';
    badPicture("an unknown point", picture);
}

}  // namespace

void resetGame() {
    // The win counts are cleared after newGame, so they end at 0 whatever it does with them.
    newGame();
    game.playerWins = 0;
    game.computerWins = 0;
}

const char* const OPEN_DIAMOND = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . x . . . .
    . . . . x . x . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
)";

const char* const TALL_RING = R"(
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . x . . . .
    . . . . x . x . . .
    . . . . x . x . . .
    . . . . x . x . . .
    . . . . . x . . . .
    . . . . . . . . . .
    . . . . . . . . . .
    . . . . . . . . . .
)";

void setBoard(const char* picture) {
    int read = 0;
    for (const char* at = picture; *at != '\0'; ++at) {
        if (*at == ' ' || *at == '\n') continue;
        // Checked before the write: a 101st point would land on row -1.
        if (read == BOARD_POINTS) badPicture("more than 100 points", picture);
        const int col = read % BOARD_SIZE;
        // The picture starts at the top row: point 0 goes to (0, 9), and point 37 to column 7, row
        // 9 - 3 = 6.
        const int row = BOARD_SIZE - 1 - read / BOARD_SIZE;
        game.board.at(cellAt(col, row)) = pointValue(*at, picture);
        ++read;
    }
    if (read != BOARD_POINTS) badPicture("fewer than 100 points", picture);
}

void placeStones(std::initializer_list<std::pair<int, int>> points, int value) {
    for (auto [col, row] : points)
        game.board.at(cellAt(col, row)) = value;
}

void randomBoard(std::mt19937& random, double density) {
    std::uniform_real_distribution<double> share(0.0, 1.0);
    std::uniform_int_distribution<int> magnitude(1, 5);
    std::uniform_int_distribution<int> counter(-60, 60);
    for (int i = 0; i < BOARD_POINTS; ++i) {
        int value = 0;
        if (share(random) < density) {
            // Three quarters of the stones get magnitude 1 outright and the rest draw from 1 to 5,
            // so about 80 percent end up as 1.
            value = share(random) < 0.75 ? 1 : magnitude(random);
            if (share(random) < 0.5) value = -value;
        }
        game.board.at(i) = value;
    }
    // Drawn independently of the cells, so the counters need not match the stones on the board.
    game.playerCount = counter(random);
    game.computerTally = counter(random);
}

BoardCopy BoardCopy::take() {
    BoardCopy copy;
    std::copy(game.board.cells, game.board.cells + BOARD_POINTS, copy.cells);
    copy.playerCount = game.playerCount;
    copy.computerTally = game.computerTally;
    return copy;
}

// Puts back only the cells and the two counters; the win counts, for one, stay as they are.
void BoardCopy::restore() const {
    std::copy(cells, cells + BOARD_POINTS, game.board.cells);
    game.playerCount = playerCount;
    game.computerTally = computerTally;
}

// Compares values, not owners: a 1 and a 3 on the same point differ, though both are the player's.
bool BoardCopy::sameCells(const BoardCopy& other) const {
    return std::equal(cells, cells + BOARD_POINTS, other.cells);
}

bool BoardCopy::operator==(const BoardCopy& other) const {
    return sameCells(other) && playerCount == other.playerCount &&
           computerTally == other.computerTally;
}
