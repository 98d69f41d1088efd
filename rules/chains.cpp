// SPDX-License-Identifier: MIT
#include "rules/chains.h"

#include <algorithm>
#include <iterator>

#include "rules/seeds.h"

ChainMap::ChainMap(PointSet sideStones) : stones(sideStones) {
    std::fill(std::begin(chainOfStone), std::end(chainOfStone), NO_CHAIN);
    findTwoSeeded();
}

// The seeding rule for every point at once: the set of points that each seed
// of the rule seeds, and the points that two seeds or more do.
void ChainMap::findTwoSeeded() {
    PointSet own[SCAN_POSITIONS];
    for (int k = 0; k < SCAN_POSITIONS; ++k) {
        if (k != SELF) own[k] = stones.neighbouring(scanColumnOffset(k), scanRowOffset(k));
    }
    // The first seed is there wherever one of its choices is the side's.
    PointSet once;
    for (int choice : FIRST_SEED_CHOICES)
        once = once | own[choice];
    twoSeeded = PointSet{};
    for (const SeedRule& rule : LATER_SEED_RULES) {
        const PointSet seeded = own[rule.seeded].without(own[rule.unless[0]] | own[rule.unless[1]]);
        twoSeeded = twoSeeded | (once & seeded);
        once = once | seeded;
    }
}

// An answer depends on the stones around the asked point and on which of them
// share a chain.  The new stone changes the first only beside itself; it
// changes the second only by joining the chains it touches, which matters only
// beside those chains, and only when there are two of them or more.  A stone
// that touches one chain or none only makes that chain one stone longer, or a
// new chain of its own: it takes that chain's number, or a new one, and no
// other stone's number changes.
ChainMap::ChainMap(ChainMap& before, int cell) : ChainMap(numberedAround(before, cell)) {
    const PointSet around = PointSet::single(cell).grown();
    int firstChain = -1;
    bool joinsSeveral = false;
    for (PointSet near = stones & around; !near.empty(); near.removeLowest()) {
        const int chain = chainOf(near.lowest());
        if (firstChain < 0) firstChain = chain;
        if (chain != firstChain) joinsSeveral = true;
    }
    stones.add(cell);
    findTwoSeeded();
    if (!joinsSeveral) {
        answered = answered & ~around;
        closing = closing & ~around;
        chainOfStone[cell] = static_cast<signed char>(firstChain >= 0 ? firstChain : chainCount++);
        return;
    }
    const PointSet joined = PointSet::single(cell).connectedIn(stones);
    answered = answered & ~joined.grown();
    closing = closing & ~joined.grown();
    numberChain(joined);
}

// `before` with the chains of the stones around `cell` numbered.
const ChainMap& ChainMap::numberedAround(ChainMap& before, int cell) {
    for (PointSet near = before.stones & PointSet::single(cell).grown(); !near.empty();
         near.removeLowest())
        before.chainOf(near.lowest());
    return before;
}

void ChainMap::numberChain(PointSet chain) {
    for (; !chain.empty(); chain.removeLowest())
        chainOfStone[chain.lowest()] = static_cast<signed char>(chainCount);
    ++chainCount;
}

int ChainMap::numberChainOf(int stone) {
    numberChain(PointSet::single(stone).connectedIn(stones));
    return chainOfStone[stone];
}

bool ChainMap::closesLoopAt(int cell) {
    if (!twoSeeded.has(cell)) return false;
    if (answered.has(cell)) return closing.has(cell);
    answered.add(cell);
    if (!seedsShareAChain(cell)) return false;
    closing.add(cell);
    return true;
}

// closesLoopAt for each point, but the sets' bookkeeping once for them all.
PointSet ChainMap::closingAmong(PointSet points) {
    const PointSet ask = points & twoSeeded & ~answered;
    answered = answered | ask;
    for (PointSet left = ask; !left.empty(); left.removeLowest()) {
        const int cell = left.lowest();
        if (seedsShareAChain(cell)) closing.add(cell);
    }
    return points & closing;
}

bool ChainMap::seedsShareAChain(int cell) {
    unsigned seeds = loopSeeds(stones, cell);
    int chains[9];
    int seen = 0;
    for (; seeds != 0; seeds &= seeds - 1) {
        const int chain = chainOf(seedCell(cell, __builtin_ctz(seeds)));
        for (int i = 0; i < seen; ++i) {
            if (chains[i] == chain) return true;
        }
        chains[seen++] = chain;
    }
    return false;
}

PointSet ChainMap::chainThrough(int cell) const {
    const PointSet withStone = stones | PointSet::single(cell);
    return PointSet::single(cell).connectedIn(withStone);
}
