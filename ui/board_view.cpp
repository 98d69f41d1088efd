// SPDX-License-Identifier: MIT
#include "ui/board_view.h"

#include <GL/glut.h>

#include "board/game_state.h"
#include "ui/window_state.h"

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

void pointVertices(const Placement& at, int fromCol, int fromRow, int toCol, int toRow) {
    pointVertex(at, fromCol, fromRow);
    pointVertex(at, toCol, toRow);
}

// Every unit square's sides and both diagonals.  Drawn square by square, as
// one strip each, that is more than 560 segments, and a software renderer
// pays for every segment; so the sides, which lie on the rows and columns of
// the lattice, are drawn as whole rows and columns instead, each in every
// direction in which the squares' strips run along it (rightwards along the
// bottoms, leftwards along the tops, up and down the sides), so that the same
// pixels come out: a line through points at the same height, or the same
// column, lights what its pieces light, and where two pieces meet lies under
// a point's marker.  The diagonals are not collinear to the last bit from
// square to square, so they stay one segment per square.
void drawLattice(const Placement& at) {
    constexpr int last = BOARD_SIZE - 1;
    glBegin(GL_LINES);
    setColour(LATTICE);
    for (int row = 0; row < BOARD_SIZE; ++row) {
        if (row < last) pointVertices(at, 0, row, last, row);
        if (row > 0) pointVertices(at, last, row, 0, row);
    }
    for (int col = 0; col < BOARD_SIZE; ++col) {
        if (col > 0) pointVertices(at, col, 0, col, last);
        pointVertices(at, col, last, col, 0);
    }
    for (int row = 0; row < last; ++row) {
        for (int col = 0; col < last; ++col) {
            pointVertices(at, col, row, col + 1, row + 1);
            pointVertices(at, col + 1, row, col, row + 1);
        }
    }
    glEnd();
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

// Every unit square, by its bottom left point, row by row from the bottom.
void drawOwnedAreas(const Placement& at) {
    for (int row = 0; row < BOARD_SIZE - 1; ++row) {
        for (int col = 0; col < BOARD_SIZE - 1; ++col)
            drawOwnedSquare(at, col, row);
    }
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
    // Nothing of the board can be seen while the main window is unmapped;
    // showing it again draws both windows.
    if (!windowState.mainShown) return;
    readSizeAtNewSize(windowState.worldFrame);
    onWorldReshape(truncatedOrZero(game.worldWidth), truncatedOrZero(game.worldHeight));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (worldHasSize()) drawWorld();
    glutSwapBuffers();
    postAwaitingPanel();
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
    drawLattice(at);
    drawMarkers(at);
    glLineWidth(3);
    drawOwnedAreas(at);
}
