// SPDX-License-Identifier: MIT
// A pipe for the tests of the log: its read end does not block, so a test
// takes what has arrived and goes on; both ends are closed with the record,
// the write end unless it was handed over.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

struct TestPipe {
    int read = -1, write = -1;
    TestPipe() {
        int ends[2];
        if (pipe(ends) != 0) return;
        read = ends[0];
        write = ends[1];
        fcntl(read, F_SETFL, O_NONBLOCK);
    }
    // Hands the write end over to whoever closes it from now on.
    int takeWrite() {
        const int fd = write;
        write = -1;
        return fd;
    }

    ~TestPipe() {
        if (read >= 0) close(read);
        if (write >= 0) close(write);
    }
    TestPipe(const TestPipe&) = delete;
    TestPipe& operator=(const TestPipe&) = delete;

    // Fills the pipe to the brim, so that the next blocking write waits for a
    // reader; returns the bytes it holds.
    std::size_t fill() const {
        const int flags = fcntl(write, F_GETFL);
        fcntl(write, F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        std::size_t held = 0;
        for (;;) {
            const ssize_t put = ::write(write, block.data(), block.size());
            if (put <= 0) {
                if (::write(write, block.data(), 1) != 1) break;
                held += 1;
                continue;
            }
            held += static_cast<std::size_t>(put);
        }
        fcntl(write, F_SETFL, flags);
        return held;
    }

    std::string drain() const {
        std::string text;
        char chunk[4096];
        ssize_t got;
        while ((got = ::read(read, chunk, sizeof chunk)) > 0)
            text.append(chunk, got);
        return text;
    }
};
