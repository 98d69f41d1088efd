// SPDX-License-Identifier: MIT
// The capture maps: the frontier nodes below captures share the maps their
// plans ask, kept for the search by the stones they hold.
//
// What it skips: a frontier node whose parent's trial captured has no plan
// from its parent, and made the map of its side's stones afresh, asked about
// every candidate.  Its side's stones are its grandparent's, with the stone
// of the grandparent's trial, less what the capture took.  The capture's
// walls are the parent's side's stones, which the grandparent's trials leave
// alone [OWN], so the same capture below each of the grandparent's trials
// takes the same points, and the stones less the grandparent's trial's stone
// are the same for all of them.  One map of those serves them all, each
// node's plan adding its own stone (FrontierPlan with one stone more,
// rules/chains.h), or none where the capture took it.  The store keeps one
// map, the last one asked for: on the corpus's slowest answers, keeping 1,
// 2, 4, 8, 16 or 32 gave counts within 0.1 % of each other.
//
// Why that is sound: the map is kept by the very stones it holds, and taken
// only for the same stones, so it is never the wrong one.  A reference that
// of() gave dies at the next of() with other stones; a frontier node's
// children are leaves, so none asks before the node is done.
//
// What it saves, measured under callgrind: on the recorded games nothing,
// where captures below the root are few (switched off, 12,645,588
// instructions in place of 12,646,699), but where they are many it is the
// slowest answers' largest share: switched off, the corpus's slowest answer
// takes 458 thousand instructions (1379:24) in place of 389 (715:31), and
// 1379:25 457 thousand in place of 321.
#pragma once

#include "ai/room.h"
#include "board/point_set.h"
#include "rules/chains.h"

namespace search_parts {

struct CaptureMaps {
    // The map of `stones`, kept or made afresh in place of the one kept.
    ChainMap& of(PointSet stones);
    // Forgets the map: each search starts from an empty store.
    void reset() { made = false; }

   private:
    bool made = false;
    PointSet key;
    Room<ChainMap> map;
};

// The one store, which searchMoveWith empties at its root.
extern CaptureMaps captureMaps;

}  // namespace search_parts
