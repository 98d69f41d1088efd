// SPDX-License-Identifier: MIT
#include "ui/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

#include "log/console.h"
#include "log/write_whole.h"

namespace {

// Written with write(2), as the log's own notice is: no stdio lock or buffer
// stands between the line and standard error, whatever the failed call left.
void writeLostLine(const char* display) {
    char line[256];
    int length = std::snprintf(line, sizeof line,
                               "kvadrin: lost the connection to the X display %s\n", display);
    if (length < 0) return;
    if (length >= static_cast<int>(sizeof line)) {
        length = static_cast<int>(sizeof line) - 1;
        line[length - 1] = '\n';
    }
    writeWhole(STDERR_FILENO, line, static_cast<std::size_t>(length));
}

// _exit, not exit: the exit handlers are what would hang (see the header).
// The log's own exit handler is the one needed, and it is called here.
[[noreturn]] int onDisplayLost(Display* display) {
    writeLostLine(DisplayString(display));
    finishLog();
    _exit(1);
}

}  // namespace

void endGameWhenDisplayLost() {
    XSetIOErrorHandler(onDisplayLost);
}
