// SPDX-License-Identifier: MIT
// The evaluation: every weight by which the game moves its two counters, and
// what the search's positions are worth.  playerCount + computerTally is the
// running evaluation, higher better for the player; a side's gains go on its
// own counter (the player's up, the computer's down).
//
//   what                          player's move / trial    computer's
//   a stone                       playerCount +1           computerTally -1
//   a real move's taken point     playerCount +1           computerTally -1
//   a trial's closed loop at ply  playerCount +20 - 5 ply  computerTally +2 ply - 8
//   a taken point (the capture):
//     the other side's            playerCount +21,         playerCount -1,
//                                 computerTally +1         computerTally -21
//     empty                       playerCount +11          computerTally -11
//     the mover's own             nothing                  nothing
//
// The search's values: a leaf is worth the sum, LEAF_DISCOUNT less when the
// search runs to DISCOUNTED_LEAF_MAX_PLY; a node whose side has no candidate
// is worth the sum, NO_CANDIDATE_DISCOUNT less when the computer is to move.
//
// Facts that the search's shortcuts (ai/frontier.h, ai/alike_trials.h) rely
// on; each shortcut's proof names those it uses, and a change to a weight or a
// rule that breaks one of them must change or drop the shortcuts that name it.
// Each is held by a test of its own, in the suite of what it is about (the
// test names the fact).
//
//   [SIGN]       Only a cell's sign is read: whose a point is.  The loop test,
//                the capture, its weights, the candidates and the recount
//                read the board as the point sets of each side and the empty
//                points (BoardSets, board/point_set.h), so a trial stone's
//                magnitude counts as a move's +-1; a search can carry its
//                positions as point sets.
//   [LEAF]       A leaf's value is a function of the counters alone.
//   [STONE]      A trial stone that closes no loop changes the counters by its
//                stone weight alone, the same wherever it stands; it takes
//                nothing.
//   [OWN]        Whether a stone closes a loop, and which points its capture
//                takes, depend on the mover's stones alone: the other side's
//                points count only as not the mover's (rules/chains.h,
//                rules/capture.h).
//   [TAKEN]      A taken point's weight depends only on whose it was: the
//                other side's, nobody's or the mover's own (captureWeight).  So
//                a capture is reckoned from the point sets alone
//                (captureChange), the stone already among the mover's.
//   [WALLS]      The walls of a side's capture are the stones of the chain
//                through its stone, so they lie within the side's stones and
//                its points that close loops; more walls enclose no less.
//   [NO_MOVES]   A node without candidates is worth a function of the counters
//                and of the side to move alone.
//
// And three of the search's own rules of choice and pruning (ai/search.h),
// which the proofs name beside these:
//
//   [TIES]       A node takes a child only when its value is strictly better,
//                so among equal values the earliest candidate stays.
//   [BOUNDS]     A node tests only the bound its parent handed down (alpha
//                where it maximises, beta where it minimises) and moves only
//                the other.
//   [STOPS]      Stopping is monotonic in the tested bound: a node stops after
//                the first child whose value passes that bound (falls below
//                alpha, rises above beta), so with the bound moved further in
//                (alpha up, beta down) it stops after the same child or an
//                earlier one, and where its children's values do not depend on
//                that bound its value moves no further from its first child's.
#pragma once

#include "board/game_state.h"
#include "board/geometry.h"

// A change of both counters.
struct CounterChange {
    int playerCount = 0;
    int computerTally = 0;
};

// Adds `change` to the game's counters.
inline void addToCounters(CounterChange change) {
    game.playerCount += change.playerCount;
    game.computerTally += change.computerTally;
}

// A stone of `side`, trial or real, and each point a real move takes.
constexpr CounterChange stoneWeight(int side) {
    return side == SIDE_PLAYER ? CounterChange{1, 0} : CounterChange{0, -1};
}

// The capture's weights for one point taken by `side` (any value other than
// SIDE_COMPUTER acts as the player) that held `before`.
constexpr int TAKEN_STONE_GAIN = 21;  // on the mover's counter
constexpr int TAKEN_STONE_LOSS = 1;   // given back on the loser's counter
constexpr int TAKEN_EMPTY_GAIN = 11;  // on the mover's counter
constexpr CounterChange captureWeight(int side, int before) {
    if (side != SIDE_COMPUTER) {
        if (before < 0) return {TAKEN_STONE_GAIN, TAKEN_STONE_LOSS};
        if (before == 0) return {TAKEN_EMPTY_GAIN, 0};
        return {};
    }
    if (before > 0) return {-TAKEN_STONE_LOSS, -TAKEN_STONE_GAIN};
    if (before == 0) return {0, -TAKEN_EMPTY_GAIN};
    return {};
}

// The bonus of a trial at `ply` whose stone closes a loop, captured or not:
// odd plies are the player's, even plies the computer's.  A loop is worth
// less the deeper its trial: the player's by PLAYER_LOOP_BONUS_PLY_STEP a
// ply from PLAYER_LOOP_BONUS, the computer's by COMPUTER_LOOP_BONUS_PLY_STEP
// from COMPUTER_LOOP_BONUS.
constexpr int PLAYER_LOOP_BONUS = 20;
constexpr int PLAYER_LOOP_BONUS_PLY_STEP = 5;
constexpr int COMPUTER_LOOP_BONUS = 8;
constexpr int COMPUTER_LOOP_BONUS_PLY_STEP = 2;
constexpr CounterChange loopBonus(int ply) {
    if ((ply & 1) != 0) return {PLAYER_LOOP_BONUS - PLAYER_LOOP_BONUS_PLY_STEP * ply, 0};
    return {0, COMPUTER_LOOP_BONUS_PLY_STEP * ply - COMPUTER_LOOP_BONUS};
}

constexpr int DISCOUNTED_LEAF_MAX_PLY = 4;
constexpr int LEAF_DISCOUNT = 1;
constexpr int NO_CANDIDATE_DISCOUNT = 1;

// What a leaf of a search to `maxPly` is worth, and a node without candidates
// with `side` to move, when the counters sum to `evaluation`.
constexpr int leafValue(int maxPly, int evaluation) {
    return evaluation - (maxPly == DISCOUNTED_LEAF_MAX_PLY ? LEAF_DISCOUNT : 0);
}
constexpr int valueWithoutCandidates(int side, int evaluation) {
    return evaluation - (side == SIDE_COMPUTER ? NO_CANDIDATE_DISCOUNT : 0);
}

static_assert(loopBonus(1).playerCount == 15 && loopBonus(3).playerCount == 5);
static_assert(loopBonus(0).computerTally == -8 && loopBonus(2).computerTally == -4);
