// SPDX-License-Identifier: MIT
// A press that closes an open pop-up menu does nothing else.
//
// freeglut swallows a press in the window whose menu is open, but a press in
// the other window closes that menu and then goes on as if no menu had been
// open: over the panel it may open the main menu, as it should, and over the
// board it may open the board menu, or reach onWorldMouse and play.  The
// board menu belongs to the board, so only the main menu can be closed by a
// press that would play.
//
// freeglut reports the main menu's closing to the menu status callback while
// it handles the press that closed it; for a press over the board that opens
// no menu it calls the board's mouse callback right after, with nothing in
// between.  So the closing is kept for the next call of the board's mouse
// callback, which does nothing then, unless something else comes first and
// forgets it: the entry chosen by the press (it was in the menu), a menu the
// press opened, the pointer entering the board, or the end of the events that
// freeglut found queued (a timer of 0 ms runs after them).  None of these can
// come between the closing and the board's callback for the same press, and
// a later press over the board always comes after one of them: the pointer
// must enter the board to press it, and a menu taken from above the board
// leaves the pointer entering it too.
#pragma once

// GLUT menu status callback, for both menus.
void onMenuStatus(int status, int x, int y);

// GLUT entry callback of the board subwindow.
void onWorldEntry(int state);

// Called by the main menu's callback: the press that closed the menu chose
// an entry.
void forgetClosingPress();

// Called first by the board's mouse callback, for every press and release:
// true for the press that closed the main menu; forgets the closing.
bool takeClosingPress();
