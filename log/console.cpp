// SPDX-License-Identifier: MIT
#include "log/console.h"

#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "log/log_writer.h"

Console console;

namespace {

// The writer of standard output.  It is never destroyed while its thread may
// run: no static destructor at exit can pull the ring from under a write still
// in progress.  Atomic because finishLog may come from the signal watch.
std::atomic<LogWriter*> standardOutput{nullptr};

LogWriter* startStandardOutput() {
    auto* writer = new (std::nothrow) LogWriter(STDOUT_FILENO, STDERR_FILENO, Console::QUEUE_BYTES);
    if (writer == nullptr) return nullptr;
    if (!writer->start()) {
        delete writer;
        return nullptr;
    }
    static const bool registered = std::atexit(finishLog) == 0;
    (void)registered;
    standardOutput.store(writer, std::memory_order_release);
    return writer;
}

}  // namespace

void finishLog() {
    LogWriter* writer = standardOutput.load(std::memory_order_acquire);
    if (writer != nullptr) writer->finish(Console::END_WAIT);
}

void Console::send(const char* bytes, std::size_t length) {
    LogWriter* writer = standardOutput.load(std::memory_order_relaxed);
    if (writer == nullptr) writer = startStandardOutput();
    if (writer == nullptr || writer->failed()) {
        target = ConsoleTarget::DISCARD;
        return;
    }
    writer->push(bytes, length);
}

void Console::printf(const char* format, ...) {
    if (target == ConsoleTarget::DISCARD) return;
    char line[256];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length >= static_cast<int>(sizeof line)) length = sizeof line - 1;
    if (length <= 0) return;
    if (target == ConsoleTarget::STANDARD_OUTPUT) {
        send(line, static_cast<std::size_t>(length));
    } else {
        captured.append(line, length);
    }
}

void Console::write(const char* text) {
    if (target == ConsoleTarget::STANDARD_OUTPUT) {
        send(text, std::strlen(text));
    } else if (target == ConsoleTarget::CAPTURE) {
        captured += text;
    }
}

void Console::redirect(ConsoleTarget newTarget) {
    LogWriter* writer = standardOutput.load(std::memory_order_relaxed);
    if (newTarget == ConsoleTarget::STANDARD_OUTPUT && writer != nullptr && writer->failed() &&
        writer->finish(END_WAIT)) {
        standardOutput.store(nullptr, std::memory_order_release);
        delete writer;
    }
    target = newTarget;
    captured.clear();
}

bool Console::awaitWritten(std::chrono::milliseconds limit) {
    LogWriter* writer = standardOutput.load(std::memory_order_relaxed);
    if (writer == nullptr) return true;
    const bool written = writer->awaitWritten(limit);
    if (target == ConsoleTarget::STANDARD_OUTPUT && writer->failed()) {
        target = ConsoleTarget::DISCARD;
    }
    return written;
}

std::size_t Console::pendingBytes() {
    const LogWriter* writer = standardOutput.load(std::memory_order_relaxed);
    return writer == nullptr ? 0 : writer->pending();
}

Console& operator<<(Console& out, const char* text) {
    out.write(text);
    return out;
}

// Written by hand rather than with snprintf, whose format parsing costs more
// than a whole answer of a short game's search.
Console& operator<<(Console& out, int value) {
    char text[16];
    char* first = text + sizeof text;
    *--first = '\0';
    // The magnitude as unsigned, so that the lowest int has one too.
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--first = '-';
    out.write(first);
    return out;
}

Console& operator<<(Console& out, EndLine /*end*/) {
    out.write("\n");
    return out;
}
