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
// rules/chains.h), or none where the capture took it.
//
// Why that is sound: a map is kept by the very stones it holds, and taken
// only for the same stones, so it is never the wrong one.  When the store is
// full, a node makes its map as before.
//
// What it saves: on the recorded games nothing, where captures below the
// root are few (they take 0.2 % more instructions under callgrind, 12,631,830
// in place of 12,600,900), but in the positions where they are many it is
// the slowest answer's largest share: the corpus's slowest, 1379:25, takes
// 321 thousand instructions in place of 457, and the slowest of all with it
// 390 thousand (715:31).
#pragma once

#include "ai/room.h"
#include "board/point_set.h"
#include "rules/chains.h"

namespace search_parts {

struct CaptureMaps {
    static constexpr int SIZE = 8;  // more seldom finds a repeat

    // The map of `stones`, kept or made; null when the store is full.
    ChainMap* of(PointSet stones);
    // Forgets every map: each search starts from an empty store.
    void reset() { count = 0; }

   private:
    int count = 0;
    PointSet keys[SIZE];
    Room<ChainMap> maps[SIZE];
};

// The one store, which searchMoveWith empties at its root.
extern CaptureMaps captureMaps;

}  // namespace search_parts
