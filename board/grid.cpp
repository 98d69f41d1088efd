// SPDX-License-Identifier: MIT
#include "board/grid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Sets up, empties and frees a grid's cell array. Both dimensions stay 0 until storage is secured,
// so a non-positive size leaves an empty grid that the index test rejects.
Grid::Grid(int cols, int rows) : cells(nullptr), cols(0), rows(0) {
    if (cols <= 0 || rows <= 0) return;
    // Widened before multiplying, so two large int dimensions cannot overflow ahead of the
    // 2^28-cell cap.
    long long size = static_cast<long long>(cols) * rows;
    if (size > INLINE_CELLS) {
        int* heap = size > (1LL << 28) ? nullptr : new (std::nothrow) int[size];
        if (heap == nullptr) {
            std::fprintf(stderr, "kvadrin: out of memory for a %d x %d grid\n", cols, rows);
            std::exit(EXIT_FAILURE);
        }
        cells = heap;
    } else {
        cells = inlineCells;
    }
    this->cols = cols;
    this->rows = rows;
    clear();
}

void Grid::release() {
    if (cells == nullptr) return;
    // Inline cells are part of the record itself and must not reach delete[].
    if (cells != inlineCells) delete[] cells;
    cells = nullptr;
    cols = 0;
    rows = 0;
}

bool Grid::set(int index, int value) {
    if (!valid(index)) return false;
    cells[index] = value;
    return true;
}

void Grid::clear() {
    if (cells != nullptr) std::memset(cells, 0, sizeof(int) * cols * rows);
}
