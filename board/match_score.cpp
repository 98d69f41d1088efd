// SPDX-License-Identifier: MIT
#include "board/match_score.h"

#include "board/game_state.h"

// Settles a finished game from the two point counts; the first full board sets gameOver, so later
// calls return before touching the wins.
void scoreFinishedGame(PointCounts counts) {
    if (game.gameOver || !boardIsFull()) return;
    game.gameOver = true;
    if (counts.computer > counts.player) game.computerWins += 1;
    if (counts.player > counts.computer) game.playerWins += 1;
    // Tested after the increment: 9 : 4 becomes 10 : 4 and then 0 : 0 within the same call.
    if (game.computerWins >= MATCH_WINS || game.playerWins >= MATCH_WINS) {
        game.computerWins = 0;
        game.playerWins = 0;
    }
}

GameResult gameResult(PointCounts counts) {
    if (counts.player < counts.computer) return GameResult::COMPUTER_WON;
    if (counts.player > counts.computer) return GameResult::PLAYER_WON;
    return GameResult::DRAW;
}
