// SPDX-License-Identifier: MIT
// The alike-trials shortcut: the trials of a node above the frontier that
// would give children alike, all but the first taken without a search.
//
// What it skips: the trials whose stone closes no loop and lies outside
// childrenDependOn give children that differ only in the bound they test:
// the same candidates played, the same loop answers and captures [OWN,
// WALLS], the same counters [STONE], so the same leaf values [LEAF] and,
// without candidates, the same value [NO_MOVES].
//
// Why that is sound: such a child is worth at least its first child's value
// v1 (at most, when it minimises), and the more its bound passes v1 the
// sooner it stops, the closer to v1 [BOUNDS].  After the first of these
// trials this node has moved that bound to the child's value or beyond it,
// so every later one is worth exactly v1: it stops after v1, or with the
// bound at v1 is worth no more than the first, which was v1 then.  And once
// one later trial has been offered v1, the rest need not be visited at all:
// offering v1 again cannot beat the best [TIES], the bound this node moves is
// at v1 or beyond it already, and the bound it tests has not moved [BOUNDS].
//
// What it saves, measured on the recorded games (all other switches on):
// switched off, the search plays 20,968 trials in place of 16,875 and 7 %
// more instructions (callgrind), the corpus's slowest answer 757 thousand in
// place of 389.
//
// What the children depend on costs a flood, and most nodes stop before
// their second trial whose stone closes no loop, so it is found only then.
// The states of a node's trials, in the order the loop meets them:
//
//   closing loop ............................... PLAYED, always
//   first plain, dependence unknown ............ FIRST_PLAIN (played; its
//                                                first child's value kept)
//   second plain: the dependence is found; if the first plain lies outside
//   it, the first plain was the first alike one, and v1 its kept value
//   plain, in the dependence .................... PLAYED
//   plain, outside, none searched yet ........... FIRST_ALIKE (played; v1)
//   plain, outside, one searched ................ LATER_ALIKE: takes v1; the
//                                                loop passes over every
//                                                alike one after it at once
#pragma once

#include "ai/frontier.h"
#include "ai/search_node.h"
#include "rules/capture.h"

namespace search_parts {

// The points whose stone can change what the children of a node above the
// frontier do, for the side that moves there: its candidates that close
// loops, its first candidate that closes none (the points that the frontier
// node plays), and what its loops could enclose.  Its loop test and its
// capture read only its own stones [OWN], so a stone elsewhere changes
// neither; the walls of each of its captures lie within its stones and its
// closing points, and more walls enclose no less [WALLS].
inline PointSet childrenDependOn(const FrontierPlan& plan) {
    const FrontierTrials trials = plan.trials();
    if (trials.closing.empty()) return trials.played;
    return trials.played | enclosedBy(plan.sideStones | trials.closing);
}

struct AlikeTrials {
    enum class Kind { PLAYED, FIRST_PLAIN, FIRST_ALIKE, LATER_ALIKE };

    bool searched = false;
    int laterValue = 0;  // v1 of the first
    bool dependenceKnown;
    PointSet dependedOn = PointSet::all();  // every point until it is known
    int firstPlain = NO_POINT;              // the first trial whose stone closes no loop
    int firstPlainLater = 0;                // and its first child's value

    // `plan`, the children's plan, is null where the shortcut is off, and
    // every trial depends.
    explicit AlikeTrials(const FrontierPlan* plan) : dependenceKnown(plan == nullptr) {}

    // What the trial at `cell` is, `closesLoop` telling whether its stone
    // closes one; the dependence set is found here when it is first needed.
    Kind kindOf(int cell, bool closesLoop, const FrontierPlan* plan) {
        if (closesLoop) return Kind::PLAYED;
        if (!dependenceKnown && firstPlain == NO_POINT) return Kind::FIRST_PLAIN;
        if (!dependenceKnown) know(childrenDependOn(*plan));
        if (dependedOn.has(cell)) return Kind::PLAYED;
        return searched ? Kind::LATER_ALIKE : Kind::FIRST_ALIKE;
    }
    // After a later alike trial, the trials of `left` that the loop passes
    // over, `closingLeft` being those of them whose stone closes a loop: the
    // alike ones.  Visited one by one, they cost the search a third more
    // instructions with the settled node off, which leaves many such nodes.
    PointSet passedOver(PointSet left, PointSet closingLeft) const {
        return left.without(dependedOn | closingLeft);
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

}  // namespace search_parts
