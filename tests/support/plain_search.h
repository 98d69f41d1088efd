// SPDX-License-Identifier: MIT
// The search written out plainly, trial by trial: every candidate played on a
// copy of the position through the plain rules (plain_rules.h), candidates
// found by looking at every block, no undo.  The game's search must agree
// with it on every position.
#pragma once

#include "ai/search.h"
#include "board/cell_list.h"

CellQueue plainCandidates(int side);
int plainSearch(int ply, SearchContext& context, int& score, int alpha, int beta);
