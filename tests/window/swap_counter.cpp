// SPDX-License-Identifier: MIT
// A library that the window tests preload into the game to count the frames
// each window shows: every glXSwapBuffers is counted for its drawable and
// then passed on to the real one.  The counts live in a file that the test
// names in KVADRIN_SWAP_COUNTS and reads while the game runs; the game itself
// never reads that variable, nor knows of this library.
//
// The file holds SLOTS records of three 64-bit words, the drawable (0 for a
// free slot), its count and the number of its last swap among all the swaps
// of the process (from 1), which tells which window showed its frame first;
// a drawable takes the first free slot at its first swap.  All swaps come
// from the game's one thread, but the test reads the file meanwhile, so
// every word is written whole.
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int SLOTS = 16;

struct Slot {
    std::atomic<std::uint64_t> drawable;
    std::atomic<std::uint64_t> count;
    std::atomic<std::uint64_t> lastSwap;
};

Slot* openCounts() {
    const char* path = std::getenv("KVADRIN_SWAP_COUNTS");
    if (path == nullptr) return nullptr;
    const int fd = open(path, O_RDWR | O_CREAT, 0600);
    if (fd < 0) return nullptr;
    void* map = nullptr;
    if (ftruncate(fd, sizeof(Slot) * SLOTS) == 0) {
        map = mmap(nullptr, sizeof(Slot) * SLOTS, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    close(fd);
    return map == MAP_FAILED ? nullptr : static_cast<Slot*>(map);
}

void count(GLXDrawable drawable) {
    static Slot* const slots = openCounts();
    static std::uint64_t swaps = 0;
    if (slots == nullptr) return;
    ++swaps;
    for (int i = 0; i < SLOTS; ++i) {
        const std::uint64_t held = slots[i].drawable.load();
        if (held == 0) slots[i].drawable.store(drawable);
        if (held == 0 || held == drawable) {
            slots[i].count.fetch_add(1);
            slots[i].lastSwap.store(swaps);
            return;
        }
    }
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    count(drawable);
    if (real != nullptr) real(display, drawable);
}
