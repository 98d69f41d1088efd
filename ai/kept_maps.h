// SPDX-License-Identifier: MIT
// The kept maps: the chain maps of both sides' stones of the last position
// searched, kept between searches with all they have answered and the
// enclosures they have found.
//
// What it skips: the computer's answer searches one position twice, from
// either side, and a map's answers depend on its stones alone [OWN], so the
// second search finds the maps made and mostly answered, and the enclosures
// that its frontier plans ask about found.
//
// Why that is sound: a map is kept by the very stones it holds, and taken
// only for a position with the same stones of that side, so it is never the
// wrong one.
//
// What it saves, measured on the recorded games (callgrind): with the store
// forgotten before every search, so that each makes both maps and finds
// their enclosures afresh, they take 4.3 % more instructions (13,188,876 in
// place of 12,647,973) and the corpus's slowest answer 400 thousand in place
// of 389.
//
// The lifetime, as a rule:
//   - a side's entry is keyed by that side's stones alone; of() with other
//     stones makes the map afresh, in the same room, with nothing found;
//   - so a reference that of() gave dies at the next of() for that side with
//     other stones: the search takes the maps at its root only, after which
//     nothing asks of() until it returns;
//   - a new game, or any change of the board, needs nothing: the key sees it.
//     reset() forgets both sides, for tests that want a search to start
//     from nothing.
#pragma once

#include "ai/room.h"
#include "board/point_set.h"
#include "rules/chains.h"

namespace search_parts {

struct KeptMaps {
    // The map of `side`'s stones `sideStones`, kept or made afresh.
    ChainMap& of(int side, PointSet sideStones);
    // Forgets both sides' maps.
    void reset();

   private:
    PointSet stones[2];
    bool made[2] = {false, false};
    Room<ChainMap> maps[2];
};

// The one store, which searchMoveWith uses.
extern KeptMaps keptMaps;

}  // namespace search_parts
