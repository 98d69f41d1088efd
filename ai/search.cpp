// SPDX-License-Identifier: MIT
#include "ai/search.h"

#include <optional>

#include "ai/candidates.h"
#include "board/console.h"
#include "board/game_state.h"
#include "rules/capture.h"
#include "rules/evaluation.h"
#include "rules/move.h"

// Besides the facts of the evaluation (rules/evaluation.h), the shortcuts'
// proofs rest on two of the search's own:
//
//   [TIES]    A node takes a child only when its value is strictly better, so
//             among equal values the earliest candidate stays.
//   [BOUNDS]  A node tests only the bound its parent handed down (alpha where
//             it maximises, beta where it minimises) and moves only the other.

namespace {

long long trialCount = 0;

int evaluation() {
    return game.playerCount + game.computerTally;
}

bool playerToMove(int ply) {
    return ply % 2 == 1;
}

int sideToMove(int ply) {
    return playerToMove(ply) ? SIDE_PLAYER : SIDE_COMPUTER;
}

int otherSide(int side) {
    return side == SIDE_PLAYER ? SIDE_COMPUTER : SIDE_PLAYER;
}

int trialValue(int ply) {
    return playerToMove(ply) ? ply + 1 : -(ply + 1);
}

// The attack root writes the trace from its own loop.
bool writesTrace(int ply) {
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

Depth depthAt(const Search& search, int ply) {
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

// What a trial adds to the counters besides its capture: the stone and, when
// it closes a loop, the loop bonus of its ply.
void countTrial(int ply, bool closedLoop) {
    addToCounters(stoneWeight(sideToMove(ply)));
    if (closedLoop) addToCounters(loopBonus(ply));
}

// The sets of the position after a trial: the stone and whatever its capture
// took are the mover's, and only those points changed.
BoardSets afterTrial(const BoardSets& sets, int side, int cell, const StonePlay& trial) {
    BoardSets next = sets;
    const PointSet changed = trial.taken | PointSet::single(cell);
    PointSet& mover = side == SIDE_PLAYER ? next.player : next.computer;
    PointSet& other = side == SIDE_PLAYER ? next.computer : next.player;
    mover = mover | changed;
    other = other & ~changed;
    next.empty = next.empty & ~changed;
    return next;
}

// The pruning rule: true when the loop stops after a child of `value`.  A
// maximising node tests alpha and narrows beta; a minimising node the reverse.
bool prune(bool maximising, int value, int& alpha, int& beta) {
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

// The chain maps that a node is handed down by its parent.  Invariants, for
// as long as the node's position stands:
//   - `moving`, where given, holds exactly the stones of the node's side: it
//     is the parent's map of that side, shared by all the parent's children,
//     since the parent's trials add stones of the other side only, and the
//     answers one child caches in it hold for its siblings;
//   - `beforeStone` holds the parent's side's stones before the parent's
//     trial, whose point is `stone`: with the stone they are the stones of
//     the side that moves in the node's children;
//   - after a trial that captured, nothing is handed: a capture changes the
//     stones of both sides, and the node makes its maps from its sets.
struct HandedChains {
    ChainMap* moving = nullptr;
    const ChainMap* beforeStone = nullptr;
    int stone = 0;

    // What a node hands the child of its trial at `cell`: `nodeMoving` is the
    // node's map of its own side, `nodeWaiting` its map of the other side
    // (null where the children are leaves and need none).
    static HandedChains toChild(ChainMap& nodeMoving, ChainMap* nodeWaiting, int cell,
                                bool captured) {
        if (captured) return {};
        return {nodeWaiting, &nodeMoving, cell};
    }

    // The node's map of its own side, handed or made in `made`.
    ChainMap& movingMap(std::optional<ChainMap>& made, PointSet sideStones) const {
        return moving != nullptr ? *moving : made.emplace(sideStones);
    }

    // The node's map of its children's side, derived or made in `made`.
    ChainMap& waitingMap(std::optional<ChainMap>& made, PointSet otherStones) const {
        return beforeStone != nullptr ? made.emplace(*beforeStone, stone)
                                      : made.emplace(otherStones);
    }
};

NodeResult searchNode(const Search& search, int ply, int alpha, int beta, const BoardSets& sets,
                      const HandedChains& handed);

// Plays the trial at `cell` and searches below it; returns the child's result.
// The trial is taken back, counters and all, when it goes out of scope.
NodeResult tryCandidate(const Search& search, int ply, int cell, int alpha, int beta,
                        const BoardSets& sets, ChainMap& moving, ChainMap* waiting) {
    ++trialCount;
    const int side = sideToMove(ply);
    const TrialStone trial(side, cell, trialValue(ply), moving);
    countTrial(ply, trial.play.closedLoop);
    const bool captured = trial.play.journal.count != 0;
    return searchNode(search, ply + 1, alpha, beta, afterTrial(sets, side, cell, trial.play),
                      HandedChains::toChild(moving, waiting, cell, captured));
}

// What a frontier node plays of its candidates (see searchFrontier): those
// whose stone closes a loop, and the first one whose stone closes none, which
// stands for all the others.
struct FrontierTrials {
    PointSet closing;
    PointSet played;      // `closing` and `firstPlain`
    int firstPlain = -1;  // -1 when every candidate closes a loop
};

FrontierTrials frontierTrials(PointSet candidates, ChainMap& chains) {
    FrontierTrials trials;
    trials.closing = chains.closingAmong(candidates);
    trials.played = trials.closing;
    const PointSet plain = candidates & ~trials.closing;
    if (!plain.empty()) {
        trials.firstPlain = plain.lowest();
        trials.played.add(trials.firstPlain);
    }
    return trials;
}

// The frontier shortcut: a frontier node searched without playing most of
// its children.  A leaf is worth the counters as its trial left them [LEAF],
// and a stone that closes no loop changes them by its own weight alone
// [STONE], so every such child is worth the same.  The first of them is
// offered like any child; the later ones can neither beat it [TIES] nor stop
// the loop, since the bound the node tests does not move [BOUNDS] and the
// first did not stop it.  So only the stones that close loops are still
// played: the node goes through its closing candidates and its first other
// one, in index order, and finds the same value, cell and first child.
NodeResult searchFrontier(const Search& search, int ply, int alpha, int beta, const BoardSets& sets,
                          ChainMap& chains) {
    const int side = sideToMove(ply);
    const PointSet candidates = candidatePoints(sets.of(side), sets.empty);
    if (candidates.empty()) {
        return NodeResult::withoutChildren(valueWithoutCandidates(side, evaluation()));
    }
    const FrontierTrials trials = frontierTrials(candidates, chains);
    const CounterChange stone = stoneWeight(side);
    const int plainValue =
        leafValue(search.maxPly, evaluation() + stone.playerCount + stone.computerTally);
    Best best(playerToMove(ply));
    for (PointSet tried = trials.played; !tried.empty(); tried.removeLowest()) {
        const int cell = tried.lowest();
        const int value =
            cell == trials.firstPlain
                ? plainValue
                : tryCandidate(search, ply, cell, alpha, beta, sets, chains, nullptr).value;
        best.offer(value, cell);
        if (prune(best.maximising, value, alpha, beta)) break;
    }
    return best.result();
}

// The points whose stone can change what the children of a node above the
// frontier do, for the side that moves there: its candidates that close
// loops, its first candidate that closes none (the points that searchFrontier
// plays), and what its loops could enclose.  Its loop test and its capture
// read only its own stones [OWN], so a stone elsewhere changes neither; the
// walls of each of its captures lie within its stones and its closing points,
// and more walls enclose no less [WALLS].
PointSet childrenDependOn(const BoardSets& sets, int childSide, ChainMap& childChains) {
    const FrontierTrials trials =
        frontierTrials(candidatePoints(sets.of(childSide), sets.empty), childChains);
    if (trials.closing.empty()) return trials.played;
    return trials.played | enclosedBy(sets.of(childSide) | trials.closing);
}

// The alike-trials shortcut.  The trials of a node above the frontier whose
// stone closes no loop and lies outside childrenDependOn give children that
// differ only in the bound they test: the same candidates played, the same
// loop answers and captures [OWN, WALLS], the same counters [STONE], so the
// same leaf values [LEAF] and, without candidates, the same value [NO_MOVES].
// Such a child is worth at least its first child's value v1 (at most, when it
// minimises), and the more its bound passes v1 the sooner it stops, the
// closer to v1 [BOUNDS].  After the first of these trials this node has moved
// that bound to the child's value or beyond it, so every later one is worth
// exactly v1: it stops after v1, or with the bound at v1 is worth no more
// than the first, which was v1 then.  So the first is searched and the rest
// take v1.
struct AlikeTrials {
    bool searched = false;
    int laterValue = 0;  // v1 of the first
};

// A node that plays its candidates one by one, in ascending index order.
NodeResult searchChildren(const Search& search, int ply, Depth depth, int alpha, int beta,
                          const BoardSets& sets, const HandedChains& handed, ChainMap& chains) {
    const int side = sideToMove(ply);
    const int childSide = otherSide(side);
    PointSet candidates = candidatePoints(sets.of(side), sets.empty);
    if (candidates.empty()) {
        return NodeResult::withoutChildren(valueWithoutCandidates(side, evaluation()));
    }
    std::optional<ChainMap> madeWaiting;
    ChainMap* waiting =
        depth == Depth::FRONTIER ? nullptr : &handed.waitingMap(madeWaiting, sets.of(childSide));
    // The children's maps of this side are made from this one: answered now,
    // its answers carry over to them.
    if (depth == Depth::DEEPER) chains.closingAmong(candidates);
    const PointSet dependedOn = depth == Depth::ABOVE_FRONTIER && search.shortcuts.alikeTrials
                                    ? childrenDependOn(sets, childSide, *waiting)
                                    : PointSet::all();
    AlikeTrials alike;
    Best best(playerToMove(ply));
    for (; !candidates.empty(); candidates.removeLowest()) {
        const int cell = candidates.lowest();
        if (writesTrace(ply) && cell == TRACE_POINT) console << "." << endLine;
        int value = 0;
        if (dependedOn.has(cell) || chains.closesLoopAt(cell)) {
            value = tryCandidate(search, ply, cell, alpha, beta, sets, chains, waiting).value;
        } else if (alike.searched) {
            value = alike.laterValue;
        } else {
            const NodeResult child =
                tryCandidate(search, ply, cell, alpha, beta, sets, chains, waiting);
            value = child.value;
            alike = {true, child.firstChildValue};
        }
        best.offer(value, cell);
        if (prune(best.maximising, value, alpha, beta)) break;
    }
    return best.result();
}

// One node of the search.  `sets` are the board's sets as they are now.
NodeResult searchNode(const Search& search, int ply, int alpha, int beta, const BoardSets& sets,
                      const HandedChains& handed) {
    const Depth depth = depthAt(search, ply);
    if (depth == Depth::LEAF) {
        return NodeResult::withoutChildren(leafValue(search.maxPly, evaluation()));
    }
    std::optional<ChainMap> madeMoving;
    ChainMap& chains = handed.movingMap(madeMoving, sets.of(sideToMove(ply)));
    if (depth == Depth::FRONTIER && search.shortcuts.frontier && !writesTrace(ply)) {
        return searchFrontier(search, ply, alpha, beta, sets, chains);
    }
    return searchChildren(search, ply, depth, alpha, beta, sets, handed, chains);
}

}  // namespace

int searchMoveWith(SearchShortcuts shortcuts, int ply, SearchContext& context, int& score,
                   int alpha, int beta) {
    const Search search{context.maxPly, shortcuts};
    const NodeResult result =
        searchNode(search, ply, alpha, beta, BoardSets::read(game.board), HandedChains{});
    score = result.value;
    return result.cell;
}

int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta) {
    return searchMoveWith(SearchShortcuts{}, ply, context, score, alpha, beta);
}

long long searchTrials() {
    return trialCount;
}
