// SPDX-License-Identifier: MIT
#include "log/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <string>

#include "tests/support/console_redirect.h"
#include "tests/support/test_pipe.h"

namespace {

// Far longer than any write to a pipe or a device takes; no test measures it.
constexpr std::chrono::milliseconds WAIT{60000};

// Puts a descriptor on standard output for the life of the record and puts
// the test program's own back afterwards.
struct StandardOutputSwap {
    int saved;

    explicit StandardOutputSwap(int fd) {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
    void replace(int fd) {
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
    ~StandardOutputSwap() {
        std::clearerr(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
};

void writeMove() {
    console.printf("red:  %d x %d\n", 2, 3);
    console << "Tah pocitace je " << 21 << endLine;
}

const char MOVE_TEXT[] = "red:  2 x 3\nTah pocitace je 21\n";

enum class Place { FULL_DEVICE, READER_GONE, READER_THERE };

struct SinkCase {
    const char* name;
    Place place;
    bool kept;  // the sink still writes to standard output afterwards
};

// A failed write turns the log off for good: the game goes on without it,
// stdio keeps no error, and nothing more is written even where writing would
// work again.  The writer is asynchronous, so each check waits for it first
// (and standard output is swapped only while it has nothing to write).
TEST(Console, StandardOutputThatFailsIsGivenUp) {
    const SinkCase cases[] = {
        {"full device", Place::FULL_DEVICE, false},
        {"reader gone", Place::READER_GONE, false},
        {"reader there", Place::READER_THERE, true},
    };
    const auto previousHandler = std::signal(SIGPIPE, SIG_IGN);
    for (const SinkCase& c : cases) {
        TestPipe first;
        ASSERT_GE(first.write, 0) << c.name;
        int fd = first.takeWrite();
        if (c.place == Place::FULL_DEVICE) {
            close(fd);
            fd = open("/dev/full", O_WRONLY);
            ASSERT_GE(fd, 0) << c.name;
        } else if (c.place == Place::READER_GONE) {
            close(first.read);
            first.read = -1;
        }
        StandardOutputSwap swap(fd);
        console.redirect(ConsoleTarget::STANDARD_OUTPUT);
        writeMove();
        ASSERT_TRUE(console.awaitWritten(WAIT)) << c.name;
        EXPECT_EQ(console.target == ConsoleTarget::STANDARD_OUTPUT, c.kept) << c.name;
        EXPECT_FALSE(std::ferror(stdout)) << c.name;
        if (c.place == Place::READER_THERE) {
            EXPECT_EQ(first.drain(), MOVE_TEXT) << c.name;
        }

        TestPipe second;
        ASSERT_GE(second.write, 0) << c.name;
        swap.replace(second.takeWrite());
        writeMove();
        ASSERT_TRUE(console.awaitWritten(WAIT)) << c.name;
        EXPECT_EQ(second.drain(), c.kept ? MOVE_TEXT : "") << c.name;
    }
    std::signal(SIGPIPE, previousHandler);
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
}

// After the log has failed, nothing of it is kept in memory: not captured,
// not queued, neither the lines written before the failure was seen nor the
// ones after.
TEST(Console, FailedLogKeepsNothing) {
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    StandardOutputSwap swap(full);
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
    for (int line = 0; line < 1000; ++line)
        writeMove();
    ASSERT_TRUE(console.awaitWritten(WAIT));
    EXPECT_EQ(console.target, ConsoleTarget::DISCARD);
    for (int line = 0; line < 1000; ++line)
        writeMove();
    EXPECT_EQ(console.pendingBytes(), 0u);
    EXPECT_EQ(console.captured.size(), 0u);
    EXPECT_EQ(console.target, ConsoleTarget::DISCARD);
    ASSERT_TRUE(console.awaitWritten(WAIT));
    EXPECT_EQ(console.pendingBytes(), 0u);
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
}

// Every line is handed to standard output as it is written, the formatted
// press lines too: a reader has each one without waiting for a later line,
// a flush or the end of the game.
TEST(Console, EveryLineReachesTheReaderAtOnce) {
    TestPipe pipe;
    ASSERT_GE(pipe.write, 0);
    StandardOutputSwap swap(pipe.takeWrite());
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
    console.printf("??: %d x %d\n", 4, 4);
    ASSERT_TRUE(console.awaitWritten(WAIT));
    EXPECT_EQ(pipe.drain(), "??: 4 x 4\n");
    console << "Premyslim.... ";
    ASSERT_TRUE(console.awaitWritten(WAIT));
    EXPECT_EQ(pipe.drain(), "Premyslim.... ");
    console << "RED : " << 1 << " , "
            << "BLUE : " << -1 << endLine;
    ASSERT_TRUE(console.awaitWritten(WAIT));
    EXPECT_EQ(pipe.drain(), "RED : 1 , BLUE : -1\n");
}

// Integers as printf's "%d" writes them: no blanks, no leading zeros, a "-"
// before a negative one, the extremes of int included.
TEST(Console, IntegersAsDecimals) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-1, "-1"},
                 {10, "10"},
                 {-10, "-10"},
                 {99, "99"},
                 {-100, "-100"},
                 {1234567, "1234567"},
                 {INT_MAX, "2147483647"},
                 {INT_MIN, "-2147483648"}};
    ConsoleRedirect capture(ConsoleTarget::CAPTURE);
    for (const auto& c : cases) {
        capture.clear();
        console << "[" << c.value << "]";
        EXPECT_EQ(capture.text(), std::string("[") + c.text + "]") << c.value;
    }
}

}  // namespace
