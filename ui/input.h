// SPDX-License-Identifier: MIT
// The player's mouse in the board subwindow.
#pragma once

// GLUT mouse callback of the board subwindow: a press maps its pixel to a
// point (ui/point_at_pixel.h) and goes to the turn, unless it closed the main
// menu (ui/closing_press.h).
void onWorldMouse(int button, int state, int x, int y);
