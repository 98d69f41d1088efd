#include "rules/loop_test.h"

#include <array>

#include "board/cell_list.h"
#include "board/game_state.h"

namespace {

enum ScanPosition { SW = 0, W = 1, NW = 2, S = 3, SELF = 4, N = 5, SE = 6, E = 7, NE = 8 };

int columnOffset(int k) {
    return k / 3 - 1;
}
int rowOffset(int k) {
    return k % 3 - 1;
}

// The side's stones around `cell`, one bit per scan position.
unsigned ownNeighbours(PointSet sideStones, int cell) {
    // The three rows of the block, each three bits wide, west to east.
    const int shift = cell + cellAt(-1, -1);
    const PointSet::Bits window = shift >= 0 ? sideStones.bits >> shift : sideStones.bits << -shift;
    unsigned rows[3] = {static_cast<unsigned>(window) & 7u,
                        static_cast<unsigned>(window >> BOARD_SIZE) & 7u,
                        static_cast<unsigned>(window >> (2 * BOARD_SIZE)) & 7u};
    // Off the board to the west or east, the window has wrapped into the
    // neighbouring rows.
    const int col = columnOf(cell);
    const unsigned inside = col == 0 ? 6u : col == BOARD_SIZE - 1 ? 3u : 7u;
    // Spreads a row's bits (west to east) to the scan positions of row 0.
    static constexpr unsigned char spread[8] = {0, 1, 8, 9, 64, 65, 72, 73};
    unsigned own = 0;
    for (int dr = 0; dr < 3; ++dr)
        own |= static_cast<unsigned>(spread[rows[dr] & inside]) << dr;
    return own;
}

// The seeds, one bit per scan position: one seed for every neighbour group,
// but none for the group of N and E when W and S are not the side's.
unsigned seedsOf(unsigned own) {
    auto has = [own](int k) { return ((own >> k) & 1u) != 0; };
    unsigned seeds = 0;
    if (has(SW)) {
        seeds |= 1u << SW;
    } else if (has(W)) {
        seeds |= 1u << W;
    } else if (has(S)) {
        seeds |= 1u << S;
    }
    if (has(N) && !has(W) && !has(E)) seeds |= 1u << N;
    if (has(E) && !has(S) && !has(N)) seeds |= 1u << E;
    if (has(NE) && !has(N) && !has(E)) seeds |= 1u << NE;
    if (has(NW) && !has(W) && !has(N)) seeds |= 1u << NW;
    if (has(SE) && !has(S) && !has(E)) seeds |= 1u << SE;
    return seeds;
}

// Queues the seeds in the order the walk takes them: from the head SE, NW,
// the seed of N, E or NE, then the seed of SW, W or S.
void seedQueue(int cell, unsigned seeds, Grid& markGrid, CellQueue& queue) {
    auto seed = [&](int k, bool first) {
        int at = seedCell(cell, k);
        markGrid.at(at) = 10 + k;
        if (first) {
            queue.append(at);
        } else {
            queue.prepend(at);
        }
    };
    const int firstRule[] = {SW, W, S};
    const int laterRules[] = {N, E, NE, NW, SE};
    for (int k : firstRule) {
        if ((seeds & (1u << k)) != 0) seed(k, true);
    }
    for (int k : laterRules) {
        if ((seeds & (1u << k)) != 0) seed(k, false);
    }
}

// Labels every stone reachable from the queued seeds; true when two walks of
// different residues meet.  Runs until the queue is empty either way.
bool walkChains(int side, Grid& markGrid, CellQueue& queue) {
    const Grid& board = game.board;
    bool loopFound = false;
    while (queue.count != 0) {
        int e = queue.head->element;
        queue.removeFirst();
        int col = columnOf(e);
        int row = rowOf(e);
        int mark = markGrid.at(e);
        for (int k = 0; k < 9; ++k) {
            int c = col + columnOffset(k);
            int r = row + rowOffset(k);
            if (c < 0 || c >= BOARD_SIZE || r < 0 || r >= BOARD_SIZE) continue;
            int f = cellAt(c, r);
            if (!ownedBy(side, board.at(f))) continue;
            int label = markGrid.at(f);
            if (label != 0) {
                if ((label - mark) % 10 != 0) loopFound = true;
                continue;
            }
            markGrid.at(f) = mark + 10;
            queue.append(f);
        }
    }
    return loopFound;
}

}  // namespace

unsigned loopSeeds(PointSet sideStones, int cell) {
    static const auto seedTable = [] {
        std::array<unsigned short, 512> table{};
        for (unsigned own = 0; own < 512; ++own)
            table[own] = seedsOf(own & ~(1u << SELF));
        return table;
    }();
    return seedTable[ownNeighbours(sideStones, cell)];
}

bool closesLoop(int side, int cell, Grid& markGrid) {
    unsigned seeds = loopSeeds(BoardSets::read(game.board).of(side), cell);
    CellQueue queue;
    seedQueue(cell, seeds, markGrid, queue);
    return walkChains(side, markGrid, queue);
}
