#include "ai/search.h"

#include <optional>

#include "ai/candidates.h"
#include "board/console.h"
#include "board/game_state.h"
#include "rules/capture.h"
#include "rules/move.h"

namespace {

int evaluation() {
    return game.playerCount + game.computerTally;
}

int leafValue(const SearchContext& context, int evaluation) {
    return evaluation - (context.maxPly == DISCOUNTED_LEAF_MAX_PLY ? 1 : 0);
}

bool playerToMove(int ply) {
    return ply % 2 == 1;
}

int trialValue(int ply) {
    return playerToMove(ply) ? ply + 1 : -(ply + 1);
}

// What a trial adds to the counters besides its capture: the stone and, when
// it closes a loop, the loop bonus of its ply.
void countTrial(int ply, bool closedLoop) {
    if (playerToMove(ply)) {
        game.playerCount += 1;
        if (closedLoop) game.playerCount += 20 - 5 * ply;
    } else {
        game.computerTally -= 1;
        if (closedLoop) game.computerTally += 2 * ply - 8;
    }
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

// `firstValue`, where given, receives the value of the node's first child, or
// the node's own value when it has no candidate (only nodes above the leaves
// fill it in).
struct HandedChains;
int searchNode(int ply, SearchContext& context, int& score, int alpha, int beta,
               const BoardSets& sets, const HandedChains& handed, int* firstValue = nullptr);

// A node without candidates is worth the counters, one less when the
// computer is to move.
int valueWithoutCandidates(bool maximising) {
    return evaluation() - (maximising ? 0 : 1);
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

struct Best {
    int value;
    int cell = 0;

    explicit Best(bool maximising) : value(maximising ? -SEARCH_INFINITY : SEARCH_INFINITY) {}
    // Equal values keep the earlier candidate.
    void offer(bool maximising, int childValue, int childCell) {
        if (maximising ? childValue > value : childValue < value) {
            value = childValue;
            cell = childCell;
        }
    }
};

// The chains of the two sides at one node.  The mover's chains serve every
// trial of the node; the other side's serve every child whose trial captured
// nothing, since the mover's stone alone leaves the other side's stones as
// they were.
struct NodeChains {
    ChainMap& moving;
    ChainMap* waiting;  // null where the children are leaves
};

// What a node is handed of its parent's chains: those of its own side, and
// those of the side that has just moved as they were before its stone, which
// the node's own map of that side is made from.  Null after a capture.
struct HandedChains {
    ChainMap* moving = nullptr;
    const ChainMap* beforeStone = nullptr;
    int stone = 0;
};

// Plays the trial at `cell` and searches below it; returns the child's value.
// The trial is taken back, counters and all, when it goes out of scope.
int tryCandidate(int ply, int cell, SearchContext& context, int alpha, int beta,
                 const BoardSets& sets, NodeChains chains, int* firstValue = nullptr) {
    const int side = playerToMove(ply) ? SIDE_PLAYER : SIDE_COMPUTER;
    const TrialStone trial(side, cell, trialValue(ply), chains.moving);
    countTrial(ply, trial.play.closedLoop);
    const bool captured = trial.play.journal.count != 0;
    const HandedChains handed =
        captured ? HandedChains{} : HandedChains{chains.waiting, &chains.moving, cell};
    int value = 0;
    searchNode(ply + 1, context, value, alpha, beta, afterTrial(sets, side, cell, trial.play),
               handed, firstValue);
    return value;
}

// What a node whose children are leaves plays of its candidates (see
// searchAboveLeaves): those whose stone closes a loop, and the first one whose
// stone closes none, which stands for all the others.
struct AboveLeavesTrials {
    PointSet closing;
    PointSet played;      // `closing` and `firstPlain`
    int firstPlain = -1;  // -1 when every candidate closes a loop
};

AboveLeavesTrials aboveLeavesTrials(PointSet candidates, ChainMap& chains) {
    AboveLeavesTrials trials;
    trials.closing = chains.closingAmong(candidates);
    trials.played = trials.closing;
    const PointSet plain = candidates & ~trials.closing;
    if (!plain.empty()) {
        trials.firstPlain = plain.lowest();
        trials.played.add(trials.firstPlain);
    }
    return trials;
}

// A node whose children are leaves, searched without playing most of them.
// A leaf is worth the counters as its trial left them, and a stone that
// closes no loop changes them by its own count alone, so every such child is
// worth the same.  The first of them is offered like any child; the later
// ones can neither beat it (ties keep the earlier) nor stop the loop (the
// bound the node tests does not move), so only the stones that close loops
// are still played: the node goes through its closing candidates and its
// first other one, in index order.  Same value and cell.
int searchAboveLeaves(int ply, SearchContext& context, int& score, int alpha, int beta,
                      const BoardSets& sets, ChainMap& chains, int* firstValue) {
    const bool maximising = playerToMove(ply);
    const int side = maximising ? SIDE_PLAYER : SIDE_COMPUTER;
    const PointSet candidates = candidatePoints(sets.of(side), sets.empty);
    if (candidates.empty()) {
        score = valueWithoutCandidates(maximising);
        if (firstValue != nullptr) *firstValue = score;
        return 0;
    }
    const AboveLeavesTrials trials = aboveLeavesTrials(candidates, chains);
    const int plainValue = leafValue(context, evaluation() + (maximising ? 1 : -1));
    Best best(maximising);
    for (PointSet tried = trials.played; !tried.empty(); tried.removeLowest()) {
        const int cell = tried.lowest();
        const int value = cell == trials.firstPlain ? plainValue
                                                    : tryCandidate(ply, cell, context, alpha, beta,
                                                                   sets, {chains, nullptr});
        if (firstValue != nullptr) {
            *firstValue = value;
            firstValue = nullptr;
        }
        best.offer(maximising, value, cell);
        if (prune(maximising, value, alpha, beta)) break;
    }
    score = best.value;
    return best.cell;
}

// The points whose stone can change what the children of a node above the
// last one do, for the side that moves there: its candidates that close loops,
// its first candidate that closes none (the points that searchAboveLeaves
// plays), and what its loops could enclose.  Its loop test and its capture
// read only its own stones, so a stone elsewhere changes neither; the walls of
// each of its captures lie within its stones and its closing points, and more
// walls enclose no less.
PointSet childrenDependOn(const BoardSets& sets, int childSide, ChainMap& childChains) {
    const AboveLeavesTrials trials =
        aboveLeavesTrials(candidatePoints(sets.of(childSide), sets.empty), childChains);
    if (trials.closing.empty()) return trials.played;
    return trials.played | enclosedBy(sets.of(childSide) | trials.closing);
}

// The trials of a node above the last one whose stone closes no loop and lies
// outside childrenDependOn give children that differ only in the bound they
// test: same candidates played, same loop answers, captures and counters.
// Such a child is worth at least its first child's value v1 (at most, when it
// minimises), and the more its bound passes v1 the sooner it stops, the
// closer to v1.  After the first of these trials this node has moved that
// bound to the child's value or beyond it, so every later one is worth
// exactly v1: it stops after v1, or with the bound at v1 is worth no more than
// the first, which was v1 then.  So the first is searched and the rest take v1.
struct AlikeTrials {
    bool searched = false;
    int laterValue = 0;  // v1 of the first
};

// One node of the search.  `sets` are the board's sets as they are now.
int searchNode(int ply, SearchContext& context, int& score, int alpha, int beta,
               const BoardSets& sets, const HandedChains& handed, int* firstValue) {
    if (ply >= context.maxPly) {
        score = leafValue(context, evaluation());
        return 0;
    }
    const bool maximising = playerToMove(ply);
    const int side = maximising ? SIDE_PLAYER : SIDE_COMPUTER;
    std::optional<ChainMap> ownChains;
    ChainMap& chains = handed.moving != nullptr ? *handed.moving : ownChains.emplace(sets.of(side));
    // The trace belongs to the attack root's own loop.
    if (ply + 1 >= context.maxPly && ply != 0) {
        return searchAboveLeaves(ply, context, score, alpha, beta, sets, chains, firstValue);
    }
    // In ascending index order, as candidatePoints lists them.
    PointSet candidates = candidatePoints(sets.of(side), sets.empty);
    if (candidates.empty()) {
        score = valueWithoutCandidates(maximising);
        return 0;
    }
    const bool childrenAreLeaves = ply + 1 >= context.maxPly;
    const int childSide = maximising ? SIDE_COMPUTER : SIDE_PLAYER;
    std::optional<ChainMap> waiting;
    if (childrenAreLeaves) {
        // no child moves again
    } else if (handed.beforeStone != nullptr) {
        waiting.emplace(*handed.beforeStone, handed.stone);
    } else {
        waiting.emplace(sets.of(childSide));
    }
    // The children's maps of this side are made from this one: answered now,
    // its answers carry over to them.
    if (ply + 2 < context.maxPly) chains.closingAmong(candidates);
    const NodeChains nodeChains{chains, waiting ? &*waiting : nullptr};
    const bool aboveLast = !childrenAreLeaves && ply + 2 >= context.maxPly;
    const PointSet dependedOn =
        aboveLast ? childrenDependOn(sets, childSide, *waiting) : PointSet::all();
    AlikeTrials alike;
    Best best(maximising);
    for (; !candidates.empty(); candidates.removeLowest()) {
        const int cell = candidates.lowest();
        if (cell == TRACE_POINT && ply == 0) console << "." << endLine;
        int value = 0;
        if (dependedOn.has(cell) || chains.closesLoopAt(cell)) {
            value = tryCandidate(ply, cell, context, alpha, beta, sets, nodeChains);
        } else if (alike.searched) {
            value = alike.laterValue;
        } else {
            value =
                tryCandidate(ply, cell, context, alpha, beta, sets, nodeChains, &alike.laterValue);
            alike.searched = true;
        }
        best.offer(maximising, value, cell);
        if (prune(maximising, value, alpha, beta)) break;
    }
    score = best.value;
    return best.cell;
}

}  // namespace

int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta) {
    return searchNode(ply, context, score, alpha, beta, BoardSets::read(game.board),
                      HandedChains{});
}
