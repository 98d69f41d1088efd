// SPDX-License-Identifier: MIT
// The kept maps: the chain maps of both sides' stones of the last position
// searched, and the chains through their points, kept between searches.
//
// What it skips: the computer's answer searches one position twice, from
// either side, and a map's answers depend on its stones alone [OWN], so the
// second search finds the maps made and mostly answered, and the chains and
// enclosures that its frontier plans ask about found (RootChains).
//
// Why that is sound: a map and its chains are kept by the very stones they
// hold, and taken only for a position with the same stones of that side, so
// they are never the wrong ones.
//
// What it saves, measured on the recorded games (callgrind): with the store
// forgotten before every search, so that each makes both maps and finds
// their chains afresh, they take 5.1 % more instructions (13,533,392 in
// place of 12,870,753) and the corpus's slowest answer 435 thousand in place
// of 429; without the kept chains (RootChains) alone, 2.6 % more.
//
// The lifetime, as a rule:
//   - a side's entry is keyed by that side's stones alone; of() with other
//     stones makes the map and the chains afresh, in the same room;
//   - so a reference that of() or chainsOf() gave dies at the next of() for
//     that side with other stones: the search takes them at its root only,
//     after which nothing asks of() until it returns;
//   - a new game, or any change of the board, needs nothing: the key sees it.
//     reset() forgets both sides, for tests that want a search to start
//     from nothing; chainsOf() asks for a side that of() has made.
#pragma once

#include "ai/room.h"
#include "board/point_set.h"
#include "rules/chains.h"

namespace search_parts {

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
    PointSet chainAt(int cell, ChainMap& root);
    // What the chain through the known point `cell` encloses.
    PointSet enclosureAt(int cell);
};

struct KeptMaps {
    // The map of `side`'s stones `sideStones`, kept or made afresh.
    ChainMap& of(int side, PointSet sideStones);
    // The chains kept with the map that of(side, ...) gave last.
    RootChains& chainsOf(int side);
    // Forgets both sides' maps and chains.
    void reset();

   private:
    PointSet stones[2];
    bool made[2] = {false, false};
    Room<ChainMap> maps[2];
    Room<RootChains> rootChains[2];
};

// The one store, which searchMoveWith uses.
extern KeptMaps keptMaps;

}  // namespace search_parts
