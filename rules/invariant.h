// SPDX-License-Identifier: MIT
// Runtime checks of the invariants that the engine's headers state.
//
// KVADRIN_ASSERT(condition) aborts with the file, the line and the condition
// where the condition fails, in the builds that define KVADRIN_ASSERTIONS
// (Debug, sanitizer and fuzz builds: see CMakeLists.txt); elsewhere it is
// nothing, and the condition is not evaluated.  It does not hang on NDEBUG,
// so a Release build can be asked to check too.
#pragma once

#ifdef KVADRIN_ASSERTIONS
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void kvadrinAssertionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

#define KVADRIN_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : kvadrinAssertionFailed(#condition, __FILE__, __LINE__))
#else
#define KVADRIN_ASSERT(condition) static_cast<void>(0)
#endif
