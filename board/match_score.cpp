// SPDX-License-Identifier: MIT
#include "board/match_score.h"

#include "board/game_state.h"

int playerPoints() {
    return game.playerCount;
}

int computerPoints() {
    return game.computerTally < 0 ? -game.computerTally : game.computerTally;
}

void scoreFinishedGame() {
    if (game.gameOver || !boardIsFull()) return;
    const int p = playerPoints();
    const int k = computerPoints();
    game.gameOver = true;
    if (k > p) game.computerWins += 1;
    if (p > k) game.playerWins += 1;
    if (game.computerWins >= MATCH_WINS || game.playerWins >= MATCH_WINS) {
        game.computerWins = 0;
        game.playerWins = 0;
    }
}

GameResult gameResult() {
    const int p = playerPoints();
    const int k = computerPoints();
    if (p < k) return GameResult::COMPUTER_WON;
    if (p > k) return GameResult::PLAYER_WON;
    return GameResult::DRAW;
}
