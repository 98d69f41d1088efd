// SPDX-License-Identifier: MIT
#include "ui/text.h"

#include <GL/glut.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "board/game_state.h"

namespace {

bool named(const char* family, const char* name) {
    return std::strcmp(family, name) == 0;
}

void* helveticaOfSize(int size) {
    if (size == 12) return GLUT_BITMAP_HELVETICA_12;
    if (size == 18) return GLUT_BITMAP_HELVETICA_18;
    return GLUT_BITMAP_HELVETICA_10;
}

// Names must match exactly, case included. Times Roman at a size other than 24 becomes 10, so 18
// gives 10, and the two fixed-width fonts ignore the size.
void* fontOf(const char* family, int size) {
    if (named(family, "helvetica")) return helveticaOfSize(size);
    if (named(family, "times roman")) {
        return size == 24 ? GLUT_BITMAP_TIMES_ROMAN_24 : GLUT_BITMAP_TIMES_ROMAN_10;
    }
    if (named(family, "8x13")) return GLUT_BITMAP_8_BY_13;
    if (named(family, "9x15")) return GLUT_BITMAP_9_BY_15;
    return GLUT_BITMAP_HELVETICA_10;
}

}  // namespace

void selectFont(const char* family, int size) {
    game.currentFont = fontOf(family, size);
}

void drawText(double x, double y, const char* format, ...) {
    // Bounded, so that no text can write past the buffer; a longer one is cut.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The raster position takes on the current colour, so a colour set after this call does not
    // reach the text.
    glRasterPos2d(x, y);
    for (const char* c = text; *c != '\0'; ++c) {
        // Each character moves the raster position on by its own width. The cast keeps bytes above
        // 127 from becoming negative where char is signed.
        glutBitmapCharacter(game.currentFont, static_cast<unsigned char>(*c));
    }
}
