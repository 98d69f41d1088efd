// SPDX-License-Identifier: MIT
#include "ui/score_panel.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include "board/game_state.h"
#include "board/match_score.h"
#include "board/point_counts.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/window_state.h"

namespace {

// The panel's text, in pixels from the main window's top left corner: the
// left edge of the names, the title and the score, and the indent of a
// side's lines; the baseline of each row, a side's lines a fixed step below
// its name; and where the score's numbers and colon stand.  The last row,
// the result of a finished game, is PANEL_RESULT_BASELINE (ui/layout.h),
// which the window's minimum size keeps in view.
constexpr int TEXT_LEFT = 25;
constexpr int SIDE_LINE_LEFT = 45;
constexpr int TITLE_BASELINE = 20;
constexpr int PLAYER_NAME_BASELINE = 43;
constexpr int COMPUTER_NAME_BASELINE = 178;
constexpr int LAST_MOVE_STEP = 21;
constexpr int POINTS_STEP = 39;
constexpr int SHARE_STEP = 57;
constexpr int MATCH_SCORE_BASELINE = 295;
constexpr int PLAYER_WINS_LEFT = 85;
constexpr int SCORE_COLON_LEFT = 99;
constexpr int COMPUTER_WINS_LEFT = 105;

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
    drawText(TEXT_LEFT, nameY, "%s", name);
    selectFont("helvetica", 12);
    drawText(SIDE_LINE_LEFT, nameY + LAST_MOVE_STEP, "Posledni tah: [%2d,%2d]", lastCol, lastRow);
    drawText(SIDE_LINE_LEFT, nameY + POINTS_STEP, "Pocet obsazenych policek: %d", points);
    drawText(SIDE_LINE_LEFT, nameY + SHARE_STEP, "Procentualne: %6.2f%%", percentOfBoard(points));
}

void drawPlayerLines(int points) {
    setPlayerRed();
    drawSideLines(PLAYER_NAME_BASELINE, "Hrac:", game.lastPlayerCol, game.lastPlayerRow, points);
}

void drawComputerLines(int points) {
    setComputerBlue();
    drawSideLines(COMPUTER_NAME_BASELINE, "Pocitac:", game.lastComputerCol, game.lastComputerRow,
                  points);
}

void drawMatchScore() {
    selectFont("helvetica", 18);
    setBlack();
    drawText(TEXT_LEFT, MATCH_SCORE_BASELINE, "Skore: ");
    setPlayerRed();
    drawText(PLAYER_WINS_LEFT, MATCH_SCORE_BASELINE, "%d", game.playerWins);
    setBlack();
    drawText(SCORE_COLON_LEFT, MATCH_SCORE_BASELINE, ":");
    setComputerBlue();
    drawText(COMPUTER_WINS_LEFT, MATCH_SCORE_BASELINE, "%d", game.computerWins);
}

void drawResultLine(PointCounts counts) {
    switch (gameResult(counts)) {
        case GameResult::COMPUTER_WON:
            setComputerBlue();
            drawText(TEXT_LEFT, PANEL_RESULT_BASELINE, "Vyhral pocitac");
            break;
        case GameResult::PLAYER_WON:
            setPlayerRed();
            drawText(TEXT_LEFT, PANEL_RESULT_BASELINE, "Vyhral hrac");
            break;
        case GameResult::DRAW:
            setBlack();
            drawText(TEXT_LEFT, PANEL_RESULT_BASELINE, "Remiza");
            break;
    }
}

}  // namespace

void onMainDisplay() {
    readSizeAtNewSize(windowState.mainFrame);
    setPixelProjection();
    glClearColor(0.8f, 0.8f, 0.8f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The counts shown and scored are the cells', never the counters: after
    // an answer those hold the running evaluation.
    const PointCounts counts = countPoints(game.board);

    selectFont("helvetica", 12);
    glColor3ub(0, 0, 0);
    drawText(TEXT_LEFT, TITLE_BASELINE, "Hra Kvadrin");
    drawPlayerLines(counts.player);
    drawComputerLines(counts.computer);
    scoreFinishedGame(counts);
    drawMatchScore();
    if (game.gameOver) drawResultLine(counts);
    glutSwapBuffers();
}
