// SPDX-License-Identifier: MIT
// The computer's reply to a player's stone: two searches, the decision and
// the computer's stone.  The turn around it (ai/turn.h) times it.
//
// Two searches look at the position from both sides: the defend search
// (ply 1, the player to move, maxPly 4) finds the point the player would value
// most, the attack search (ply 0, the computer to move, maxPly 3) the
// computer's own best point.  The computer defends, taking the player's point,
// when |attackScore| + 1 < defendScore or when it is the first reply of a
// game; otherwise it attacks.  Its reasoning goes to the console:
//
//   Premyslim.... RED : <playerCount> , BLUE : <computerTally>
//   ------
//   .                         (when the attack root tries point 6)
//   RED : <playerCount> , BLUE : <computerTally>
//   defend : <defendScore>    attack : <attackScore>
//   Branim se | Utocim
//   Tah pocitace je <cell>
//                             (an empty line and "The game is over....."
//   The game is over.....      when the stone leaves no empty point)
//
// The computer never plays on an owned point: when the chosen search's point
// is taken it plays the other search's point, and when that is taken too the
// lowest empty point.
#pragma once

// The decision: defend when the player's best point is worth more than the
// computer's own by more than one, or when the reply is the game's first.
bool shouldDefend(int defendScore, int attackScore, bool openingDefence);

// The end of the game in the log: an empty line, then "The game is over.....".
void writeGameOver();

// Searches, decides, logs and plays the computer's stone with its capture,
// the stone and every point it takes counted in computerTally; returns the
// cell it played.  There must be an empty point.
int computerReply();
