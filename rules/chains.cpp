// SPDX-License-Identifier: MIT
#include "rules/chains.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "rules/capture.h"
#include "rules/invariant.h"
#include "rules/seeds.h"

ChainMap::ChainMap(PointSet sideStones) : stones(sideStones) {
    std::fill(std::begin(chainOfStone), std::end(chainOfStone), NO_CHAIN);
    findTwoSeeded();
}

namespace {

// The seeding rule for every point of the board at once: the set of points
// that each seed of the rule seeds, and the points that two seeds or more do.
// A neighbour off the board is nobody's.
using Word = PointSet::Bits;
Word twoSeededOf(Word stones) {
    constexpr auto notLeft = static_cast<Word>(point_bits::NOT_LEFT_COLUMN);
    constexpr auto notRight = static_cast<Word>(point_bits::NOT_RIGHT_COLUMN);
    Word own[BLOCK_POSITIONS] = {};
    for (int j = 0; j < BLOCK_POSITIONS; ++j) {
        if (j == SELF) continue;
        // The points whose neighbour at block position j is the side's; a
        // shift by one column must not wrap into the next row.
        const int step = BLOCK_STEP[j];
        own[j] = step >= 0 ? stones >> step : stones << -step;
        if (blockColumnOffset(j) > 0) own[j] &= notRight;
        if (blockColumnOffset(j) < 0) own[j] &= notLeft;
    }
    // The first seed is there wherever one of its choices is the side's.
    Word once = 0;
    for (int choice : FIRST_SEED_CHOICES)
        once |= own[choice];
    Word twice = 0;
    for (const SeedRule& rule : LATER_SEED_RULES) {
        const Word seeded = own[rule.seeded] & ~(own[rule.unless[0]] | own[rule.unless[1]]);
        twice |= once & seeded;
        once |= seeded;
    }
    return twice;
}

// The number that the answers with one more stone give its chain: one that
// no chain of a map has, nor NO_CHAIN.
constexpr int STONE_CHAIN = ChainMap::MOST_CHAINS;

}  // namespace

void ChainMap::findTwoSeeded() {
    twoSeeded = PointSet{twoSeededOf(stones.bits)} & PointSet::all();
}

// The invariants of chains.h, those that a look at the sets can check: the
// numbered stones' chains among the stones each, and within MOST_CHAINS.
bool ChainMap::holdsInvariants() const {
    if (twoSeeded != (PointSet{twoSeededOf(stones.bits)} & PointSet::all())) return false;
    if (!closing.without(answered).empty() || chainCount > MOST_CHAINS) return false;
    for (PointSet left = stones; !left.empty(); left.removeLowest()) {
        const ChainNumber chain = chainOfStone[left.lowest()];
        if (chain == NO_CHAIN) continue;
        if (chain < 0 || chain >= chainCount || !PointSet{chainStones[chain]}.has(left.lowest()))
            return false;
    }
    return true;
}

void ChainMap::numberChain(PointSet chain) {
    KVADRIN_ASSERT(chainCount < MOST_CHAINS && !chain.empty());
    chainStones[chainCount] = chain.bits;
    for (; !chain.empty(); chain.removeLowest())
        chainOfStone[chain.lowest()] = static_cast<ChainNumber>(chainCount);
    ++chainCount;
}

int ChainMap::numberChainOf(int stone) {
    numberChain(PointSet::single(stone).connectedIn(stones));
    return chainOfStone[stone];
}

bool ChainMap::closesLoopAt(int cell) {
    KVADRIN_ASSERT(!stones.has(cell));
    if (!twoSeeded.has(cell)) return false;
    if (answered.has(cell)) return closing.has(cell);
    answered.add(cell);
    if (!seedsShareAChain(cell)) return false;
    closing.add(cell);
    return true;
}

// closesLoopAt for each point, but the sets' bookkeeping once for them all.
void ChainMap::answer(PointSet ask) {
    answered = answered | ask;
    for (PointSet left = ask; !left.empty(); left.removeLowest()) {
        const int cell = left.lowest();
        if (seedsShareAChain(cell)) closing.add(cell);
    }
}

bool ChainMap::seedsShareAChain(int cell) {
    unsigned seeds = loopSeeds(stones, cell);
    int chains[9];
    int seen = 0;
    for (; seeds != 0; seeds &= seeds - 1) {
        const int chain = chainOf(blockCell(cell, __builtin_ctz(seeds)));
        for (int i = 0; i < seen; ++i) {
            if (chains[i] == chain) return true;
        }
        chains[seen++] = chain;
    }
    return false;
}

PointSet ChainMap::chainThrough(int cell) {
    KVADRIN_ASSERT(!stones.has(cell));
    PointSet chain = PointSet::single(cell);
    for (unsigned near = ownBlock(stones, cell); near != 0; near &= near - 1) {
        chain.bits |= chainStones[chainOf(blockCell(cell, __builtin_ctz(near)))];
    }
    return chain;
}

PointSet ChainMap::findEnclosure(int cell) {
    return enclosedBy(chainThrough(cell));
}

// One stone more (chains.h): the points beside the stone, and beside the
// chains it joins where it joins two or more, are asked afresh with the
// stone; every other answer is this map's.
PointSet ChainMap::closingAmongWithStone(int cell, PointSet points) {
    KVADRIN_ASSERT(!stones.has(cell) && !points.has(cell) && (points & stones).empty());
    const PointSet around = PointSet::block(cell);
    PointSet closingThere = closingAmong(points.without(around));
    // The chains the stone touches are numbered only where an answer needs
    // them: the stone's neighbours in one group lie on one chain.
    Touched touched;
    bool touchedKnown = false;
    PointSet ask = points & around & stones.grown();  // one seed where only the stone is near
    if (GROUPS_OF_BLOCK[ownBlock(stones, cell)] >= 2) {
        touched = chainsTouchedBy(cell);
        touchedKnown = true;
        if (touched.count >= 2) {
            const PointSet joined = chainThrough(cell);
            ask = ask | (points.without(closingThere) & twoSeeded & joined.grown());
        }
    }
    const PointSet withStone = stones | PointSet::single(cell);
    for (; !ask.empty(); ask.removeLowest()) {
        const int asked = ask.lowest();
        const unsigned seeds = loopSeeds(withStone, asked);
        if ((seeds & (seeds - 1)) == 0) continue;  // one seed or none
        if (!touchedKnown) {
            touched = chainsTouchedBy(cell);
            touchedKnown = true;
        }
        if (seedsShareAChainWithStone(cell, touched, asked, seeds)) closingThere.add(asked);
    }
    return closingThere;
}

ChainMap::Touched ChainMap::chainsTouchedBy(int cell) {
    Touched touched;
    for (unsigned near = ownBlock(stones, cell); near != 0; near &= near - 1) {
        const int chain = chainOf(blockCell(cell, __builtin_ctz(near)));
        if (!touched.has(chain)) touched.chains[touched.count++] = chain;
    }
    return touched;
}

// seedsShareAChain for `asked`, whose `seeds` are among these stones and the
// stone on `cell`, that stone's chain being the stone and the chains it
// touches.
bool ChainMap::seedsShareAChainWithStone(int cell, const Touched& touched, int asked,
                                         unsigned seeds) {
    int chains[9];
    int seen = 0;
    for (; seeds != 0; seeds &= seeds - 1) {
        const int seed = blockCell(asked, __builtin_ctz(seeds));
        int chain = seed == cell ? STONE_CHAIN : chainOf(seed);
        if (touched.has(chain)) chain = STONE_CHAIN;
        for (int i = 0; i < seen; ++i) {
            if (chains[i] == chain) return true;
        }
        chains[seen++] = chain;
    }
    return false;
}
