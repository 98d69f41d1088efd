// SPDX-License-Identifier: MIT
// The end of the game when its X display goes away: the server killed or
// shut down, or the connection to it broken.
//
// Xlib calls its I/O error handler from inside whichever call of the game
// finds the connection gone, and ends the process if the handler returns.
// Xlib's own handler ends it with exit, and the exit handlers then run with
// that call unfinished: freeglut's deinitialisation waits for the GL
// driver's lock, which the failed call may still hold (the game hangs for
// ever), and where it does not, the driver asks the gone server for an
// extension and writes a misleading line about it.
//
// The game's handler instead writes one line on standard error naming the
// display,
//   kvadrin: lost the connection to the X display :0
// lets the log go out (finishLog: at most Console::END_WAIT for a reader
// that does not read) and ends the process at once with status 1, running no
// exit handler.  Nothing else is written, but the count of dropped lines
// when the log's reader did not take the rest of it.
#pragma once

// Installs the handler.  Call it right after glutInit has opened the
// display; freeglut installs no I/O error handler of its own, so nothing
// takes the place of this one later.
void endGameWhenDisplayLost();
