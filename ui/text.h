// SPDX-License-Identifier: MIT
// The panel's texts: GLUT bitmap fonts chosen by family and size, and
// formatted text drawn at a raster position.
#pragma once

// Makes the GLUT bitmap font of the family and size the font of the next
// text; unknown names and sizes give Helvetica 10.
void selectFont(const char* family, int size);

// Draws the formatted text with its first character's baseline at (x, y) in
// the current font and colour.
void drawText(double x, double y, const char* format, ...) __attribute__((format(printf, 3, 4)));
