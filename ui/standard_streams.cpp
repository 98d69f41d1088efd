// SPDX-License-Identifier: MIT
#include "ui/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

bool isClosed(int fd) {
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// open() takes the lowest free number, which is fd itself while the lower
// ones are open; dup2 covers the case where they are not.
void openOnDevNull(int fd) {
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened < 0 || opened == fd) return;
    dup2(opened, fd);
    close(opened);
}

}  // namespace

void prepareStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (isClosed(fd)) openOnDevNull(fd);
    }
    std::signal(SIGPIPE, SIG_IGN);
    // A game started in the background of a terminal set to stop background
    // writers (stty tostop) would be stopped by SIGTTOU at its first line of
    // log, window and all; ignored, the signal is not sent and the write goes
    // through: a game in the background writes its log as in the foreground.
    std::signal(SIGTTOU, SIG_IGN);
}
