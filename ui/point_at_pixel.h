// SPDX-License-Identifier: MIT
// The lattice point under a pixel of the board subwindow: plain arithmetic,
// without GL, so that the tests can hold it to its edge cases.
//
// The subwindow of width x height pixels is cut into BOARD_SIZE x BOARD_SIZE
// equal squares, one a point.  Pixels count from the top left corner with y
// growing downwards; rows count from the bottom, so the top row of pixels is
// row 9.  The quotient is truncated toward zero, so the pixel just left of or
// above the subwindow (-1) still falls in column 0 or row 9, and pixels at or
// beyond the right or bottom edge give points off the board (column 10, row
// -1), which the turn refuses.
#pragma once

#include "board/geometry.h"

struct BoardPoint {
    bool defined;  // false when the subwindow has no positive size
    int col;
    int row;
};

// Far beyond any pixel of a real window, and well inside the range of int.
constexpr float PIXEL_QUOTIENT_LIMIT = 1.0e6f;

inline BoardPoint pointAtPixel(int x, int y, float width, float height) {
    // A main window too small for the margins leaves the board no size, and
    // then no pixel belongs to any point.  NaN sizes fail these tests too.
    if (!(width > 0) || !(height > 0)) return {false, 0, 0};
    const float across = static_cast<float>(x) / (width / BOARD_SIZE);
    const float down = static_cast<float>(y) / (height / BOARD_SIZE);
    const auto inRange = [](float quotient) {
        return quotient > -PIXEL_QUOTIENT_LIMIT && quotient < PIXEL_QUOTIENT_LIMIT;
    };
    if (!inRange(across) || !inRange(down)) return {false, 0, 0};
    return {true, static_cast<int>(across), BOARD_SIZE - 1 - static_cast<int>(down)};
}
