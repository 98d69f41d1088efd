// SPDX-License-Identifier: MIT
// The signals that end the game from outside: SIGINT (Ctrl-C in its
// terminal), SIGTERM (kill, a session that logs out) and SIGHUP (the terminal
// closed).
//
// Each ends the game as Escape does, after the pending log has been written
// (at most about a second for a reader that does not read), and the process
// then ends by that same signal, so that the shell sees how it ended.  The
// signals are blocked in every thread and taken by a thread of its own with
// sigwait: nothing runs inside a signal handler, because there is none.
#pragma once

// Blocks the three signals and starts the thread that waits for them.  Call it
// in main before glutInit, before any other thread exists: the threads that
// freeglut and the GL driver create inherit the mask, so none of them can take
// a signal meant for the watch.
void watchEndSignals();
