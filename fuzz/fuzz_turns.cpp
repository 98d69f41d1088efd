// libFuzzer target: plays the input's events (see events.h) as presses and
// "Nova hra" through the turn code the mouse callback calls, and checks the
// game and the engine after every event (turn_checks.h, engine_checks.h).
#include <cstddef>
#include <cstdint>

#include "board/console.h"
#include "board/game_state.h"
#include "fuzz/engine_checks.h"
#include "fuzz/events.h"
#include "fuzz/turn_checks.h"

namespace {

// The plain search costs as much as dozens of events, so the input's spare
// bits choose the events that run it: three bits all set.
constexpr unsigned PLAIN_SEARCH_BITS = 7;

bool plainSearchChosen(unsigned flags) {
    return (flags & PLAIN_SEARCH_BITS) == PLAIN_SEARCH_BITS;
}

void playChecked(const FuzzEvent& event) {
    if (event.action == FuzzAction::NEW_GAME) {
        checkedNewGame();
    } else {
        checkedPress(event.col, event.row, event.action == FuzzAction::LEFT_PRESS,
                     plainSearchChosen(event.flags));
    }
    checkCellValues();
    checkRecount();
    checkMatchScore();
    checkStonesAtEveryPoint(1 + static_cast<int>(event.flags & 7) % 5,
                            static_cast<int>(event.flags >> 3));
}

// The match score that the input's games start from, chosen by the first
// event's spare bits so that a full board can also end a match.
void startMatch(const uint8_t* data, size_t size) {
    const unsigned flags = size >= FUZZ_EVENT_BYTES ? decodeEvent(data).flags : 0;
    game.playerWins = static_cast<int>(flags % 10);
    game.computerWins = static_cast<int>(flags / 10 % 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    console.redirect(ConsoleTarget::DISCARD);
    newGame();
    startMatch(data, size);
    for (size_t at = 0; at + FUZZ_EVENT_BYTES <= size; at += FUZZ_EVENT_BYTES)
        playChecked(decodeEvent(data + at));
    return 0;
}
