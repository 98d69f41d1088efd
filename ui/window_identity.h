// SPDX-License-Identifier: MIT
// Who the main window is to the desktop: its class, by which task bars and
// docks match it to the desktop entry (StartupWMClass=Kvadrin), and its icon,
// the game's own, for title bars and window lists.  Both are X properties of
// the window that GLUT created; the drawing stays GLUT's.
#pragma once

// Sets WM_CLASS ("kvadrin", "Kvadrin") and _NET_WM_ICON (the 16 to 64 pixel
// icons) on the window whose rendering context is current, then withdraws the
// window and maps it again, so that a window manager that reads the class
// only when it takes a window on sees it.  Call it right after
// glutCreateWindow, while the new main window is current and before the
// windows inside it exist.  Does nothing when no window is current.
void declareWindowIdentity();
