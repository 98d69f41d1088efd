// SPDX-License-Identifier: MIT
#include "ui/end_signals.h"
#include "ui/renderer_threads.h"
#include "ui/shell.h"
#include "ui/standard_streams.h"

// Changes the environment while still single-threaded, then starts the signal watch, and only then
// enters GLUT.
int main(int argc, char** argv) {
    prepareStandardStreams();
    fitRendererToAddressSpace();
    watchEndSignals();
    runWindows(argc, argv);
    return 0;
}
