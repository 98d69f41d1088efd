// SPDX-License-Identifier: MIT
// Binding the current window's context away and back, so that the renderer
// takes the window's drawable for a new one: it reads the window's size
// afresh, as it does whenever a context is bound to a drawable other than the
// one it was last bound to (Mesa's software renderer; binding the same
// context to the same window again reads nothing).  Nothing is drawn and
// nothing is shown.
#pragma once

// Binds the current context to a hidden window of the current window's
// visual and then back to the current window (and its read drawable).  The
// hidden window is 1 x 1, never mapped, and made once for each visual, at its
// first use.  Where GLUT draws through something other than GLX, nothing
// happens.
void rebindCurrentContext();
