// SPDX-License-Identifier: MIT
// The rasterizer threads of Mesa's software renderer (llvmpipe), which
// draws the windows where there is no graphics hardware: a virtual machine,
// a remote session, Xvfb.
//
// By default it starts a thread per processor for each window's context,
// and every thread reserves a stack and a malloc arena of its own: on 15
// processors the game's address space grows to about 2.5 GiB, and under a
// smaller limit (`ulimit -v`) the driver crashes as the game starts.  One
// thread takes half the processor time of the default while the board
// redraws and shows a press as soon at the game's start size, but takes
// nearly twice as long at 2000 x 1500 (bench/window_cost.py, "sizes"); so
// the default stays wherever it fits.
#pragma once

// Asks Mesa for one rasterizer thread (LP_NUM_THREADS=1) when the
// address-space limit (RLIMIT_AS) is below what its default needs on this
// machine's processors, and for none (0: the drawing thread rasterizes, as
// fast as one thread) when it is below what one thread needs.  A user's own
// LP_NUM_THREADS is kept, and other drivers do not read it.  Call it in main
// before GLUT opens the display, which loads the driver, and before any
// other thread exists, since it changes the environment.
void fitRendererToAddressSpace();
