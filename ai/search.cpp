#include "ai/search.h"

#include "ai/candidates.h"
#include "board/console.h"
#include "board/game_state.h"
#include "rules/move.h"

namespace {

int evaluation() { return game.playerCount + game.computerTally; }

int leafValue(const SearchContext& context) {
    return evaluation() - (context.maxPly == 4 ? 1 : 0);
}

bool playerToMove(int ply) { return ply % 2 == 1; }

// Plays the trial stone of `ply` at `cell` with its stone count, capture and
// loop bonus.
StonePlay playTrial(int ply, int cell, ChainMap& chains) {
    if (playerToMove(ply)) {
        game.playerCount += 1;
        StonePlay play = playStone(SIDE_PLAYER, cell, ply + 1, chains);
        if (play.closedLoop) game.playerCount += 20 - 5 * ply;
        return play;
    }
    game.computerTally -= 1;
    StonePlay play = playStone(SIDE_COMPUTER, cell, -(ply + 1), chains);
    if (play.closedLoop) game.computerTally += 2 * ply - 8;
    return play;
}

}  // namespace

int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta) {
    const bool maximising = playerToMove(ply);
    if (ply >= context.maxPly) {
        score = leafValue(context);
        return 0;
    }
    const int side = maximising ? SIDE_PLAYER : SIDE_COMPUTER;
    const BoardSets sets = BoardSets::read();
    CellQueue candidates = candidatesAround(sets.of(side), sets.empty);
    if (candidates.count == 0) {
        score = evaluation() - (maximising ? 0 : 1);
        return 0;
    }

    const int savedPlayerCount = game.playerCount;
    const int savedComputerTally = game.computerTally;
    ChainMap chains(sets.of(side));
    // A child that is a leaf is worth the counters as its trial leaves them.
    // A stone that closes no loop only adds its own count, so its value is
    // known without playing it.
    const bool childrenAreLeaves = ply + 1 >= context.maxPly;
    const int plainStone = maximising ? 1 : -1;
    int bestValue = maximising ? -SEARCH_INFINITY : SEARCH_INFINITY;
    int bestCell = 0;
    for (int i = 0; i < candidates.count; ++i) {
        const int cell = candidates.itemAt(i);
        if (cell == 6 && ply == 0) console << "." << endLine;

        int value = 0;
        if (childrenAreLeaves && !chains.closesLoopAt(cell)) {
            game.playerCount += plainStone;  // only the leaf reads it
            value = leafValue(context);
            game.playerCount = savedPlayerCount;
        } else {
            StonePlay trial = playTrial(ply, cell, chains);
            searchMove(ply + 1, context, value, alpha, beta);
            undoCapture(trial.journal);
            game.board.at(cell) = 0;
            game.playerCount = savedPlayerCount;
            game.computerTally = savedComputerTally;
        }
        if (maximising ? value > bestValue : value < bestValue) {
            bestValue = value;
            bestCell = cell;
        }

        if (maximising) {
            if (value < alpha) break;
            if (value < beta) beta = value;
        } else {
            if (value > beta) break;
            if (value > alpha) alpha = value;
        }
    }
    score = bestValue;
    return bestCell;
}
