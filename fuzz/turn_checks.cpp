// SPDX-License-Identifier: MIT
#include "fuzz/turn_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "ai/turn.h"
#include "board/console.h"
#include "board/game_state.h"
#include "fuzz/engine_checks.h"
#include "tests/support/console_redirect.h"
#include "tests/support/plain_rules.h"
#include "tests/support/positions.h"

namespace {

// Whether the computer's next reply defends whatever the searches find, as
// the first reply of a game does: the checks' own account, set by a new game
// or a laid-out position and cleared by every answer, never read from the
// game's state, so that a fault in the game's shows against it.
bool expectOpeningDefence = true;

// The last-move coordinates, saved beside a BoardCopy: taking back a trial press means restoring
// both, and a refused press must leave both unchanged.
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
    // This trial runs ahead of the captured press, so its output is thrown away and cannot mix
    // with the log that is checked later.
    console.redirect(ConsoleTarget::DISCARD);
    requireThat(playerMove(col, row, true), "the player's stone alone plays on an empty point");
    const BoardCopy after = BoardCopy::take();
    // Without both restores the press under test would find its point already taken and the last
    // moves already changed. The copy of the result has to be made before them.
    before.restore();
    lasts.restore();
    return after;
}

bool hasEmptyPoint(const BoardCopy& copy) {
    return std::any_of(std::begin(copy.cells), std::end(copy.cells),
                       [](int cell) { return cell == 0; });
}

// Every point that changed between the two boards now holds `value`.
bool changedPointsHold(const BoardCopy& from, const BoardCopy& to, int value) {
    // Unchanged points are skipped whatever they hold. With `value` 1, a point going from -1 or 0
    // to 1 passes, while one going from -1 to 0 fails.
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (from.cells[i] != to.cells[i] && to.cells[i] != value) return false;
    }
    return true;
}

// A real move by the plain rules: the stone, every taken point counted once
// more for the mover and the stone itself counted, as the player's move and
// the computer's turn count them.
BoardCopy plainRealMove(BoardCopy position, int side, int cell) {
    const bool player = side == SIDE_PLAYER;
    const PlainStone stone = plainPlayStone(position, side, cell, player ? 1 : -1);
    // With three points taken this is 4: playerCount rises by 4, or computerTally falls by 4,
    // because the computer's tally runs negative. This function adjusts the mover's counter only.
    const int counted = static_cast<int>(stone.taken.size()) + 1;
    if (player) {
        position.playerCount += counted;
    } else {
        position.computerTally -= counted;
    }
    return position;
}

// The answer the plain searches give: the decision written out from their
// scores, then the chosen search's point if it is empty, else the other
// search's, else the lowest empty point.
struct ExpectedAnswer {
    // Stays false when the plain searches were not run for this press; checkAgainstPlainAnswer
    // then skips its comparisons.
    bool known = false;
    SearchAnswers searches{};
    bool defend = false;
    int cell = 0;
};

// Works out the answer on the board as the computer will see it, with the player's stone already
// down. The position must have an empty point, or `cell` stays -1.
ExpectedAnswer expectedAnswer(const BoardCopy& afterPlayer, bool openingDefence) {
    ExpectedAnswer expected;
    // The searches read the global board, so the current position is set aside here and put back
    // before the real press is played.
    const BoardCopy now = BoardCopy::take();
    afterPlayer.restore();
    expected.known = true;
    expected.searches = checkSearchesAgainstPlain();
    now.restore();
    const SearchAnswers& s = expected.searches;
    const int attackMagnitude = s.attackScore < 0 ? -s.attackScore : s.attackScore;
    // Defending needs a lead of more than one over the attack's magnitude. An attack score of -6
    // counts as 6: a defend score of 8 defends, since 7 < 8, but 7 attacks. The opening flag
    // overrides both scores.
    expected.defend = openingDefence || attackMagnitude + 1 < s.defendScore;
    const int choices[2] = {expected.defend ? s.defendCell : s.attackCell,
                            expected.defend ? s.attackCell : s.defendCell};
    expected.cell = -1;
    for (int cell : choices) {
        // The test for a negative cell keeps the first empty choice, so the second search's point
        // is only a fallback.
        if (expected.cell < 0 && afterPlayer.cells[cell] == 0) expected.cell = cell;
    }
    // Runs only when both searches named occupied points, and stops at the first empty one.
    for (int cell = 0; expected.cell < 0 && cell < BOARD_POINTS; ++cell) {
        if (afterPlayer.cells[cell] == 0) expected.cell = cell;
    }
    return expected;
}

// Reads the number after the first occurrence of the label. A missing label breaks the check here,
// before the position is used as an offset.
int loggedNumber(const std::string& log, const std::string& label) {
    const size_t at = log.find(label);
    requireThat(at != std::string::npos, "the reply logs its scores");
    return std::atoi(log.c_str() + at + label.size());
}

// What the reply wrote between the defend search's line "------" and the
// attack search's counters: the attack search's trace.
std::string loggedAttackTrace(const std::string& log) {
    static const std::string after = "------\n";
    const size_t from = log.find(after);
    requireThat(from != std::string::npos, "the reply logs the end of the defend search");
    // Searching from the separator onwards skips any counters logged before it. When the counters
    // follow the separator directly, the trace is the empty string.
    const size_t to = log.find("RED : ", from);
    requireThat(to != std::string::npos, "the reply logs the counters after the attack search");
    return log.substr(from + after.size(), to - from - after.size());
}

// Compares scores, trace, decision and point separately, so a wrong reply is reported at the first
// stage that differs and not just as a wrong move.
void checkAgainstPlainAnswer(const ExpectedAnswer& expected, int cell, const std::string& log) {
    if (!expected.known) return;
    requireThat(loggedNumber(log, "defend : ") == expected.searches.defendScore,
                "the logged defend score is the plain search's");
    requireThat(loggedNumber(log, "    attack : ") == expected.searches.attackScore,
                "the logged attack score is the plain search's");
    requireThat(loggedAttackTrace(log) == expected.searches.attackTrace,
                "the reply logs the plain attack search's trace");
    requireThat(log.find(expected.defend ? "\nBranim se\n" : "\nUtocim\n") != std::string::npos,
                "the reply logs the decision of the plain searches");
    requireThat(cell == expected.cell, "the computer plays the point the plain searches choose");
}

// Checks the reply from its log and from the board it left. The move is read from the log, then
// replayed by the plain rules on the position before the reply, and the two results must match in
// cells and counters.
void checkComputerAnswer(const BoardCopy& afterPlayer, const std::string& log,
                         const ExpectedAnswer& expected) {
    static const std::string moveLine = "Tah pocitace je ";
    const BoardCopy now = BoardCopy::take();
    const size_t at = log.find(moveLine);
    // When the player's stone took the last point there is no reply to check, so this branch
    // demands an untouched board and returns.
    if (!hasEmptyPoint(afterPlayer)) {
        requireThat(at == std::string::npos, "no answer once the player's stone fills the board");
        requireThat(log.find("The game is over.....\n") != std::string::npos,
                    "a filled board logs the end of the game");
        requireThat(now.sameCells(afterPlayer), "a filled board stays as the player left it");
        return;
    }
    requireThat(at != std::string::npos, "the computer answers while an empty point remains");
    // Searching again from one character past the first match finds a second move line if there is
    // one.
    requireThat(log.find(moveLine, at + 1) == std::string::npos, "the computer answers once");
    const int cell = std::atoi(log.c_str() + at + moveLine.size());
    // The range has to be checked first, because the number from the log indexes the cells in the
    // following checks.
    requireThat(cell >= 0 && cell < BOARD_POINTS, "the logged answer is a point of the board");
    requireThat(afterPlayer.cells[cell] == 0, "the computer never plays on an owned point");
    requireThat(now.cells[cell] == -1, "the computer's point is now its own");
    checkAgainstPlainAnswer(expected, cell, log);
    requireThat(now == plainRealMove(afterPlayer, SIDE_COMPUTER, cell),
                "the computer's move leaves the board and counters of the plain rules");
    requireThat(cellAt(game.lastComputerCol, game.lastComputerRow) == cell,
                "the computer's last move is the logged point");
    requireThat(changedPointsHold(afterPlayer, now, -1), "the answer changes points only to -1");
    const bool over = log.find("\nThe game is over.....\n") != std::string::npos;
    // Checked in both directions: a full board without the line fails, and so does the line with a
    // point still empty.
    requireThat(over == !hasEmptyPoint(now), "the end of the game is logged exactly when full");
}

std::string pressLine(int col, int row) {
    char line[64];
    // The longest line is two 11-character ints and 8 fixed characters, 30 in all, so the buffer
    // cannot cut it short.
    std::snprintf(line, sizeof line, "??: %d x %d\n", col, row);
    return line;
}

}  // namespace

// Plays one press through handlePress and checks it in two halves, the player's stone and the
// computer's reply. Everything expected is prepared beforehand, because afterwards the board shows
// only the combined result.
void checkedPress(int col, int row, bool leftButton, bool againstPlainSearch) {
    // Makes the counters exact before the copy is taken, so the trial stone and the plain rules
    // count from the same numbers as the press, which recounts too.
    recountCounters();
    const BoardCopy before = BoardCopy::take();
    const LastMoves lasts = LastMoves::take();
    const bool onBoard = col >= 0 && col < BOARD_SIZE && row >= 0 && row < BOARD_SIZE;
    // The order matters: onBoard guards the index, so a press such as (-1, 4) never reaches the
    // cells.
    const bool playable = onBoard && leftButton && before.cells[cellAt(col, row)] == 0;
    const BoardCopy afterPlayer = playable ? afterPlayerStone(col, row) : before;
    // A board filled by the player's stone gets no reply, so there is nothing for the plain
    // searches to predict.
    const ExpectedAnswer expected = playable && againstPlainSearch && hasEmptyPoint(afterPlayer)
                                        ? expectedAnswer(afterPlayer, expectOpeningDefence)
                                        : ExpectedAnswer{};

    std::string log;
    bool played = false;
    {
        // The block limits the redirect to the press itself, and the text is copied out before the
        // redirect is destroyed.
        const ConsoleRedirect capture(ConsoleTarget::CAPTURE);
        played = handlePress(col, row, leftButton);
        log = capture.text();
    }

    requireThat(played == playable, "a press plays exactly on an empty point with the left button");
    requireThat(log.compare(0, pressLine(col, row).size(), pressLine(col, row)) == 0,
                "every press logs its press line first");
    // A refused press ends here, so expectOpeningDefence keeps its value for the next reply.
    if (!played) {
        requireThat(BoardCopy::take() == before, "a press that cannot play changes nothing");
        requireThat(LastMoves::take() == lasts, "a press that cannot play keeps the last moves");
        requireThat(log == pressLine(col, row), "a press that cannot play logs only its line");
        return;
    }
    requireThat(afterPlayer.cells[cellAt(col, row)] == 1, "the player's stone is +1");
    requireThat(changedPointsHold(before, afterPlayer, 1), "the player's move takes points to +1");
    requireThat(afterPlayer == plainRealMove(before, SIDE_PLAYER, cellAt(col, row)),
                "the player's move leaves the board and counters of the plain rules");
    requireThat(game.lastPlayerCol == col && game.lastPlayerRow == row,
                "the player's last move is the pressed point");
    checkComputerAnswer(afterPlayer, log, expected);
    // Only an actual reply uses up the opening defence; a stone that filled the board got none, so
    // the flag stays.
    if (hasEmptyPoint(afterPlayer)) expectOpeningDefence = false;
}

void checkedNewGame() {
    recountCounters();
    newGame();
    // Set by hand and not copied from the game, whose own flag is tested separately below.
    expectOpeningDefence = true;
    for (int i = 0; i < BOARD_POINTS; ++i)
        requireThat(game.board.at(i) == 0, "a new game empties the board");
    requireThat(game.playerCount == 0 && game.computerTally == 0, "a new game zeroes the counters");
    requireThat(game.openingDefence && !game.gameOver, "a new game defends first and is not over");
    requireThat(LastMoves::take() == LastMoves{0, 0, 0, 0}, "a new game clears the last moves");
}

void checkedLayout(const int (&cells)[BOARD_POINTS], int symmetry, bool openingDefence) {
    newGame();
    // The mapping is one-to-one, so every point is written once, whatever the symmetry.
    for (int i = 0; i < BOARD_POINTS; ++i)
        game.board.at(mirroredCell(i, symmetry)) = cells[i];
    // Must follow newGame, which sets the flag to true and would undo a layout that attacks first.
    game.openingDefence = openingDefence;
    expectOpeningDefence = openingDefence;
    // The cells were written directly, past the counters, so these have to be brought into line
    // before the searches run.
    recountCounters();
    checkSearchesAgainstPlain();
}
