#include "rules/chains.h"

#include "rules/loop_test.h"

// The seeding rules of the loop test, for every point at once.
ChainMap::ChainMap(PointSet sideStones) : stones(sideStones) {
    auto own = [sideStones](int dc, int dr) { return sideStones.neighbouring(dc, dr); };
    const PointSet w = own(-1, 0), e = own(1, 0), s = own(0, -1), n = own(0, 1);
    const PointSet seeds[] = {
        own(-1, -1) | w | s,         // SW, else W, else S
        n & ~w & ~e,                 // N
        e & ~s & ~n,                 // E
        own(1, 1) & ~n & ~e,         // NE
        own(-1, 1) & ~w & ~n,        // NW
        own(1, -1) & ~s & ~e,        // SE
    };
    PointSet once;
    for (const PointSet& seed : seeds) {
        twoSeeded = twoSeeded | (once & seed);
        once = once | seed;
    }
}

const PointSet& ChainMap::chainOf(int cell) {
    for (int i = 0; i < chainCount; ++i) {
        if (chains[i].has(cell)) return chains[i];
    }
    chains[chainCount] = PointSet::single(cell).connectedIn(stones);
    return chains[chainCount++];
}

bool ChainMap::closesLoopAt(int cell) {
    if (!twoSeeded.has(cell)) return false;
    unsigned seeds = loopSeeds(stones, cell);
    while (seeds != 0) {
        const PointSet& chain = chainOf(seedCell(cell, __builtin_ctz(seeds)));
        seeds &= seeds - 1;
        for (unsigned rest = seeds; rest != 0; rest &= rest - 1) {
            if (chain.has(seedCell(cell, __builtin_ctz(rest)))) return true;
        }
    }
    return false;
}
