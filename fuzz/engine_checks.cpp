// SPDX-License-Identifier: MIT
#include "fuzz/engine_checks.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "ai/search.h"
#include "board/game_state.h"
#include "board/match_score.h"
#include "tests/support/console_redirect.h"
#include "tests/support/plain_search.h"
#include "tests/support/positions.h"
#include "tests/support/stone_round_trip.h"

// Compares the engine's results on the shared game state with separately computed ones and aborts
// at the first mismatch through requireThat. The expected values come from a copy of the cells
// tallied by sign, or from the plain search run on the same position. The recount and score checks
// change the counters and the match as they run, while the search and stone checks hand the
// position back. Mirrored positions rest on the point mapping, which flips before it swaps: under
// symmetry 5, (2, 3) becomes (7, 3) and then (3, 7).
int mirroredCell(int cell, int symmetry) {
    int col = columnOf(cell);
    int row = rowOf(cell);
    if ((symmetry & 1) != 0) col = BOARD_SIZE - 1 - col;
    if ((symmetry & 2) != 0) row = BOARD_SIZE - 1 - row;
    if ((symmetry & 4) != 0) std::swap(col, row);
    return cellAt(col, row);
}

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
    // Must start at zero, since the tally only increments. The middle entry doubles as the test
    // for a full board.
    int points[3] = {};

    static SignTally of(const BoardCopy& copy) {
        SignTally tally;
        for (int value : copy.cells)
            ++tally.points[value > 0 ? 2 : value < 0 ? 0 : 1];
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
    const PointCounts counts = countPoints(game.board);
    const SignTally tally = SignTally::of(BoardCopy::take());
    // The old state is read here because scoreFinishedGame may overwrite the flag and both win
    // counts; the expectation has to be complete before that call.
    const bool wasOver = game.gameOver;
    int playerWins = game.playerWins;
    int computerWins = game.computerWins;
    if (tally.full() && !wasOver) {
        if (tally.player() > tally.computer()) ++playerWins;
        if (tally.computer() > tally.player()) ++computerWins;
        // The limit is written as a number instead of MATCH_WINS, so the expectation does not
        // follow a change of that constant. From 9 : 3, a win for the player gives 10 : 3 and then
        // 0 : 0.
        if (playerWins >= 10 || computerWins >= 10) playerWins = computerWins = 0;
    }
    requireThat(counts.player == tally.player() && counts.computer == tally.computer(),
                "the counts are the cells of each sign");
    scoreFinishedGame(counts);
    requireThat(game.gameOver == (wasOver || tally.full()), "a game is over once its board fills");
    requireThat(game.playerWins == playerWins && game.computerWins == computerWins,
                "the match score counts each full board once for the side with more points");
    const GameResult leader = tally.player() > tally.computer()   ? GameResult::PLAYER_WON
                              : tally.computer() > tally.player() ? GameResult::COMPUTER_WON
                                                                  : GameResult::DRAW;
    requireThat(gameResult(counts) == leader, "the result names the side with more points");
}

namespace {

struct Answer {
    int cell = 0;
    int score = 0;
    std::string trace;  // what the search wrote to the log
};

// Runs either search with the full score window and a fresh context, so nothing carries over from
// one run to the next through the context. The trace is read while the redirect is still in place.
template <typename Search>
Answer answerOf(Search search, int ply, int maxPly) {
    SearchContext context;
    context.maxPly = maxPly;
    Answer answer;
    const ConsoleRedirect log(ConsoleTarget::CAPTURE);
    answer.cell = search(ply, context, answer.score, -SEARCH_INFINITY, SEARCH_INFINITY);
    answer.trace = log.text();
    return answer;
}

// The restore check comes between the two searches on purpose: the plain search reads the same
// global board, so a stone left behind by the first would make the two answers incomparable. The
// two messages name the calling case; the trace message is shared.
Answer searchAgreeing(int ply, int maxPly, const char* restores, const char* agrees) {
    const BoardCopy before = BoardCopy::take();
    Answer fast = answerOf(searchMove, ply, maxPly);  // returned, so not const
    requireThat(fast.cell >= 0 && fast.cell < BOARD_POINTS, "a search names a point of the board");
    requireThat(BoardCopy::take() == before, restores);
    const Answer plain = answerOf(plainSearch, ply, maxPly);
    requireThat(fast.cell == plain.cell && fast.score == plain.score, agrees);
    requireThat(fast.trace == plain.trace, "a search writes the plain search's trace");
    return fast;
}

// Starting from a whole copy brings the counters along, and they still fit because mirroring moves
// stones without changing their signs. The mapping is one-to-one, so each cell of the image is
// overwritten exactly once.
BoardCopy mirrored(const BoardCopy& position, int symmetry) {
    BoardCopy image = position;
    for (int cell = 0; cell < BOARD_POINTS; ++cell)
        image.cells[mirroredCell(cell, symmetry)] = position.cells[cell];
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
    // This call and the next run only for the checks inside searchAgreeing; their answers are
    // dropped, and the result carries the first two searches alone.
    searchAgreeing(2, 4, "the search from ply 2 leaves board and counters as it found them",
                   "the search from ply 2 finds the plain search's cell and value");
    searchAgreeing(1, 3, "the search from ply 1 to 3 leaves board and counters as it found them",
                   "the search from ply 1 to 3 finds the plain search's cell and value");
    return {defend.cell, defend.score, attack.cell, attack.score, attack.trace};
}

void checkStonesAtEveryPoint(int magnitude, int symmetry) {
    const BoardCopy position = BoardCopy::take();
    // The mirrored board stays in place for the whole loop, so each round trip must take its stone
    // back before the next point is tried. A broken check aborts, so the final restore is reached
    // only when all of them held.
    mirrored(position, symmetry).restore();
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        if (game.board.at(cell) != 0) continue;
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            // The magnitude takes the sign of the side: 3 is placed as +3 for the player and -3
            // for the computer.
            const StoneRoundTrip trip =
                checkStoneRoundTrip(side, cell, side == SIDE_PLAYER ? magnitude : -magnitude);
            requireThat(trip.fault.empty(), trip.fault.c_str());
        }
    }
    position.restore();
}
