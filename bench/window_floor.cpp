// SPDX-License-Identifier: MIT
// The floor that bench/window_cost.py holds the game's windows against: the
// least a GLUT program does to show a press on the board.  Two windows of
// the game's geometry (a 600 x 400 main window at (50, 50), a 350 x 350
// subwindow at (225, 25) inside it), the board's lattice with a marker on
// every point, drawn only when GLUT asks; a left press turns the marker
// under it red and redraws the board alone.  It plays no game, writes
// nothing and knows nothing of the game's code.
#include <GL/glut.h>

#include <array>
#include <cstddef>

namespace {

constexpr int POINTS = 10;
constexpr int MAIN_WIDTH = 600;
constexpr int MAIN_HEIGHT = 400;
constexpr int BOARD_LEFT = 225;
constexpr int BOARD_TOP = 25;
constexpr int BOARD_SIZE = 350;
constexpr float MARKER_REACH = 2.5f;  // pixels, as the game's markers

std::array<bool, std::size_t{POINTS} * POINTS> pressed{};

// A cell's size in pixels.  glutGet asks the X server, so it is asked once
// a callback, not once a vertex.
struct Cell {
    float width;
    float height;
};

Cell currentCell() {
    return Cell{static_cast<float>(glutGet(GLUT_WINDOW_WIDTH)) / POINTS,
                static_cast<float>(glutGet(GLUT_WINDOW_HEIGHT)) / POINTS};
}

// The middle of a point, in pixels from the board's bottom left corner.
void pointVertex(const Cell& cell, int col, int row) {
    glVertex2f((static_cast<float>(col) + 0.5f) * cell.width,
               (static_cast<float>(row) + 0.5f) * cell.height);
}

void drawLattice(const Cell& cell) {
    constexpr int last = POINTS - 1;
    glColor3f(0.4f, 0.4f, 0.4f);
    glBegin(GL_LINES);
    for (int line = 0; line < POINTS; ++line) {
        pointVertex(cell, 0, line);
        pointVertex(cell, last, line);
        pointVertex(cell, line, 0);
        pointVertex(cell, line, last);
    }
    for (int row = 0; row < last; ++row) {
        for (int col = 0; col < last; ++col) {
            pointVertex(cell, col, row);
            pointVertex(cell, col + 1, row + 1);
            pointVertex(cell, col + 1, row);
            pointVertex(cell, col, row + 1);
        }
    }
    glEnd();
}

void drawMarkers(const Cell& cell) {
    glBegin(GL_QUADS);
    for (int row = 0; row < POINTS; ++row) {
        for (int col = 0; col < POINTS; ++col) {
            if (pressed[row * POINTS + col]) {
                glColor3f(1.0f, 0.4f, 0.2f);
            } else {
                glColor3f(0.4f, 0.4f, 0.4f);
            }
            const float x = (static_cast<float>(col) + 0.5f) * cell.width;
            const float y = (static_cast<float>(row) + 0.5f) * cell.height;
            glVertex2f(x - MARKER_REACH, y - MARKER_REACH);
            glVertex2f(x + MARKER_REACH, y - MARKER_REACH);
            glVertex2f(x + MARKER_REACH, y + MARKER_REACH);
            glVertex2f(x - MARKER_REACH, y + MARKER_REACH);
        }
    }
    glEnd();
}

void onBoardDisplay() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double right = width;
    const double top = height;
    glOrtho(0, right, 0, top, -1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const Cell cell{static_cast<float>(width) / POINTS, static_cast<float>(height) / POINTS};
    drawLattice(cell);
    drawMarkers(cell);
    glutSwapBuffers();
}

void onMainDisplay() {
    glClearColor(0.8f, 0.8f, 0.8f, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void onBoardMouse(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    const Cell cell = currentCell();
    const int col = static_cast<int>(static_cast<float>(x) / cell.width);
    const int row = POINTS - 1 - static_cast<int>(static_cast<float>(y) / cell.height);
    if (col < 0 || col >= POINTS || row < 0 || row >= POINTS) return;
    pressed[row * POINTS + col] = true;
    glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(MAIN_WIDTH, MAIN_HEIGHT);
    glutInitWindowPosition(50, 50);
    const int main = glutCreateWindow("window floor");
    glutDisplayFunc(onMainDisplay);
    glutCreateSubWindow(main, BOARD_LEFT, BOARD_TOP, BOARD_SIZE, BOARD_SIZE);
    glutDisplayFunc(onBoardDisplay);
    glutMouseFunc(onBoardMouse);
    glutMainLoop();
    return 0;
}
