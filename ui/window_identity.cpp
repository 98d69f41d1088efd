#include "ui/window_identity.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

}  // namespace

void declareWindowIdentity() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) return;
    setClass(display, window);
    setIcon(display, window);
    XFlush(display);
}
