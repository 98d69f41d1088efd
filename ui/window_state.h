// SPDX-License-Identifier: MIT
// What the window code keeps of its own.  The game's record holds what the
// rest of the program reads of the windows (their ids and sizes, the idle
// redraw switch, the panel's font); this holds what only the callbacks need:
// whether the main window is mapped, the pace of the idle redraw, the size
// of each window's last frame and whether a press just closed the main menu.
//
// The windows are drawn when something they show has changed (a move, a new
// game, "p", a menu entry that asks for it) and whenever the window system
// asks (first map, expose, resize).  Only the idle redraw that the board menu
// switches on draws without a change, one frame per slot of `idleClock`,
// driven by a GLUT timer so that no callback ever sleeps.
//
// After a move the board, which shows the stones, comes first and the panel
// right after its frame: GLUT draws a window before its subwindows, so the
// panel's redisplay is posted only once the board has swapped.
#pragma once

#include "ui/frame_clock.h"

// The size of the frame that a window showed last, in pixels.
struct FrameSize {
    int width = -1;  // no frame yet
    int height = -1;
};

struct WindowState {
    bool mainShown = true;          // false from an unmap of the main window to its next map
    bool worldShown = true;         // false while the board is unmapped or fully covered
    bool panelAwaitsBoard = false;  // a move's panel is to be drawn after the board's next frame
    bool idleTimerPending = false;  // an idle-redraw timer is set and has not fired yet
    bool menuClosingPress = false;  // the main menu was closed by a press (ui/closing_press.h)
    FrameClock idleClock{DISPLAY_PERIOD};
    FrameSize mainFrame;
    FrameSize worldFrame;
};

extern WindowState windowState;

// Called first by a display callback, for the current window.  A renderer
// that hears of no resize from the X server (Mesa's software renderer, under
// Xvfb or in a virtual machine) reads a window's size only when the window's
// context is first used after a buffer swap, or after the context was bound
// to another drawable.  GLUT makes the context current before every callback
// of its window, but to the same window, which reads nothing: a press or a
// key in the window after its last frame, or the main window's status
// callback at its first map, reads the old size, and the first frame after a
// resize would be drawn at that size and shown shifted, until the next frame.
//
// A swap before drawing would make the renderer read the size, but it shows
// the back buffer, which after a swap holds nothing defined under a hardware
// driver (buffer age, page flips): a stale or black frame at every step of a
// resize drag, and under vsync a display period lost.  So the first frame at
// a new size binds the context to a hidden window and back
// (ui/context_rebind.h), which shows nothing and costs no period; a frame at
// the size of the last one leaves the binding as GLUT made it.
void readSizeAtNewSize(FrameSize& last);

// Posts a redisplay of the board and of the main window, without changing
// the current window: after a new game, or the main window mapped again.
void redrawBothWindows();

// After a move: posts a redisplay of the board now and one of the main
// window once the board has shown its frame (postAwaitingPanel), so that the
// stones reach the screen before the panel's texts.  GLUT drops the
// redisplay of a board that cannot be seen, so then both are posted at once.
void redrawBoardThenPanel();

// Called by the board after its frame's swap, and when the board can no
// longer be seen: posts the redisplay of the main window that a move left
// waiting, if any.
void postAwaitingPanel();
