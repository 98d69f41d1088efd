// SPDX-License-Identifier: MIT
// Grid: a fixed-size 2-D array of int cells, addressed by flat index
// (col + row * cols) or by (col, row).
//
// The game's one grid is the board, 10 x 10: the rules and the search ask
// their questions of point sets (board/point_set.h) read from it.  Grids of up
// to 100 cells keep their cells inside the record itself, so the board costs
// no heap traffic; larger grids take their cells from the heap.  A failed heap
// request stops the program with a message on standard error.
//
// `at` is unchecked and is what the game uses.  `get` and `set` test the index,
// for indices that come from outside; the game's presses are checked before
// they reach the board, so only the tests call them.  The (col, row) forms
// only compute the flat index: (cols + 2, 0) is (2, 1).
#pragma once

struct Grid {
    static constexpr int INLINE_CELLS = 100;

    int* cells;  // cols * rows cells, row-major; null when the grid is empty
    int cols;    // also the row stride
    int rows;

    Grid(int cols, int rows);
    ~Grid() { release(); }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Frees the cells; the grid is empty afterwards.  Harmless when repeated.
    void release();

    int& at(int index) { return cells[index]; }
    int at(int index) const { return cells[index]; }

    bool valid(int index) const { return cells != nullptr && index >= 0 && index < cols * rows; }
    int get(int index) const { return valid(index) ? cells[index] : 0; }
    int get(int col, int row) const { return get(col + row * cols); }
    bool set(int index, int value);
    bool set(int col, int row, int value) { return set(col + row * cols, value); }

    int colCount() const { return cols; }
    int rowCount() const { return rows; }

    // Writes 0 into every cell.
    void clear();

   private:
    int inlineCells[INLINE_CELLS];
};
