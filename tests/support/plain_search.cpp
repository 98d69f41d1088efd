// SPDX-License-Identifier: MIT
#include "tests/support/plain_search.h"

#include "board/console.h"
#include "board/game_state.h"
#include "tests/support/plain_rules.h"

namespace {

struct Candidates {
    int cells[BOARD_POINTS];
    int count = 0;

    const int* begin() const { return cells; }
    const int* end() const { return cells + count; }
};

Candidates candidatesOf(const BoardCopy& position, int side) {
    Candidates candidates;
    if (side != SIDE_PLAYER && side != SIDE_COMPUTER) return candidates;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (position.cells[i] != 0) continue;
        const int col = columnOf(i);
        const int row = rowOf(i);
        bool qualifies = false;
        for (int c = col - 1; c <= col + 1; ++c) {
            for (int r = row - 1; r <= row + 1; ++r) {
                if (c < 0 || c >= BOARD_SIZE || r < 0 || r >= BOARD_SIZE) continue;
                if (ownedBy(side, position.cells[cellAt(c, r)])) qualifies = true;
            }
        }
        if (qualifies) candidates.cells[candidates.count++] = i;
    }
    return candidates;
}

// What the plain search states of the game itself rather than reading it from
// the engine, so that a fault in the engine's own statement shows against it:
// a search to the defend search's depth counts every leaf one less, and the
// attack root writes its trace line just before it tries point 6.
constexpr int DISCOUNTED_DEPTH = 4;
constexpr int TRACED_POINT = 6;

int evaluation(const BoardCopy& position) {
    return position.playerCount + position.computerTally;
}

// The search is written out in one piece, trial by trial, as the oracle it
// is; cut into helpers it would no longer read as the rule.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
int searchCopy(const BoardCopy& position, int ply, const SearchContext& context, int& score,
               int alpha, int beta) {
    const bool maximising = ply % 2 == 1;
    if (ply >= context.maxPly) {
        score = evaluation(position) - (context.maxPly == DISCOUNTED_DEPTH ? 1 : 0);
        return 0;
    }
    const int side = maximising ? SIDE_PLAYER : SIDE_COMPUTER;
    const Candidates candidates = candidatesOf(position, side);
    if (candidates.count == 0) {
        score = evaluation(position) - (maximising ? 0 : 1);
        return 0;
    }
    int bestValue = maximising ? -SEARCH_INFINITY : SEARCH_INFINITY;
    int bestCell = 0;
    for (int c : candidates) {
        if (c == TRACED_POINT && ply == 0) console << "." << endLine;
        BoardCopy trial = position;
        if (maximising) {
            trial.playerCount += 1;
        } else {
            trial.computerTally -= 1;
        }
        const PlainStone stone = plainPlayStone(trial, side, c, maximising ? ply + 1 : -(ply + 1));
        if (stone.closedLoop && maximising) trial.playerCount += 20 - 5 * ply;
        if (stone.closedLoop && !maximising) trial.computerTally += 2 * ply - 8;
        int value = 0;
        searchCopy(trial, ply + 1, context, value, alpha, beta);
        if (maximising ? value > bestValue : value < bestValue) {
            bestValue = value;
            bestCell = c;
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

}  // namespace

CellQueue plainCandidates(int side) {
    CellQueue queue;
    for (int cell : candidatesOf(BoardCopy::take(), side))
        queue.append(cell);
    return queue;
}

int plainSearch(int ply, SearchContext& context, int& score, int alpha, int beta) {
    return searchCopy(BoardCopy::take(), ply, context, score, alpha, beta);
}
