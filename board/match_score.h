// The end of a game and the match score.
//
// A game is over when the counts of the two sides add up to all 100 points.
// The first time that is seen, the side with more points wins one game of the
// match (neither on a draw), and when either side reaches 10 wins the match
// starts again at 0 : 0.  A game is scored once: gameOver stays set until a
// new game.
#pragma once

// The points of each side as the counters give them: exact right after a
// recount.
int playerPoints();
int computerPoints();

// Scores the game from the exact counts (playerCount, -computerTally) when the
// board is full and the game has not been scored yet.
void scoreFinishedGame();

enum class GameResult { PLAYER_WON, COMPUTER_WON, DRAW };

// Who leads by the exact counts; shown once the game is over.
GameResult gameResult();
