// Console: the one sink of the game's log.
//
// Everything the game writes (the press and move lines of the player, the
// computer's reasoning, the search's trace) goes through `console`, so the
// order a person sees is the order of the calls, and a test can capture the
// exact text.  The sink writes to standard output by default; a test points it
// at a string or at nothing.
//
// The log must never stop the game: once a write to standard output fails (a
// reader that went away, a full device), the sink turns to DISCARD and the
// game goes on without its log.  It never retries a failed write.
//
// Two styles, as the log has them:
//   console.printf("red:  %d x %d\n", c, r);   a formatted line, not flushed
//   console << "Utocim" << endLine;            a line ended and flushed
#pragma once

#include <string>

enum class ConsoleTarget { STANDARD_OUTPUT, CAPTURE, DISCARD };

struct EndLine {};
inline constexpr EndLine endLine{};

struct Console {
    ConsoleTarget target = ConsoleTarget::STANDARD_OUTPUT;
    std::string captured;  // what was written while the target is CAPTURE

    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void write(const char* text);
    void flush();

    // Redirects the log and forgets anything captured before.
    void redirect(ConsoleTarget newTarget);
};

extern Console console;

Console& operator<<(Console& out, const char* text);
Console& operator<<(Console& out, int value);
Console& operator<<(Console& out, EndLine end);
