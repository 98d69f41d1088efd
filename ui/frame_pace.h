// How often the two windows show a frame: never faster than a display does.
//
// The board redraws continuously, so where a buffer swap returns at once (no
// vertical sync, or a renderer that ignores the swap interval, as software
// renderers do) it would redraw as fast as the processor allows.  Every swap
// of either window therefore goes through `swapBuffersPaced`, which sleeps
// until the window's next slot of a steady 60 Hz clock (see FrameClock) and
// then swaps.  Where the platform offers a swap interval, the window also
// asks for one swap per display refresh.  The clock stays as the floor even
// then, since whether the renderer honours the request cannot be asked; where
// it does, the two waits overlap (the slot first, then the refresh), and a
// frame that misses a refresh only shows the unchanged board once more.  A
// build with KVADRIN_FRAME_PACING off swaps at once and asks for nothing, for
// comparing the cost.
#pragma once

// Asks the platform for a swap interval of 1 for the current window; where no
// swap-control extension exists, nothing happens.  Called once for each
// window, right after it is created.
void requestSwapInterval();

// In place of glutSwapBuffers for the current window: waits for the window's
// next frame slot without spinning, then swaps.
void swapBuffersPaced();
