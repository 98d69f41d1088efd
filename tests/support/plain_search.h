// The search written out plainly, trial by trial: every candidate played
// through the labelled loop test and the capture, candidates found by looking
// at every block.  The game's search must agree with it on every position.
#pragma once

#include "ai/search.h"
#include "board/cell_list.h"

CellQueue plainCandidates(int side);
bool plainClosesLoop(int side, int cell);
int plainSearch(int ply, SearchContext& context, int& score, int alpha, int beta);
