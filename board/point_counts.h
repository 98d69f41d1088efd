// SPDX-License-Identifier: MIT
// PointCounts: how many points each side owns, read from the cells.  It is
// always exact, unlike the game's two counters (board/game_state.h), which
// are the running evaluation and equal these counts only right after
// recountCounters.  What the player is shown and what the match scores are
// these counts.
#pragma once

#include "board/grid.h"

struct PointCounts {
    int player = 0;    // cells > 0
    int computer = 0;  // cells < 0
};

PointCounts countPoints(const Grid& board);
