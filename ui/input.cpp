// SPDX-License-Identifier: MIT
#include "ui/input.h"

#include <GL/glut.h>

#include "ai/turn.h"
#include "board/game_state.h"
#include "ui/closing_press.h"
#include "ui/point_at_pixel.h"
#include "ui/window_state.h"

void onWorldMouse(int button, int state, int x, int y) {
    if (takeClosingPress() || state == GLUT_UP) return;
    const BoardPoint point = pointAtPixel(x, y, game.worldWidth, game.worldHeight);
    if (!point.defined) return;
    // The last answer left the counters holding its running evaluation;
    // this one starts it again from the exact counts of the cells.  It is
    // the one recount: the panel reads its counts from the cells.
    recountCounters();
    if (!handlePress(point.col, point.row, button == GLUT_LEFT_BUTTON)) return;
    // Both stones are drawn together, once the answer is in, and before the
    // panel: the board is what the player watches.
    redrawBoardThenPanel();
}
