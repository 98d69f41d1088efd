// Chains: the loop test answered from a whole position at once.
//
// A stone closes a loop exactly when two of its seeded neighbours (see
// loop_test.h) lie on one chain of the side's 8-connected stones, since the
// walks from those seeds are then bound to meet.  A ChainMap holds one side's
// stones of one position and finds each chain the first time a question
// needs it, so a search node that asks about all its candidates pays for each
// chain once, and the answers are kept: they depend on this side's stones
// alone, so the sibling nodes that share them share the answers too.  The
// answer is the loop test's.
//
// A map for the same stones and one more is had from the first by joining the
// chains that the new stone touches: most answers carry over.
#pragma once

#include "board/point_set.h"

struct ChainMap {
    PointSet stones;     // the side's stones; the asked point must be empty
    PointSet twoSeeded;  // the points that a stone would give two seeds or more
    PointSet found;      // the stones whose chain is known
    PointSet answered;   // the points asked about so far
    PointSet closing;    // those of them where a stone closes a loop
    int chainCount = 0;
    signed char chainOfStone[BOARD_POINTS];  // valid where `found` has the stone

    explicit ChainMap(PointSet sideStones);

    // The map of `before`'s stones and one more on the empty point `cell`.
    ChainMap(const ChainMap& before, int cell);

    // Whether a stone on the empty point `cell` closes a loop of these stones.
    bool closesLoopAt(int cell);

    // The points of `points` (all empty) where a stone closes a loop.
    PointSet closingAmong(PointSet points);

    // The stones that a stone on the empty point `cell` joins, and the point.
    // Where it closes a loop, these are the stones that the labelled walk
    // labels (every neighbour group is seeded then): the capture's walls.
    PointSet chainThrough(int cell) const;

   private:
    void findTwoSeeded();
    int chainOf(int stone);
    void numberChain(PointSet chain);
    bool seedsShareAChain(int cell);
};
