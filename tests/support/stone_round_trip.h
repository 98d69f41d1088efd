// SPDX-License-Identifier: MIT
// One stone played through the move protocol as a trial and taken back, with
// everything that must hold on the way checked: the tests and the fuzz target
// ask the same questions of every stone they try.
#pragma once

#include <string>

struct StoneRoundTrip {
    bool captured = false;  // the stone's capture changed at least one point
    std::string fault;      // the first thing that did not hold; empty when all did
};

// Plays `value` (its sign is `side`'s) on the empty point `cell` and checks:
// the journal is ascending, each point once, and holds every point's value
// from before the capture (the stone's own value for the stone's point); every
// journaled point is now the mover's +1 or -1; there is no journal without a
// closed loop; the counters moved by exactly the capture weights of the
// journaled points; the loop test answers as the plain labelled walk and the
// capture journals the points of the plain cell-by-cell capture, leaving the
// same board and counters (tests/support/plain_rules.h); writing the journal
// back leaves the stone on its point; and when the trial ends, board and
// counters are as they were.
StoneRoundTrip checkStoneRoundTrip(int side, int cell, int value);
