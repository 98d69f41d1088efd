#include "ai/reply.h"

#include <chrono>

#include "ai/search.h"
#include "board/console.h"
#include "board/game_state.h"
#include "rules/move.h"

namespace {

void writeCounters() {
    console << "RED : " << game.playerCount << " , "
            << "BLUE : " << game.computerTally << endLine;
}

void writeGameOver() {
    console << "" << endLine << "The game is over....." << endLine;
}

bool isEmpty(int cell) {
    return game.board.at(cell) == 0;
}

// The chosen point if it is empty, else the other search's point if that is,
// else the lowest empty point.
int playablePoint(int chosen, int other) {
    if (isEmpty(chosen)) return chosen;
    if (isEmpty(other)) return other;
    for (int i = 0; i < BOARD_POINTS; ++i) {
        if (isEmpty(i)) return i;
    }
    return chosen;
}

long long nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool shouldDefend(int defendScore, int attackScore, bool openingDefence) {
    const int attackMagnitude = attackScore < 0 ? -attackScore : attackScore;
    return attackMagnitude + 1 < defendScore || openingDefence;
}

int computerReply() {
    console << "Premyslim.... ";
    SearchContext context;
    context.maxPly = 4;
    int defendScore = 0;
    int defendCell = searchMove(1, context, defendScore, -SEARCH_INFINITY, SEARCH_INFINITY);
    writeCounters();
    console << "------" << endLine;
    context.maxPly -= 1;
    int attackScore = 0;
    int attackCell = searchMove(0, context, attackScore, -SEARCH_INFINITY, SEARCH_INFINITY);
    writeCounters();
    console << "defend : " << defendScore << "    attack : " << attackScore << endLine;

    const bool defend = shouldDefend(defendScore, attackScore, game.openingDefence);
    console << (defend ? "Branim se" : "Utocim") << endLine;
    game.openingDefence = false;

    const int cell =
        defend ? playablePoint(defendCell, attackCell) : playablePoint(attackCell, defendCell);
    console << "Tah pocitace je " << cell << endLine;

    StonePlay play = playStone(SIDE_COMPUTER, cell, -1);
    for (int i = 0; i < play.journal.count; ++i) {
        game.computerTally -= 1;
        game.board.at(play.journal.itemAt(i).cell) = -1;
    }
    if (boardIsFull()) writeGameOver();
    return cell;
}

void computerTurn() {
    if (boardIsFull()) {
        writeGameOver();
        return;
    }
    const long long t0 = nowMilliseconds();
    const int cell = computerReply();
    const long long t1 = nowMilliseconds();
    console << "Souper odpovedel za " << static_cast<int>(t1 - t0) << " milisekund" << endLine;
    const int cols = game.board.colCount();
    game.lastComputerRow = cell / cols;
    game.lastComputerCol = cell % cols;
    game.computerTally -= 1;
}
