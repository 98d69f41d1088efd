#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Converts click scripts (tests/fixtures/*.txt) into fuzz inputs.

Usage: script_to_input.py OUTPUT_DIR SCRIPT...

Each script line "L col row", "R col row" or "N" becomes one event of three
bytes (see events.h): the action (0 left, 2 right, 3 new game), the column
and the row as signed bytes.  Lines the replay would skip are skipped here
too.  Every eighth press also asks for the plain search, and the events take
the eight symmetries of the board in turn for the checks at every point, so
the corpus reaches them all from the start.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "window"))

from click_script import parse_script  # noqa: E402

ACTIONS = {"L": 0, "R": 2, "N": 3}
# Flags, in the upper six bits of an event's first byte.
PLAIN_SEARCH = 7  # on a press: the reply held to the plain search
LAYOUT = 1  # on "Nova hra": a laid-out position follows
LAYOUT_ATTACKS = 2  # on a layout: the next reply need not defend
SYMMETRY_SHIFT = 3


def event(kind, col, row, symmetry, plain_search=False):
    """One event of three bytes; a "Nova hra" never lays out a position."""
    flags = symmetry << SYMMETRY_SHIFT | (PLAIN_SEARCH if plain_search and kind != "N" else 0)
    return bytes([ACTIONS[kind] | flags << 2, col & 0xFF, row & 0xFF])


def layout(cells, flags=0):
    """A "Nova hra" onto the position cells (100 values, point 0 first: 1 the
    player's, -1 the computer's, 0 empty), with further flags."""
    out = bytearray([ACTIONS["N"] | (LAYOUT | flags) << 2])
    for i in range(0, 100, 4):
        codes = [{1: 1, -1: 2, 0: 0}[v] for v in cells[i : i + 4]]
        out.append(codes[0] | codes[1] << 2 | codes[2] << 4 | codes[3] << 6)
    return bytes(out)


def encode(events):
    return b"".join(event(kind, col, row, index % 8, index % 8 == 0)
                    for index, (kind, col, row) in enumerate(events))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            data = encode(parse_script(f.read()))
        name = os.path.splitext(os.path.basename(path))[0]
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
