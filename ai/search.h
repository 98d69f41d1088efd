// The game-tree search: a depth-limited minimax over the candidate points,
// played on the real board.
//
// Odd plies are the player's (maximising), even plies the computer's
// (minimising).  A trial stone carries +(ply + 1) or -(ply + 1), goes through
// the move protocol and is taken back before the next one, so the board and
// both counters are on return exactly as on entry.  A position is worth
// playerCount + computerTally as the trials have left them.  Per trial:
//
//   the stone        +1 on playerCount (player) or -1 on computerTally
//   a capture        its own weights
//   a closed loop    20 - 5 * ply on playerCount (player), 2 * ply - 8 on
//                    computerTally (computer), captured or not
//
// A leaf (ply >= maxPly) is worth the sum, one less when maxPly is
// DISCOUNTED_LEAF_MAX_PLY; a node whose side has no candidate is worth the
// sum, one less at an even ply.
//
// The pruning is the game's own, not textbook alpha-beta: a maximising node
// stops when a child falls below alpha and otherwise lowers beta to it; a
// minimising node stops when a child rises above beta and otherwise raises
// alpha to it.  Each node tests only the bound its parent handed down.
//
// The computer's attack root (ply 0) writes a "." line just before it tries
// TRACE_POINT.
#pragma once

constexpr int SEARCH_INFINITY = 10000;

// The leaves of a search to this maxPly (the defend search's depth) are worth
// one less than the counters; the leaves of any other depth are worth them.
constexpr int DISCOUNTED_LEAF_MAX_PLY = 4;

// The attack root (ply 0) writes the "." trace line just before it tries this
// point.
constexpr int TRACE_POINT = 6;

struct SearchContext {
    int maxPly = 0;
};

// Returns the best candidate's cell (0 at a leaf and without candidates) and
// stores its value in `score`.  Equal values keep the earliest candidate.
int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta);
