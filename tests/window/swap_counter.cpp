// SPDX-License-Identifier: MIT
// A library that the window tests preload into the game to count, for each
// window, the frames it draws and the frames it shows: every glClear is
// counted for the drawable then current, as the start of a frame (each of
// the game's display callbacks clears its window once), and every
// glXSwapBuffers for its drawable; each call is then passed on to the real
// one.  The swap interval that the game asks for each window is recorded
// too: the shim lists GLX_EXT_swap_control among the platform's extensions
// (Mesa's software renderer under Xvfb has none of the swap controls) and
// hands out its own glXSwapIntervalEXT when the game looks it up.  And the
// GLUT timers the game sets, by their callback: how many were set, how many
// fired, and the most that were pending at once.  The counts live in a file
// that the test names in KVADRIN_SWAP_COUNTS and reads while the game runs;
// the game itself never reads that variable, nor knows of this library.
//
// The file holds SLOTS records of six 64-bit words, the drawable (0 for a
// free slot), its swaps, its clears, the number of its last swap among all
// the swaps of the process (from 1, which tells which window showed its
// frame first), the number of times a swap interval was asked for it and the
// last interval asked; a drawable takes the first free slot at its first
// call.  Then TIMER_SLOTS records of four words, the callback's address (0
// for a free slot), its timers set, fired, and most pending at once.  All
// calls come from the game's one thread, but the test reads the file
// meanwhile, so every word is written whole.
#include <GL/gl.h>
#include <GL/glut.h>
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
constexpr int TIMER_SLOTS = 16;

struct Slot {
    std::atomic<std::uint64_t> drawable;
    std::atomic<std::uint64_t> swaps;
    std::atomic<std::uint64_t> clears;
    std::atomic<std::uint64_t> lastSwap;
    std::atomic<std::uint64_t> intervalAsks;
    std::atomic<std::uint64_t> interval;
};

struct TimerSlot {
    std::atomic<std::uint64_t> callback;
    std::atomic<std::uint64_t> set;
    std::atomic<std::uint64_t> fired;
    std::atomic<std::uint64_t> mostPending;
};

struct Counts {
    Slot windows[SLOTS];
    TimerSlot timers[TIMER_SLOTS];
};

Counts* openCounts() {
    const char* path = std::getenv("KVADRIN_SWAP_COUNTS");
    if (path == nullptr) return nullptr;
    const int fd = open(path, O_RDWR | O_CREAT, 0600);
    if (fd < 0) return nullptr;
    void* map = nullptr;
    if (ftruncate(fd, sizeof(Counts)) == 0) {
        map = mmap(nullptr, sizeof(Counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    close(fd);
    return map == MAP_FAILED ? nullptr : static_cast<Counts*>(map);
}

Counts* counts() {
    static Counts* const opened = openCounts();
    return opened;
}

// The slot of a key, taken at its first call; null without a file or once
// every slot is taken.
template <typename Record, int N>
Record* slotFor(Record (&slots)[N], std::atomic<std::uint64_t> Record::*key, std::uint64_t wanted) {
    for (Record& slot : slots) {
        const std::uint64_t held = (slot.*key).load();
        if (held == 0) (slot.*key).store(wanted);
        if (held == 0 || held == wanted) return &slot;
    }
    return nullptr;
}

Slot* slotOf(GLXDrawable drawable) {
    Counts* all = counts();
    return all == nullptr ? nullptr : slotFor(all->windows, &Slot::drawable, drawable);
}

TimerSlot* timerSlotOf(void (*callback)(int)) {
    Counts* all = counts();
    return all == nullptr ? nullptr
                          : slotFor(all->timers, &TimerSlot::callback,
                                    reinterpret_cast<std::uint64_t>(callback));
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

namespace {

// The timers pending now, each with the game's callback and value; the real
// timer is handed the index of its entry.
struct PendingTimer {
    void (*callback)(int);
    int value;
};
constexpr int MOST_PENDING = 64;
PendingTimer pending[MOST_PENDING];

void countPending(void (*callback)(int), TimerSlot& slot) {
    std::uint64_t now = 0;
    for (const PendingTimer& timer : pending)
        now += timer.callback == callback ? 1 : 0;
    if (now > slot.mostPending.load()) slot.mostPending.store(now);
}

void fire(int index) {
    const PendingTimer timer = pending[index];
    pending[index] = PendingTimer{nullptr, 0};
    if (TimerSlot* slot = timerSlotOf(timer.callback)) slot->fired.fetch_add(1);
    timer.callback(timer.value);
}

}  // namespace

extern "C" void glutTimerFunc(unsigned int milliseconds, void (*callback)(int), int value) {
    using SetTimer = void (*)(unsigned int, void (*)(int), int);
    static const SetTimer setTimer = real<SetTimer>("glutTimerFunc");
    if (setTimer == nullptr || callback == nullptr) return;
    int index = 0;
    while (index < MOST_PENDING && pending[index].callback != nullptr)
        ++index;
    if (index == MOST_PENDING) {  // more than a test needs to see: uncounted
        setTimer(milliseconds, callback, value);
        return;
    }
    pending[index] = PendingTimer{callback, value};
    if (TimerSlot* slot = timerSlotOf(callback)) {
        slot->set.fetch_add(1);
        countPending(callback, *slot);
    }
    setTimer(milliseconds, fire, index);
}
