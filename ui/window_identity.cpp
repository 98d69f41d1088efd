// SPDX-License-Identifier: MIT
#include "ui/window_identity.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>
#include <vector>

#include "generated/window_icon.h"

namespace {

void setClass(Display* display, Window window) {
    // Xlib takes the names as mutable strings, though it only reads them.
    static char instance[] = "kvadrin";
    static char name[] = "Kvadrin";
    XClassHint hint;
    hint.res_name = instance;
    hint.res_class = name;
    XSetClassHint(display, window, &hint);
}

// A property of format 32 is passed as an array of long, whatever the width
// of long; the server keeps 32 bits of each.
void setIcon(Display* display, Window window) {
    const std::vector<unsigned long> cardinals(std::begin(WINDOW_ICON), std::end(WINDOW_ICON));
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(cardinals.data()),
                    static_cast<int>(cardinals.size()));
}

// Whether a window manager still holds the window: it marks every window it
// has taken on with WM_STATE, Normal or Iconic, and removes the mark or sets
// it to Withdrawn when it lets the window go.
bool heldByWindowManager(Display* display, Window window, Atom wmState) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, wmState, 0, 1, False, wmState, &type,
                                          &format, &items, &remaining, &data);
    const bool held = status == Success && type == wmState && format == 32 && items == 1 &&
                      *reinterpret_cast<const long*>(data) != WithdrawnState;
    if (data != nullptr) XFree(data);
    return held;
}

// How long the window is waited for, at most, before it is shown again: a
// second, in steps of 5 ms.
constexpr int TRIES = 200;
constexpr auto PAUSE = std::chrono::milliseconds(5);

// Shown again, the window is to come back as it is now, not iconified by
// the -iconic option a second time.
void startNormal(Display* display, Window window) {
    XWMHints* hints = XGetWMHints(display, window);
    XWMHints normal{};
    XWMHints* wanted = hints != nullptr ? hints : &normal;
    wanted->flags |= StateHint;
    wanted->initial_state = NormalState;
    XSetWMHints(display, window, wanted);
    if (hints != nullptr) XFree(hints);
}

// A window manager reads the class when it takes a window on, and freeglut
// has shown the window before glutCreateWindow returns: withdrawn and shown
// again, the window is taken on anew with its class in place.  As the ICCCM
// asks, it is mapped again only once the window manager has let it go (at
// once without a window manager), or after a second at most.
void showAgain(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    startNormal(display, window);
    XWithdrawWindow(display, window, DefaultScreen(display));
    for (int tries = 0; tries < TRIES && heldByWindowManager(display, window, wmState); ++tries)
        std::this_thread::sleep_for(PAUSE);
    XMapWindow(display, window);
}

}  // namespace

void declareWindowIdentity() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) return;
    setClass(display, window);
    setIcon(display, window);
    showAgain(display, window);
    XFlush(display);
}
