// SPDX-License-Identifier: MIT
// What a search node is handed by its parent besides its position: the chain
// maps it may share and the candidates it may take over.
//
// A node is one of three kinds, and each kind has only what it is handed:
//
//   ROOT           the kept maps of both sides (ai/kept_maps.h);
//   AFTER_PLAIN    a child of a trial that took nothing: the parent's map of
//                  its side (`moving`, none where the parent made none), the
//                  parent's own map (`beforeStone`) with the trial's point
//                  (`stone`), and the parent's candidates where it had both
//                  sides';
//   AFTER_CAPTURE  a child of a trial that captured: no map, since a capture
//                  changes the stones of both sides; it makes its maps, but
//                  for the stone of its grandparent's trial (`grandStone`,
//                  of its side), where its parent was a child of a plain
//                  trial, by which a frontier node asks the capture maps
//                  (ai/capture_maps.h).
//
// Invariants, for as long as the node's position stands: `moving` holds
// exactly the stones of the node's side (the parent's trials add stones of
// the other side only [OWN], so one map serves all the parent's children,
// and the answers one child caches in it hold for its siblings);
// `beforeStone` with `stone` holds the stones of the side that moves in the
// node's children.
#pragma once

#include "ai/candidates.h"
#include "ai/room.h"
#include "ai/search_node.h"
#include "rules/chains.h"
#include "rules/invariant.h"

namespace search_parts {

struct FrontierPlan;

// A node's candidates and the other side's, which its children of trials
// that took nothing have from them: the stone's side gains the points beside
// the stone, and both lose its point.
struct Candidates {
    PointSet own;
    PointSet other;
    PointSet otherClosing;  // those of `other` where a stone closes a loop
};

// What a node has for all its children besides its map of its own side.
struct ForChildren {
    const Candidates* candidates = nullptr;  // its own and the other side's, where it has both
    ChainMap* waiting = nullptr;             // its map of the other side, where it made one
    FrontierPlan* plan = nullptr;            // its frontier children's plan, where they play it
};

struct HandedChains {
    enum class Kind { ROOT, AFTER_PLAIN, AFTER_CAPTURE };

    static HandedChains root(ChainMap& moving, ChainMap& waiting) {
        HandedChains handed{Kind::ROOT};
        handed.atRoot = {&moving, &waiting};
        return handed;
    }
    static HandedChains afterPlain(ChainMap* moving, ChainMap& beforeStone, int stone,
                                   const Candidates* parentCandidates) {
        KVADRIN_ASSERT(stone >= 0 && stone < BOARD_POINTS);
        HandedChains handed{Kind::AFTER_PLAIN};
        handed.plain = {moving, &beforeStone, stone, parentCandidates};
        return handed;
    }
    static HandedChains afterCapture(int grandStone) {
        KVADRIN_ASSERT(grandStone == NO_POINT || (grandStone >= 0 && grandStone < BOARD_POINTS));
        HandedChains handed{Kind::AFTER_CAPTURE};
        handed.captured = {grandStone};
        return handed;
    }

    // What a node handed `node` hands the child of its `trial` at `cell`:
    // `nodeMoving` is the node's map of its own side, `forChildren` what else
    // it has for its children.
    static HandedChains toChild(const HandedChains& node, ChainMap& nodeMoving,
                                const ForChildren& forChildren, int cell, const Trial& trial) {
        if (!trial.enclosed.empty())
            return afterCapture(node.nodeKind == Kind::AFTER_PLAIN ? node.plain.stone : NO_POINT);
        return afterPlain(forChildren.waiting, nodeMoving, cell, forChildren.candidates);
    }

    Kind kind() const { return nodeKind; }

    // Where the node's children's side's stones are a map's and one stone
    // more (AFTER_PLAIN): that map and the stone.
    ChainMap* beforeStone() const {
        return nodeKind == Kind::AFTER_PLAIN ? plain.beforeStone : nullptr;
    }
    int stone() const {
        KVADRIN_ASSERT(nodeKind == Kind::AFTER_PLAIN);
        return plain.stone;
    }
    // Where the node's parent captured, the stone of its grandparent's
    // trial, or NO_POINT.
    int grandStone() const {
        return nodeKind == Kind::AFTER_CAPTURE ? captured.grandStone : NO_POINT;
    }
    // Whether the parent's candidates are handed, with which the node's and
    // its children's are had without asking.
    bool candidatesHanded() const {
        return nodeKind == Kind::AFTER_PLAIN && plain.parentCandidates != nullptr;
    }

    // The node's candidates among `sideStones` and `empty`, had from its
    // parent's where it can.
    PointSet candidatesOf(PointSet sideStones, PointSet empty) const {
        if (!candidatesHanded()) return candidatePoints(sideStones, empty);
        return plain.parentCandidates->other.without(PointSet::single(plain.stone));
    }
    // Those of the node's candidates where its side's stone closes a loop,
    // had from its parent's, since the parent's stone, of the other side,
    // changes none of them [OWN].
    PointSet handedClosing() const {
        KVADRIN_ASSERT(candidatesHanded());
        return plain.parentCandidates->otherClosing.without(PointSet::single(plain.stone));
    }
    // The candidates of its children's side, had so from its parent's.
    PointSet childCandidatesOf(PointSet childStones, PointSet empty) const {
        if (!candidatesHanded()) return candidatePoints(childStones, empty);
        return (plain.parentCandidates->own | PointSet::block(plain.stone)) & empty;
    }

    // The node's map of its own side, handed or made in `room`.
    ChainMap& movingMap(Room<ChainMap>& room, PointSet sideStones) const {
        if (nodeKind == Kind::ROOT) return *atRoot.moving;
        if (nodeKind == Kind::AFTER_PLAIN && plain.moving != nullptr) return *plain.moving;
        return room.make(sideStones);
    }
    // The node's map of its children's side, handed or made in `room`.
    ChainMap& waitingMap(Room<ChainMap>& room, PointSet otherStones) const {
        if (nodeKind == Kind::ROOT) return *atRoot.waiting;
        return room.make(otherStones);
    }

   private:
    explicit HandedChains(Kind kind) : nodeKind(kind) {}

    struct AtRoot {
        ChainMap* moving;
        ChainMap* waiting;
    };
    struct AfterPlain {
        ChainMap* moving;
        ChainMap* beforeStone;
        int stone;
        const Candidates* parentCandidates;
    };
    struct AfterCapture {
        int grandStone;
    };
    Kind nodeKind;
    union {
        AtRoot atRoot;
        AfterPlain plain;
        AfterCapture captured;
    };
};

}  // namespace search_parts
