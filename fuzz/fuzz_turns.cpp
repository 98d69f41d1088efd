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

// Both searches again on every event would double the cost of an answer, so
// the input's spare bits choose the events that repeat them.
constexpr unsigned SEARCH_CHECK_FLAG = 1;

void playChecked(const FuzzEvent& event) {
    if (event.action == FuzzAction::NEW_GAME) {
        checkedNewGame();
    } else {
        checkedPress(event.col, event.row, event.action == FuzzAction::LEFT_PRESS);
    }
    checkCellValues();
    checkRecount();
    if (event.flags & SEARCH_CHECK_FLAG) checkSearchesRestore();
    checkJournalsRestore(1 + static_cast<int>(event.flags >> 1) % 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    console.redirect(ConsoleTarget::DISCARD);
    newGame();
    for (size_t at = 0; at + FUZZ_EVENT_BYTES <= size; at += FUZZ_EVENT_BYTES)
        playChecked(decodeEvent(data + at));
    return 0;
}
