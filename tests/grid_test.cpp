// SPDX-License-Identifier: MIT
#include "board/grid.h"

#include <gtest/gtest.h>

namespace {

// Checks how Grid maps positions to cells and what it does at the edges of its range. Cells lie
// row by row, at row * cols + col, and get and set test only that index. Out of range, get gives 0
// and set returns false.
TEST(Grid, FreshGridIsAllZero) {
    Grid grid(10, 10);
    EXPECT_EQ(grid.colCount(), 10);
    EXPECT_EQ(grid.rowCount(), 10);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(grid.get(i), 0) << i;
}

TEST(Grid, OutOfRangeReadsZeroAndWritesNothing) {
    Grid grid(10, 10);
    // No cell holds 0, so a 0 from get cannot be a cell's value.
    for (int i = 0; i < 100; ++i)
        grid.at(i) = i + 1;
    EXPECT_EQ(grid.get(-1), 0);
    EXPECT_EQ(grid.get(100), 0);
    EXPECT_FALSE(grid.set(-1, 5));
    EXPECT_FALSE(grid.set(100, 5));
    // Column 0 of row 10 is index 100, one past the last cell.
    EXPECT_FALSE(grid.set(0, 10, 5));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(grid.get(i), i + 1) << i;
}

TEST(Grid, ColumnRowFormsOnlyComputeTheIndex) {
    Grid grid(10, 10);
    EXPECT_TRUE(grid.set(99, 7));
    EXPECT_EQ(grid.get(9, 9), 7);
    EXPECT_TRUE(grid.set(2, 1, 4));
    EXPECT_EQ(grid.get(12, 0), 4);  // (cols + 2, 0) is (2, 1)
    EXPECT_EQ(grid.at(12), 4);
}

TEST(Grid, ReleasedGridIsEmptyAndReleaseRepeats) {
    Grid grid(10, 10);
    grid.set(5, 3);
    grid.release();
    EXPECT_EQ(grid.colCount(), 0);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.cells, nullptr);
    EXPECT_EQ(grid.get(5), 0);
    EXPECT_FALSE(grid.set(5, 1));
    grid.release();
    EXPECT_EQ(grid.cells, nullptr);
}

TEST(Grid, DegenerateSizesHaveNoValidIndex) {
    // The pair -2, -2 has a positive product, 4, so checking the product alone would not catch it.
    for (auto [cols, rows] : {std::pair{0, 10}, {10, 0}, {0, 0}, {-3, 4}, {-2, -2}}) {
        Grid grid(cols, rows);
        EXPECT_EQ(grid.colCount() * grid.rowCount(), 0);
        EXPECT_FALSE(grid.set(0, 1));
        EXPECT_EQ(grid.get(0), 0);
    }
}

TEST(Grid, GridsBeyondTheInlineCellsHoldEveryCellAndNoMore) {
    Grid grid(40, 30);
    EXPECT_EQ(grid.colCount(), 40);
    // 40 * 30 is 1200 cells; the last, 29 * 40 + 39, is 1199.
    EXPECT_TRUE(grid.set(1199, 3));
    EXPECT_FALSE(grid.set(1200, 3));
    EXPECT_EQ(grid.get(39, 29), 3);
    EXPECT_EQ(grid.get(600), 0);
}

TEST(GridDeathTest, UnallocatableGridStopsWithAMessage) {
    // The death test runs this in a child process, so the exit does not end the test program.
    EXPECT_EXIT(Grid(1 << 16, 1 << 16), testing::ExitedWithCode(EXIT_FAILURE), "out of memory");
}

}  // namespace
