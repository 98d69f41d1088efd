#include "rules/chains.h"

#include "rules/loop_test.h"

const PointSet& ChainMap::chainOf(int cell) {
    for (int i = 0; i < chainCount; ++i) {
        if (chains[i].has(cell)) return chains[i];
    }
    chains[chainCount] = PointSet::single(cell).connectedIn(stones);
    return chains[chainCount++];
}

bool ChainMap::closesLoopAt(int cell) {
    unsigned seeds = loopSeeds(stones, cell);
    if ((seeds & (seeds - 1)) == 0) return false;  // fewer than two seeds
    while (seeds != 0) {
        const PointSet& chain = chainOf(seedCell(cell, __builtin_ctz(seeds)));
        seeds &= seeds - 1;
        for (unsigned rest = seeds; rest != 0; rest &= rest - 1) {
            if (chain.has(seedCell(cell, __builtin_ctz(rest)))) return true;
        }
    }
    return false;
}
