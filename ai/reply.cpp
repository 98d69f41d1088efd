// SPDX-License-Identifier: MIT
#include "ai/reply.h"

#include "ai/search.h"
#include "board/game_state.h"
#include "log/console.h"
#include "rules/move.h"

namespace {

// The defend search starts with the player to move and runs to the depth
// whose leaves count one less; the attack search starts with the computer to
// move and runs one ply less deep.
constexpr int DEFEND_PLY = 1;
constexpr int DEFEND_MAX_PLY = DISCOUNTED_LEAF_MAX_PLY;
constexpr int ATTACK_PLY = 0;

void writeCounters() {
    console << "RED : " << game.playerCount << " , "
            << "BLUE : " << game.computerTally << endLine;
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

}  // namespace

void writeGameOver() {
    console << "" << endLine << "The game is over....." << endLine;
}

bool shouldDefend(int defendScore, int attackScore, bool openingDefence) {
    const int attackMagnitude = attackScore < 0 ? -attackScore : attackScore;
    return attackMagnitude + 1 < defendScore || openingDefence;
}

int computerReply() {
    console << "Premyslim.... ";
    SearchContext context;
    context.maxPly = DEFEND_MAX_PLY;
    int defendScore = 0;
    int defendCell =
        searchMove(DEFEND_PLY, context, defendScore, -SEARCH_INFINITY, SEARCH_INFINITY);
    writeCounters();
    console << "------" << endLine;
    context.maxPly -= 1;
    int attackScore = 0;
    int attackCell =
        searchMove(ATTACK_PLY, context, attackScore, -SEARCH_INFINITY, SEARCH_INFINITY);
    writeCounters();
    console << "defend : " << defendScore << "    attack : " << attackScore << endLine;

    const bool defend = shouldDefend(defendScore, attackScore, game.openingDefence);
    console << (defend ? "Branim se" : "Utocim") << endLine;
    game.openingDefence = false;

    const int cell =
        defend ? playablePoint(defendCell, attackCell) : playablePoint(attackCell, defendCell);
    console << "Tah pocitace je " << cell << endLine;

    playMove(SIDE_COMPUTER, cell);
    if (boardIsFull()) writeGameOver();
    return cell;
}
