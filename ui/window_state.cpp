// SPDX-License-Identifier: MIT
#include "ui/window_state.h"

#include <GL/glut.h>

#include "board/game_state.h"
#include "ui/context_rebind.h"

WindowState windowState;

void readSizeAtNewSize(FrameSize& last) {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    // Before the first frame `last` is -1 by -1, so that frame rebinds too.
    if (width == last.width && height == last.height) return;
    rebindCurrentContext();
    last = FrameSize{width, height};
}

void redrawBothWindows() {
    // The panel is posted below, so a wait left by a move would only draw it a second time.
    windowState.panelAwaitsBoard = false;
    glutPostWindowRedisplay(game.worldWindow);
    glutPostWindowRedisplay(game.mainWindow);
}

void redrawBoardThenPanel() {
    if (!windowState.worldShown) {
        redrawBothWindows();
        return;
    }
    // Several moves before the board's next frame share this one flag and so one panel redisplay.
    windowState.panelAwaitsBoard = true;
    glutPostWindowRedisplay(game.worldWindow);
}

void postAwaitingPanel() {
    // Board frames that no move asked for end here and leave the panel undrawn.
    if (!windowState.panelAwaitsBoard) return;
    windowState.panelAwaitsBoard = false;
    glutPostWindowRedisplay(game.mainWindow);
}
