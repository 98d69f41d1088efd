// SPDX-License-Identifier: MIT
#include "ui/score_panel.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include "board/game_state.h"
#include "board/match_score.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/window_state.h"

namespace {

void setBlack() {
    glColor3f(0, 0, 0);
}
void setPlayerRed() {
    glColor3f(1.0f, 0.2f, 0.2f);
}
void setComputerBlue() {
    glColor3f(0.1f, 0.2f, 1.0f);
}

double percentOfBoard(int points) {
    return static_cast<double>(points) / static_cast<double>(BOARD_POINTS) * 100.0;
}

void setPixelProjection() {
    glViewport(0, 0, static_cast<int>(game.mainWidth), static_cast<int>(game.mainHeight));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, game.mainWidth, game.mainHeight, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A side's four lines: its name, then its last move, its points and their
// share of the board, each a fixed step below the name.
void drawSideLines(double nameY, const char* name, int lastCol, int lastRow, int points) {
    selectFont("helvetica", 18);
    drawText(25, nameY, "%s", name);
    selectFont("helvetica", 12);
    drawText(45, nameY + 21, "Posledni tah: [%2d,%2d]", lastCol, lastRow);
    drawText(45, nameY + 39, "Pocet obsazenych policek: %d", points);
    drawText(45, nameY + 57, "Procentualne: %6.2f%%", percentOfBoard(points));
}

void drawPlayerLines() {
    setPlayerRed();
    drawSideLines(43, "Hrac:", game.lastPlayerCol, game.lastPlayerRow, playerPoints());
}

void drawComputerLines() {
    setComputerBlue();
    drawSideLines(178, "Pocitac:", game.lastComputerCol, game.lastComputerRow, computerPoints());
}

void drawMatchScore() {
    selectFont("helvetica", 18);
    setBlack();
    drawText(25, 295, "Skore: ");
    setPlayerRed();
    drawText(85, 295, "%d", game.playerWins);
    setBlack();
    drawText(99, 295, ":");
    setComputerBlue();
    drawText(105, 295, "%d", game.computerWins);
}

void drawResultLine() {
    switch (gameResult()) {
        case GameResult::COMPUTER_WON:
            setComputerBlue();
            drawText(25, PANEL_RESULT_BASELINE, "Vyhral pocitac");
            break;
        case GameResult::PLAYER_WON:
            setPlayerRed();
            drawText(25, PANEL_RESULT_BASELINE, "Vyhral hrac");
            break;
        case GameResult::DRAW:
            setBlack();
            drawText(25, PANEL_RESULT_BASELINE, "Remiza");
            break;
    }
}

}  // namespace

void onMainDisplay() {
    readSizeAtNewSize(windowState.mainFrame);
    setPixelProjection();
    glClearColor(0.8f, 0.8f, 0.8f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GLUT may draw this window before the board, whose draw recounts; the
    // counts shown and scored must be those of the cells as they are now.
    recountCounters();

    selectFont("helvetica", 12);
    glColor3ub(0, 0, 0);
    drawText(25, 20, "Hra Kvadrin");
    drawPlayerLines();
    drawComputerLines();
    scoreFinishedGame();
    drawMatchScore();
    if (game.gameOver) drawResultLine();
    glutSwapBuffers();
}
