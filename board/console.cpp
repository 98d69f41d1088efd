/*
 * Sends each piece of log text to standard output, onto the captured string or nowhere, as the
 * current target says. The stream operators go through write, while printf formats on its own
 * path. A failed write or flush to standard output switches the target to DISCARD.
 */
#include "board/console.h"

#include <cstdarg>
#include <cstdio>

Console console;

namespace {

// Called after every write to standard output.  The error flag is cleared so
// that stdio keeps no state of a log that is no longer written.
void giveUpOnFailure(Console& sink) {
    if (std::ferror(stdout) == 0) return;
    std::clearerr(stdout);
    sink.target = ConsoleTarget::DISCARD;
}

}  // namespace

void Console::printf(const char* format, ...) {
    if (target == ConsoleTarget::DISCARD) return;
    va_list args;
    va_start(args, format);
    if (target == ConsoleTarget::STANDARD_OUTPUT) {
        std::vfprintf(stdout, format, args);
        giveUpOnFailure(*this);
    } else {
        char line[256];
        int length = std::vsnprintf(line, sizeof line, format, args);
        // vsnprintf returns the untruncated length: a 300-character text gives 300, cut here to
        // the 255 that line holds, so append stays inside the buffer.
        if (length >= static_cast<int>(sizeof line)) length = sizeof line - 1;
        if (length > 0) captured.append(line, length);
    }
    va_end(args);
}

void Console::write(const char* text) {
    if (target == ConsoleTarget::STANDARD_OUTPUT) {
        std::fputs(text, stdout);
        giveUpOnFailure(*this);
    } else if (target == ConsoleTarget::CAPTURE) {
        captured += text;
    }
}

void Console::flush() {
    if (target != ConsoleTarget::STANDARD_OUTPUT) return;
    std::fflush(stdout);
    // Buffered text may fail only now, when it leaves stdio.
    giveUpOnFailure(*this);
}

void Console::redirect(ConsoleTarget newTarget) {
    // Must precede the change of target, since flush ignores the other targets.
    flush();
    target = newTarget;
    captured.clear();
}

Console& operator<<(Console& out, const char* text) {
    out.write(text);
    return out;
}

Console& operator<<(Console& out, int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    out.write(digits);
    return out;
}

Console& operator<<(Console& out, EndLine /*end*/) {
    out.write("\n");
    out.flush();
    return out;
}
