// SPDX-License-Identifier: MIT
// The node loop and the entry point.  The devices that skip work live in
// files of their own, each with its proof: ai/frontier.h (the frontier plan,
// its trials and the settled node), ai/alike_trials.h, ai/kept_maps.h and
// ai/capture_maps.h;
// what every part shares, the trial's value among it, in ai/search_node.h.
#include "ai/search.h"

#include "ai/alike_trials.h"
#include "ai/candidates.h"
#include "ai/capture_maps.h"
#include "ai/frontier.h"
#include "ai/handed_chains.h"
#include "ai/kept_maps.h"
#include "ai/room.h"
#include "ai/search_node.h"
#include "board/game_state.h"
#include "log/console.h"
#include "rules/chains.h"
#include "rules/evaluation.h"
#include "rules/invariant.h"

using namespace search_parts;

namespace {

NodeResult searchNode(const Search& search, int ply, int alpha, int beta, const Position& position,
                      const HandedChains& handed);
NodeResult searchChildren(const Search& search, int ply, Depth depth, int alpha, int beta,
                          const Position& position, const HandedChains& handed, ChainMap& chains);

}  // namespace

// The root: the position on the board, searched with the kept maps of both
// sides.  The defend root (ply 1) has the player to move, the attack root
// (ply 0) the computer.
int searchMoveWith(SearchShortcuts shortcuts, int ply, SearchContext& context, int& score,
                   int alpha, int beta) {
    const Search search{context.maxPly, shortcuts};
    captureMaps.reset();
    const Position root{BoardSets::read(game.board), game.playerCount + game.computerTally};
    const int side = sideToMove(ply);
    ChainMap& moving = keptMaps.of(side, root.sets.of(side));
    ChainMap& waiting = keptMaps.of(otherSide(side), root.sets.of(otherSide(side)));
    const NodeResult result =
        searchNode(search, ply, alpha, beta, root, HandedChains::root(moving, waiting));
    score = result.value;
    return result.cell;
}

int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta) {
    return searchMoveWith(SearchShortcuts{}, ply, context, score, alpha, beta);
}

long long searchTrials() {
    return trialsPlayed;
}

void forgetKeptMaps() {
    keptMaps.reset();
}

namespace {

// One node of the search, at `position`: a leaf's value, or the minimax of
// its children, a frontier node's through its plan.
NodeResult searchNode(const Search& search, int ply, int alpha, int beta, const Position& position,
                      const HandedChains& handed) {
    const Depth depth = depthAt(search, ply);
    if (depth == Depth::LEAF) {
        return NodeResult::withoutChildren(leafValue(search.maxPly, position.evaluation));
    }
    const bool frontier =
        depth == Depth::FRONTIER && search.shortcuts.frontier && !writesTrace(ply);
    if (frontier && search.shortcuts.captureMaps && handed.grandStone() != NO_POINT)
        return searchFrontierBelowCapture(search, ply, alpha, beta, position, handed.grandStone());
    Room<ChainMap> movingRoom;
    ChainMap& chains = handed.movingMap(movingRoom, position.sets.of(sideToMove(ply)));
    if (frontier) return searchFrontierNode(search, ply, alpha, beta, position, chains);
    return searchChildren(search, ply, depth, alpha, beta, position, handed, chains);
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

// What a node above the frontier makes for its children's devices: the plan
// that the frontier children play, the alike trials read and the settled
// node asks.
struct ChildPlans {
    FrontierPlan* played = nullptr;      // where the frontier shortcut is on
    FrontierPlan* dependence = nullptr;  // where the alike trials are on
    FrontierPlan* settling = nullptr;    // where the settled node is on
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
                          const HandedChains& handed, PointSet candidates, ChildRooms& rooms,
                          ChildPlans& plans) {
    ForChildren forChildren;
    const SearchShortcuts& on = search.shortcuts;
    // Frontier children with a plan need no map of their side.
    const bool childrenPlanned = depth == Depth::ABOVE_FRONTIER && on.frontier;
    if (depth != Depth::FRONTIER && !childrenPlanned)
        forChildren.waiting = &handed.waitingMap(rooms.waiting, sets.of(childSide));
    if (depth == Depth::DEEPER) {
        const PointSet other = candidatePoints(sets.of(childSide), sets.empty);
        rooms.candidates = {candidates, other, forChildren.waiting->closingAmong(other)};
        forChildren.candidates = &rooms.candidates;
    }
    if (depth == Depth::ABOVE_FRONTIER && (on.frontier || on.alikeTrials || on.settledNode)) {
        FrontierPlan& plan = makePlan(rooms.plan, rooms.waiting, handed, forChildren.waiting,
                                      sets.of(childSide), sets.empty);
        plans = {on.frontier ? &plan : nullptr, on.alikeTrials ? &plan : nullptr,
                 on.settledNode ? &plan : nullptr};
        forChildren.plan = plans.played;
    }
    return forChildren;
}

// The settled node's exit: its value where no stone of the node's side nor
// of its children's closes a loop and it is settled (ai/frontier.h).
std::optional<int> settledNodeValue(const Search& search, int ply, const Position& position,
                                    const ChildPlans& plans, PointSet candidates,
                                    const CandidateLoops& loops) {
    if (plans.settling == nullptr) return std::nullopt;
    if (!plans.settling->closing.empty() || !loops.among(candidates).empty()) return std::nullopt;
    return settledValue(search, ply, position, *plans.settling, candidates);
}

// Plays the trial at `cell` and searches below it; returns the child's result.
// A frontier child whose trial took nothing plays its parent's plan.
NodeResult tryCandidate(const Search& search, int ply, int cell, bool closesLoop, int alpha,
                        int beta, const Position& position, const HandedChains& handed,
                        ChainMap& moving, const ForChildren& forChildren) {
    ++trialsPlayed;
    if (forChildren.plan != nullptr && !closesLoop)
        return plannedFrontierChild(search, ply, cell, alpha, beta, position, *forChildren.plan);
    const Trial trial(position, ply, cell, closesLoop, moving);
    return searchNode(search, ply + 1, alpha, beta, trial.after,
                      HandedChains::toChild(handed, moving, forChildren, cell, trial));
}

// A node that plays its candidates one by one, in ascending index order: the
// minimax with the game's prune, and the alike trials' values where they
// stand for trials.
NodeResult searchChildren(const Search& search, int ply, Depth depth, int alpha, int beta,
                          const Position& position, const HandedChains& handed, ChainMap& chains) {
    const int side = sideToMove(ply);
    const BoardSets& sets = position.sets;
    const PointSet candidates = handed.candidatesOf(sets.of(side), sets.empty);
    if (candidates.empty()) {
        return NodeResult::withoutChildren(valueWithoutCandidates(side, position.evaluation));
    }
    const bool closingHanded = handed.candidatesHanded();
    const CandidateLoops loops{&chains, closingHanded,
                               closingHanded ? handed.handedClosing() : PointSet{}};
    ChildRooms rooms;
    ChildPlans plans;
    const ForChildren forChildren =
        forChildrenOf(search, depth, sets, otherSide(side), handed, candidates, rooms, plans);
    // The attack root writes its trace from this loop, before the trial at
    // TRACE_POINT: neither the settled node nor the alike trials may skip
    // that visit.  Its children may still play their plan.
    if (writesTrace(ply)) plans.dependence = plans.settling = nullptr;
    if (const auto value = settledNodeValue(search, ply, position, plans, candidates, loops))
        return {candidates.lowest(), *value, *value};
    AlikeTrials alike(plans.dependence);
    Best best(playerToMove(ply));
    for (PointSet left = candidates; !left.empty();) {
        const int cell = left.lowest();
        left.removeLowest();  // `left` holds the candidates still to visit
        KVADRIN_ASSERT(sets.empty.has(cell));
        if (writesTrace(ply) && cell == TRACE_POINT) console << "." << endLine;
        const bool closesLoop = loops.at(cell);
        const AlikeTrials::Kind kind = alike.kindOf(cell, closesLoop, plans.dependence);
        int value = 0;
        if (kind == AlikeTrials::Kind::LATER_ALIKE) {
            value = alike.laterValue;
            left = left.without(alike.passedOver(left, loops.among(left)));
        } else {
            const NodeResult child = tryCandidate(search, ply, cell, closesLoop, alpha, beta,
                                                  position, handed, chains, forChildren);
            value = child.value;
            alike.played(kind, cell, child.firstChildValue);
        }
        best.offer(value, cell);
        if (prune(best.maximising, value, alpha, beta)) break;
    }
    return best.result();
}

}  // namespace
