// SPDX-License-Identifier: MIT
#include "ui/point_at_pixel.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

struct PixelCase {
    const char* what;
    int x, y;
    float width, height;
    BoardPoint point;
};

TEST(PointAtPixel, EdgesOfTheSquaresAndOfTheWindow) {
    // A NaN makes every ordered comparison false, so a check of the form width <= 0 does not catch
    // it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A square is a tenth of the window each way, and rows count upwards from the bottom: at 350
    // by 350, pixel (35, 35) gives column 1 and row 9 - 1 = 8. At 100 by 50, pixel (15, 12) gives
    // 15 / 10 = 1 and 9 - 2 = 7. A defined point may still lie off the board, such as column 10 or
    // row -1; defined is false when the size is unusable or the quotient is too large.
    const PixelCase cases[] = {
        {"top left pixel: column 0, the top row", 0, 0, 350, 350, {true, 0, 9}},
        {"last pixel of the first square", 34, 34, 350, 350, {true, 0, 9}},
        {"first pixel of the next square", 35, 35, 350, 350, {true, 1, 8}},
        {"bottom right pixel", 349, 349, 350, 350, {true, 9, 0}},
        {"the right edge itself is off the board", 350, 0, 350, 350, {true, 10, 9}},
        {"the bottom edge itself is off the board", 0, 350, 350, 350, {true, 0, -1}},
        {"a pixel short of the window truncates toward zero", -1, -1, 350, 350, {true, 0, 9}},
        {"a whole square short of the window", -35, -35, 350, 350, {true, -1, 10}},
        {"squares of a window that is not square", 15, 12, 100, 50, {true, 1, 7}},
        {"squares of a fraction of a pixel", 3, 1, 5.5f, 2.5f, {true, 5, 5}},
        {"no width", 10, 10, 0, 350, {false, 0, 0}},
        {"no height", 10, 10, 350, 0, {false, 0, 0}},
        {"a negative size", 10, 10, -350, 350, {false, 0, 0}},
        {"a size that is not a number", 10, 10, nan, 350, {false, 0, 0}},
        {"a quotient beyond any window", INT_MAX, 0, 0.001f, 350, {false, 0, 0}},
        {"a quotient beyond any window, upwards", 0, INT_MIN, 350, 0.001f, {false, 0, 0}},
    };
    for (const PixelCase& c : cases) {
        const BoardPoint point = pointAtPixel(c.x, c.y, c.width, c.height);
        EXPECT_EQ(point.defined, c.point.defined) << c.what;
        // Without a defined point, the column and row carry no promise and are not compared.
        if (!c.point.defined) continue;
        EXPECT_EQ(point.col, c.point.col) << c.what;
        EXPECT_EQ(point.row, c.point.row) << c.what;
    }
}

}  // namespace
