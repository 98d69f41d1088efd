// SPDX-License-Identifier: MIT
// The log pointed elsewhere for as long as a record lives: a test captures
// or discards what the engine writes, and the log goes back where it was when
// the record ends, also when a failed assertion leaves the test early.
#pragma once

#include <string>

#include "board/console.h"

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
