// SPDX-License-Identifier: MIT
#include "ui/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "log/console.h"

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
    for (int at = 0; at < length;) {
        const ssize_t written =
            ::write(STDERR_FILENO, line + at, static_cast<std::size_t>(length - at));
        if (written > 0) {
            at += static_cast<int>(written);
        } else if (written == 0 || errno != EINTR) {
            return;
        }
    }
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
