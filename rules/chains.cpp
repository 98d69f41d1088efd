#include "rules/chains.h"

#include "rules/loop_test.h"

ChainMap::ChainMap(PointSet sideStones) : stones(sideStones) {
    findTwoSeeded();
}

// The seeding rules of the loop test, for every point at once.
void ChainMap::findTwoSeeded() {
    auto own = [this](int dc, int dr) { return stones.neighbouring(dc, dr); };
    const PointSet w = own(-1, 0);
    const PointSet e = own(1, 0);
    const PointSet s = own(0, -1);
    const PointSet n = own(0, 1);
    const PointSet seeds[] = {
        own(-1, -1) | w | s,   // SW, else W, else S
        n & ~w & ~e,           // N
        e & ~s & ~n,           // E
        own(1, 1) & ~n & ~e,   // NE
        own(-1, 1) & ~w & ~n,  // NW
        own(1, -1) & ~s & ~e,  // SE
    };
    PointSet once;
    twoSeeded = PointSet{};
    for (const PointSet& seed : seeds) {
        twoSeeded = twoSeeded | (once & seed);
        once = once | seed;
    }
}

// An answer depends on the stones around the asked point and on which of them
// share a chain.  The new stone changes the first only beside itself; it
// changes the second only by joining the chains it touches, which matters only
// beside those chains, and only when there are two of them or more.
ChainMap::ChainMap(const ChainMap& before, int cell) : ChainMap(before) {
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
    PointSet joined = PointSet::single(cell).connectedIn(stones);
    const PointSet changed = joinsSeveral ? joined.grown() : around;
    answered = answered & ~changed;
    closing = closing & ~changed;
    numberChain(joined);
}

void ChainMap::numberChain(PointSet chain) {
    found = found | chain;
    for (; !chain.empty(); chain.removeLowest())
        chainOfStone[chain.lowest()] = static_cast<signed char>(chainCount);
    ++chainCount;
}

int ChainMap::chainOf(int stone) {
    if (!found.has(stone)) numberChain(PointSet::single(stone).connectedIn(stones));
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

PointSet ChainMap::closingAmong(PointSet points) {
    for (PointSet ask = points & twoSeeded & ~answered; !ask.empty(); ask.removeLowest())
        closesLoopAt(ask.lowest());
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
