#include "ui/frame_pace.h"

#include <GL/glut.h>

#ifndef KVADRIN_FRAME_PACING
#define KVADRIN_FRAME_PACING 1
#endif

#if KVADRIN_FRAME_PACING

#include <cstring>
#include <map>
#include <thread>

#include "ui/frame_clock.h"

#if __has_include(<GL/glx.h>)
#include <GL/glx.h>
#define KVADRIN_HAVE_GLX 1
#endif

namespace {

constexpr FrameClock::Clock::duration DISPLAY_PERIOD =
    std::chrono::duration_cast<FrameClock::Clock::duration>(std::chrono::nanoseconds(16'666'667));

// One clock per window: the panel's swap after a move must not wait for the
// slot that the board's swap has just taken.
FrameClock& clockOf(int window) {
    static std::map<int, FrameClock> clocks;
    return clocks.try_emplace(window, FrameClock{DISPLAY_PERIOD}).first->second;
}

#if KVADRIN_HAVE_GLX

// A whole name of the space-separated list, not a prefix of a longer one.
bool listsExtension(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = extensions; (at = std::strstr(at, name)) != nullptr; at += length) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// The swap-control entry points are looked up at run time, so that the game
// builds and runs against a GLX that has none of them.
template <typename Function>
Function glxFunction(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// The first of the extensions that the platform lists and resolves: each one
// sets the interval of the current window's drawable.
void askSwapInterval(Display* display, GLXDrawable drawable, const char* extensions) {
    using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
    using SwapIntervalMesa = int (*)(unsigned int);
    using SwapIntervalSgi = int (*)(int);
    if (listsExtension(extensions, "GLX_EXT_swap_control")) {
        if (auto set = glxFunction<SwapIntervalExt>("glXSwapIntervalEXT")) {
            set(display, drawable, 1);
            return;
        }
    }
    if (listsExtension(extensions, "GLX_MESA_swap_control")) {
        auto set = glxFunction<SwapIntervalMesa>("glXSwapIntervalMESA");
        if (set != nullptr && set(1) == 0) return;
    }
    if (listsExtension(extensions, "GLX_SGI_swap_control")) {
        if (auto set = glxFunction<SwapIntervalSgi>("glXSwapIntervalSGI")) set(1);
    }
}

#endif

}  // namespace

void requestSwapInterval() {
#if KVADRIN_HAVE_GLX
    // A GLUT that draws through something other than GLX has no current GLX
    // display, and then the clock alone paces the frames.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions != nullptr) askSwapInterval(display, drawable, extensions);
#endif
}

void swapBuffersPaced() {
    FrameClock& clock = clockOf(glutGetWindow());
    std::this_thread::sleep_until(clock.slotFor(FrameClock::Clock::now()));
    glutSwapBuffers();
}

#else

void requestSwapInterval() {}

void swapBuffersPaced() {
    glutSwapBuffers();
}

#endif
