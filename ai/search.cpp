#include "ai/search.h"

#include "ai/candidates.h"
#include "board/console.h"
#include "board/game_state.h"
#include "rules/move.h"

namespace {

int evaluation() { return game.playerCount + game.computerTally; }

bool playerToMove(int ply) { return ply % 2 == 1; }

// Plays the trial stone of `ply` at `cell` with its stone count, capture and
// loop bonus.
StonePlay playTrial(int ply, int cell) {
    if (playerToMove(ply)) {
        game.playerCount += 1;
        StonePlay play = playStone(SIDE_PLAYER, cell, ply + 1);
        if (play.closedLoop) game.playerCount += 20 - 5 * ply;
        return play;
    }
    game.computerTally -= 1;
    StonePlay play = playStone(SIDE_COMPUTER, cell, -(ply + 1));
    if (play.closedLoop) game.computerTally += 2 * ply - 8;
    return play;
}

}  // namespace

int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta) {
    const bool maximising = playerToMove(ply);
    if (ply >= context.maxPly) {
        score = evaluation() - (context.maxPly == 4 ? 1 : 0);
        return 0;
    }
    CellQueue candidates = candidatePoints(maximising ? SIDE_PLAYER : SIDE_COMPUTER);
    if (candidates.count == 0) {
        score = evaluation() - (maximising ? 0 : 1);
        return 0;
    }

    const int savedPlayerCount = game.playerCount;
    const int savedComputerTally = game.computerTally;
    int bestValue = maximising ? -SEARCH_INFINITY : SEARCH_INFINITY;
    int bestCell = 0;
    for (int i = 0; i < candidates.count; ++i) {
        const int cell = candidates.itemAt(i);
        if (cell == 6 && ply == 0) console << "." << endLine;

        StonePlay trial = playTrial(ply, cell);
        int value = 0;
        searchMove(ply + 1, context, value, alpha, beta);
        if (maximising ? value > bestValue : value < bestValue) {
            bestValue = value;
            bestCell = cell;
        }
        undoCapture(trial.journal);
        game.board.at(cell) = 0;
        game.playerCount = savedPlayerCount;
        game.computerTally = savedComputerTally;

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
