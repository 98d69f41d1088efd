// SPDX-License-Identifier: MIT
#include "log/log_writer.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include "log/write_whole.h"

namespace {

// The signal that interrupts the writer thread in a write that a reader does
// not take.  SIGURG, because its default action is to be ignored: a stray one
// sent to the game changes nothing.
constexpr int INTERRUPT_SIGNAL = SIGURG;

// Of finish()'s limit, the share left for the interrupted thread to write its
// notice and end.
constexpr int NOTICE_SHARE = 10;
constexpr std::chrono::milliseconds INTERRUPT_PERIOD{10};

void onInterrupt(int /*signal*/) {}

// Without SA_RESTART, so that the blocked write returns with EINTR.
void installInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(INTERRUPT_SIGNAL, &action, nullptr);
}

bool endsLine(const char* bytes, std::size_t length) {
    return length > 0 && bytes[length - 1] == '\n';
}

// The lines a piece begins: one at the start when it starts a line, one after
// every newline but the last byte.
long linesBegun(const char* bytes, std::size_t length, bool atLineStart) {
    const long inside = length == 0 ? 0 : std::count(bytes, bytes + length - 1, '\n');
    return inside + (atLineStart ? 1 : 0);
}

}  // namespace

LogWriter::LogWriter(int outFd, int noticeFd, std::size_t capacity)
    : outFd(outFd), noticeFd(noticeFd), capacity(std::max(capacity, 2 * LINE_ROOM)) {}

LogWriter::~LogWriter() {
    delete[] ring;
}

bool LogWriter::start() {
    ring = new (std::nothrow) char[capacity];
    if (ring == nullptr) {
        closed.store(true);
        return false;
    }
    installInterruptHandler();
    started = pthread_create(&thread, nullptr, threadMain, this) == 0;
    if (!started) closed.store(true);
    return started;
}

void* LogWriter::threadMain(void* self) {
    static_cast<LogWriter*>(self)->run();
    return nullptr;
}

std::size_t LogWriter::pending() const {
    return pushed.load(std::memory_order_acquire) - taken.load(std::memory_order_acquire);
}

void LogWriter::push(const char* bytes, std::size_t length) {
    if (length == 0 || closed.load(std::memory_order_acquire) || failed()) return;
    const bool startsLine = atLineStart;
    atLineStart = endsLine(bytes, length);
    const std::size_t room = capacity - pending();
    const std::size_t needed = startsLine && !atLineStart ? length + LINE_ROOM : length;
    if (droppingLine || needed > room) {
        // A line cut short (longer than LINE_ROOM) counts as dropped too.
        dropped.fetch_add(linesBegun(bytes, length, startsLine || !droppingLine),
                          std::memory_order_relaxed);
        droppingLine = !atLineStart;
        return;
    }
    droppingLine = false;
    copyIn(bytes, length);
    // `pushed` was stored before `asleep` is read, and the thread sets
    // `asleep` before it reads `pushed` (both sequentially consistent): either
    // the thread sees these bytes, or this sees it asleep and wakes it.  Taking
    // the mutex orders the wake after the thread's check of its condition.
    if (asleep.load()) {
        { const std::lock_guard<std::mutex> lock(mutex); }
        wake.notify_one();
    }
}

void LogWriter::copyIn(const char* bytes, std::size_t length) {
    const std::size_t end = pushed.load(std::memory_order_relaxed);
    const std::size_t at = end % capacity;
    const std::size_t first = std::min(length, capacity - at);
    std::memcpy(ring + at, bytes, first);
    std::memcpy(ring, bytes + first, length - first);
    pushed.store(end + length);
}

void LogWriter::run() {
    for (;;) {
        std::size_t end = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            asleep.store(true);
            wake.wait(lock, [this] { return pushed.load() != taken.load() || stopping; });
            asleep.store(false);
            end = pushed.load(std::memory_order_acquire);
            if (end == taken.load(std::memory_order_relaxed) && stopping) break;
        }
        writeOut(end);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            progress.notify_all();
        }
        if (abandoned.load()) break;
        if (!closed.load()) {
            constexpr timespec gathering{0, std::chrono::nanoseconds(GATHERING).count()};
            nanosleep(&gathering, nullptr);
        }
    }
    long lost = dropped.load(std::memory_order_relaxed);
    if (abandoned.load()) {
        lost += linesPending();
        taken.store(pushed.load(std::memory_order_acquire), std::memory_order_release);
    }
    writeNotices(lost);
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
    progress.notify_all();
}

// Writes the bytes up to position `end`, a run of the ring at a time; after a
// failure it only throws them away.
void LogWriter::writeOut(std::size_t end) {
    std::size_t from = taken.load(std::memory_order_relaxed);
    while (from < end) {
        if (abandoned.load()) return;
        if (failed()) {
            from = end;
            taken.store(from, std::memory_order_release);
            return;
        }
        const std::size_t at = from % capacity;
        const std::size_t length = std::min(end - from, capacity - at);
        const ssize_t written = ::write(outFd, ring + at, length);
        if (written > 0) {
            from += static_cast<std::size_t>(written);
            taken.store(from, std::memory_order_release);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            writeError.store(written == 0 ? EIO : errno, std::memory_order_relaxed);
            writeFailed.store(true, std::memory_order_release);
        }
    }
}

// The lines of the pending bytes, an unfinished last one included.
long LogWriter::linesPending() const {
    const std::size_t from = taken.load(std::memory_order_relaxed);
    const std::size_t end = pushed.load(std::memory_order_acquire);
    if (from == end) return 0;
    const char* first = ring + from % capacity;
    const std::size_t firstLength = std::min(end - from, capacity - from % capacity);
    const long lines = std::count(first, first + firstLength, '\n') +
                       std::count(ring, ring + (end - from - firstLength), '\n');
    return ring[(end - 1) % capacity] == '\n' ? lines : lines + 1;
}

void LogWriter::writeNotices(long lost) {
    char line[NOTICE_BYTES];
    if (lost != 0) {
        const int length = std::snprintf(
            line, sizeof line,
            "kvadrin: %ld lines of the log were dropped: its reader did not read them\n", lost);
        writeNoticeLine(line, length);
    }
    const int error = failure();
    if (error != 0 && error != EPIPE) {
        char reason[128];
        // The GNU strerror_r, which may return a static string instead of
        // filling the buffer; unlike strerror it is safe beside other threads.
        const char* text = strerror_r(error, reason, sizeof reason);
        const int length =
            std::snprintf(line, sizeof line, "kvadrin: the log could not be written: %s\n", text);
        writeNoticeLine(line, length);
    }
}

// `length` as snprintf gave it: a line cut to the buffer ends without its
// newline, but within the buffer.
void LogWriter::writeNoticeLine(const char* line, int length) {
    if (length <= 0) return;
    length = std::min(length, NOTICE_BYTES - 1);
    writeWhole(noticeFd, line, static_cast<std::size_t>(length));
}

bool LogWriter::awaitWritten(std::chrono::milliseconds limit) {
    const std::size_t end = pushed.load(std::memory_order_acquire);
    std::unique_lock<std::mutex> lock(mutex);
    return progress.wait_for(lock, limit, [&] {
        return taken.load(std::memory_order_acquire) >= end || done || !started;
    });
}

bool LogWriter::finish(std::chrono::milliseconds limit) {
    const std::lock_guard<std::mutex> once(finishing);
    if (finished) return true;
    closed.store(true, std::memory_order_release);
    if (!started) return finished = true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    std::unique_lock<std::mutex> lock(mutex);
    stopping = true;
    wake.notify_one();
    if (!progress.wait_until(lock, deadline - limit / NOTICE_SHARE, [this] { return done; })) {
        abandoned.store(true);
        while (!done && Clock::now() < deadline) {
            pthread_kill(thread, INTERRUPT_SIGNAL);
            progress.wait_for(lock, INTERRUPT_PERIOD, [this] { return done; });
        }
    }
    if (!done) return false;
    lock.unlock();
    pthread_join(thread, nullptr);
    return finished = true;
}
