// The program's frame: the main window with the board subwindow inside it,
// both pop-up menus, the keys and the optional idle redraw.
#pragma once

// Creates both windows, registers every callback and menu and enters the GLUT
// main loop, which does not return.
int runWindows(int argc, char** argv);

void onMainReshape(int width, int height);
void onKeyboard(unsigned char key, int x, int y);
void onMainMenu(int value);
void onIdle();
void onWorldMenu(int value);
