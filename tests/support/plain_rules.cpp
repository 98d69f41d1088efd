// SPDX-License-Identifier: MIT
#include "tests/support/plain_rules.h"

#include "board/game_state.h"

namespace {

bool onBoard(int col, int row) {
    return col >= 0 && col < BOARD_SIZE && row >= 0 && row < BOARD_SIZE;
}

// The point at scan position k around (col, row), or -1 off the board:
// column offset k / 3 - 1, row offset k % 3 - 1.
int scanPoint(int col, int row, int k) {
    const int c = col + k / 3 - 1;
    const int r = row + k % 3 - 1;
    return onBoard(c, r) ? cellAt(c, r) : -1;
}

// A flood from the border starts at every border point and steps left, right,
// up and down from the points it has reached.
bool metByTheFlood(int at, const bool reached[BOARD_POINTS]) {
    const int col = columnOf(at);
    const int row = rowOf(at);
    const int last = BOARD_SIZE - 1;
    if (col == 0 || row == 0 || col == last || row == last) return true;
    return reached[at - 1] || reached[at + 1] || reached[at - BOARD_SIZE] ||
           reached[at + BOARD_SIZE];
}

}  // namespace

// The walk is written out in one piece, step by step, as the oracle it is;
// cut into helpers it would no longer read as the rule.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
bool plainLoopWalk(const BoardCopy& position, int side, int cell, PlainMarks& marks) {
    const int col = columnOf(cell);
    const int row = rowOf(cell);
    bool own[9];
    for (int k = 0; k < 9; ++k) {
        const int at = scanPoint(col, row, k);
        own[k] = k != 4 && at >= 0 && ownedBy(side, position.cells[at]);
    }
    enum { SW, W, NW, S, SELF, N, SE, E, NE };
    // Each stone enters the queue once at most; the room in front takes the
    // seeds that go before the first.
    int queue[9 + BOARD_POINTS];
    int head = 9;
    int tail = 9;
    auto seed = [&](int k) {
        const int at = scanPoint(col, row, k);
        marks.labels[at] = 10 + k;
        return at;
    };
    // One seed among SW, W and S, taken first; the later seeds go in front.
    if (own[SW]) {
        queue[tail++] = seed(SW);
    } else if (own[W]) {
        queue[tail++] = seed(W);
    } else if (own[S]) {
        queue[tail++] = seed(S);
    }
    if (own[N] && !own[W] && !own[E]) queue[--head] = seed(N);
    if (own[E] && !own[S] && !own[N]) queue[--head] = seed(E);
    if (own[NE] && !own[N] && !own[E]) queue[--head] = seed(NE);
    if (own[NW] && !own[W] && !own[N]) queue[--head] = seed(NW);
    if (own[SE] && !own[S] && !own[E]) queue[--head] = seed(SE);

    // One walk alone has no other residue to meet.
    if (tail - head < 2) return false;
    bool loopFound = false;
    while (head != tail) {
        const int e = queue[head++];
        for (int k = 0; k < 9; ++k) {
            const int f = scanPoint(columnOf(e), rowOf(e), k);
            if (f < 0 || !ownedBy(side, position.cells[f])) continue;
            if (marks.labels[f] != 0) {
                if ((marks.labels[f] - marks.labels[e]) % 10 != 0) loopFound = true;
                continue;
            }
            marks.labels[f] = marks.labels[e] + 10;
            queue[tail++] = f;
        }
    }
    return loopFound;
}

std::pair<int, int> plainTakeWeights(int side, int before) {
    if (side == SIDE_PLAYER) {
        return before < 0 ? std::pair{21, 1} : before == 0 ? std::pair{11, 0} : std::pair{0, 0};
    }
    return before > 0 ? std::pair{-1, -21} : before == 0 ? std::pair{0, -11} : std::pair{0, 0};
}

std::vector<CaptureEntry> plainCapture(BoardCopy& position, int side, const PlainMarks& marks) {
    auto wall = [&](int at) { return marks.labels[at] > 0; };
    // Every open point joined to the border by open points, grown until
    // nothing more is reached.
    bool reached[BOARD_POINTS] = {};
    for (bool grew = true; grew;) {
        grew = false;
        for (int at = 0; at < BOARD_POINTS; ++at) {
            if (reached[at] || wall(at) || !metByTheFlood(at, reached)) continue;
            reached[at] = grew = true;
        }
    }
    // A wall that the flood meets stays out; everything else is taken.
    std::vector<CaptureEntry> taken;
    for (int at = 0; at < BOARD_POINTS; ++at) {
        if (reached[at] || (wall(at) && metByTheFlood(at, reached))) continue;
        const int before = position.cells[at];
        taken.push_back({at, before});
        const auto [player, computer] = plainTakeWeights(side, before);
        position.playerCount += player;
        position.computerTally += computer;
        position.cells[at] = side == SIDE_PLAYER ? 1 : -1;
    }
    return taken;
}

PlainStone plainPlayStone(BoardCopy& position, int side, int cell, int value) {
    PlainStone stone;
    PlainMarks marks;
    stone.closedLoop = plainLoopWalk(position, side, cell, marks);
    position.cells[cell] = value;
    if (stone.closedLoop) {
        marks.labels[cell] = 10;
        stone.taken = plainCapture(position, side, marks);
    }
    return stone;
}
