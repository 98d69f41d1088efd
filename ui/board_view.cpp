#include "ui/board_view.h"

#include <GL/glut.h>

#include "board/game_state.h"

namespace {

constexpr double MARKER_REACH = 5;

struct Colour {
    float red;
    float green;
    float blue;
};

constexpr Colour LATTICE{0.4f, 0.4f, 0.4f};
constexpr Colour EMPTY_MARKER{0.4f, 0.4f, 0.4f};
constexpr Colour PLAYER_MARKER{1.0f, 0.4f, 0.2f};
constexpr Colour COMPUTER_MARKER{0.2f, 0.4f, 1.0f};
constexpr Colour PLAYER_AREA{1.0f, 0.2f, 0.2f};
constexpr Colour COMPUTER_AREA{0.3f, 0.4f, 1.0f};

void setColour(const Colour& colour) {
    glColor3f(colour.red, colour.green, colour.blue);
}

// Where the lattice points lie in the extent that drawBoard is given.
struct Placement {
    double left;  // already moved in by half a cell
    double bottom;
    double cellWidth;
    double cellHeight;
};

void vertexAt(double x, double y) {
    glVertex2f(static_cast<float>(x / game.worldWidth), static_cast<float>(y / game.worldHeight));
}

void pointVertex(const Placement& at, int col, int row) {
    vertexAt(at.left + col * at.cellWidth, at.bottom + row * at.cellHeight);
}

// Both diagonals of a unit square in one open strip; sides shared by two
// squares are drawn by both.
void drawLatticeSquare(const Placement& at, int col, int row) {
    static const int corners[8][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1},
                                      {0, 0}, {1, 1}, {1, 0}, {0, 1}};
    glBegin(GL_LINE_STRIP);
    setColour(LATTICE);
    for (const auto& corner : corners)
        pointVertex(at, col + corner[0], row + corner[1]);
    glEnd();
}

// Draws every unit square of the lattice, by its bottom left point, row by
// row from the bottom.
void drawEverySquare(const Placement& at, void (*drawSquare)(const Placement&, int, int)) {
    for (int row = 0; row < BOARD_SIZE - 1; ++row) {
        for (int col = 0; col < BOARD_SIZE - 1; ++col)
            drawSquare(at, col, row);
    }
}

const Colour& markerColour(int value) {
    if (value > 0) return PLAYER_MARKER;
    if (value < 0) return COMPUTER_MARKER;
    return EMPTY_MARKER;
}

// Wound counter-clockwise on screen, so that face culling keeps it.
void drawMarker(const Placement& at, int col, int row, int value) {
    const double x = at.left + col * at.cellWidth;
    const double y = at.bottom + row * at.cellHeight;
    glBegin(GL_POLYGON);
    setColour(markerColour(value));
    vertexAt(x - MARKER_REACH, y - MARKER_REACH);
    vertexAt(x + MARKER_REACH, y - MARKER_REACH);
    vertexAt(x + MARKER_REACH, y + MARKER_REACH);
    vertexAt(x - MARKER_REACH, y + MARKER_REACH);
    glEnd();
}

void drawMarkers(const Placement& at) {
    for (int row = 0; row < BOARD_SIZE; ++row) {
        for (int col = 0; col < BOARD_SIZE; ++col) {
            drawMarker(at, col, row, game.board.at(cellAt(col, row)));
        }
    }
}

// The corners of the square that one side owns, in counter-clockwise order
// from the bottom left.  The strip is left open: the left side of a full
// square belongs to the strip of the square to its left.
void drawSquareShare(const Placement& at, int col, int row, int side, GLenum mode) {
    static const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(mode);
    setColour(side == SIDE_PLAYER ? PLAYER_AREA : COMPUTER_AREA);
    for (const auto& corner : corners) {
        const int c = col + corner[0];
        const int r = row + corner[1];
        if (ownedBy(side, game.board.at(cellAt(c, r)))) pointVertex(at, c, r);
    }
    glEnd();
}

void drawOwnedSquare(const Placement& at, int col, int row) {
    drawSquareShare(at, col, row, SIDE_PLAYER, GL_POLYGON);
    drawSquareShare(at, col, row, SIDE_PLAYER, GL_LINE_STRIP);
    drawSquareShare(at, col, row, SIDE_COMPUTER, GL_POLYGON);
    drawSquareShare(at, col, row, SIDE_COMPUTER, GL_LINE_STRIP);
}

// A main window too small for the margins leaves the board no size: every
// vertex would be divided by zero or mirrored.
bool worldHasSize() {
    return game.worldWidth > 0 && game.worldHeight > 0;
}

int truncatedOrZero(float size) {
    return size > 0 ? static_cast<int>(size) : 0;
}

}  // namespace

void onWorldDisplay() {
    glutSetWindow(game.worldWindow);
    onWorldReshape(truncatedOrZero(game.worldWidth), truncatedOrZero(game.worldHeight));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The counters become the exact counts here after every change of the
    // cells, since the board redraws continuously: the panel shows them and
    // the next answer starts from them.
    recountCounters();
    if (worldHasSize()) drawWorld();
    glutPostRedisplay();
    glutSwapBuffers();
}

void onWorldReshape(int width, int height) {
    glViewport(0, 0, width, height);
    setWorldProjection();
}

void setWorldProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20);
    glMatrixMode(GL_MODELVIEW);
}

void drawWorld() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    drawBoard(-width, -height, 2.0 * width, 2.0 * height);
}

void drawBoard(double left, double bottom, double width, double height) {
    Placement at;
    at.cellWidth = width / BOARD_SIZE;
    at.cellHeight = height / BOARD_SIZE;
    at.left = left + 0.5 * at.cellWidth;
    at.bottom = bottom + 0.5 * at.cellHeight;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glLineWidth(1);
    drawEverySquare(at, drawLatticeSquare);
    drawMarkers(at);
    glLineWidth(3);
    drawEverySquare(at, drawOwnedSquare);
}
