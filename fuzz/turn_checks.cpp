#include "fuzz/turn_checks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ai/turn.h"
#include "board/console.h"
#include "board/game_state.h"
#include "fuzz/engine_checks.h"
#include "tests/support/console_redirect.h"
#include "tests/support/positions.h"

namespace {

struct LastMoves {
    int playerCol, playerRow, computerCol, computerRow;

    static LastMoves take() {
        return {game.lastPlayerCol, game.lastPlayerRow, game.lastComputerCol, game.lastComputerRow};
    }
    void restore() const {
        game.lastPlayerCol = playerCol;
        game.lastPlayerRow = playerRow;
        game.lastComputerCol = computerCol;
        game.lastComputerRow = computerRow;
    }
    bool operator==(const LastMoves& o) const {
        return playerCol == o.playerCol && playerRow == o.playerRow &&
               computerCol == o.computerCol && computerRow == o.computerRow;
    }
};

// The board as the player's stone alone leaves it, before the computer's
// answer: played on the real board and taken back, so the checks can tell
// which points were empty when the computer chose.
BoardCopy afterPlayerStone(int col, int row) {
    const BoardCopy before = BoardCopy::take();
    const LastMoves lasts = LastMoves::take();
    console.redirect(ConsoleTarget::DISCARD);
    requireThat(playerMove(col, row, true), "the player's stone alone plays on an empty point");
    const BoardCopy after = BoardCopy::take();
    before.restore();
    lasts.restore();
    return after;
}

bool hasEmptyPoint(const BoardCopy& copy) {
    for (int cell : copy.cells) {
        if (cell == 0) return true;
    }
    return false;
}

// Every point that changed between the two boards now holds `value`.
bool changedPointsHold(const BoardCopy& from, const BoardCopy& to, int value) {
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (from.cells[i] != to.cells[i] && to.cells[i] != value) return false;
    }
    return true;
}

void checkComputerAnswer(const BoardCopy& afterPlayer, const std::string& log) {
    static const std::string moveLine = "Tah pocitace je ";
    const BoardCopy now = BoardCopy::take();
    const size_t at = log.find(moveLine);
    if (!hasEmptyPoint(afterPlayer)) {
        requireThat(at == std::string::npos, "no answer once the player's stone fills the board");
        requireThat(log.find("The game is over.....\n") != std::string::npos,
                    "a filled board logs the end of the game");
        requireThat(now.sameCells(afterPlayer), "a filled board stays as the player left it");
        return;
    }
    requireThat(at != std::string::npos, "the computer answers while an empty point remains");
    requireThat(log.find(moveLine, at + 1) == std::string::npos, "the computer answers once");
    const int cell = std::atoi(log.c_str() + at + moveLine.size());
    requireThat(cell >= 0 && cell < BOARD_POINTS, "the logged answer is a point of the board");
    requireThat(afterPlayer.cells[cell] == 0, "the computer never plays on an owned point");
    requireThat(now.cells[cell] == -1, "the computer's point is now its own");
    requireThat(cellAt(game.lastComputerCol, game.lastComputerRow) == cell,
                "the computer's last move is the logged point");
    requireThat(changedPointsHold(afterPlayer, now, -1), "the answer changes points only to -1");
    const bool over = log.find("\nThe game is over.....\n") != std::string::npos;
    requireThat(over == !hasEmptyPoint(now), "the end of the game is logged exactly when full");
}

std::string pressLine(int col, int row) {
    char line[64];
    std::snprintf(line, sizeof line, "??: %d x %d\n", col, row);
    return line;
}

}  // namespace

void checkedPress(int col, int row, bool leftButton) {
    recountCounters();
    const BoardCopy before = BoardCopy::take();
    const LastMoves lasts = LastMoves::take();
    const bool onBoard = col >= 0 && col < BOARD_SIZE && row >= 0 && row < BOARD_SIZE;
    const bool playable = onBoard && leftButton && before.cells[cellAt(col, row)] == 0;
    const BoardCopy afterPlayer = playable ? afterPlayerStone(col, row) : before;

    std::string log;
    bool played = false;
    {
        const ConsoleRedirect capture(ConsoleTarget::CAPTURE);
        played = handlePress(col, row, leftButton);
        log = capture.text();
    }

    requireThat(played == playable, "a press plays exactly on an empty point with the left button");
    requireThat(log.compare(0, pressLine(col, row).size(), pressLine(col, row)) == 0,
                "every press logs its press line first");
    if (!played) {
        requireThat(BoardCopy::take() == before, "a press that cannot play changes nothing");
        requireThat(LastMoves::take() == lasts, "a press that cannot play keeps the last moves");
        requireThat(log == pressLine(col, row), "a press that cannot play logs only its line");
        return;
    }
    requireThat(afterPlayer.cells[cellAt(col, row)] == 1, "the player's stone is +1");
    requireThat(changedPointsHold(before, afterPlayer, 1), "the player's move takes points to +1");
    requireThat(game.lastPlayerCol == col && game.lastPlayerRow == row,
                "the player's last move is the pressed point");
    checkComputerAnswer(afterPlayer, log);
}

void checkedNewGame() {
    recountCounters();
    newGame();
    for (int i = 0; i < BOARD_POINTS; ++i)
        requireThat(game.board.at(i) == 0, "a new game empties the board");
    requireThat(game.playerCount == 0 && game.computerTally == 0, "a new game zeroes the counters");
    requireThat(game.openingDefence && !game.gameOver, "a new game defends first and is not over");
    requireThat(LastMoves::take() == LastMoves{0, 0, 0, 0}, "a new game clears the last moves");
}
