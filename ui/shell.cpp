// SPDX-License-Identifier: MIT
#include "ui/shell.h"

#include <GL/glut.h>

#include <cstdlib>

#include "board/game_state.h"
#include "ui/board_view.h"
#include "ui/closing_press.h"
#include "ui/iconic_option.h"
#include "ui/input.h"
#include "ui/layout.h"
#include "ui/lost_display.h"
#include "ui/score_panel.h"
#include "ui/swap_interval.h"
#include "ui/window_identity.h"
#include "ui/window_state.h"

namespace {

constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_REDRAW = 'p';

constexpr int MENU_NEW_GAME = 49;
constexpr int MENU_QUIT = 50;
constexpr int MENU_IDLE_OFF = 97;
constexpr int MENU_IDLE_ON = 98;
constexpr int MENU_IDLE_ON_QUIETLY = 99;

void createMainWindow(bool iconic) {
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(static_cast<int>(game.mainWidth), static_cast<int>(game.mainHeight));
    glutInitWindowPosition(50, 50);
    game.mainWindow = glutCreateWindow("Kvadrin");
    declareWindowIdentity(iconic);
    glutReshapeFunc(onMainReshape);
    glutDisplayFunc(onMainDisplay);
    glutKeyboardFunc(onKeyboard);
    glutWindowStatusFunc(onMainStatus);
    requestSwapInterval();

    glutCreateMenu(onMainMenu);
    glutAddMenuEntry("Hlavni menu", 0);
    glutAddMenuEntry("", 0);
    glutAddMenuEntry("Nova hra", MENU_NEW_GAME);
    glutAddMenuEntry("Konec", MENU_QUIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    glutAttachMenu(GLUT_LEFT_BUTTON);
}

void createWorldWindow() {
    game.worldWindow =
        glutCreateSubWindow(game.mainWindow, WORLD_LEFT, WORLD_TOP,
                            static_cast<int>(game.worldWidth), static_cast<int>(game.worldHeight));
    glutReshapeFunc(onWorldReshape);
    glutDisplayFunc(onWorldDisplay);
    glutKeyboardFunc(onKeyboard);
    glutWindowStatusFunc(onWorldStatus);
    requestSwapInterval();

    glutCreateMenu(onWorldMenu);
    glutMouseFunc(onWorldMouse);
    glutEntryFunc(onWorldEntry);
    glutAddMenuEntry("Menu okna 'world'", 0);
    glutAddMenuEntry("", 0);
    glutAddMenuEntry("volba - a", MENU_IDLE_OFF);
    glutAddMenuEntry("volba - b", MENU_IDLE_ON);
    glutAddMenuEntry("volba - c", MENU_IDLE_ON_QUIETLY);
    glutAttachMenu(GLUT_MIDDLE_BUTTON);
}

void setWorldDrawingState() {
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    // The whole board lies in one plane and later drawing must cover earlier
    // drawing, so a depth buffer that the platform grants unasked must never
    // reject a fragment.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_CULL_FACE);
}

bool idleRedrawRuns() {
    return game.idleRedraw && windowState.mainShown;
}

void onIdleTimer(int value);

// GLUT cannot take a timer back, so at most one is set at a time; one that
// fires after the idle redraw was switched off or the window unmapped does
// nothing and sets no other.
void setIdleTimer() {
    if (windowState.idleTimerPending || !idleRedrawRuns()) return;
    windowState.idleTimerPending = true;
    const unsigned int wait =
        windowState.idleClock.millisecondsToNextSlot(FrameClock::Clock::now());
    glutTimerFunc(wait, onIdleTimer, 0);
}

// GLUT's idle callback is never registered: it would keep the main loop from
// waiting for events, and the loop would spin between the frames.  A timer
// set for the next frame slot calls onIdle instead.
void onIdleTimer(int /*value*/) {
    windowState.idleTimerPending = false;
    if (!idleRedrawRuns()) return;
    onIdle();
    setIdleTimer();
}

// A main window too small for the panel's margins leaves no room for the
// board; GLUT still needs a real size for the subwindow.
int atLeastOnePixel(float size) {
    const int pixels = static_cast<int>(size);
    return pixels < 1 ? 1 : pixels;
}

}  // namespace

int runWindows(int argc, char** argv) {
    const bool iconic = takeIconicOption(argc, argv);
    glutInit(&argc, argv);
    endGameWhenDisplayLost();
    createMainWindow(iconic);
    createWorldWindow();
    glutMenuStatusFunc(onMenuStatus);
    setWorldDrawingState();
    game.currentFont = GLUT_BITMAP_TIMES_ROMAN_10;
    glutMainLoop();
    return 0;
}

void onMainReshape(int width, int height) {
    glViewport(0, 0, width, height);
    game.worldWidth = static_cast<float>(width - WORLD_WIDTH_MARGIN);
    game.worldHeight = static_cast<float>(height - WORLD_HEIGHT_MARGIN);
    game.mainWidth = static_cast<float>(width);
    game.mainHeight = static_cast<float>(height);
    glutSetWindow(game.worldWindow);
    glutPositionWindow(WORLD_LEFT, WORLD_TOP);
    glutReshapeWindow(atLeastOnePixel(game.worldWidth), atLeastOnePixel(game.worldHeight));
}

void onKeyboard(unsigned char key, int /*x*/, int /*y*/) {
    if (key == KEY_ESCAPE) std::exit(0);
    if (key == KEY_REDRAW) {
        glutSetWindow(game.worldWindow);
        glutPostRedisplay();
    }
}

void onMainMenu(int value) {
    forgetClosingPress();
    if (value == MENU_NEW_GAME) {
        newGame();
        redrawBothWindows();
    } else if (value == MENU_QUIT) {
        glutDestroyWindow(game.worldWindow);
        glutDestroyWindow(game.mainWindow);
        std::exit(0);
    }
}

void onMainStatus(int state) {
    // Only an unmapped window is certainly not seen: under a compositing
    // window manager one reported as covered may still be shown, in a preview
    // or through a translucent window, so covered keeps drawing.
    const bool shown = state != GLUT_HIDDEN;
    if (shown == windowState.mainShown) return;
    windowState.mainShown = shown;
    if (!shown) return;
    redrawBothWindows();
    setIdleTimer();
}

void onWorldStatus(int state) {
    // GLUT drops the redisplays of a board that cannot be seen at all; a
    // panel that waits for the board's frame must not wait for that.
    windowState.worldShown = state != GLUT_HIDDEN && state != GLUT_FULLY_COVERED;
    if (!windowState.worldShown) postAwaitingPanel();
}

void onIdle() {
    // Not the window that happens to be current, as an idle callback would
    // redraw: that is the main window after most of its callbacks, and its
    // panel changes only with a move or a new game, which draw it anyway.
    if (game.idleRedraw) glutPostWindowRedisplay(game.worldWindow);
}

void onWorldMenu(int value) {
    glutSetWindow(game.worldWindow);
    if (value == MENU_IDLE_OFF) {
        game.idleRedraw = false;
        glutPostRedisplay();
    } else if (value == MENU_IDLE_ON) {
        game.idleRedraw = true;
        glutPostRedisplay();
        setIdleTimer();
    } else if (value == MENU_IDLE_ON_QUIETLY) {
        game.idleRedraw = true;
        setIdleTimer();
    }
}
