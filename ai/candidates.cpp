#include "ai/candidates.h"

#include "board/game_state.h"

CellQueue candidatePoints(int side) {
    if (side != SIDE_PLAYER && side != SIDE_COMPUTER) return CellQueue{};
    const BoardSets sets = BoardSets::read(game.board);
    return candidatesAround(sets.of(side), sets.empty);
}

PointSet candidateSet(PointSet own, PointSet empty) {
    return own.grown() & empty;
}

CellQueue candidatesAround(PointSet own, PointSet empty) {
    CellQueue queue;
    for (PointSet points = candidateSet(own, empty); !points.empty(); points.removeLowest()) {
        queue.append(points.lowest());
    }
    return queue;
}
