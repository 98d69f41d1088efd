// SPDX-License-Identifier: MIT
#include "rules/capture.h"

#include "board/game_state.h"
#include "rules/evaluation.h"

namespace {

// Moves the counters for one enclosed point of value `before` and returns the
// point's new value.
int takePoint(int side, int before) {
    addToCounters(captureWeight(side, before));
    return side != SIDE_COMPUTER ? 1 : -1;
}

void takeInto(CaptureJournal& journal, int side, int cell) {
    Grid& board = game.board;
    const int before = board.at(cell);
    journal.append({cell, before});
    board.at(cell) = takePoint(side, before);
}

}  // namespace

// Open border points are reached; the reached area grows by side steps
// through open points until it stops.  The walls it meets are those beside a
// reached point, and those on the border.
PointSet enclosedBy(PointSet walls) {
    const PointSet open = ~walls;
    PointSet reached = PointSet::border() & open;
    for (PointSet before; reached != before;) {
        before = reached;
        reached = reached.sideGrown() & open;
    }
    const PointSet metWalls = walls & (PointSet::border() | reached.sideGrown());
    return ~(reached | metWalls);
}

CaptureJournal takeEnclosed(int side, PointSet enclosed) {
    CaptureJournal journal;
    for (; !enclosed.empty(); enclosed.removeLowest())
        takeInto(journal, side, enclosed.lowest());
    return journal;
}

CounterChange captureChange(int side, PointSet enclosed, const BoardSets& sets) {
    const int otherValue = side == SIDE_PLAYER ? -1 : 1;
    const PointSet otherStones = side == SIDE_PLAYER ? sets.computer : sets.player;
    const CounterChange perStone = captureWeight(side, otherValue);
    const CounterChange perEmpty = captureWeight(side, 0);
    const int stones = (enclosed & otherStones).size();
    const int empties = (enclosed & sets.empty).size();
    return {perStone.playerCount * stones + perEmpty.playerCount * empties,
            perStone.computerTally * stones + perEmpty.computerTally * empties};
}
