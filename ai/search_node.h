// SPDX-License-Identifier: MIT
// What every part of the search shares: a node's depth, its position, what it
// hands back, and the one reckoning of a trial's value.
//
// Besides the facts of the evaluation (rules/evaluation.h), the shortcuts'
// proofs rest on two of the search's own:
//
//   [TIES]    A node takes a child only when its value is strictly better, so
//             among equal values the earliest candidate stays.
//   [BOUNDS]  A node tests only the bound its parent handed down (alpha where
//             it maximises, beta where it minimises) and moves only the other.
#pragma once

#include <optional>

#include "ai/search.h"
#include "board/point_set.h"
#include "rules/capture.h"
#include "rules/chains.h"
#include "rules/evaluation.h"

namespace search_parts {

// A point index that names no point.
constexpr int NO_POINT = -1;

// Trial stones played since the program started (searchTrials).
inline long long trialsPlayed = 0;

inline bool playerToMove(int ply) {
    return (ply & 1) != 0;
}

inline int sideToMove(int ply) {
    return playerToMove(ply) ? SIDE_PLAYER : SIDE_COMPUTER;
}

inline int otherSide(int side) {
    return side == SIDE_PLAYER ? SIDE_COMPUTER : SIDE_PLAYER;
}

// The attack root writes the trace from its own loop, so no shortcut may
// skip its trials.
inline bool writesTrace(int ply) {
    return ply == 0;
}

struct Search {
    int maxPly;
    SearchShortcuts shortcuts;
};

// A node's depth as the plies left below it: a leaf has none, the children of
// a frontier node are leaves, and those of a node above the frontier are
// frontier nodes.
enum class Depth { LEAF, FRONTIER, ABOVE_FRONTIER, DEEPER };

inline Depth depthAt(const Search& search, int ply) {
    const int pliesLeft = search.maxPly - ply;
    if (pliesLeft <= 0) return Depth::LEAF;
    if (pliesLeft == 1) return Depth::FRONTIER;
    if (pliesLeft == 2) return Depth::ABOVE_FRONTIER;
    return Depth::DEEPER;
}

// What a node hands back to its parent: its best cell and value, and the
// value of its first child (its own value where it has none), which the
// parent's alike trials take.
struct NodeResult {
    int cell = 0;
    int value = 0;
    int firstChildValue = 0;

    static NodeResult withoutChildren(int value) { return {0, value, value}; }
};

// A position of the search: the points of each side and the empty ones, and
// the sum of the two counters as the trials have left it.
//
// The search plays its trials on these alone, never on the board.  It reads
// of a position only its sets (the candidates, the chain maps and the
// captures ask nothing else) and the counters' sum (a leaf's value [LEAF], a
// node's without candidates [NO_MOVES], and the trials add to it), and a
// trial's stone and capture change the sets only as below: the stone and what
// its loop encloses become the mover's.  The trial stones' magnitudes, which
// the board would hold, are read by nothing.  So a node can carry its position
// copied, and the board and the counters stay as the search found them.
struct Position {
    BoardSets sets;
    int evaluation;
};

// `points` become `side`'s.
inline void takeFor(BoardSets& sets, int side, PointSet points) {
    PointSet& mover = side == SIDE_PLAYER ? sets.player : sets.computer;
    PointSet& other = side == SIDE_PLAYER ? sets.computer : sets.player;
    mover = mover | points;
    other = other.without(points);
    sets.empty = sets.empty.without(points);
}

// What a trial at `ply` on the empty point `cell` of `before` adds to the
// counters' sum, as the move protocol counts a stone (rules/move.h): its
// stone's weight, and where the stone closes a loop, whose capture takes
// `enclosed`, the loop bonus of the ply and the capture's weights (a point
// taken that is the mover's already, the stone's own among them, counts
// nothing).  Every part of the search reckons a trial so, the shortcuts that
// play no stone included.
inline int trialGain(int ply, const BoardSets& before, int cell, std::optional<PointSet> enclosed) {
    const int side = sideToMove(ply);
    const auto sumOf = [](CounterChange change) {
        return change.playerCount + change.computerTally;
    };
    int gain = sumOf(stoneWeight(side));
    if (!enclosed) return gain;
    const PointSet taken = enclosed->without(PointSet::single(cell));
    return gain + sumOf(loopBonus(ply)) + sumOf(captureChange(side, taken, before));
}

// The gain of a trial whose stone closes no loop: the same wherever it
// stands [STONE].
inline int plainTrialGain(int ply, const BoardSets& before) {
    return trialGain(ply, before, NO_POINT, std::nullopt);
}

// A trial and the position after it: the loop test while the point is empty
// (`closesLoop`, as `moving`, the map of the mover's stones, answers), the
// stone, then on a loop the capture of what the chain through the stone
// encloses.  `enclosed` is what the capture took, the mover's own points
// included; empty without a loop.
struct Trial {
    int side;
    Position after;
    PointSet enclosed;

    Trial(const Position& before, int ply, int cell, bool closesLoop, ChainMap& moving)
        : side(sideToMove(ply)), after(before) {
        if (closesLoop) enclosed = moving.enclosureThrough(cell);
        after.evaluation +=
            trialGain(ply, before.sets, cell, closesLoop ? std::optional(enclosed) : std::nullopt);
        takeFor(after.sets, side, PointSet::single(cell) | enclosed);
    }
};

// The pruning rule: true when the loop stops after a child of `value`.  A
// maximising node tests alpha and narrows beta; a minimising node the reverse.
inline bool prune(bool maximising, int value, int& alpha, int& beta) {
    if (maximising) {
        if (value < alpha) return true;
        if (value < beta) beta = value;
    } else {
        if (value > beta) return true;
        if (value > alpha) alpha = value;
    }
    return false;
}

// The best child so far, and the first.
struct Best {
    bool maximising;
    int value;
    int cell = 0;
    int first = 0;
    bool offered = false;

    explicit Best(bool maximising)
        : maximising(maximising), value(maximising ? -SEARCH_INFINITY : SEARCH_INFINITY) {}
    // Equal values keep the earlier candidate [TIES].
    void offer(int childValue, int childCell) {
        if (!offered) first = childValue;
        offered = true;
        if (maximising ? childValue > value : childValue < value) {
            value = childValue;
            cell = childCell;
        }
    }
    NodeResult result() const { return {cell, value, first}; }
};

}  // namespace search_parts
