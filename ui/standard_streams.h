// SPDX-License-Identifier: MIT
// The standard streams as a launcher may hand them over.
//
// A desktop launcher or a shell (`kvadrin >&-`) may start the game with
// standard input, output or error closed.  The next descriptor the program
// opens, the X connection first of all, would then take that number and the
// log would be written into it.  A reader of the log may also go away while
// the game runs (`kvadrin | head -1`); the write that follows must fail
// instead of killing the process with SIGPIPE.  And a game started in the
// background of a terminal set to stop background writers (`stty tostop`)
// must not be stopped by SIGTTOU at its first line of log.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed and
// ignores SIGPIPE and SIGTTOU.  Call it first in main, before anything opens a descriptor.
void prepareStandardStreams();
