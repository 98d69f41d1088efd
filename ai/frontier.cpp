// SPDX-License-Identifier: MIT
#include "ai/frontier.h"

#include "ai/candidates.h"
#include "ai/capture_maps.h"
#include "rules/capture.h"
#include "rules/evaluation.h"
#include "rules/invariant.h"

namespace search_parts {

FrontierTrials::FrontierTrials(PointSet candidates, PointSet closingCandidates)
    : closing(closingCandidates), played(closingCandidates) {
    const PointSet plain = candidates & ~closing;
    if (!plain.empty()) {
        firstPlain = plain.lowest();
        played.add(firstPlain);
    }
}

FrontierPlan::FrontierPlan(ChainMap& map, PointSet sideStones, PointSet candidates)
    : sideStones(sideStones),
      candidates(candidates),
      closing(map.closingAmong(candidates)),
      chains(&map) {}

FrontierPlan::FrontierPlan(ChainMap& before, int stone, PointSet sideStones, PointSet candidates)
    : sideStones(sideStones),
      candidates(candidates),
      closing(before.closingAmongWithStone(stone, candidates)),
      chains(&before),
      moreStone(stone) {
    KVADRIN_ASSERT(sideStones.has(stone));
}

// What the capture of a stone on `cell` encloses, its walls being the chain
// through it.  Among the map's stones and the one more, a chain that the more
// stone does not touch is a chain among the map's, and encloses what that one
// does, and the map keeps; one that it touches is the chain among the map's
// with the more stone's own chain, which joins it.
PointSet FrontierPlan::enclosedAt(int cell) {
    if (moreStone == NO_POINT) return chains->enclosureThrough(cell);
    const PointSet walls = chains->chainThrough(cell);
    if (!walls.grown().has(moreStone)) return chains->enclosureThrough(cell);
    if (!moreStoneChain.has(moreStone)) moreStoneChain = chains->chainThrough(moreStone);
    return enclosedBy(walls | moreStoneChain);
}

// Where the node has no map of its children's side but has its parent's,
// with the parent's stone, it asks that map about the stones and the stone,
// which costs less than making their map.
FrontierPlan& makePlan(Room<FrontierPlan>& planRoom, Room<ChainMap>& waitingRoom,
                       const HandedChains& handed, ChainMap* waiting, PointSet childStones,
                       PointSet empty) {
    if (waiting == nullptr && handed.beforeStone() != nullptr) {
        return planRoom.make(*handed.beforeStone(), handed.stone(), childStones,
                             handed.childCandidatesOf(childStones, empty));
    }
    ChainMap& chains = waiting != nullptr ? *waiting : handed.waitingMap(waitingRoom, childStones);
    return planRoom.make(chains, childStones, candidatePoints(childStones, empty));
}

namespace {

// A frontier node whose candidates, `candidates`, close no loop, at
// `position`: it is worth its first child, or has none.
NodeResult frontierWithoutLoops(const Search& search, int ply, const Position& position,
                                PointSet candidates) {
    if (candidates.empty()) {
        return NodeResult::withoutChildren(
            valueWithoutCandidates(sideToMove(ply), position.evaluation));
    }
    const int plainValue =
        leafValue(search.maxPly, position.evaluation + plainTrialGain(ply, position.sets));
    return {candidates.lowest(), plainValue, plainValue};
}

// The frontier node's closing candidates and its first other one, in index
// order: each closing one a leaf reckoned from its capture [LEAF].
NodeResult searchFrontier(const Search& search, int ply, int alpha, int beta,
                          const Position& position, FrontierPlan& plan,
                          const FrontierTrials& trials) {
    if (trials.closing.empty()) return frontierWithoutLoops(search, ply, position, trials.played);
    Best best(playerToMove(ply));
    for (PointSet tried = trials.played; !tried.empty(); tried.removeLowest()) {
        const int cell = tried.lowest();
        const bool closing = cell != trials.firstPlain;
        if (closing) ++trialsPlayed;
        const int gain = trialGain(ply, position.sets, cell,
                                   closing ? std::optional(plan.enclosedAt(cell)) : std::nullopt);
        const int value = leafValue(search.maxPly, position.evaluation + gain);
        best.offer(value, cell);
        if (prune(best.maximising, value, alpha, beta)) break;
    }
    return best.result();
}

}  // namespace

NodeResult searchFrontierBelowCapture(const Search& search, int ply, int alpha, int beta,
                                      const Position& position, int grandStone) {
    const PointSet own = position.sets.of(sideToMove(ply));
    ChainMap& shared = captureMaps.of(own.without(PointSet::single(grandStone)));
    const PointSet candidates = candidatePoints(own, position.sets.empty);
    // The plan adds the stone, unless the capture took it.
    Room<FrontierPlan> room;
    FrontierPlan& plan = own.has(grandStone) ? room.make(shared, grandStone, own, candidates)
                                             : room.make(shared, own, candidates);
    return searchFrontier(search, ply, alpha, beta, position, plan, plan.trials());
}

NodeResult searchFrontierNode(const Search& search, int ply, int alpha, int beta,
                              const Position& position, ChainMap& chains) {
    const PointSet sideStones = position.sets.of(sideToMove(ply));
    FrontierPlan plan(chains, sideStones, candidatePoints(sideStones, position.sets.empty));
    return searchFrontier(search, ply, alpha, beta, position, plan, plan.trials());
}

// Its position is the node's with the stone, worth the stone's weight more
// [STONE], and it lacks the stone's point of the plan's empty points.  Where
// none of its candidates closes a loop its value follows from the counters
// alone.
NodeResult plannedFrontierChild(const Search& search, int ply, int cell, int alpha, int beta,
                                const Position& position, FrontierPlan& plan) {
    const int side = sideToMove(ply);
    Position after{position.sets, position.evaluation + plainTrialGain(ply, position.sets)};
    const PointSet lost = PointSet::single(cell);
    if (plan.closing.without(lost).empty())
        return frontierWithoutLoops(search, ply + 1, after, plan.candidates.without(lost));
    takeFor(after.sets, side, lost);
    return searchFrontier(search, ply + 1, alpha, beta, after, plan, plan.trialsWithout(lost));
}

// Each trial moves the counters by its stone alone [STONE], and each child
// is worth its one plain child [LEAF], or its value without candidates
// [NO_MOVES] where the trial took the frontier side's last candidate.
std::optional<int> settledValue(const Search& search, int ply, const Position& position,
                                const FrontierPlan& plan, PointSet candidates) {
    const int childSide = otherSide(sideToMove(ply));
    const int childEvaluation = position.evaluation + plainTrialGain(ply, position.sets);
    const PointSet frontier = plan.candidates;
    if (frontier.empty()) return valueWithoutCandidates(childSide, childEvaluation);
    if (frontier == PointSet::single(frontier.lowest()) && candidates.has(frontier.lowest()))
        return std::nullopt;
    return leafValue(search.maxPly, childEvaluation + plainTrialGain(ply + 1, position.sets));
}

}  // namespace search_parts
