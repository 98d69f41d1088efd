// SPDX-License-Identifier: MIT
// The X toolkit option -iconic, which the game reads itself rather than leave
// it to freeglut.  freeglut waits inside glutCreateWindow until the X server
// maps the new window, and a window manager never maps one that asks to start
// iconified, so that freeglut would keep the game there, without its class,
// icon, menus or an answer to the window manager's close, until the window
// is restored.  The game asks for the iconic start itself when it shows the
// window again (ui/window_identity.h).  Plain string work, without X, so that
// the tests can hold it to freeglut's reading of the arguments.
#pragma once

#include <cstring>

// Removes from argv every -iconic that freeglut would take as the option, not
// those that are the value of a -display or -geometry before them, moving
// the later arguments up (argv[argc] stays the null pointer that ends them)
// and lowering argc; true when there was one.  argv[0], the program's name,
// is never an option.
inline bool takeIconicOption(int& argc, char** argv) {
    if (argc < 1) return false;
    bool iconic = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const bool takesValue =
            std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "-geometry") == 0;
        if (std::strcmp(argv[i], "-iconic") == 0) {
            iconic = true;
            continue;
        }
        argv[kept++] = argv[i];
        if (takesValue && i + 1 < argc) argv[kept++] = argv[++i];
    }
    for (int i = kept; i <= argc; ++i)
        argv[i] = nullptr;
    argc = kept;
    return iconic;
}
