// SPDX-License-Identifier: MIT
#include "ai/kept_maps.h"

#include "rules/invariant.h"

namespace search_parts {

ChainMap& KeptMaps::of(int side, PointSet sideStones) {
    KVADRIN_ASSERT(side == 0 || side == 1);
    // Each side misses separately: remaking one map leaves the other in place.
    if (made[side] && stones[side] == sideStones) return maps[side].made();
    maps[side].make(sideStones);
    stones[side] = sideStones;
    made[side] = true;
    return maps[side].made();
}

void KeptMaps::reset() {
    // Clearing the flags is enough: of() tests them before stones or map.
    made[0] = made[1] = false;
}

KeptMaps keptMaps;

}  // namespace search_parts
