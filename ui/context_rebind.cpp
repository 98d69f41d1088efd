// SPDX-License-Identifier: MIT
#include "ui/context_rebind.h"

#if __has_include(<GL/glx.h>)
#include <GL/glx.h>
#define KVADRIN_HAVE_GLX 1
#endif

#include <vector>

namespace {

#if KVADRIN_HAVE_GLX

// A window that is never mapped, of one visual: a context made for a window
// of that visual may be bound to it, since binding asks of a window nothing
// but its visual.
struct HiddenWindow {
    VisualID visual;
    Window window;
};

// A window of another visual than its parent's needs a colormap and a border
// pixel of its own, or the server refuses it (BadMatch).
Window createHiddenWindow(Display* display, const XWindowAttributes& like) {
    const Window root = RootWindowOfScreen(like.screen);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, root, like.visual, AllocNone);
    return XCreateWindow(display, root, 0, 0, 1, 1, 0, like.depth, InputOutput, like.visual,
                         CWColormap | CWBorderPixel, &attributes);
}

// The game's two windows share one visual, so the list holds one window.
Window hiddenWindowLike(Display* display, GLXDrawable drawable) {
    static std::vector<HiddenWindow> made;
    XWindowAttributes like{};
    if (XGetWindowAttributes(display, drawable, &like) == 0) return None;
    const VisualID visual = XVisualIDFromVisual(like.visual);
    for (const HiddenWindow& hidden : made) {
        if (hidden.visual == visual) return hidden.window;
    }
    made.push_back(HiddenWindow{visual, createHiddenWindow(display, like)});
    return made.back().window;
}

#endif

}  // namespace

void rebindCurrentContext() {
#if KVADRIN_HAVE_GLX
    Display* display = glXGetCurrentDisplay();
    const GLXContext context = glXGetCurrentContext();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const GLXDrawable readable = glXGetCurrentReadDrawable();
    if (display == nullptr || context == nullptr || drawable == 0) return;
    const Window hidden = hiddenWindowLike(display, drawable);
    if (hidden == None) return;
    glXMakeCurrent(display, hidden, context);
    glXMakeContextCurrent(display, drawable, readable, context);
#endif
}
