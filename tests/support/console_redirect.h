// SPDX-License-Identifier: MIT
// The log pointed elsewhere for as long as a record lives: a test captures
// or discards what the engine writes, and the log goes back where it was when
// the record ends, also when a failed assertion leaves the test early.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "log/console.h"

struct ConsoleRedirect {
    const ConsoleTarget previous = console.target;

    explicit ConsoleRedirect(ConsoleTarget target) { console.redirect(target); }
    ~ConsoleRedirect() { console.redirect(previous); }
    ConsoleRedirect(const ConsoleRedirect&) = delete;
    ConsoleRedirect& operator=(const ConsoleRedirect&) = delete;

    // What was written since the record was made, or since the last clear.
    // Members, though they read only the console, since they speak of what
    // this record captures.
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    const std::string& text() const { return console.captured; }
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    void clear() { console.captured.clear(); }
};

// Standard output on /dev/null for as long as the record lives, so that the
// log can take its real way out unseen (the writer thread, write(2)); the
// program's own standard output comes back afterwards, once the log's writer
// has written what it was given.  The console's target is not changed: a
// ConsoleRedirect made after this record points it at standard output.
struct StandardOutputOnDevNull {
    int saved = -1;
    StandardOutputOnDevNull() {
        std::cout.flush();
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0) return;
        saved = dup(STDOUT_FILENO);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~StandardOutputOnDevNull() {
        console.awaitWritten(std::chrono::seconds(60));
        if (saved < 0) return;
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    StandardOutputOnDevNull(const StandardOutputOnDevNull&) = delete;
    StandardOutputOnDevNull& operator=(const StandardOutputOnDevNull&) = delete;
};
