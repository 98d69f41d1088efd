// SPDX-License-Identifier: MIT
// LogWriter: a bounded queue of the log's bytes and the thread that writes
// them to a descriptor, so that the game never waits for its reader.
//
// The game's thread hands every piece of the log to push(), which copies it
// into a ring of fixed size and returns at once.  A thread of its own takes the
// bytes out in order and writes them with write(2); it is that thread, not the
// game's, that sleeps while a terminal is paused (Ctrl-S) or a pipe is not
// read.  The writer is a thread, not non-blocking writes from the main loop,
// because O_NONBLOCK is a flag of the open file description: standard output
// shares it with the shell and with every other process on the same terminal
// or pipe, whose writes it would change too, during the game and after it.
//
// Invariants:
// - Every byte taken reaches the descriptor once, in the order pushed.
// - Lines are kept or dropped whole.  A piece that begins a line and does not
//   end it is taken only when LINE_ROOM bytes stay free after it, room for the
//   rest of its line (every line of the log is far shorter); the pieces of a
//   line that was taken are then taken too.  Where the room is lacking, the
//   whole line is dropped and counted.  A line longer than LINE_ROOM may lose
//   its end when the ring is nearly full.
// - The ring is allocated once, by start(); push() never allocates.
// - A write that fails (a vanished reader, a full device, a closed descriptor)
//   gives the descriptor up for good: failed() turns true, the ring's bytes
//   are thrown away and push() takes nothing more, so nothing of the log is
//   kept in memory.
// - At the end, finish() writes one line on the notice descriptor when lines
//   were lost, dropped at the bound or still unwritten when the reader would
//   not read them in time: "kvadrin: N lines of the log were dropped: its
//   reader did not read them"; and one when a write failed, naming its error:
//   "kvadrin: the log could not be written: No space left on device".  A
//   reader that went away (EPIPE) gets no such line: closing the pipe early,
//   as `kvadrin | head -1` does, is what such a reader means to do, and the
//   shell's own pipelines keep as quiet about it.  It is the writer thread
//   that writes the notices, so a paused standard error cannot hold the
//   caller either.
// - To interrupt a write that a reader does not take, start() installs a
//   handler for SIGURG that does nothing (the signal's default action is to be
//   ignored, so a stray one still changes nothing), and finish() sends that
//   signal to the thread alone.
//
// One thread (the game's) calls push(); any thread may call the others.
#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

struct LogWriter {
    // The longest line that the bound never cuts; the log's lines are under 60.
    static constexpr std::size_t LINE_ROOM = 256;
    // After a write the thread lets this long pass before it looks for more,
    // so that the lines of one answer go out in one or two writes and the
    // game's thread wakes it about once a press instead of once a piece (each
    // wake costs that thread a system call); a reader sees no delay in it.
    static constexpr std::chrono::milliseconds GATHERING{1};

    // Writes to outFd, the notice to noticeFd; capacity bytes of ring, at least
    // twice LINE_ROOM.  Nothing is allocated until start().
    LogWriter(int outFd, int noticeFd, std::size_t capacity);
    // Only for a writer never started or finished with a true result.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Allocates the ring and starts the thread; false when either could not be
    // had (the writer then takes nothing).
    bool start();

    // Queues a piece of the log (no terminating zero needed).  It never waits
    // for a write: it takes the mutex only to wake a sleeping thread, which
    // holds it only to look at its condition.
    void push(const char* bytes, std::size_t length);

    // The descriptor was given up: a write to it failed.
    bool failed() const { return writeFailed.load(std::memory_order_acquire); }
    // The errno of that write; 0 while none failed.
    int failure() const { return failed() ? writeError.load(std::memory_order_relaxed) : 0; }
    // Bytes taken and not yet written (or thrown away after a failure).
    std::size_t pending() const;
    // Lines dropped at the bound so far.
    long droppedLines() const { return dropped.load(std::memory_order_relaxed); }

    // Waits at most `limit` until every byte pushed before the call has been
    // written or thrown away; true when it was.
    bool awaitWritten(std::chrono::milliseconds limit);

    // Ends the writer, once: takes nothing more, waits for the bytes pending
    // (never longer than `limit` in all), writes the notice and joins the
    // thread.  When the reader has not taken the bytes by shortly before the
    // limit, the thread is interrupted in its write and the rest is counted as
    // dropped.  True when the thread was joined; false when it is still stuck
    // (in the notice, on a standard error that is not read) and is left to the
    // end of the process.  With nothing pending it returns at once.
    bool finish(std::chrono::milliseconds limit);

   private:
    const int outFd;
    const int noticeFd;
    const std::size_t capacity;
    char* ring = nullptr;

    // Positions counted from the start, never wrapped: the byte at position p
    // sits at ring[p % capacity].  `pushed` belongs to the game's thread,
    // `taken` to the writer thread; each publishes its own with release.
    std::atomic<std::size_t> pushed{0};
    std::atomic<std::size_t> taken{0};

    // The game's thread alone reads and writes these two.
    bool atLineStart = true;
    bool droppingLine = false;

    std::atomic<long> dropped{0};
    std::atomic<int> writeError{0};  // published by writeFailed
    std::atomic<bool> writeFailed{false};
    std::atomic<bool> closed{false};     // push() takes nothing more
    std::atomic<bool> abandoned{false};  // stop writing the pending bytes
    std::atomic<bool> asleep{false};     // the thread waits for `wake`

    std::mutex mutex;
    std::condition_variable wake;      // new bytes, or the end
    std::condition_variable progress;  // bytes written, or the thread done
    bool stopping = false;             // under mutex
    bool done = false;                 // under mutex: the thread has ended
    bool started = false;              // set by start() before any other thread sees the writer

    std::mutex finishing;   // one finish() at a time
    bool finished = false;  // under finishing
    pthread_t thread{};

    static void* threadMain(void* self);
    void run();
    void writeOut(std::size_t end);
    void writeNotices(long lost);
    static constexpr int NOTICE_BYTES = 160;
    void writeNoticeLine(const char* line, int length);
    long linesPending() const;
    void copyIn(const char* bytes, std::size_t length);
};
