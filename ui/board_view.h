// SPDX-License-Identifier: MIT
// The board subwindow's picture: the lattice, a marker on every point and the
// owned areas, drawn anew from the cells whenever the subwindow is drawn (see
// ui/window_state.h for when).  Drawing only reads the game: the counters are
// the mouse handler's to start (ui/input.cpp).
#pragma once

void onWorldDisplay();
void onWorldReshape(int width, int height);
void setWorldProjection();
void drawWorld();
void drawBoard(double left, double bottom, double width, double height);
