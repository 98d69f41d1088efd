// SPDX-License-Identifier: MIT
// The main window's own drawing: both sides' last moves and counts, the match
// score and, once a game is over, who won.  Its display callback is also where
// a finished game is scored.
#pragma once

void onMainDisplay();
