// SPDX-License-Identifier: MIT
// Where the board subwindow sits in the main window: a 225-pixel column on
// the left for the score panel and 25-pixel margins above, right and below;
// and the smallest main window that still shows both.
#pragma once

#include "board/geometry.h"

constexpr int WORLD_LEFT = 225;
constexpr int WORLD_TOP = 25;
constexpr int WORLD_WIDTH_MARGIN = 250;
constexpr int WORLD_HEIGHT_MARGIN = 50;

// The baseline of the panel's last text row, the result of a finished game.
constexpr int PANEL_RESULT_BASELINE = 315;

// The window manager is asked to keep the main window at least this large
// (it cannot be asked of X itself: without a window manager any size goes).
// The board keeps 10 pixels a point, enough to tell a point's marker from
// its neighbours', and the panel its last row with the 25 pixels below it
// that the board too keeps from the bottom edge: 350 x 340.
constexpr int MIN_POINT_PIXELS = 10;
constexpr int MAIN_MIN_WIDTH = WORLD_WIDTH_MARGIN + MIN_POINT_PIXELS * BOARD_SIZE;
constexpr int MAIN_MIN_HEIGHT = PANEL_RESULT_BASELINE + (WORLD_HEIGHT_MARGIN - WORLD_TOP);
