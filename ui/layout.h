// SPDX-License-Identifier: MIT
// Where the board subwindow sits in the main window: a 225-pixel column on
// the left for the score panel and 25-pixel margins above, right and below.
#pragma once

constexpr int WORLD_LEFT = 225;
constexpr int WORLD_TOP = 25;
constexpr int WORLD_WIDTH_MARGIN = 250;
constexpr int WORLD_HEIGHT_MARGIN = 50;
