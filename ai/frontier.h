// SPDX-License-Identifier: MIT
// The frontier shortcut: a frontier node (one whose children are leaves)
// searched without playing most of its children, from a plan that a node
// above the frontier makes once for all its children; and the settled node,
// a node above the frontier worth its first child without a trial.
//
// What it skips: a frontier node plays only its candidates whose stone
// closes a loop, and the first other one, which stands for the rest.  Why it
// is sound: a leaf is worth the counters as its trial left them [LEAF], and a
// stone that closes no loop changes them by its own weight alone [STONE], so
// every such child is worth the same; the later ones can neither beat the
// first [TIES] nor stop the loop, since the bound the node tests does not
// move [BOUNDS] and the first did not stop it.  Whether a stone closes a loop
// and what the loop encloses depend on the side's stones alone [OWN], so one
// plan serves every child of a node above the frontier whose trial took
// nothing: their side's stones are the node's, and each lacks one candidate,
// its trial's.
//
// The settled node (its own switch, which needs this one, since it reads the
// plan): where no stone of a node above the frontier, nor of the frontier
// side, closes a loop, every child is worth the same [STONE, LEAF, NO_MOVES]
// unless a trial can take the frontier side's last candidate, and the node
// is worth its first child whatever its bounds [TIES].
//
// What they save, measured on the recorded games (all other switches on):
// the frontier shortcut off, the search plays 144,516 trials in place of
// 16,875 and 3.9 times the instructions (callgrind, 48.7 million in place of
// 12.6); the settled node off, 24,066 trials and 10 % more instructions.
#pragma once

#include <optional>

#include "ai/handed_chains.h"
#include "ai/room.h"
#include "ai/search_node.h"
#include "rules/chains.h"

namespace search_parts {

// What a frontier node plays of its candidates: those whose stone closes a
// loop, and the first one whose stone closes none, which stands for all the
// others.
struct FrontierTrials {
    PointSet closing;
    PointSet played;            // `closing` and `firstPlain`
    int firstPlain = NO_POINT;  // where every candidate closes a loop

    FrontierTrials(PointSet candidates, PointSet closingCandidates);
};

// A frontier node's candidates and what its closing trials capture, for one
// set of its side's stones.  A child whose parent's trial captured makes a
// plan of its own.  What a closing trial encloses the plan asks its map,
// which finds each enclosure once and keeps it (ChainMap::enclosureThrough).
struct FrontierPlan {
    PointSet sideStones;
    PointSet candidates;
    PointSet closing;  // those of `candidates` where a stone closes a loop

    // The plan of the map's own stones, which the map answers.
    FrontierPlan(ChainMap& map, PointSet sideStones, PointSet candidates);
    // The plan of `before`'s stones and one more on `stone` (`sideStones`),
    // which `before` answers without the map of them being made.
    FrontierPlan(ChainMap& before, int stone, PointSet sideStones, PointSet candidates);

    // The node's trials where its empty points are the plan's.
    FrontierTrials trials() const { return {candidates, closing}; }
    // The same where the node lacks the points `lost` of them.
    FrontierTrials trialsWithout(PointSet lost) const {
        return {candidates.without(lost), closing.without(lost)};
    }

    // What the capture of a stone on the closing point `cell` takes.
    PointSet enclosedAt(int cell);

   private:
    ChainMap* chains;
    int moreStone = NO_POINT;
    PointSet moreStoneChain;  // the more stone's chain, once asked
};

// The plan of a node above the frontier for its children, whose side's
// stones are `childStones`, made in `planRoom`: `waiting` is the node's map of
// that side where it made one, and where it made none it is made in
// `waitingRoom` unless the parent's map with its stone answers.
FrontierPlan& makePlan(Room<FrontierPlan>& planRoom, Room<ChainMap>& waitingRoom,
                       const HandedChains& handed, ChainMap* waiting, PointSet childStones,
                       PointSet empty);

// A frontier node at `position`, `chains` being its map of its side.
NodeResult searchFrontierNode(const Search& search, int ply, int alpha, int beta,
                              const Position& position, ChainMap& chains);

// A frontier node at `position` whose parent's trial captured and whose
// grandparent's trial played `grandStone`, from the capture maps
// (ai/capture_maps.h).
NodeResult searchFrontierBelowCapture(const Search& search, int ply, int alpha, int beta,
                                      const Position& position, int grandStone);

// The frontier child of the trial at `cell` of a node above the frontier
// whose stone closes no loop, from the node's plan.
NodeResult plannedFrontierChild(const Search& search, int ply, int cell, int alpha, int beta,
                                const Position& position, FrontierPlan& plan);

// The settled node's value, where the node above the frontier at `position`
// with `candidates` and its children's `plan` is settled; none where not.
std::optional<int> settledValue(const Search& search, int ply, const Position& position,
                                const FrontierPlan& plan, PointSet candidates);

}  // namespace search_parts
