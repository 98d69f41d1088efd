// SPDX-License-Identifier: MIT
// Chains: the loop test as the game runs it, answered from a whole position.
//
// A stone on an empty point closes a loop exactly when two of its seeds
// (rules/seeds.h) lie on one chain of the side's 8-connected stones: the
// groups they stand for are then already connected elsewhere.  Where it
// closes one, the chain that the stone joins (chainThrough) is the wall of
// the capture (rules/capture.h).
//
// A ChainMap holds one side's stones of one position.  It numbers each chain
// the first time a question needs it, so a search node that asks about all
// its candidates pays for each chain once, and it keeps its answers: they
// depend on this side's stones alone, so every node whose position has the
// same stones of this side may share one map and its answers.
//
// The map also keeps what the capture of a stone would enclose
// (enclosureThrough): the one store of enclosures, as they too depend on
// these stones alone.
//
// One stone more (closingAmongWithStone).  A stone on the empty point `cell`
// changes the answers of two kinds of points only: those whose 3 x 3 block
// holds it, whose seeds it changes, and, where it touches two chains or more
// and so joins them into one, those beside the chains it joins.  Every other
// point keeps its seeds, and its seeds keep their chains, or lie on the
// joined one where they lay on one of its parts: a loop it closed it still
// closes, and one it did not it still does not.  So those points are asked
// afresh with the stone, and the rest are this map's answers.
#pragma once

#include <limits>

#include "board/geometry.h"
#include "board/point_set.h"
#include "rules/invariant.h"

struct ChainMap {
    explicit ChainMap(PointSet sideStones);

    // Whether a stone on the empty point `cell` closes a loop of these stones.
    bool closesLoopAt(int cell);

    // The points of `points` (all empty) where a stone closes a loop.
    // Mostly every point asked is answered already, so the asking is apart.
    PointSet closingAmong(PointSet points) {
        KVADRIN_ASSERT((points & stones).empty());
        const PointSet ask = (points & twoSeeded).without(answered);
        if (!ask.empty()) answer(ask);
        return points & closing;
    }

    // The stones that a stone on the empty point `cell` joins, and the point:
    // where it closes a loop, the walls of its capture.  The chains beside
    // the point, which the map numbers and keeps, joined.
    PointSet chainThrough(int cell);

    // What the capture of a stone on the empty point `cell` encloses, its
    // walls being chainThrough(cell), found once and kept with the map.
    PointSet enclosureThrough(int cell) {
        if (!enclosures.known.has(cell)) {
            enclosures.of[cell] = findEnclosure(cell).bits;
            enclosures.known.add(cell);
        }
        return {enclosures.of[cell]};
    }

    // What closingAmong(points) answers on the map of these stones and one
    // more on the empty point `cell`, without making that map: most answers
    // are this map's, and only a few points are asked afresh (one stone
    // more, above).  `points` are empty and do not hold `cell`.
    PointSet closingAmongWithStone(int cell, PointSet points);

    // How many chains this map has numbered: for the tests, which show the
    // bound below met.
    int chainsNumbered() const { return chainCount; }

    // A side's stones hold at most MOST_CHAINS chains, and a map numbers each
    // once: no two chains touch, so of the 2 x 2 squares that tile the board
    // (cut short at the edges of an odd one) each holds stones of one chain
    // at most.
    static constexpr int MOST_CHAINS = (BOARD_SIZE + 1) / 2 * ((BOARD_SIZE + 1) / 2);

   private:
    // Invariants:
    //   - `twoSeeded` is exactly the points where a stone would have two seeds
    //     or more among `stones` (no other point can close a loop);
    //   - chainOfStone gives each point NO_CHAIN or a number below
    //     `chainCount`: the stones of a chain all NO_CHAIN or all the same
    //     number, which no other chain's stones have, and every other point
    //     NO_CHAIN; chainStones holds the stones of each number that stones
    //     have, and `chainCount` is at most MOST_CHAINS;
    //   - `closing` is within `answered`, and a point of `answered` is in
    //     `closing` exactly when a stone there closes a loop of `stones`.
    PointSet stones;     // the side's stones; an asked point must be empty
    PointSet twoSeeded;  // the points that a stone would give two seeds or more
    PointSet answered;   // the points asked about so far
    PointSet closing;    // those of them where a stone closes a loop
    int chainCount = 0;
    // A stone's chain number, a byte: it holds every number a map hands out.
    using ChainNumber = signed char;
    static_assert(MOST_CHAINS - 1 <= std::numeric_limits<ChainNumber>::max());
    static constexpr ChainNumber NO_CHAIN = -1;  // not numbered yet
    ChainNumber chainOfStone[BOARD_POINTS];
    PointSet::Bits chainStones[MOST_CHAINS];  // set where a stone has the number

    // The enclosures found so far.  Left unset but where `known` has the
    // point, since a map is made for most search nodes.
    struct Enclosures {
        PointSet known;
        PointSet::Bits of[BOARD_POINTS];
    };
    Enclosures enclosures;

    PointSet findEnclosure(int cell);
    bool holdsInvariants() const;

    // The chains that a stone on `cell` touches, each once.
    struct Touched {
        int chains[8];
        int count = 0;
        bool has(int chain) const {
            for (int i = 0; i < count; ++i) {
                if (chains[i] == chain) return true;
            }
            return false;
        }
    };
    Touched chainsTouchedBy(int cell);
    bool seedsShareAChainWithStone(int cell, const Touched& touched, int asked, unsigned seeds);
    void answer(PointSet ask);  // the points of `ask`, none answered before, answered
    void findTwoSeeded();
    // The number of the chain of `stone`: a look-up once it is numbered, so
    // inline; the numbering, which floods, out of line.
    int chainOf(int stone) {
        if (chainOfStone[stone] == NO_CHAIN) return numberChainOf(stone);
        return chainOfStone[stone];
    }
    int numberChainOf(int stone);
    void numberChain(PointSet chain);
    bool seedsShareAChain(int cell);
};
