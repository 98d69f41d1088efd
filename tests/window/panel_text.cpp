// SPDX-License-Identifier: MIT
// Draws texts in a window of its own with GLUT's bitmap fonts, the way the
// score panel draws its own, so that a window test can compare the panel on
// the screen with what it should show, pixel for pixel.
//
//   panel_text LEFT TOP WIDTH HEIGHT < TEXTS
//
// The window is WIDTH x HEIGHT pixels at (LEFT, TOP) on the screen, drawn in
// window pixels with the origin at its top left.  Each line of TEXTS is
//
//   clear R G B                  the background, red, green and blue 0 to 1
//   text X Y FONT R G B STRING   STRING (the rest of the line, blanks and
//                                all) from the raster position (X, Y), its
//                                baseline, in the colour R G B
//
// FONT names one of GLUT's bitmap fonts: helvetica10, helvetica12,
// helvetica18, times10, times24, 8x13 or 9x15.  The program draws until it
// is killed.
#include <GL/glu.h>
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Text {
    double x = 0, y = 0;
    void* font = nullptr;
    float red = 0, green = 0, blue = 0;
    std::string string;
};

struct Page {
    int width = 0, height = 0;
    float clear[3] = {1, 1, 1};
    std::vector<Text> texts;
};

Page page;

void* fontNamed(const std::string& name) {
    struct Named {
        const char* name;
        void* font;
    } const fonts[] = {
        {"helvetica10", GLUT_BITMAP_HELVETICA_10},
        {"helvetica12", GLUT_BITMAP_HELVETICA_12},
        {"helvetica18", GLUT_BITMAP_HELVETICA_18},
        {"times10", GLUT_BITMAP_TIMES_ROMAN_10},
        {"times24", GLUT_BITMAP_TIMES_ROMAN_24},
        {"8x13", GLUT_BITMAP_8_BY_13},
        {"9x15", GLUT_BITMAP_9_BY_15},
    };
    for (const Named& f : fonts) {
        if (name == f.name) return f.font;
    }
    return nullptr;
}

[[noreturn]] void fail(const std::string& line) {
    std::fprintf(stderr, "panel_text: cannot read the line \"%s\"\n", line.c_str());
    std::exit(2);
}

void readTexts(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "clear") {
            if (!(words >> page.clear[0] >> page.clear[1] >> page.clear[2])) fail(line);
            continue;
        }
        Text text;
        std::string font;
        if (kind != "text" ||
            !(words >> text.x >> text.y >> font >> text.red >> text.green >> text.blue) ||
            words.get() != ' ') {
            fail(line);
        }
        text.font = fontNamed(font);
        if (text.font == nullptr) fail(line);
        std::getline(words, text.string);
        page.texts.push_back(text);
    }
}

void onDisplay() {
    glViewport(0, 0, page.width, page.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, page.width, page.height, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(page.clear[0], page.clear[1], page.clear[2], 0);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Text& text : page.texts) {
        glColor3f(text.red, text.green, text.blue);
        glRasterPos2d(text.x, text.y);
        for (const char c : text.string)
            glutBitmapCharacter(text.font, static_cast<unsigned char>(c));
    }
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s LEFT TOP WIDTH HEIGHT < TEXTS\n", argv[0]);
        return 2;
    }
    page.width = std::atoi(argv[3]);
    page.height = std::atoi(argv[4]);
    readTexts(std::cin);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(page.width, page.height);
    glutInitWindowPosition(std::atoi(argv[1]), std::atoi(argv[2]));
    glutCreateWindow("panel_text");
    glutDisplayFunc(onDisplay);
    glutMainLoop();
    return 0;
}
