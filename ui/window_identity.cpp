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
#include "ui/layout.h"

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

// freeglut has shown the window as a normal one (the game keeps -iconic from
// it, ui/iconic_option.h); shown again, it starts iconified if -iconic asked
// for that.  The hints that freeglut set stay as they are.
void setInitialState(Display* display, Window window, bool iconic) {
    XWMHints* hints = XGetWMHints(display, window);
    XWMHints none{};
    XWMHints* wanted = hints != nullptr ? hints : &none;
    wanted->flags |= StateHint;
    wanted->initial_state = iconic ? IconicState : NormalState;
    XSetWMHints(display, window, wanted);
    if (hints != nullptr) XFree(hints);
}

// Added to the size hints that freeglut set (the position and size the game
// asked for), which stay as they are.
void setMinimumSize(Display* display, Window window) {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return;
    long supplied = 0;
    XGetWMNormalHints(display, window, hints, &supplied);
    hints->flags |= PMinSize;
    hints->min_width = MAIN_MIN_WIDTH;
    hints->min_height = MAIN_MIN_HEIGHT;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

// A window manager reads the class, the hints and the initial state when it
// takes a window on, and freeglut has shown the window before
// glutCreateWindow returns: withdrawn and shown again, the window is taken on
// anew with all of them in place, and an iconic one goes straight to its
// icon.  As the ICCCM asks, it is mapped again only once the window manager
// has let it go (at once without a window manager), or after a second at
// most.
void showAgain(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    XWithdrawWindow(display, window, DefaultScreen(display));
    for (int tries = 0; tries < TRIES && heldByWindowManager(display, window, wmState); ++tries)
        std::this_thread::sleep_for(PAUSE);
    XMapWindow(display, window);
}

}  // namespace

void declareWindowIdentity(bool iconic) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) return;
    setClass(display, window);
    setIcon(display, window);
    setMinimumSize(display, window);
    setInitialState(display, window, iconic);
    showAgain(display, window);
    XFlush(display);
}
