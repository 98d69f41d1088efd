// SPDX-License-Identifier: MIT
// A library that the window tests preload into the game to count, for each
// window, the frames it draws and the frames it shows: every glClear is
// counted for the drawable then current, as the start of a frame (each of
// the game's display callbacks clears its window once), and every
// glXSwapBuffers for its drawable; each call is then passed on to the real
// one.  The swap interval that the game asks for each window is recorded
// too: the shim lists GLX_EXT_swap_control among the platform's extensions
// (Mesa's software renderer under Xvfb has none of the swap controls) and
// hands out its own glXSwapIntervalEXT when the game looks it up.  The counts live in a file that
// the test names in KVADRIN_SWAP_COUNTS and reads while the game runs; the game itself never reads
// that variable, nor knows of this library.
//
// The file holds SLOTS records of six 64-bit words, the drawable (0 for a
// free slot), its swaps, its clears, the number of its last swap among all
// the swaps of the process (from 1, which tells which window showed its
// frame first), the number of times a swap interval was asked for it and the
// last interval asked; a drawable takes the first free slot at its first
// call.  All calls come from the game's one thread, but the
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
#include <string>
#include <string_view>

namespace {

constexpr int SLOTS = 16;

struct Slot {
    std::atomic<std::uint64_t> drawable;
    std::atomic<std::uint64_t> swaps;
    std::atomic<std::uint64_t> clears;
    std::atomic<std::uint64_t> lastSwap;
    std::atomic<std::uint64_t> intervalAsks;
    std::atomic<std::uint64_t> interval;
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
    static std::uint64_t swapsOfAll = 0;
    if (Slot* slot = slotOf(drawable)) {
        slot->swaps.fetch_add(1);
        slot->lastSwap.store(++swapsOfAll);
    }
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

namespace {

void recordInterval(GLXDrawable drawable, int interval) {
    if (Slot* slot = slotOf(drawable)) {
        slot->interval.store(static_cast<std::uint64_t>(interval));
        slot->intervalAsks.fetch_add(1);
    }
}

constexpr std::string_view EXT_SWAP_CONTROL = "GLX_EXT_swap_control";

bool listsExtension(std::string_view list, std::string_view name) {
    for (std::size_t at = list.find(name); at != std::string_view::npos;
         at = list.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' '))
            return true;
    }
    return false;
}

// Whether the real platform offers the extension; Mesa's software renderer
// under Xvfb does not.
bool realExtSwapControl = false;

using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);

void swapIntervalExt(Display* display, GLXDrawable drawable, int interval) {
    recordInterval(drawable, interval);
    if (!realExtSwapControl) return;
    using GetProcAddress = void (*(*)(const GLubyte*))();
    static const GetProcAddress lookUp = real<GetProcAddress>("glXGetProcAddressARB");
    const auto set = reinterpret_cast<SwapIntervalExt>(
        lookUp(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
    if (set != nullptr) set(display, drawable, interval);
}

}  // namespace

// The platform's extensions, with GLX_EXT_swap_control among them whatever
// the platform offers, so that the game asks for its interval through the
// wrapper below, which records it (and passes it on where the platform has
// it).
extern "C" const char* glXQueryExtensionsString(Display* display, int screen) {
    using Query = const char* (*)(Display*, int);
    static const Query query = real<Query>("glXQueryExtensionsString");
    static std::string listed;
    const char* extensions = query == nullptr ? nullptr : query(display, screen);
    const std::string_view list = extensions == nullptr ? "" : extensions;
    realExtSwapControl = listsExtension(list, EXT_SWAP_CONTROL);
    listed = std::string(list);
    if (!realExtSwapControl) listed += (listed.empty() ? "" : " ") + std::string(EXT_SWAP_CONTROL);
    return listed.c_str();
}

extern "C" void (*glXGetProcAddressARB(const GLubyte* name))() {
    using GetProcAddress = void (*(*)(const GLubyte*))();
    static const GetProcAddress lookUp = real<GetProcAddress>("glXGetProcAddressARB");
    if (std::string_view(reinterpret_cast<const char*>(name)) == "glXSwapIntervalEXT")
        return reinterpret_cast<void (*)()>(swapIntervalExt);
    return lookUp == nullptr ? nullptr : lookUp(name);
}
