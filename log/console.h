// SPDX-License-Identifier: MIT
// Console: the one sink of the game's log.
//
// Everything the game writes (the press and move lines of the player, the
// computer's reasoning, the search's trace) goes through `console`, so the
// order a person sees is the order of the calls, and a test can capture the
// exact text.  The sink writes to standard output by default; a test points it
// at a string or at nothing.
//
// The log never holds the game.  On standard output every call hands its
// bytes at once to a LogWriter (log/log_writer.h): a bounded queue, 4 MiB,
// and a thread that writes it out, so that each line reaches the reader as
// soon as it is written, whether standard output is a terminal, a pipe or a
// file, and a reader that stops reading stops only that thread.  The first
// write to standard output starts the writer; its ring is allocated then, and
// nothing on the way of a call allocates.  Beyond the bound whole lines are
// dropped, and at the end one line on standard error says how many.
//
// Once a write to standard output fails (a reader that went away, a full
// device), the log is off for good: the sink turns to DISCARD at its next call
// and keeps nothing, neither queued nor captured.  It never retries.  At the
// end one line on standard error names the error, unless the reader went away
// (a closed pipe is how a reader says it has read enough).
//
// At the end of the process (exit, or finishLog on a signal) the pending bytes
// are written, waiting at most about a second for a reader that does not read.
//
// Two styles, as the log has them:
//   console.printf("red:  %d x %d\n", c, r);   a formatted line
//   console << "Utocim" << endLine;            a line ended
// The console is used from one thread, the game's; only finishLog may be
// called from another.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

enum class ConsoleTarget { STANDARD_OUTPUT, CAPTURE, DISCARD };

struct EndLine {};
inline constexpr EndLine endLine{};

struct Console {
    // The queue's bound for standard output.
    static constexpr std::size_t QUEUE_BYTES = 4 << 20;
    // How long the end of the process waits for a reader to take the log.
    static constexpr std::chrono::milliseconds END_WAIT{1000};

    ConsoleTarget target = ConsoleTarget::STANDARD_OUTPUT;
    std::string captured;  // what was written while the target is CAPTURE

    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void write(const char* text);

    // Redirects the log and forgets anything captured before.  Pointing it at
    // standard output again after a failed write starts a new writer there
    // (for tests; the game never redirects).
    void redirect(ConsoleTarget newTarget);

    // Waits at most `limit` until what was written to standard output has
    // reached it or been given up; then `target` says whether the log is still
    // written.  True when the wait did not run out.
    bool awaitWritten(std::chrono::milliseconds limit);
    // Bytes queued for standard output and not yet written.
    static std::size_t pendingBytes();

   private:
    void send(const char* bytes, std::size_t length);
};

extern Console console;

// Writes what is pending for standard output and ends its writer, waiting at
// most Console::END_WAIT; registered with atexit when the writer starts, and
// called by the signal watch before the process ends by its signal.  Safe to
// call from any thread, and more than once.
void finishLog();

Console& operator<<(Console& out, const char* text);
Console& operator<<(Console& out, int value);
Console& operator<<(Console& out, EndLine end);
