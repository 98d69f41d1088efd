#include "fuzz/engine_checks.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ai/search.h"
#include "board/game_state.h"
#include "board/match_score.h"
#include "rules/move.h"
#include "tests/support/plain_rules.h"
#include "tests/support/plain_search.h"
#include "tests/support/positions.h"

void requireThat(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "kvadrin_fuzz: broken check: %s\n", what);
    std::abort();
}

void checkCellValues() {
    for (int i = 0; i < BOARD_POINTS; ++i) {
        const int value = game.board.at(i);
        requireThat(value == 0 || value == 1 || value == -1, "a cell holds only 0, +1 or -1");
    }
}

namespace {

// The points of each sign, tallied from a copy of the cells: index 0 the
// computer's, 1 the empty ones, 2 the player's.
struct SignTally {
    int points[3] = {};

    static SignTally of(const BoardCopy& copy) {
        SignTally tally;
        for (int value : copy.cells)
            ++tally.points[(value > 0) - (value < 0) + 1];
        return tally;
    }
    int player() const { return points[2]; }
    int computer() const { return points[0]; }
    bool full() const { return points[1] == 0; }
};

}  // namespace

void checkRecount() {
    const SignTally tally = SignTally::of(BoardCopy::take());
    // Far from any count, so that a counter the recount leaves alone shows.
    game.playerCount = 1000;
    game.computerTally = 1000;
    recountCounters();
    requireThat(game.playerCount == tally.player(), "recount: playerCount is the player's points");
    requireThat(game.computerTally == -tally.computer(),
                "recount: computerTally is minus the computer's points");
}

void checkMatchScore() {
    recountCounters();
    const SignTally tally = SignTally::of(BoardCopy::take());
    const bool wasOver = game.gameOver;
    int playerWins = game.playerWins;
    int computerWins = game.computerWins;
    if (tally.full() && !wasOver) {
        playerWins += tally.player() > tally.computer();
        computerWins += tally.computer() > tally.player();
        if (playerWins >= 10 || computerWins >= 10) playerWins = computerWins = 0;
    }
    scoreFinishedGame();
    requireThat(game.gameOver == (wasOver || tally.full()), "a game is over once its board fills");
    requireThat(game.playerWins == playerWins && game.computerWins == computerWins,
                "the match score counts each full board once for the side with more points");
    const GameResult leader = tally.player() > tally.computer()   ? GameResult::PLAYER_WON
                              : tally.computer() > tally.player() ? GameResult::COMPUTER_WON
                                                                  : GameResult::DRAW;
    requireThat(gameResult() == leader, "the result names the side with more points");
}

namespace {

struct Answer {
    int cell = 0;
    int score = 0;
};

template <typename Search>
Answer answerOf(Search search, int ply, int maxPly) {
    SearchContext context;
    context.maxPly = maxPly;
    Answer answer;
    answer.cell = search(ply, context, answer.score, -SEARCH_INFINITY, SEARCH_INFINITY);
    return answer;
}

Answer searchAgreeing(int ply, int maxPly, const char* restores, const char* agrees) {
    const BoardCopy before = BoardCopy::take();
    const Answer fast = answerOf(searchMove, ply, maxPly);
    requireThat(fast.cell >= 0 && fast.cell < BOARD_POINTS, "a search names a point of the board");
    requireThat(BoardCopy::take() == before, restores);
    const Answer plain = answerOf(plainSearch, ply, maxPly);
    requireThat(fast.cell == plain.cell && fast.score == plain.score, agrees);
    return fast;
}

// The journal of one stone: ascending, each point once, every previous value
// the one the board held with the stone placed, every taken point the mover's.
void checkJournal(const StonePlay& play, const BoardCopy& before, int cell, int value) {
    int last = -1;
    for (auto* node = play.journal.head; node != nullptr; node = node->next) {
        const CaptureEntry& entry = node->element;
        requireThat(entry.cell > last && entry.cell < BOARD_POINTS, "journal ascending, once each");
        last = entry.cell;
        const int placed = entry.cell == cell ? value : before.cells[entry.cell];
        requireThat(entry.previousValue == placed, "journal keeps the value before the capture");
        requireThat(game.board.at(entry.cell) == (value > 0 ? 1 : -1), "a taken point is +-1");
    }
    requireThat(play.closedLoop || play.journal.count == 0, "no journal without a loop");
}

void checkAgainstPlainRules(const StonePlay& play, BoardCopy position, int side, int cell,
                            int value) {
    const PlainStone plain = plainPlayStone(position, side, cell, value);
    requireThat(play.closedLoop == plain.closedLoop, "the loop test answers as the labelled walk");
    requireThat(play.journal.count == static_cast<int>(plain.taken.size()),
                "the capture takes as many points as the plain capture");
    int i = 0;
    for (auto* node = play.journal.head; node != nullptr; node = node->next)
        requireThat(node->element == plain.taken[i++], "the capture journals the plain capture");
    requireThat(BoardCopy::take() == position, "the capture leaves what the plain capture leaves");
}

void checkOneStone(int side, int cell, int value) {
    const BoardCopy before = BoardCopy::take();
    StonePlay play = playStone(side, cell, value);
    checkJournal(play, before, cell, value);
    checkAgainstPlainRules(play, before, side, cell, value);
    undoCapture(play.journal);
    requireThat(game.board.at(cell) == value, "the journal written back keeps the stone");
    game.board.at(cell) = 0;
    game.playerCount = before.playerCount;
    game.computerTally = before.computerTally;
    requireThat(BoardCopy::take() == before, "the journal written back restores the board");
}

// The position under one of the eight symmetries of the square: bit 0
// mirrors the columns, bit 1 the rows, bit 2 swaps columns and rows.
BoardCopy mirrored(const BoardCopy& position, int symmetry) {
    BoardCopy image = position;
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        int col = cell % BOARD_SIZE, row = cell / BOARD_SIZE;
        if (symmetry & 1) col = BOARD_SIZE - 1 - col;
        if (symmetry & 2) row = BOARD_SIZE - 1 - row;
        if (symmetry & 4) std::swap(col, row);
        image.cells[col + row * BOARD_SIZE] = position.cells[cell];
    }
    return image;
}

}  // namespace

SearchAnswers checkSearchesAgainstPlain() {
    const Answer defend =
        searchAgreeing(1, 4, "the defend search leaves board and counters as it found them",
                       "the defend search finds the plain search's cell and value");
    const Answer attack =
        searchAgreeing(0, 3, "the attack search leaves board and counters as it found them",
                       "the attack search finds the plain search's cell and value");
    return {defend.cell, defend.score, attack.cell, attack.score};
}

void checkStonesAtEveryPoint(int magnitude, int symmetry) {
    const BoardCopy position = BoardCopy::take();
    mirrored(position, symmetry).restore();
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        if (game.board.at(cell) != 0) continue;
        checkOneStone(SIDE_PLAYER, cell, magnitude);
        checkOneStone(SIDE_COMPUTER, cell, -magnitude);
    }
    position.restore();
}
