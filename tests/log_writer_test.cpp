// SPDX-License-Identifier: MIT
// The log's queue and its writer on a small ring: what a reader that stops
// reading gets once it reads again, the bound, and the one-line notice.
#include "log/log_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_pipe.h"

namespace {

constexpr std::chrono::milliseconds WAIT{60000};  // far beyond any real wait
constexpr std::chrono::milliseconds END_WAIT{300};
constexpr std::size_t RING = 1024;

// A writer started on the test's descriptors and ended when the test ends,
// also when a failed assertion leaves it early with the writer in a write.
struct StartedWriter {
    LogWriter writer;
    bool started;
    StartedWriter(const TestPipe& out, const TestPipe& notices, std::size_t ring = RING)
        : StartedWriter(out.write, notices.write, ring) {}
    StartedWriter(int out, int notices, std::size_t ring = RING)
        : writer(out, notices, ring), started(writer.start()) {}
    ~StartedWriter() { writer.finish(END_WAIT); }
    StartedWriter(const StartedWriter&) = delete;
    StartedWriter& operator=(const StartedWriter&) = delete;
};

// Line n of the test's log, written in two pieces as the computer's counters
// lines are ("Premyslim.... " before a search, the rest after it).
std::string firstPiece(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "line %04d ", n);
    return text;
}
const std::string SECOND_PIECE = "of the test's log\n";

std::string line(int n) {
    return firstPiece(n) + SECOND_PIECE;
}

void pushLine(LogWriter& writer, int n) {
    const std::string first = firstPiece(n);
    writer.push(first.data(), first.size());
    writer.push(SECOND_PIECE.data(), SECOND_PIECE.size());
}

// Everything that reaches the pipe while the writer catches up with a reader
// that reads again.
std::string readUntilWritten(LogWriter& writer, const TestPipe& out) {
    std::string text;
    while (!writer.awaitWritten(std::chrono::milliseconds(5)))
        text += out.drain();
    return text + out.drain();
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(text.substr(from, end + 1 - from));
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

std::string notice(long lines) {
    return "kvadrin: " + std::to_string(lines) +
           " lines of the log were dropped: its reader did not read them\n";
}

// A reader that stops reading while far more than the ring holds is written:
// once it reads again it gets the first lines, whole and in order, as many as
// the ring held; the lines beyond the bound are dropped whole, the writer takes
// lines again as soon as there is room, and at the end one line on the notice
// descriptor counts the dropped ones.
TEST(LogWriter, ReaderThatStopsGetsEveryLineTheBoundKept) {
    TestPipe out, notices;
    ASSERT_GE(out.write, 0);
    ASSERT_GE(notices.write, 0);
    const std::size_t filler = out.fill();
    StartedWriter started(out, notices);
    ASSERT_TRUE(started.started);
    LogWriter& writer = started.writer;

    const int written = 200;  // 200 lines of 28 bytes, over five times the ring
    for (int n = 0; n < written; ++n)
        pushLine(writer, n);
    EXPECT_LE(writer.pending(), RING);
    const long dropped = writer.droppedLines();
    EXPECT_GT(dropped, 0);

    const std::string got = readUntilWritten(writer, out);
    ASSERT_GE(got.size(), filler);
    const std::vector<std::string> lines = splitLines(got.substr(filler));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(written - dropped));
    for (std::size_t n = 0; n < lines.size(); ++n)
        ASSERT_EQ(lines[n], line(static_cast<int>(n))) << "line " << n;

    pushLine(writer, written);  // the reader reads again: the ring has room
    EXPECT_EQ(readUntilWritten(writer, out), line(written));
    EXPECT_EQ(notices.drain(), "") << "the notice comes once, at the end";

    ASSERT_TRUE(writer.finish(WAIT));
    EXPECT_EQ(notices.drain(), notice(dropped));
    EXPECT_TRUE(writer.finish(WAIT)) << "a second finish does nothing";
    EXPECT_EQ(notices.drain(), "");
}

// Lines that each fit the ring only with little room to spare: a line is
// taken whole or dropped whole, never begun without the room for its end.
TEST(LogWriter, LinesAreDroppedWholeNeverTorn) {
    TestPipe out, notices;
    ASSERT_GE(out.write, 0);
    const std::size_t filler = out.fill();
    StartedWriter started(out, notices);
    ASSERT_TRUE(started.started);
    LogWriter& writer = started.writer;
    const std::string head(100, 'h');
    const std::string rest(LogWriter::LINE_ROOM - 10, 'r');
    int pushed = 0;
    for (; pushed < 20; ++pushed) {
        writer.push(head.data(), head.size());
        writer.push(rest.data(), rest.size());
        writer.push("\n", 1);
    }
    const std::string got = readUntilWritten(writer, out);
    ASSERT_GE(got.size(), filler);
    const std::vector<std::string> lines = splitLines(got.substr(filler));
    EXPECT_FALSE(lines.empty());
    for (const std::string& l : lines)
        EXPECT_EQ(l, head + rest + "\n");
    EXPECT_EQ(static_cast<long>(lines.size()) + writer.droppedLines(), pushed);
    ASSERT_TRUE(writer.finish(WAIT));
}

// Pushes whole lines and lets the reader take each, until the ring's
// positions have moved on by `lines` lines.
void advance(LogWriter& writer, const TestPipe& out, int lines) {
    for (int n = 0; n < lines; ++n) {
        pushLine(writer, n);
        ASSERT_TRUE(writer.awaitWritten(WAIT));
    }
    out.drain();
}

// At the end, a reader that never reads again costs the caller at most the
// limit: the writer is interrupted in its write, joined, and the notice
// counts every line that did not reach the reader, also where the pending
// bytes run across the ring's end.  With nothing pending there is no notice.
TEST(LogWriter, EndWithAReaderThatNeverReads) {
    const int lineBytes = static_cast<int>(line(0).size());
    const struct {
        const char* name;
        int linesBefore;  // written and read before the reader stops
    } cases[] = {
        {"from the ring's start", 0},
        {"across the ring's end", static_cast<int>(RING) / lineBytes - 2},
    };
    for (const auto& c : cases) {
        TestPipe out, notices;
        ASSERT_GE(out.write, 0) << c.name;
        StartedWriter started(out, notices);
        ASSERT_TRUE(started.started) << c.name;
        LogWriter& writer = started.writer;
        advance(writer, out, c.linesBefore);
        ASSERT_EQ(writer.droppedLines(), 0) << c.name;
        out.fill();
        const int pending = 12;  // 336 bytes: from 952 on, across the end at 1024
        for (int n = 0; n < pending; ++n)
            pushLine(writer, n);
        EXPECT_EQ(writer.droppedLines(), 0) << c.name;
        EXPECT_FALSE(writer.awaitWritten(std::chrono::milliseconds(20))) << c.name;
        EXPECT_TRUE(writer.finish(END_WAIT)) << c.name << ": the writer was left stuck";
        EXPECT_EQ(notices.drain(), notice(pending)) << c.name;
        EXPECT_EQ(writer.pending(), 0u) << c.name;
    }

    TestPipe quiet, none;
    StartedWriter quietly(quiet, none);
    ASSERT_TRUE(quietly.started);
    LogWriter& idle = quietly.writer;
    pushLine(idle, 0);
    EXPECT_TRUE(idle.awaitWritten(WAIT));
    EXPECT_TRUE(idle.finish(WAIT));
    EXPECT_EQ(quiet.drain(), line(0));
    EXPECT_EQ(none.drain(), "");
}

// Lines of every length, each read before the next: the ring's positions go
// round it many times, and the pieces that run across its end arrive whole,
// byte for byte.
TEST(LogWriter, PiecesAcrossTheRingsEndArriveWhole) {
    TestPipe out, notices;
    ASSERT_GE(out.write, 0);
    StartedWriter started(out, notices);
    ASSERT_TRUE(started.started);
    LogWriter& writer = started.writer;
    std::string expected;
    for (int n = 0; expected.size() < 20 * RING; ++n) {
        const std::string first = firstPiece(n);
        const std::string middle(static_cast<std::size_t>(n % 37), static_cast<char>('a' + n % 26));
        writer.push(first.data(), first.size());
        writer.push(middle.data(), middle.size());
        writer.push(SECOND_PIECE.data(), SECOND_PIECE.size());
        expected += first + middle + SECOND_PIECE;
        ASSERT_TRUE(writer.awaitWritten(WAIT)) << "line " << n;
    }
    EXPECT_EQ(writer.droppedLines(), 0);
    const std::string got = out.drain();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the log differs from byte "
                                 << std::mismatch(got.begin(), got.end(), expected.begin()).first -
                                        got.begin();
}

// A line longer than the room that the bound keeps may be cut when the ring
// is nearly full: the rest of it is dropped, and the line counts as dropped.
TEST(LogWriter, LineCutAtTheBoundCountsAsDropped) {
    TestPipe out, notices;
    ASSERT_GE(out.write, 0);
    const std::size_t filler = out.fill();
    StartedWriter started(out, notices);
    ASSERT_TRUE(started.started);
    LogWriter& writer = started.writer;
    const std::string head(100, 'h');
    const std::string piece(200, 'p');
    writer.push(head.data(), head.size());
    for (int n = 0; n < 5; ++n)  // the fifth finds 124 bytes free
        writer.push(piece.data(), piece.size());
    writer.push("\n", 1);
    EXPECT_EQ(writer.droppedLines(), 1);
    writer.push("after\n", 6);
    EXPECT_EQ(writer.droppedLines(), 1);

    const std::string got = readUntilWritten(writer, out);
    ASSERT_GE(got.size(), filler);
    EXPECT_EQ(got.substr(filler), head + piece + piece + piece + piece + "after\n");
    ASSERT_TRUE(writer.finish(WAIT));
    EXPECT_EQ(notices.drain(), notice(1));
}

// Hands lines to a writer one at a time, each just as the writer may be going
// to sleep after the last one: false when a line was never written.
bool handOverOneAtATime(int lines) {
    // A bound far beyond any real wait: only a writer asleep for good meets it.
    constexpr std::chrono::seconds HANG{10};
    TestPipe out, notices;
    StartedWriter started(out, notices);
    if (out.write < 0 || !started.started) return false;
    LogWriter& writer = started.writer;
    const std::chrono::nanoseconds gathering = LogWriter::GATHERING;
    for (int n = 0; n < lines; ++n) {
        // The writer goes to sleep once its pause after the last write is
        // over, and a sleep lasts a little longer than asked (the timer's
        // slack, 50 us by default): pushes over the fifth of the pause after
        // it, in steps of well under a microsecond.
        const auto pause =
            gathering + std::chrono::nanoseconds((n * 677) % (gathering.count() / 5));
        const auto until = std::chrono::steady_clock::now() + pause;
        while (std::chrono::steady_clock::now() < until) {
        }
        pushLine(writer, n);
        if (!writer.awaitWritten(HANG)) return false;
        if (n % 100 == 99) out.drain();
    }
    return true;
}

// The game's thread hands a line over just as the writer goes to sleep: the
// line must wake it.  A wake-up lost shows as a line that is never written.
// The moment is a matter of a few instructions, so several writers, each with
// a thread of its own as the game's, try it thousands of times.
TEST(LogWriter, EveryPushWakesTheWriter) {
    constexpr int WRITERS = 4;
    std::vector<std::thread> threads;
    std::atomic<int> lost{0};
    for (int w = 0; w < WRITERS; ++w)
        threads.emplace_back([&lost] {
            if (!handOverOneAtATime(3000)) ++lost;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(lost.load(), 0) << "a writer slept through a line";
}

// A write that fails gives the descriptor up: the ring's bytes are thrown
// away, nothing more is taken, and no line counts as dropped for it.  At the
// end one line names the error, but for a reader that went away, which
// closed its end on purpose.
TEST(LogWriter, FailedWriteKeepsNothingAndIsReportedAtTheEnd) {
    const struct {
        const char* name;
        bool readerGone;  // else a full device
        const char* notice;
    } cases[] = {
        {"full device", false, "kvadrin: the log could not be written: No space left on device\n"},
        {"reader gone", true, ""},
    };
    const auto previousHandler = std::signal(SIGPIPE, SIG_IGN);
    for (const auto& c : cases) {
        TestPipe reader;
        const int fd = c.readerGone ? reader.takeWrite() : open("/dev/full", O_WRONLY);
        ASSERT_GE(fd, 0) << c.name;
        if (c.readerGone) {
            close(reader.read);
            reader.read = -1;
        }
        TestPipe notices;
        StartedWriter started(fd, notices.write);
        ASSERT_TRUE(started.started) << c.name;
        LogWriter& writer = started.writer;
        for (int n = 0; n < 20; ++n)
            pushLine(writer, n);
        ASSERT_TRUE(writer.awaitWritten(WAIT)) << c.name;
        EXPECT_TRUE(writer.failed()) << c.name;
        EXPECT_EQ(writer.failure(), c.readerGone ? EPIPE : ENOSPC) << c.name;
        EXPECT_EQ(writer.pending(), 0u) << c.name;
        pushLine(writer, 20);
        EXPECT_EQ(writer.pending(), 0u) << c.name;
        EXPECT_EQ(notices.drain(), "") << c.name << ": the notice comes at the end";
        ASSERT_TRUE(writer.finish(WAIT)) << c.name;
        EXPECT_EQ(notices.drain(), c.notice) << c.name;
        close(fd);
    }
    std::signal(SIGPIPE, previousHandler);
}

}  // namespace
