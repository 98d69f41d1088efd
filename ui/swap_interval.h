// SPDX-License-Identifier: MIT
// One buffer swap per display refresh, where the platform can be asked for it.
//
// The windows are drawn only when something changed, and the idle redraw is
// paced by a timer (ui/window_state.h), so a swap never needs to wait for
// anything; the swap interval only keeps a frame from tearing where the
// renderer honours it.  Software renderers ignore it, and nothing relies on
// it.
#pragma once

// Asks the platform for a swap interval of 1 for the current window; where no
// swap-control extension exists, nothing happens.  Called once for each
// window, right after it is created.
void requestSwapInterval();
