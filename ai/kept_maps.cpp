// SPDX-License-Identifier: MIT
#include "ai/kept_maps.h"

#include "rules/capture.h"
#include "rules/invariant.h"

namespace search_parts {

PointSet RootChains::chainAt(int cell, ChainMap& root) {
    if (!known.has(cell)) {
        chains[cell] = root.chainThrough(cell).bits;
        known.add(cell);
    }
    return {chains[cell]};
}

PointSet RootChains::enclosureAt(int cell) {
    KVADRIN_ASSERT(known.has(cell));
    if (!enclosed.has(cell)) {
        enclosures[cell] = enclosedBy(PointSet{chains[cell]}).bits;
        enclosed.add(cell);
    }
    return {enclosures[cell]};
}

ChainMap& KeptMaps::of(int side, PointSet sideStones) {
    KVADRIN_ASSERT(side == 0 || side == 1);
    if (made[side] && stones[side] == sideStones) return maps[side].made();
    maps[side].make(sideStones);
    rootChains[side].make();
    stones[side] = sideStones;
    made[side] = true;
    return maps[side].made();
}

RootChains& KeptMaps::chainsOf(int side) {
    KVADRIN_ASSERT(made[side]);
    return rootChains[side].made();
}

void KeptMaps::reset() {
    made[0] = made[1] = false;
}

KeptMaps keptMaps;

}  // namespace search_parts
