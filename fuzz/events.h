// SPDX-License-Identifier: MIT
// The fuzz input: a sequence of events.
//
//   byte 0   what happens, by its two low bits: 2 a right press, 3 "Nova hra",
//            0 and 1 a left press (the common case, so mutations play stones);
//            the upper six bits are the event's flags, choices for the checks
//   byte 1   the pressed column, read as a signed byte
//   byte 2   the pressed row, read as a signed byte
//
// A "Nova hra" whose lowest flag is set lays out a position instead of the
// empty board, so that an input can start deep in a game: byte 0 is then
// followed by LAYOUT_BYTES bytes, two bits a point from point 0 on, the low
// bits of each byte first: 1 the player's, 2 the computer's, 0 and 3 empty.
// Its second flag, when set, lets the next reply attack instead of defending
// as the first reply of a game does; its upper three flags mirror or turn the
// position (fuzz/engine_checks.h, mirroredCell), so that flipping one bit
// moves a shape to another corner or edge and keeps it whole.
//
// Columns and rows outside 0..9 are kept on purpose: the turn code must drop
// those presses.  A last event shorter than its size is ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/game_state.h"

enum class FuzzAction { LEFT_PRESS, RIGHT_PRESS, NEW_GAME, LAYOUT };

struct FuzzEvent {
    FuzzAction action = FuzzAction::NEW_GAME;
    int col = 0;
    int row = 0;
    unsigned flags = 0;          // the upper bits of byte 0, choices for the checks
    int cells[BOARD_POINTS]{};   // a layout's points: 0, +1 or -1
    bool openingDefence = true;  // a layout's next reply defends
    size_t size = 0;             // the bytes the event took; 0 when too few were left
};

constexpr size_t FUZZ_EVENT_BYTES = 3;
constexpr size_t LAYOUT_BYTES = BOARD_POINTS / 4;
constexpr unsigned LAYOUT_FLAG = 1;
constexpr unsigned LAYOUT_ATTACKS_FLAG = 2;

inline int layoutPoint(const uint8_t* bytes, int cell) {
    const unsigned code = (bytes[cell / 4] >> (2 * (cell % 4))) & 3u;
    return code == 1 ? 1 : code == 2 ? -1 : 0;
}

// The event at `bytes`, of which `available` are left.
inline FuzzEvent decodeEvent(const uint8_t* bytes, size_t available) {
    FuzzEvent event;
    if (available == 0) return event;
    const unsigned kind = bytes[0] & 3u;
    event.flags = bytes[0] >> 2;
    if (kind == 3 && (event.flags & LAYOUT_FLAG) != 0) {
        if (available < 1 + LAYOUT_BYTES) return event;
        event.action = FuzzAction::LAYOUT;
        for (int cell = 0; cell < BOARD_POINTS; ++cell)
            event.cells[cell] = layoutPoint(bytes + 1, cell);
        event.openingDefence = (event.flags & LAYOUT_ATTACKS_FLAG) == 0;
        event.size = 1 + LAYOUT_BYTES;
        return event;
    }
    if (available < FUZZ_EVENT_BYTES) return event;
    event.action = kind == 3   ? FuzzAction::NEW_GAME
                   : kind == 2 ? FuzzAction::RIGHT_PRESS
                               : FuzzAction::LEFT_PRESS;
    event.col = static_cast<int8_t>(bytes[1]);
    event.row = static_cast<int8_t>(bytes[2]);
    event.size = FUZZ_EVENT_BYTES;
    return event;
}
