// SPDX-License-Identifier: MIT
// libFuzzer target: plays the input's events (see events.h) as presses, "Nova
// hra" and laid-out positions through the turn code the mouse callback calls,
// and checks the game and the engine after every event (turn_checks.h,
// engine_checks.h).
#include <cstddef>
#include <cstdint>

#include "board/console.h"
#include "board/game_state.h"
#include "fuzz/engine_checks.h"
#include "fuzz/events.h"
#include "fuzz/turn_checks.h"

namespace {

// The plain search costs as much as dozens of events, so the input's spare
// bits choose the presses that run it: three bits all set.  A laid-out
// position always runs it; it comes once an input, as a rule.
constexpr unsigned PLAIN_SEARCH_BITS = 7;

bool plainSearchChosen(unsigned flags) {
    return (flags & PLAIN_SEARCH_BITS) == PLAIN_SEARCH_BITS;
}

void playChecked(const FuzzEvent& event) {
    switch (event.action) {
        case FuzzAction::NEW_GAME:
            checkedNewGame();
            break;
        case FuzzAction::LAYOUT:
            checkedLayout(event.cells, static_cast<int>(event.flags >> 3), event.openingDefence);
            break;
        case FuzzAction::LEFT_PRESS:
        case FuzzAction::RIGHT_PRESS:
            checkedPress(event.col, event.row, event.action == FuzzAction::LEFT_PRESS,
                         plainSearchChosen(event.flags));
            break;
    }
    checkCellValues();
    checkRecount();
    checkMatchScore();
    checkStonesAtEveryPoint(1 + static_cast<int>(event.flags & 7) % 5,
                            static_cast<int>(event.flags >> 3));
}

// The match score that the input's games start from, chosen by the first
// byte's spare bits so that a full board can also end a match.
void startMatch(const uint8_t* data, size_t size) {
    const unsigned flags = size >= 1 ? data[0] >> 2 : 0;
    game.playerWins = static_cast<int>(flags % 10);
    game.computerWins = static_cast<int>(flags / 10 % 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    console.redirect(ConsoleTarget::DISCARD);
    checkedNewGame();
    startMatch(data, size);
    for (size_t at = 0; at < size;) {
        const FuzzEvent event = decodeEvent(data + at, size - at);
        if (event.size == 0) break;
        playChecked(event);
        at += event.size;
    }
    return 0;
}
