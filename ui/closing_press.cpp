// SPDX-License-Identifier: MIT
#include "ui/closing_press.h"

#include <GL/glut.h>

#include "board/game_state.h"
#include "ui/window_state.h"

namespace {

void forgetAfterQueuedEvents(int /*value*/) {
    forgetClosingPress();
}

}  // namespace

void onMenuStatus(int status, int /*x*/, int /*y*/) {
    // freeglut makes the window of the menu current for this callback.
    const bool mainMenuClosed =
        status == GLUT_MENU_NOT_IN_USE && glutGetWindow() == game.mainWindow;
    windowState.menuClosingPress = mainMenuClosed;
    if (mainMenuClosed) glutTimerFunc(0, forgetAfterQueuedEvents, 0);
}

void onWorldEntry(int /*state*/) {
    forgetClosingPress();
}

void forgetClosingPress() {
    windowState.menuClosingPress = false;
}

bool takeClosingPress() {
    const bool closing = windowState.menuClosingPress;
    windowState.menuClosingPress = false;
    return closing;
}
