// SPDX-License-Identifier: MIT
#include "ai/search.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "ai/candidates.h"
#include "board/console.h"
#include "board/game_state.h"
#include "rules/capture.h"
#include "rules/chains.h"
#include "rules/evaluation.h"

// Besides the facts of the evaluation (rules/evaluation.h), the shortcuts'
// proofs rest on two of the search's own:
//
//   [TIES]    A node takes a child only when its value is strictly better, so
//             among equal values the earliest candidate stays.
//   [BOUNDS]  A node tests only the bound its parent handed down (alpha where
//             it maximises, beta where it minimises) and moves only the other.

namespace {

long long trialCount = 0;

bool playerToMove(int ply) {
    return (ply & 1) != 0;
}

int sideToMove(int ply) {
    return playerToMove(ply) ? SIDE_PLAYER : SIDE_COMPUTER;
}

int otherSide(int side) {
    return side == SIDE_PLAYER ? SIDE_COMPUTER : SIDE_PLAYER;
}

// The attack root writes the trace from its own loop.
bool writesTrace(int ply) {
    return ply == 0;
}

// Room on the stack for a record that a node makes on some of its paths
// only.  std::optional would do, but this compiler (GCC 12) zeroes the whole
// of an optional's storage when it is made empty, and for a chain map or a
// frontier plan that costs more than most of what a node does.  The record
// must need no destructor, since the room never runs one.
template <class T>
struct Room {
    static_assert(std::is_trivially_destructible_v<T>);
    alignas(T) unsigned char bytes[sizeof(T)];

    template <class... Args>
    T& make(Args&&... args) {
        return *new (bytes) T(std::forward<Args>(args)...);
    }
    // The record made last; there must be one.
    T& made() { return *std::launder(reinterpret_cast<T*>(bytes)); }
};

struct CaptureMaps;
struct FrontierPlan;

struct Search {
    int maxPly;
    SearchShortcuts shortcuts;
    CaptureMaps* captureMaps;  // the maps after captures, kept for the whole search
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

int sumOf(CounterChange change) {
    return change.playerCount + change.computerTally;
}

// `points` become `side`'s.
void takeFor(BoardSets& sets, int side, PointSet points) {
    PointSet& mover = side == SIDE_PLAYER ? sets.player : sets.computer;
    PointSet& other = side == SIDE_PLAYER ? sets.computer : sets.player;
    mover = mover | points;
    other = other.without(points);
    sets.empty = sets.empty.without(points);
}

// A trial and the position after it.  As the move protocol plays a stone
// (rules/move.h): the loop test while the point is empty, the stone, then on a
// loop the capture of what the chain through the stone encloses, counted by
// its weights (captureChange, the stone itself being the mover's by then) and
// the loop bonus of the ply.  `enclosed` is what the capture took, the mover's
// own points included; empty without a loop.
struct Trial {
    int side;
    Position after;
    PointSet enclosed;

    // `closesLoop`: whether the stone closes a loop, as `moving`, the map of
    // the mover's stones, answers.
    Trial(const Position& before, int ply, int cell, bool closesLoop, ChainMap& moving)
        : side(sideToMove(ply)), after(before) {
        takeFor(after.sets, side, PointSet::single(cell));
        after.evaluation += sumOf(stoneWeight(side));
        if (!closesLoop) return;
        enclosed = enclosedBy(moving.chainThrough(cell));
        after.evaluation +=
            sumOf(loopBonus(ply)) + sumOf(captureChange(side, enclosed, after.sets));
        takeFor(after.sets, side, enclosed);
    }
};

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

// The maps of the stones that captures leave to one side, kept by those
// stones for the whole search.  A node made by a capture needs the map of its
// side's stones, which the capture changed: its grandparent's stones of that
// side, plus the stone of its parent's parent trial, less what the capture
// took.  The capture's walls are the other side's stones, the same in all the
// grandparent's children, whose trials add stones of this side only [OWN]: so
// the same capture below different children leaves the same stones but for
// that trial's stone, and one map of them serves them all, each deriving its
// own with its stone (ChainMap(before, cell)).  A map is kept by the very
// stones it holds, so it is never the wrong one.
struct CaptureMaps {
    static constexpr int SIZE = 8;
    int count = 0;
    PointSet stones[SIZE];
    Room<ChainMap> maps[SIZE];

    // The map of `sideStones`, kept or made; null when the store is full.
    ChainMap* of(PointSet sideStones) {
        for (int i = 0; i < count; ++i) {
            if (stones[i] == sideStones) return &maps[i].made();
        }
        if (count == SIZE) return nullptr;
        stones[count] = sideStones;
        return &maps[count++].make(sideStones);
    }
};

// What a node has for all its children besides its map of its own side.
struct RootChains;
// A node's candidates and the other side's, which its children of trials
// that took nothing have from them: the stone's side gains the points beside
// the stone, and both lose its point.
struct Candidates {
    PointSet own;
    PointSet other;
    PointSet otherClosing;  // those of `other` where a stone closes a loop
};

struct ForChildren {
    const Candidates* candidates = nullptr;  // its own and the other side's, where it has both
    ChainMap* waiting = nullptr;             // its map of the other side, where it made one
    FrontierPlan* plan = nullptr;            // its frontier children's plan, where it made one
    RootChains* ownChains = nullptr;         // its side's chains and what they enclose, kept
    bool childrenMove = false;               // its children are no leaves
    int parentStone = -1;                    // its parent's trial's stone, where that took nothing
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
//   - after a trial that captured, neither is handed: a capture changes the
//     stones of both sides, and the node makes its maps from its sets, but
//     for its own side's map, which can come from the search's CaptureMaps:
//     `movingBefore` then holds the node's side's stones less `movingStone`,
//     or all of them where that is -1.
struct HandedChains {
    ChainMap* moving = nullptr;
    ChainMap* beforeStone = nullptr;
    int stone = 0;
    ChainMap* movingBefore = nullptr;
    int movingStone = -1;
    ChainMap* waiting = nullptr;  // the other side's stones; handed to the root only
    // The chains of `moving`'s stones, or of `beforeStone`'s, and what they
    // enclose, where they are kept (at the root and below it).
    RootChains* movingChains = nullptr;
    RootChains* beforeStoneChains = nullptr;
    // The parent's candidates, with `beforeStone` and `stone`, where it had both sides'.
    const Candidates* parentCandidates = nullptr;

    // The node's candidates among `sideStones` and `empty`, had from its
    // parent's where it can.
    PointSet candidatesOf(PointSet sideStones, PointSet empty) const {
        if (parentCandidates == nullptr) return candidatePoints(sideStones, empty);
        return parentCandidates->other.without(PointSet::single(stone));
    }
    // Those of the node's `candidates` where its side's stone closes a loop,
    // `chains` being its map of its side: had from its parent's where it can,
    // since the parent's stone, of the other side, changes none of them [OWN].
    PointSet closingAmong(ChainMap& chains, PointSet candidates) const {
        if (parentCandidates == nullptr) return chains.closingAmong(candidates);
        return parentCandidates->otherClosing.without(PointSet::single(stone));
    }
    // The candidates of its children's side, had so from its parent's.
    PointSet childCandidatesOf(PointSet childStones, PointSet empty) const {
        if (parentCandidates == nullptr) return candidatePoints(childStones, empty);
        return (parentCandidates->own | PointSet::block(stone)) & empty;
    }

    // What a node hands the child of its `trial` at `cell`: `nodeMoving` is
    // the node's map of its own side, `forChildren` what else it has for its
    // children.
    static HandedChains toChild(const Search& search, ChainMap& nodeMoving,
                                const ForChildren& forChildren, int cell, const Trial& trial) {
        if (trial.enclosed.empty()) {
            HandedChains child{forChildren.waiting, &nodeMoving, cell};
            child.beforeStoneChains = forChildren.ownChains;
            child.parentCandidates = forChildren.candidates;
            return child;
        }
        if (!forChildren.childrenMove || forChildren.parentStone < 0) return {};
        return afterCapture(search, trial.after.sets, otherSide(trial.side),
                            forChildren.parentStone);
    }

    // What the child of a trial that captured is handed, `childSets` being
    // its sets and `childSide` its side: the map of its side's stones from the
    // store, with `parentStone` taken out of the key and put back by
    // derivation; nothing where the store is full.  The kept map answers the
    // child's candidates first, so that the answers carry over to every map
    // derived from it.
    static HandedChains afterCapture(const Search& search, const BoardSets& childSets,
                                     int childSide, int parentStone) {
        HandedChains child;
        const PointSet childStones = childSets.of(childSide);
        child.movingBefore =
            search.captureMaps->of(childStones.without(PointSet::single(parentStone)));
        if (child.movingBefore == nullptr) return child;
        child.movingBefore->closingAmong(candidatePoints(childStones, childSets.empty));
        child.movingStone = childStones.has(parentStone) ? parentStone : -1;
        return child;
    }

    // The stone of the parent's trial, where the node knows it, else -1.
    int parentStone() const { return beforeStone != nullptr ? stone : -1; }

    // The node's map of its own side, handed or made in `room`.
    ChainMap& movingMap(Room<ChainMap>& room, PointSet sideStones) const {
        if (moving != nullptr) return *moving;
        if (movingBefore == nullptr) return room.make(sideStones);
        return movingStone < 0 ? *movingBefore : room.make(*movingBefore, movingStone);
    }

    // The node's map of its children's side, handed, derived or made in
    // `room`.
    ChainMap& waitingMap(Room<ChainMap>& room, PointSet otherStones) const {
        if (waiting != nullptr) return *waiting;
        return beforeStone != nullptr ? room.make(*beforeStone, stone) : room.make(otherStones);
    }
};

NodeResult searchNode(const Search& search, int ply, int alpha, int beta, const Position& position,
                      const HandedChains& handed);

// What a frontier node plays of its candidates (see searchFrontier): those
// whose stone closes a loop, and the first one whose stone closes none, which
// stands for all the others.
struct FrontierTrials {
    PointSet closing;
    PointSet played;      // `closing` and `firstPlain`
    int firstPlain = -1;  // -1 when every candidate closes a loop

    FrontierTrials(PointSet candidates, PointSet closingCandidates) : closing(closingCandidates) {
        played = closing;
        const PointSet plain = candidates & ~closing;
        if (!plain.empty()) {
            firstPlain = plain.lowest();
            played.add(firstPlain);
        }
    }
};

// The chains among one side's stones at the root through the points that
// trials below ask about, and what they enclose, kept as they are found for
// the whole answer: below the root, that side's stones are the root's and at
// most one trial's stone more, and most chains among those are chains among
// the root's (FrontierPlan::findEnclosure).
struct RootChains {
    PointSet known;     // the points of `chains` found so far
    PointSet enclosed;  // those of them whose `enclosures` are found
    // Left unset but where `known` (`enclosed`) has the point, since they are
    // kept with every map of a searched position.
    PointSet::Bits chains[BOARD_POINTS];
    PointSet::Bits enclosures[BOARD_POINTS];  // what each chain encloses

    // The chain through `cell` among the stones of `root`, the root's map.
    PointSet chainAt(int cell, ChainMap& root) {
        if (!known.has(cell)) {
            chains[cell] = root.chainThrough(cell).bits;
            known.add(cell);
        }
        return {chains[cell]};
    }
    // What the chain through the known point `cell` encloses.
    PointSet enclosureAt(int cell) {
        if (!enclosed.has(cell)) {
            enclosures[cell] = enclosedBy(PointSet{chains[cell]}).bits;
            enclosed.add(cell);
        }
        return {enclosures[cell]};
    }
};

// A frontier node's candidates and what its closing trials capture, for one
// set of its side's stones.  Whether a stone closes a loop and what the loop
// encloses depend on the side's stones alone [OWN], so a node above the
// frontier makes one plan for all its children whose trials take nothing:
// their side's stones are its own, and each has one empty point less, its
// trial's, which is the one candidate it lacks.  A child whose parent's trial
// captured makes a plan of its own.  The enclosures are found when a trial
// first asks for them and kept for the siblings.
struct FrontierPlan {
    PointSet sideStones;
    PointSet candidates;
    PointSet closing;  // those of `candidates` where a stone closes a loop

    // `closingAmong` answers which of the candidates close loops; `map` holds
    // the plan's stones, or those but one (see madeWithOneMore).
    template <class ClosingAmong>
    FrontierPlan(ChainMap& map, PointSet sideStones, PointSet candidates, ClosingAmong closingAmong)
        : sideStones(sideStones),
          candidates(candidates),
          closing(closingAmong(candidates)),
          chains(&map) {}
    // The plan of the map's own stones, which the map answers.
    FrontierPlan(ChainMap& map, PointSet sideStones, PointSet candidates)
        : FrontierPlan(map, sideStones, candidates,
                       [&map](PointSet points) { return map.closingAmong(points); }) {}

    // The node's trials where its empty points are the plan's less `taken`
    // (-1 for none).
    FrontierTrials trialsWithout(int taken) const {
        if (taken < 0) return {candidates, closing};
        return trialsWithout(PointSet::single(taken));
    }
    // The same where the node lacks the points `lost` of them.
    FrontierTrials trialsWithout(PointSet lost) const {
        return {candidates.without(lost), closing.without(lost)};
    }

    // The plan's stones are those of its map and one more on `stone`; the
    // map's chains and what they enclose are kept in `kept`, where that is
    // not null (the map being the root's).
    void madeWithOneMore(int stone, RootChains* kept) {
        moreStone = stone;
        rootChains = kept;
    }

    // What the capture of a stone on the closing point `cell` takes.
    PointSet enclosedAt(int cell) {
        if (!known.has(cell)) {
            enclosures[cell] = findEnclosure(cell).bits;
            known.add(cell);
        }
        return {enclosures[cell]};
    }

   private:
    ChainMap* chains;
    RootChains* rootChains = nullptr;
    int moreStone = -1;
    PointSet moreStoneChain;  // the more stone's chain, once asked
    PointSet known;           // the cells of `enclosures` found so far
    // Left unset but where `known` has the cell: a plan is made for every node
    // above the frontier, and its closing points are few.
    PointSet::Bits enclosures[BOARD_POINTS];

    // What the capture of a stone on `cell` encloses, its walls being the
    // chain through it.  Among the map's stones and the one more, a chain
    // that the more stone does not touch is a chain among the map's, and
    // encloses what that one does; one that it touches is the chain among the
    // map's with the more stone's own chain, which joins it.  Where the more
    // stone lies in what the map's chain encloses, so does its own chain (a
    // chain of the map's beside it, not joined to the walls, cannot pass
    // them), and walls that the flood from the border does not reach change
    // nothing: the enclosure is the map chain's again.
    PointSet findEnclosure(int cell) {
        const PointSet walls =
            rootChains != nullptr ? rootChains->chainAt(cell, *chains) : chains->chainThrough(cell);
        if (moreStone < 0 || !walls.grown().has(moreStone)) {
            return rootChains != nullptr ? rootChains->enclosureAt(cell) : enclosedBy(walls);
        }
        if (rootChains != nullptr && rootChains->enclosed.has(cell)) {
            const PointSet rootEnclosure = rootChains->enclosureAt(cell);
            if (rootEnclosure.has(moreStone)) return rootEnclosure;
        }
        if (!moreStoneChain.has(moreStone)) moreStoneChain = chains->chainThrough(moreStone);
        return enclosedBy(walls | moreStoneChain);
    }
};

// The value of a frontier node's trial at the closing point `cell`: a leaf
// whose counters the trial moved by its stone, the loop bonus of its ply and
// its capture [LEAF], the capture reckoned with the stone already the mover's.
int closingLeafValue(const Search& search, int ply, const Position& position, FrontierPlan& plan,
                     int cell) {
    ++trialCount;
    const int side = sideToMove(ply);
    const PointSet enclosed = plan.enclosedAt(cell).without(PointSet::single(cell));
    return leafValue(search.maxPly, position.evaluation + sumOf(stoneWeight(side)) +
                                        sumOf(loopBonus(ply)) +
                                        sumOf(captureChange(side, enclosed, position.sets)));
}

// A frontier node whose candidates, `candidates`, close no loop, when the
// counters sum to `evaluation`: it is worth its first child, or has none.
NodeResult frontierWithoutLoops(const Search& search, int ply, int evaluation,
                                PointSet candidates) {
    const int side = sideToMove(ply);
    if (candidates.empty()) {
        return NodeResult::withoutChildren(valueWithoutCandidates(side, evaluation));
    }
    const int plainValue = leafValue(search.maxPly, evaluation + sumOf(stoneWeight(side)));
    return {candidates.lowest(), plainValue, plainValue};
}

// The frontier shortcut: a frontier node searched without playing most of
// its children.  A leaf is worth the counters as its trial left them [LEAF],
// and a stone that closes no loop changes them by its own weight alone
// [STONE], so every such child is worth the same.  The first of them is
// offered like any child; the later ones can neither beat it [TIES] nor stop
// the loop, since the bound the node tests does not move [BOUNDS] and the
// first did not stop it.  So only the stones that close loops are still
// played, each a leaf reckoned from its capture: the node goes through its
// closing candidates and its first other one, in index order, and finds the
// same value, cell and first child, which `trials` are of `plan`.
NodeResult searchFrontier(const Search& search, int ply, int alpha, int beta,
                          const Position& position, FrontierPlan& plan,
                          const FrontierTrials& trials) {
    if (trials.closing.empty())
        return frontierWithoutLoops(search, ply, position.evaluation, trials.played);
    const int plainValue =
        leafValue(search.maxPly, position.evaluation + sumOf(stoneWeight(sideToMove(ply))));
    Best best(playerToMove(ply));
    for (PointSet tried = trials.played; !tried.empty(); tried.removeLowest()) {
        const int cell = tried.lowest();
        const int value = cell == trials.firstPlain
                              ? plainValue
                              : closingLeafValue(search, ply, position, plan, cell);
        best.offer(value, cell);
        if (prune(best.maximising, value, alpha, beta)) break;
    }
    return best.result();
}

// The frontier child of the trial at `cell` of a node above the frontier
// whose stone closes no loop, from the node's plan: its position is the
// node's with the stone, worth the stone's weight more [STONE], and it lacks
// the stone's point of the plan's empty points.  Where none of its
// candidates closes a loop its value follows from the counters alone, and its
// position need not be made.
NodeResult plannedFrontierChild(const Search& search, int ply, int cell, int alpha, int beta,
                                const Position& position, FrontierPlan& plan) {
    const int side = sideToMove(ply);
    const int evaluation = position.evaluation + sumOf(stoneWeight(side));
    const PointSet lost = PointSet::single(cell);
    if (plan.closing.without(lost).empty())
        return frontierWithoutLoops(search, ply + 1, evaluation, plan.candidates.without(lost));
    const FrontierTrials trials = plan.trialsWithout(cell);
    Position after{position.sets, evaluation};
    takeFor(after.sets, side, PointSet::single(cell));
    return searchFrontier(search, ply + 1, alpha, beta, after, plan, trials);
}

// The points whose stone can change what the children of a node above the
// frontier do, for the side that moves there: its candidates that close
// loops, its first candidate that closes none (the points that searchFrontier
// plays), and what its loops could enclose.  Its loop test and its capture
// read only its own stones [OWN], so a stone elsewhere changes neither; the
// walls of each of its captures lie within its stones and its closing points,
// and more walls enclose no less [WALLS].
PointSet childrenDependOn(const FrontierPlan& plan) {
    const FrontierTrials trials = plan.trialsWithout(-1);
    if (trials.closing.empty()) return trials.played;
    return trials.played | enclosedBy(plan.sideStones | trials.closing);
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
//
// And the rest need not be visited at all once one of them has been offered
// v1: offering v1 again changes nothing.  It cannot beat the best [TIES],
// the bound this node moves is at v1 or beyond it already, and the bound it
// tests has not moved [BOUNDS], so v1 stops the loop no more than it did.
// From then on the node goes through its other trials alone.
//
// What the children depend on costs a flood, and most nodes stop before
// their second trial whose stone closes no loop, so it is found only then.
// The first such trial is searched either way; once the set is known, it is
// taken for the first alike trial if it lies outside.
struct AlikeTrials {
    // What a trial is to the shortcut: one to play, the first that closes no
    // loop (played), the first alike one (played), or a later alike one.
    enum class Kind { PLAYED, FIRST_PLAIN, FIRST_ALIKE, LATER_ALIKE };

    bool searched = false;
    int laterValue = 0;  // v1 of the first
    bool dependenceKnown;
    PointSet dependedOn = PointSet::all();  // every point until it is known
    int firstPlain = -1;                    // the first trial whose stone closes no loop
    int firstPlainLater = 0;                // and its first child's value

    // `plan`, the children's plan, is null where the shortcut is off, and
    // every trial depends.
    explicit AlikeTrials(const FrontierPlan* plan) : dependenceKnown(plan == nullptr) {}

    // What the trial at `cell` is, `closesLoop` telling whether its stone
    // closes one; the dependence set is found here when it is first needed.
    Kind kindOf(int cell, bool closesLoop, const FrontierPlan* plan) {
        if (closesLoop) return Kind::PLAYED;
        if (!dependenceKnown && firstPlain < 0) return Kind::FIRST_PLAIN;
        if (!dependenceKnown) know(childrenDependOn(*plan));
        if (dependedOn.has(cell)) return Kind::PLAYED;
        return searched ? Kind::LATER_ALIKE : Kind::FIRST_ALIKE;
    }
    // The trial at `cell`, of kind `kind`, was played; its first child was
    // worth `firstChildValue`.
    void played(Kind kind, int cell, int firstChildValue) {
        if (kind == Kind::FIRST_PLAIN) {
            firstPlain = cell;
            firstPlainLater = firstChildValue;
        }
        if (kind == Kind::FIRST_ALIKE) searchedOne(firstChildValue);
    }

   private:
    void know(PointSet dependence) {
        dependedOn = dependence;
        dependenceKnown = true;
        if (!dependedOn.has(firstPlain)) searchedOne(firstPlainLater);
    }
    void searchedOne(int firstChildValue) {
        searched = true;
        laterValue = firstChildValue;
    }
};

// Plays the trial at `cell` and searches below it; returns the child's result.
// A frontier child whose trial took nothing plays its parent's plan.
NodeResult tryCandidate(const Search& search, int ply, int cell, bool closesLoop, int alpha,
                        int beta, const Position& position, ChainMap& moving,
                        const ForChildren& forChildren) {
    ++trialCount;
    FrontierPlan* plan = forChildren.plan;
    if (plan != nullptr && !closesLoop)
        return plannedFrontierChild(search, ply, cell, alpha, beta, position, *plan);
    const Trial trial(position, ply, cell, closesLoop, moving);
    // A capture that takes none of the frontier side's stones leaves its
    // loops and what they enclose as they were [OWN]: the child lacks only the
    // points taken of the plan's empty ones.
    const PointSet frontierStones = position.sets.of(otherSide(trial.side));
    if (plan != nullptr && (trial.enclosed & frontierStones).empty()) {
        return searchFrontier(search, ply + 1, alpha, beta, trial.after, *plan,
                              plan->trialsWithout(trial.enclosed | PointSet::single(cell)));
    }
    return searchNode(search, ply + 1, alpha, beta, trial.after,
                      HandedChains::toChild(search, moving, forChildren, cell, trial));
}

// The maps of both sides' stones of the last position searched, and the
// chains through their points.  The computer's answer searches one position
// twice, from either side, and a map's answers depend on its stones alone, so
// the second search finds the maps made and mostly answered.  A map is kept by
// its stones, so it is never the wrong one.
//
// Between one answer and the next a side mostly gains one stone, its move, so
// its map is derived from the kept one with that stone (ChainMap(before,
// cell)), into the other of two rooms, and most of its numbering and answers
// carry over; other changes make the map afresh.
struct KeptMaps {
    PointSet stones[2];
    bool made[2] = {false, false};
    int current[2] = {0, 0};  // the room of each side's map
    Room<ChainMap> maps[2][2];
    Room<RootChains> rootChains[2];

    ChainMap& of(int side, PointSet sideStones) {
        if (made[side] && stones[side] == sideStones) return maps[side][current[side]].made();
        const PointSet added = sideStones.without(stones[side]);
        const bool oneMore = made[side] && !added.empty() &&
                             sideStones.without(added) == stones[side] &&
                             added == PointSet::single(added.lowest());
        if (oneMore) {
            ChainMap& before = maps[side][current[side]].made();
            current[side] = 1 - current[side];
            maps[side][current[side]].make(before, added.lowest());
        } else {
            maps[side][current[side]].make(sideStones);
        }
        Room<ChainMap>& room = maps[side][current[side]];
        rootChains[side].make();
        stones[side] = sideStones;
        made[side] = true;
        return room.made();
    }

    RootChains& chainsOf(int side) { return rootChains[side].made(); }

    // The point sets of `board`, read again only where its cells differ from
    // those of the last board read: the answer's second search reads the
    // board of its first.
    BoardSets setsOf(const Grid& board) {
        const std::size_t bytes = sizeof(int) * BOARD_POINTS;
        if (!boardRead || std::memcmp(cells, board.cells, bytes) != 0) {
            std::memcpy(cells, board.cells, bytes);
            sets = BoardSets::read(board);
            boardRead = true;
        }
        return sets;
    }

   private:
    bool boardRead = false;
    int cells[BOARD_POINTS] = {};
    BoardSets sets;
};

KeptMaps keptMaps;

// The plan of a node above the frontier for its children, whose side's
// stones are `childStones`.  Where the node has no map of that side but has
// its parent's, with the parent's stone, it asks that map about the stones
// and the stone, which costs less than making their map; else it asks its map
// of that side, `waiting`, made in `waitingRoom` where it has none.
FrontierPlan& makePlan(Room<FrontierPlan>& planRoom, Room<ChainMap>& waitingRoom,
                       const HandedChains& handed, ChainMap* waiting, PointSet childStones,
                       PointSet empty) {
    if (waiting == nullptr && handed.beforeStone != nullptr) {
        ChainMap& before = *handed.beforeStone;
        const int stone = handed.stone;
        FrontierPlan& plan =
            planRoom.make(before, childStones, handed.childCandidatesOf(childStones, empty),
                          [&before, stone](PointSet points) {
                              return before.closingAmongWithStone(stone, points);
                          });
        plan.madeWithOneMore(stone, handed.beforeStoneChains);
        return plan;
    }
    ChainMap& chains = waiting != nullptr ? *waiting : handed.waitingMap(waitingRoom, childStones);
    return planRoom.make(chains, childStones, candidatePoints(childStones, empty));
}

// A node above the frontier where no stone closes a loop: its side's
// candidates close none, nor do the frontier side's after any of them, whose
// loops depend on that side's stones alone [OWN].  Each trial then moves the
// counters by its stone alone [STONE], and each child is worth its one plain
// child [LEAF], or its value without candidates [NO_MOVES] where the trial
// took the frontier side's last candidate.  Unless one trial can take that
// last one, every child is worth the same, and the node is worth its first
// child whatever its bounds [TIES]: no trial needs playing.  The value, or
// NOT_SETTLED where a trial can take the last candidate.
constexpr int NOT_SETTLED = 2 * SEARCH_INFINITY;
int settledValue(const Search& search, int ply, const Position& position, const FrontierPlan& plan,
                 PointSet candidates) {
    const int childSide = otherSide(sideToMove(ply));
    const int childEvaluation = position.evaluation + sumOf(stoneWeight(sideToMove(ply)));
    const PointSet frontier = plan.candidates;
    if (frontier.empty()) return valueWithoutCandidates(childSide, childEvaluation);
    if (frontier == PointSet::single(frontier.lowest()) && candidates.has(frontier.lowest()))
        return NOT_SETTLED;
    return leafValue(search.maxPly, childEvaluation + sumOf(stoneWeight(childSide)));
}

// Which of a node's candidates close loops: had from the parent where it
// can, else asked as the trials come.
struct CandidateLoops {
    ChainMap* chains;
    bool known;
    PointSet closing;  // where `known`

    bool at(int cell) const { return known ? closing.has(cell) : chains->closesLoopAt(cell); }
    PointSet among(PointSet points) const {
        return known ? closing & points : chains->closingAmong(points);
    }
};

// The rooms in a node's frame for what it makes for its children.
struct ChildRooms {
    Room<ChainMap> waiting;
    Room<FrontierPlan> plan;
    Candidates candidates;
};

// What a node makes for its children, whose side's stones are among `sets`:
// its map of their side where they play on maps, their plan where they are
// frontier nodes, both sides' candidates where they are deeper.
ForChildren forChildrenOf(const Search& search, Depth depth, const BoardSets& sets, int childSide,
                          const HandedChains& handed, PointSet candidates, ChildRooms& rooms) {
    ForChildren forChildren;
    forChildren.childrenMove = depth != Depth::FRONTIER;
    forChildren.parentStone = handed.parentStone();
    forChildren.ownChains = handed.movingChains;
    // Frontier children with a plan need no map of their side.
    const bool childrenPlanned = depth == Depth::ABOVE_FRONTIER && search.shortcuts.frontier;
    if (forChildren.childrenMove && !childrenPlanned)
        forChildren.waiting = &handed.waitingMap(rooms.waiting, sets.of(childSide));
    if (depth == Depth::DEEPER) {
        const PointSet other = candidatePoints(sets.of(childSide), sets.empty);
        rooms.candidates = {candidates, other, forChildren.waiting->closingAmong(other)};
        forChildren.candidates = &rooms.candidates;
    }
    if (depth == Depth::ABOVE_FRONTIER) {
        forChildren.plan = &makePlan(rooms.plan, rooms.waiting, handed, forChildren.waiting,
                                     sets.of(childSide), sets.empty);
    }
    return forChildren;
}

// A node that plays its candidates one by one, in ascending index order.
NodeResult searchChildren(const Search& search, int ply, Depth depth, int alpha, int beta,
                          const Position& position, const HandedChains& handed, ChainMap& chains) {
    const int side = sideToMove(ply);
    const BoardSets& sets = position.sets;
    const PointSet candidates = handed.candidatesOf(sets.of(side), sets.empty);
    if (candidates.empty()) {
        return NodeResult::withoutChildren(valueWithoutCandidates(side, position.evaluation));
    }
    // Where the children's maps of this side are made from this one, it
    // answers at once, for its answers to carry over to them.
    const bool closingHanded = handed.parentCandidates != nullptr;
    const CandidateLoops loops{
        &chains, closingHanded,
        closingHanded ? handed.closingAmong(chains, candidates) : PointSet{}};
    if (depth == Depth::DEEPER && !loops.known) chains.closingAmong(candidates);
    ChildRooms rooms;
    ForChildren forChildren =
        forChildrenOf(search, depth, sets, otherSide(side), handed, candidates, rooms);
    const bool childrenPlanned = depth == Depth::ABOVE_FRONTIER && search.shortcuts.frontier;
    if (childrenPlanned && search.shortcuts.alikeTrials && !writesTrace(ply) &&
        forChildren.plan->closing.empty() && loops.among(candidates).empty()) {
        if (const int value = settledValue(search, ply, position, *forChildren.plan, candidates);
            value != NOT_SETTLED) {
            return {candidates.lowest(), value, value};
        }
    }
    const FrontierPlan* dependencePlan = search.shortcuts.alikeTrials ? forChildren.plan : nullptr;
    if (!childrenPlanned) forChildren.plan = nullptr;
    AlikeTrials alike(dependencePlan);
    Best best(playerToMove(ply));
    for (PointSet left = candidates; !left.empty();) {
        const int cell = left.lowest();
        left.removeLowest();
        if (writesTrace(ply) && cell == TRACE_POINT) console << "." << endLine;
        const bool closesLoop = loops.at(cell);
        const AlikeTrials::Kind kind = alike.kindOf(cell, closesLoop, dependencePlan);
        int value = alike.laterValue;
        if (kind == AlikeTrials::Kind::LATER_ALIKE) {
            left = left & (alike.dependedOn | loops.among(left));
        } else {
            const NodeResult child = tryCandidate(search, ply, cell, closesLoop, alpha, beta,
                                                  position, chains, forChildren);
            value = child.value;
            alike.played(kind, cell, child.firstChildValue);
        }
        best.offer(value, cell);
        if (prune(best.maximising, value, alpha, beta)) break;
    }
    return best.result();
}

// One node of the search, at `position`.
NodeResult searchNode(const Search& search, int ply, int alpha, int beta, const Position& position,
                      const HandedChains& handed) {
    const Depth depth = depthAt(search, ply);
    if (depth == Depth::LEAF) {
        return NodeResult::withoutChildren(leafValue(search.maxPly, position.evaluation));
    }
    const bool frontierShortcut =
        depth == Depth::FRONTIER && search.shortcuts.frontier && !writesTrace(ply);
    const PointSet sideStones = position.sets.of(sideToMove(ply));
    Room<ChainMap> movingRoom;
    ChainMap& chains = handed.movingMap(movingRoom, sideStones);
    if (frontierShortcut) {
        FrontierPlan plan(chains, sideStones, candidatePoints(sideStones, position.sets.empty));
        return searchFrontier(search, ply, alpha, beta, position, plan, plan.trialsWithout(-1));
    }
    return searchChildren(search, ply, depth, alpha, beta, position, handed, chains);
}

}  // namespace

int searchMoveWith(SearchShortcuts shortcuts, int ply, SearchContext& context, int& score,
                   int alpha, int beta) {
    CaptureMaps captureMaps;
    const Search search{context.maxPly, shortcuts, &captureMaps};
    const Position root{keptMaps.setsOf(game.board), game.playerCount + game.computerTally};
    const int side = sideToMove(ply);
    HandedChains handed;
    handed.moving = &keptMaps.of(side, root.sets.of(side));
    handed.movingChains = &keptMaps.chainsOf(side);
    handed.waiting = &keptMaps.of(otherSide(side), root.sets.of(otherSide(side)));
    const NodeResult result = searchNode(search, ply, alpha, beta, root, handed);
    score = result.value;
    return result.cell;
}

int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta) {
    return searchMoveWith(SearchShortcuts{}, ply, context, score, alpha, beta);
}

ChainMap& chainMapOf(int side) {
    return keptMaps.of(side, keptMaps.setsOf(game.board).of(side));
}

long long searchTrials() {
    return trialCount;
}
