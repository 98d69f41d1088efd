#include "tests/support/plain_search.h"

#include "board/console.h"
#include "board/game_state.h"
#include "rules/loop_test.h"
#include "rules/move.h"

CellQueue plainCandidates(int side) {
    CellQueue queue;
    if (side != SIDE_PLAYER && side != SIDE_COMPUTER) return queue;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (game.board.at(i) != 0) continue;
        const int col = columnOf(i), row = rowOf(i);
        bool qualifies = false;
        for (int c = col - 1; c <= col + 1; ++c) {
            for (int r = row - 1; r <= row + 1; ++r) {
                if (c < 0 || c >= BOARD_SIZE || r < 0 || r >= BOARD_SIZE) continue;
                if (ownedBy(side, game.board.at(cellAt(c, r)))) qualifies = true;
            }
        }
        if (qualifies) queue.append(i);
    }
    return queue;
}

bool plainClosesLoop(int side, int cell) {
    Grid markGrid(BOARD_SIZE, BOARD_SIZE);
    return closesLoop(side, cell, markGrid);
}

int plainSearch(int ply, SearchContext& context, int& score, int alpha, int beta) {
    const bool maximising = ply % 2 == 1;
    int bestValue = maximising ? -SEARCH_INFINITY : SEARCH_INFINITY;
    int bestCell = 0;
    if (ply >= context.maxPly) {
        score = game.playerCount + game.computerTally -
                (context.maxPly == DISCOUNTED_LEAF_MAX_PLY ? 1 : 0);
        return 0;
    }
    const int side = maximising ? SIDE_PLAYER : SIDE_COMPUTER;
    CellQueue candidates = plainCandidates(side);
    if (candidates.count == 0) {
        score = game.playerCount + game.computerTally - (maximising ? 0 : 1);
        return 0;
    }
    for (int i = 0; i < candidates.count; ++i) {
        const int c = candidates.itemAt(i);
        if (c == TRACE_POINT && ply == 0) console << "." << endLine;
        const SavedCounters counters;
        if (maximising) {
            game.playerCount += 1;
        } else {
            game.computerTally -= 1;
        }
        const StonePlay play = playStoneLabelled(side, c, maximising ? ply + 1 : -(ply + 1));
        if (play.closedLoop) {
            if (maximising) {
                game.playerCount += 20 - 5 * ply;
            } else {
                game.computerTally += 2 * ply - 8;
            }
        }
        int value = 0;
        plainSearch(ply + 1, context, value, alpha, beta);
        if (maximising ? value > bestValue : value < bestValue) {
            bestValue = value;
            bestCell = c;
        }
        takeBackStone(c, play);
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
