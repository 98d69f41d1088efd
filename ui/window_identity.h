// SPDX-License-Identifier: MIT
// Who the main window is to the desktop, and what it asks of the window
// manager: its class, by which task bars and docks match it to the desktop
// entry (StartupWMClass=Kvadrin), its icon, the game's own, for title bars and
// window lists, its smallest size (ui/layout.h) and whether it starts
// iconified.  All are X properties of the window that GLUT created; the
// drawing stays GLUT's.
#pragma once

// Sets WM_CLASS ("kvadrin", "Kvadrin") and _NET_WM_ICON (the 16 to 64 pixel
// icons) on the window whose rendering context is current, adds its minimum
// size to the size hints (WM_NORMAL_HINTS) and its initial state, iconic when
// `iconic`, to WM_HINTS, then withdraws the window and maps it again, so that
// a window manager that reads them only when it takes a window on sees them.
// Without a window manager nothing holds a window to its hints: the window
// is shown, at any size it is given.  Call it right after glutCreateWindow,
// while the new main window is current and before the windows inside it
// exist.  Does nothing when no window is current.
void declareWindowIdentity(bool iconic);
