// SPDX-License-Identifier: MIT
#include "ui/renderer_threads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr rlim_t MIB = rlim_t{1024} * 1024;

// The game's address space under Mesa 22.3's llvmpipe with a 2500 x 1900
// main window, rounded up: 533 MiB with one rasterizer thread and 144 MiB
// more with each further one (a thread for each of the two windows, each
// with 8 MiB of stack and a 64 MiB malloc arena); 389 MiB with none.
constexpr rlim_t WITH_ONE_THREAD = 576 * MIB;
constexpr rlim_t PER_FURTHER_THREAD = 160 * MIB;

rlim_t defaultNeeds() {
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    const rlim_t further = processors > 1 ? static_cast<rlim_t>(processors - 1) : 0;
    return WITH_ONE_THREAD + further * PER_FURTHER_THREAD;
}

// The LP_NUM_THREADS that fits in the address-space limit, or nullptr where
// Mesa's default fits.
const char* threadsThatFit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return nullptr;
    if (limit.rlim_cur >= defaultNeeds()) return nullptr;
    return limit.rlim_cur >= WITH_ONE_THREAD ? "1" : "0";
}

}  // namespace

void fitRendererToAddressSpace() {
    if (const char* threads = threadsThatFit()) setenv("LP_NUM_THREADS", threads, 0);
}
