// SPDX-License-Identifier: MIT
// The end of a game and the match score.
//
// A game is over when the board is full (boardIsFull, board/game_state.h).
// The first time that is seen, the side with more points wins one game of the
// match (neither on a draw), and when either side reaches MATCH_WINS the
// match starts again at 0 : 0.  A game is scored once: gameOver stays set
// until a new game.
#pragma once

#include "board/point_counts.h"

// The wins that end a match; the score then starts again.
constexpr int MATCH_WINS = 10;

// Scores the game when the board is full and the game has not been scored
// yet, by `counts`, the points each side owns on the board.
void scoreFinishedGame(PointCounts counts);

enum class GameResult { PLAYER_WON, COMPUTER_WON, DRAW };

// Who leads by `counts`; shown once the game is over.
GameResult gameResult(PointCounts counts);
