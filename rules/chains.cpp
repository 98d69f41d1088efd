// SPDX-License-Identifier: MIT
#include "rules/chains.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "rules/seeds.h"

ChainMap::ChainMap(PointSet sideStones) : stones(sideStones) {
    std::fill(std::begin(chainOfStone), std::end(chainOfStone), NO_CHAIN);
    findTwoSeeded();
}

namespace {

// The seeding rule for every point of a word at once: the set of points that
// each seed of the rule seeds, and the points that two seeds or more do.  The
// word holds whole rows of points laid out as the board's, from a row
// boundary on: the whole board (PointSet::Bits) or five rows of it (64 bits).
// A neighbour off the word is nobody's.
template <typename Word>
Word twoSeededOf(Word stones) {
    constexpr auto notLeft = static_cast<Word>(point_bits::NOT_LEFT_COLUMN);
    constexpr auto notRight = static_cast<Word>(point_bits::NOT_RIGHT_COLUMN);
    Word own[SCAN_POSITIONS] = {};
    for (int k = 0; k < SCAN_POSITIONS; ++k) {
        if (k == SELF) continue;
        // The points whose neighbour at scan position k is the side's; a
        // shift by one column must not wrap into the next row.
        const int step = SCAN_STEP[k];
        own[k] = step >= 0 ? stones >> step : stones << -step;
        if (scanColumnOffset(k) > 0) own[k] &= notRight;
        if (scanColumnOffset(k) < 0) own[k] &= notLeft;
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

// The rows of the word in which a derived map reruns the seeding rule.
constexpr int WINDOW_ROWS = 5;

// The number that the answers with one more stone give its chain.
constexpr int STONE_CHAIN = -1;

}  // namespace

void ChainMap::findTwoSeeded() {
    twoSeeded = PointSet{twoSeededOf(stones.bits)} & PointSet::all();
}

// A new stone at `cell` changes the seeds only of the points whose 3 x 3 block
// holds it, its own block; and those depend only on the stones within two
// rows of `cell`.  So the rule runs on a 64-bit word of five rows from two
// below the stone's (moved up or down to stay on the board): the rows of the
// block lie strictly inside those five, or on the board's edge where the
// neighbours beyond are off the board in the word too (shifted in as zeros,
// or above the board's last row).  Rows past the five in the word change
// only the answers of the word's top row and above, never the block's, and
// only the block's points of twoSeeded are rewritten.
void ChainMap::findTwoSeededAround(int cell) {
    const int firstRow = std::clamp(rowOf(cell) - 2, 0, BOARD_SIZE - WINDOW_ROWS);
    const int shift = firstRow * BOARD_SIZE;
    const auto inWindow = [shift](PointSet set) {
        return static_cast<std::uint64_t>(set.bits >> shift);
    };
    const std::uint64_t block = inWindow(PointSet::block(cell));
    const std::uint64_t changed = (inWindow(twoSeeded) ^ twoSeededOf(inWindow(stones))) & block;
    twoSeeded.bits ^= PointSet::Bits{changed} << shift;
}

// An answer depends on the stones around the asked point and on which of them
// share a chain.  The new stone changes the first only beside itself; it
// changes the second only by joining the chains it touches, which matters only
// beside those chains, and only when there are two of them or more.  A stone
// that touches one chain or none only makes that chain one stone longer, or a
// new chain of its own: it takes that chain's number, or a new one, and no
// other stone's number changes.
ChainMap::ChainMap(ChainMap& before, int cell) : ChainMap(numberedAround(before, cell)) {
    const PointSet around = PointSet::block(cell);
    const Touched touched = chainsTouchedBy(cell, ownBlock(stones, cell));
    if (touched.count < 2) {
        stones.add(cell);
        findTwoSeededAround(cell);
        answered = answered & ~around;
        closing = closing & ~around;
        int chain = touched.count == 1 ? touched.chains[0] : -1;
        if (chain < 0) {
            chain = chainCount++;
            chainStones[chain] = 0;
        }
        chainOfStone[cell] = static_cast<ChainNumber>(chain);
        chainStones[chain] |= PointSet::single(cell).bits;
        return;
    }
    const PointSet joined = chainThrough(cell);
    stones.add(cell);
    findTwoSeededAround(cell);
    answered = answered & ~joined.grown();
    closing = closing & ~joined.grown();
    numberChain(joined);
}

// `before` with the chains of the stones around `cell` numbered.
const ChainMap& ChainMap::numberedAround(ChainMap& before, int cell) {
    before.chainsTouchedBy(cell, ownBlock(before.stones, cell));
    return before;
}

void ChainMap::numberChain(PointSet chain) {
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
        const int chain = chainOf(seedCell(cell, __builtin_ctz(seeds)));
        for (int i = 0; i < seen; ++i) {
            if (chains[i] == chain) return true;
        }
        chains[seen++] = chain;
    }
    return false;
}

PointSet ChainMap::chainThrough(int cell) {
    PointSet chain = PointSet::single(cell);
    for (unsigned near = ownBlock(stones, cell); near != 0; near &= near - 1) {
        chain.bits |= chainStones[chainOf(blockCell(cell, __builtin_ctz(near)))];
    }
    return chain;
}

// A point beside the new stone has other seeds with it, so it is asked
// afresh.  A point elsewhere keeps its seeds, and what changes for it is only
// that the chains the stone touches become one chain with the stone: where it
// closed a loop it still does, and where it did not it can now only when the
// stone touches two chains or more and its seeds lie on two of them.
PointSet ChainMap::closingAmongWithStone(int cell, PointSet points) {
    const PointSet around = PointSet::block(cell);
    PointSet closingThere = closingAmong(points.without(around));
    // The chains the stone touches are numbered only where an answer needs
    // them: the stone's neighbours in one group lie on one chain.
    Touched touched;
    bool touchedKnown = false;
    PointSet ask = points & around & stones.grown();  // one seed where only the stone is near
    const unsigned stoneBlock = ownBlock(stones, cell);
    if (GROUPS_OF_BLOCK[stoneBlock] >= 2) {
        touched = chainsTouchedBy(cell, stoneBlock);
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
            touched = chainsTouchedBy(cell, stoneBlock);
            touchedKnown = true;
        }
        if (seedsShareAChainWithStone(cell, touched, asked, seeds)) closingThere.add(asked);
    }
    return closingThere;
}

ChainMap::Touched ChainMap::chainsTouchedBy(int cell, unsigned block) {
    Touched touched;
    for (unsigned near = block; near != 0; near &= near - 1) {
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
        const int seed = seedCell(asked, __builtin_ctz(seeds));
        int chain = seed == cell ? STONE_CHAIN : chainOf(seed);
        if (touched.has(chain)) chain = STONE_CHAIN;
        for (int i = 0; i < seen; ++i) {
            if (chains[i] == chain) return true;
        }
        chains[seen++] = chain;
    }
    return false;
}
