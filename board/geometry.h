// SPDX-License-Identifier: MIT
// The lattice: the encoding of points, cells and sides that every layer
// shares.  Values only; it holds no state of the game.
//
// Points are (col, row) with 0 <= col, row < BOARD_SIZE, or the flat index
// col + row * BOARD_SIZE.  Column 0 is the left edge, row 0 the bottom edge on
// screen.  A cell is 0 when empty, > 0 when the player's (red), < 0 when the
// computer's (blue).  Only the sign is ever read: the search's trial stones
// carry +-(ply + 1) and captured points +-1, and they all count alike
// (rules/evaluation.h names it [SIGN]).
#pragma once

constexpr int SIDE_PLAYER = 1;
constexpr int SIDE_COMPUTER = 0;

constexpr int BOARD_SIZE = 10;
constexpr int BOARD_POINTS = BOARD_SIZE * BOARD_SIZE;

// The flat index of point (col, row), and the column and row of a flat index.
// The encoding is linear, so cellAt(dc, dr) is also the step from a point to
// its neighbour at column offset dc and row offset dr.
constexpr int cellAt(int col, int row) {
    return col + row * BOARD_SIZE;
}
constexpr int columnOf(int cell) {
    return cell % BOARD_SIZE;
}
constexpr int rowOf(int cell) {
    return cell / BOARD_SIZE;
}

// True when a cell value belongs to `side`: > 0 the player's, < 0 the
// computer's.
constexpr bool ownedBy(int side, int value) {
    return side == SIDE_PLAYER ? value > 0 : value < 0;
}
