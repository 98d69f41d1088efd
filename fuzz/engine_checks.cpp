#include "fuzz/engine_checks.h"

#include <cstdio>
#include <cstdlib>

#include "ai/search.h"
#include "board/game_state.h"
#include "tests/support/positions.h"
#include "tests/support/stone_round_trip.h"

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

void checkRecount() {
    recountCounters();
    int player = 0;
    int computer = 0;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (game.board.at(i) > 0) ++player;
        if (game.board.at(i) < 0) ++computer;
    }
    requireThat(game.playerCount == player, "recount: playerCount is the player's points");
    requireThat(game.computerTally == -computer, "recount: computerTally is minus the computer's");
    requireThat(game.playerCount - game.computerTally == player + computer,
                "recount: the counts add up to the owned points");
}

namespace {

void searchRestores(int ply, int maxPly, const char* what) {
    const BoardCopy before = BoardCopy::take();
    SearchContext context;
    context.maxPly = maxPly;
    int score = 0;
    const int cell = searchMove(ply, context, score, -SEARCH_INFINITY, SEARCH_INFINITY);
    requireThat(cell >= 0 && cell < BOARD_POINTS, "a search names a point of the board");
    requireThat(BoardCopy::take() == before, what);
}

}  // namespace

void checkSearchesRestore() {
    searchRestores(1, 4, "the defend search leaves board and counters as it found them");
    searchRestores(0, 3, "the attack search leaves board and counters as it found them");
}

void checkJournalsRestore(int magnitude) {
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        if (game.board.at(cell) != 0) continue;
        for (int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
            const StoneRoundTrip trip =
                checkStoneRoundTrip(side, cell, side == SIDE_PLAYER ? magnitude : -magnitude);
            requireThat(trip.fault.empty(), trip.fault.c_str());
        }
    }
}
