#include "rules/capture.h"

#include "board/game_state.h"

namespace {

void visit(Grid& floodGrid, const Grid& markGrid, int n, CellQueue& queue) {
    if (floodGrid.at(n) != FLOOD_OPEN) return;
    if (markGrid.at(n) > 0) {
        floodGrid.at(n) = FLOOD_WALL;
        return;
    }
    floodGrid.at(n) = FLOOD_REACHED;
    queue.append(n);
}

// Moves the counters for one enclosed point of value `before` and returns the
// point's new value.
int takePoint(int side, int before) {
    if (side != SIDE_COMPUTER) {
        if (before < 0) {
            game.playerCount += 21;
            game.computerTally += 1;
        } else if (before == 0) {
            game.playerCount += 11;
        }
        return 1;
    }
    if (before > 0) {
        game.playerCount -= 1;
        game.computerTally -= 21;
    } else if (before == 0) {
        game.computerTally -= 11;
    }
    return -1;
}

void takeInto(CaptureJournal& journal, int side, int cell) {
    Grid& board = game.board;
    const int before = board.at(cell);
    journal.append({cell, before});
    board.at(cell) = takePoint(side, before);
}

}  // namespace

void floodFromBorder(Grid& floodGrid, const Grid& markGrid, int start) {
    if (floodGrid.at(start) != FLOOD_OPEN) return;
    if (markGrid.at(start) > 0) {
        floodGrid.at(start) = FLOOD_WALL;
        return;
    }
    floodGrid.at(start) = FLOOD_REACHED;
    CellQueue queue;
    queue.append(start);
    while (queue.count != 0) {
        int a = queue.head->element;
        queue.removeFirst();
        int col = columnOf(a);
        int row = rowOf(a);
        if (col != BOARD_SIZE - 1) visit(floodGrid, markGrid, a + 1, queue);
        if (col != 0) visit(floodGrid, markGrid, a - 1, queue);
        if (row != BOARD_SIZE - 1) visit(floodGrid, markGrid, a + BOARD_SIZE, queue);
        if (row != 0) visit(floodGrid, markGrid, a - BOARD_SIZE, queue);
    }
}

CaptureJournal captureEnclosed(int side, const Grid& markGrid) {
    CaptureJournal journal;
    Grid floodGrid(BOARD_SIZE, BOARD_SIZE);
    const int last = BOARD_SIZE - 1;
    for (int c = 0; c <= last; ++c)
        floodFromBorder(floodGrid, markGrid, cellAt(c, 0));
    for (int r = 0; r <= last; ++r)
        floodFromBorder(floodGrid, markGrid, cellAt(0, r));
    for (int r = 0; r <= last; ++r)
        floodFromBorder(floodGrid, markGrid, cellAt(last, r));
    for (int c = 0; c <= last; ++c)
        floodFromBorder(floodGrid, markGrid, cellAt(c, last));

    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (floodGrid.at(i) == FLOOD_OPEN) takeInto(journal, side, i);
    }
    return journal;
}

// The cell-by-cell flood reaches exactly the open points joined to an open
// border point by side steps through open points, one step further on every
// round here.  Each reached point looks at its four neighbours, so the walls
// it marks are those beside a reached point, besides the walls on the border
// that the border calls mark themselves.  Everything else stays unvisited.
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
