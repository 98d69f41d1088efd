// SPDX-License-Identifier: MIT
#include "ui/swap_interval.h"

#include <cstring>

#if __has_include(<GL/glx.h>)
#include <GL/glx.h>
#define KVADRIN_HAVE_GLX 1
#endif

namespace {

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
    // display; its swaps then go as the platform makes them.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions != nullptr) askSwapInterval(display, drawable, extensions);
#endif
}
