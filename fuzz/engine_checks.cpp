#include "fuzz/engine_checks.h"

#include <cstdio>
#include <cstdlib>

#include "ai/search.h"
#include "board/game_state.h"
#include "rules/move.h"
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

void checkOneStone(int side, int cell, int value) {
    const BoardCopy before = BoardCopy::take();
    StonePlay play = playStone(side, cell, value);
    checkJournal(play, before, cell, value);
    undoCapture(play.journal);
    requireThat(game.board.at(cell) == value, "the journal written back keeps the stone");
    game.board.at(cell) = 0;
    game.playerCount = before.playerCount;
    game.computerTally = before.computerTally;
    requireThat(BoardCopy::take() == before, "the journal written back restores the board");
}

}  // namespace

void checkSearchesRestore() {
    searchRestores(1, 4, "the defend search leaves board and counters as it found them");
    searchRestores(0, 3, "the attack search leaves board and counters as it found them");
}

void checkJournalsRestore(int magnitude) {
    for (int cell = 0; cell < BOARD_POINTS; ++cell) {
        if (game.board.at(cell) != 0) continue;
        checkOneStone(SIDE_PLAYER, cell, magnitude);
        checkOneStone(SIDE_COMPUTER, cell, -magnitude);
    }
}
