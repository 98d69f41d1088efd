// The player's mouse in the board subwindow.
#pragma once

struct BoardPoint {
    bool defined;  // false when the subwindow has no positive size
    int col;
    int row;
};

// The lattice point whose square of the subwindow holds pixel (x, y), counted
// from the subwindow's top left corner with y growing downwards.
BoardPoint pointAtPixel(int x, int y);

// GLUT mouse callback of the board subwindow.
void onWorldMouse(int button, int state, int x, int y);
