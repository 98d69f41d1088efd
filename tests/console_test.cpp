#include "board/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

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

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (pipe(ends) != 0) return;
        read = ends[0];
        write = ends[1];
        fcntl(read, F_SETFL, O_NONBLOCK);
    }
    std::string drain() const {
        std::string text;
        char chunk[256];
        ssize_t got;
        while ((got = ::read(read, chunk, sizeof chunk)) > 0)
            text.append(chunk, got);
        return text;
    }
    ~Pipe() {
        if (read >= 0) close(read);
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
// work again.
TEST(Console, StandardOutputThatFailsIsGivenUp) {
    const SinkCase cases[] = {
        {"full device", Place::FULL_DEVICE, false},
        {"reader gone", Place::READER_GONE, false},
        {"reader there", Place::READER_THERE, true},
    };
    const auto previousHandler = std::signal(SIGPIPE, SIG_IGN);
    for (const SinkCase& c : cases) {
        Pipe first;
        ASSERT_GE(first.write, 0) << c.name;
        int fd = first.write;
        if (c.place == Place::FULL_DEVICE) {
            close(first.write);
            fd = open("/dev/full", O_WRONLY);
            ASSERT_GE(fd, 0) << c.name;
        } else if (c.place == Place::READER_GONE) {
            close(first.read);
            first.read = -1;
        }
        StandardOutputSwap swap(fd);
        console.redirect(ConsoleTarget::STANDARD_OUTPUT);
        writeMove();
        EXPECT_EQ(console.target == ConsoleTarget::STANDARD_OUTPUT, c.kept) << c.name;
        EXPECT_FALSE(std::ferror(stdout)) << c.name;
        if (c.place == Place::READER_THERE) {
            EXPECT_EQ(first.drain(), MOVE_TEXT) << c.name;
        }

        Pipe second;
        ASSERT_GE(second.write, 0) << c.name;
        swap.replace(second.write);
        writeMove();
        EXPECT_EQ(second.drain(), c.kept ? MOVE_TEXT : "") << c.name;
    }
    std::signal(SIGPIPE, previousHandler);
    console.redirect(ConsoleTarget::STANDARD_OUTPUT);
}

}  // namespace
