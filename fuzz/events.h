// The fuzz input: a sequence of events of three bytes each.
//
//   byte 0   what happens, by its two low bits: 2 a right press, 3 "Nova hra",
//            0 and 1 a left press (the common case, so mutations play stones)
//   byte 1   the pressed column, read as a signed byte
//   byte 2   the pressed row, read as a signed byte
//
// Columns and rows outside 0..9 are kept on purpose: the turn code must drop
// those presses.  A last event shorter than three bytes is ignored.
#pragma once

#include <cstddef>
#include <cstdint>

enum class FuzzAction { LEFT_PRESS, RIGHT_PRESS, NEW_GAME };

struct FuzzEvent {
    FuzzAction action = FuzzAction::NEW_GAME;
    int col = 0;
    int row = 0;
    unsigned flags = 0;  // the upper bits of byte 0, choices for the checks
};

constexpr size_t FUZZ_EVENT_BYTES = 3;

inline FuzzEvent decodeEvent(const uint8_t* bytes) {
    FuzzEvent event;
    const unsigned kind = bytes[0] & 3u;
    event.action = kind == 3   ? FuzzAction::NEW_GAME
                   : kind == 2 ? FuzzAction::RIGHT_PRESS
                               : FuzzAction::LEFT_PRESS;
    event.col = static_cast<int8_t>(bytes[1]);
    event.row = static_cast<int8_t>(bytes[2]);
    event.flags = bytes[0] >> 2;
    return event;
}
