// SPDX-License-Identifier: MIT
// A library that the window tests preload into the game to count, for each
// window, the frames it draws and the frames it shows: every glClear is
// counted for the drawable then current, as the start of a frame (each of
// the game's display callbacks clears its window once), and every
// glXSwapBuffers for its drawable; each call is then passed on to the real
// one.  The counts live in a file that the test names in KVADRIN_SWAP_COUNTS
// and reads while the game runs; the game itself never reads that variable,
// nor knows of this library.
//
// The file holds SLOTS records of three 64-bit words, the drawable (0 for a
// free slot), its swaps and its clears; a drawable takes the first free slot
// at its first call.  All calls come from the game's one thread, but the
// test reads the file meanwhile, so every word is written whole.
#include <GL/gl.h>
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
    std::atomic<std::uint64_t> swaps;
    std::atomic<std::uint64_t> clears;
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

// The slot of a drawable, taken at its first call; null without a file or
// once every slot is taken.
Slot* slotOf(GLXDrawable drawable) {
    static Slot* const slots = openCounts();
    if (slots == nullptr) return nullptr;
    for (int i = 0; i < SLOTS; ++i) {
        const std::uint64_t held = slots[i].drawable.load();
        if (held == 0) slots[i].drawable.store(drawable);
        if (held == 0 || held == drawable) return &slots[i];
    }
    return nullptr;
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static const Swap swap = real<Swap>("glXSwapBuffers");
    if (Slot* slot = slotOf(drawable)) slot->swaps.fetch_add(1);
    if (swap != nullptr) swap(display, drawable);
}

extern "C" void glClear(GLbitfield mask) {
    using Clear = void (*)(GLbitfield);
    static const Clear clear = real<Clear>("glClear");
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (drawable != 0) {
        if (Slot* slot = slotOf(drawable)) slot->clears.fetch_add(1);
    }
    if (clear != nullptr) clear(mask);
}
