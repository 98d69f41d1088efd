#include "ui/input.h"

#include <GL/glut.h>

#include "ai/turn.h"
#include "board/game_state.h"

namespace {

// Far beyond any pixel of a real window, and well inside the range of int.
constexpr float QUOTIENT_LIMIT = 1.0e6f;

bool inRange(float quotient) {
    return quotient > -QUOTIENT_LIMIT && quotient < QUOTIENT_LIMIT;
}

}  // namespace

BoardPoint pointAtPixel(int x, int y) {
    // A main window too small for the margins leaves the board no size, and
    // then no pixel belongs to any point.
    if (!(game.worldWidth > 0) || !(game.worldHeight > 0)) return {false, 0, 0};
    const float cellWidth = game.worldWidth / BOARD_SIZE;
    const float cellHeight = game.worldHeight / BOARD_SIZE;
    const float across = static_cast<float>(x) / cellWidth;
    const float down = static_cast<float>(y) / cellHeight;
    if (!inRange(across) || !inRange(down)) return {false, 0, 0};
    return {true, static_cast<int>(across), BOARD_SIZE - 1 - static_cast<int>(down)};
}

void onWorldMouse(int button, int state, int x, int y) {
    if (state == GLUT_UP) return;
    const BoardPoint point = pointAtPixel(x, y);
    if (!point.defined) return;
    // The answer to this press starts from the counters, which must be the
    // exact counts of the cells even if the press came before the board's
    // next redraw.
    recountCounters();
    if (!handlePress(point.col, point.row, button == GLUT_LEFT_BUTTON)) return;
    // Both stones are drawn together, once the answer is in.
    glutPostWindowRedisplay(game.worldWindow);
    glutPostWindowRedisplay(game.mainWindow);
}
