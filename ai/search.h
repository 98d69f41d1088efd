// SPDX-License-Identifier: MIT
// The game-tree search: a depth-limited minimax over the candidate points.
//
// Odd plies are the player's (maximising), even plies the computer's
// (minimising).  A trial plays a stone of the side to move as the move
// protocol does (rules/move.h), but on a copy of the position's point sets
// and of the counters' sum: the board and both counters are never touched.
// A position is worth playerCount + computerTally as the trials have left
// them; what each trial adds (its stone, its capture, the loop bonus of its
// ply) and what leaves and nodes without candidates are worth are the weights
// of rules/evaluation.h.
//
// The pruning is the game's own, not textbook alpha-beta: a maximising node
// stops when a child falls below alpha and otherwise lowers beta to it; a
// minimising node stops when a child rises above beta and otherwise raises
// alpha to it.  Each node tests only the bound its parent handed down.
//
// Three shortcuts skip trials whose values are known without playing them
// (ai/frontier.h and ai/alike_trials.h give each one's proof); the cell, the
// value and the trace are the same as with every trial played.
//
// Between calls the search keeps the chain maps of the last position it
// searched, and what it found of them, by their stones (ai/kept_maps.h): the
// answer's two searches look at one position.  Within a search, the frontier
// nodes below a capture share maps the same way (ai/capture_maps.h).  Kept
// by the stones, they change only the work, never a result.
//
// The computer's attack root (ply 0) writes a "." line just before it tries
// TRACE_POINT.
#pragma once

#include "rules/evaluation.h"

constexpr int SEARCH_INFINITY = 10000;

// The attack root (ply 0) writes the "." trace line just before it tries this
// point.
constexpr int TRACE_POINT = 6;

struct SearchContext {
    int maxPly = 0;
};

// Returns the best candidate's cell (0 at a leaf and without candidates) and
// stores its value in `score`.  Equal values keep the earliest candidate.
int searchMove(int ply, SearchContext& context, int& score, int alpha, int beta);

// The search's shortcuts, each of which can be switched off on its own, in
// any combination.  The game always searches with all on; the tests switch
// them off to show that each changes only the work done.
struct SearchShortcuts {
    bool frontier = true;  // a frontier node plays only its closing candidates and one other
    // above the frontier, trials alike to one searched take its value
    bool alikeTrials = true;
    // above the frontier, a node where no stone closes a loop is worth its
    // first child unplayed
    bool settledNode = true;
    // a frontier node below a capture plans from a map its cousins share
    // (needs the frontier shortcut)
    bool captureMaps = true;
};

// searchMove with the given shortcuts.
int searchMoveWith(SearchShortcuts shortcuts, int ply, SearchContext& context, int& score,
                   int alpha, int beta);

// Forgets the chain maps kept from the last search, as if none had run:
// for tests, which show that a result never depends on what was kept.
void forgetKeptMaps();

// How many trial stones the search has played since the program started: a
// measure of its work, which the benchmark prints for the recorded games as
// the engine's signature.  Trials a shortcut skips are not counted.
long long searchTrials();
