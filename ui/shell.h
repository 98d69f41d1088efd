// SPDX-License-Identifier: MIT
// The program's frame: the main window with the board subwindow inside it,
// both pop-up menus, the keys, the optional idle redraw and whether the
// windows can be seen (ui/window_state.h says when the windows are drawn).
#pragma once

// Creates both windows, registers every callback and menu and enters the GLUT
// main loop, which does not return.
int runWindows(int argc, char** argv);

void onMainReshape(int width, int height);
void onKeyboard(unsigned char key, int x, int y);
void onMainMenu(int value);

// GLUT window status callback of the main window.  While the main window is
// unmapped, the board inside it cannot be seen either, and the idle redraw
// stops; once the window is shown again both windows are redrawn.
void onMainStatus(int state);

// GLUT window status callback of the board: whether it can be seen at all
// (ui/window_state.h, redrawBoardThenPanel).
void onWorldStatus(int state);

// While the idle redraw is on, posts a redisplay of the board; a timer calls
// it once per frame slot (ui/window_state.h).
void onIdle();

void onWorldMenu(int value);
