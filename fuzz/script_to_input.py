#!/usr/bin/env python3
"""Converts click scripts (tests/fixtures/*.txt) into fuzz inputs.

Usage: script_to_input.py OUTPUT_DIR SCRIPT...

Each script line "L col row", "R col row" or "N" becomes one event of three
bytes (see events.h): the action (0 left, 2 right, 3 new game), the column
and the row as signed bytes.  Lines the replay would skip are skipped here
too.  Every eighth event also asks for the plain search, and the events take
the eight symmetries of the board in turn for the checks at every point, so
the corpus reaches them all from the start.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests", "window"))

from click_script import parse_script  # noqa: E402

ACTIONS = {"L": 0, "R": 2, "N": 3}
PLAIN_SEARCH = 7 << 2
SYMMETRY_SHIFT = 5


def encode(events):
    out = bytearray()
    for index, (kind, col, row) in enumerate(events):
        flags = (PLAIN_SEARCH if index % 8 == 0 else 0) | (index % 8) << SYMMETRY_SHIFT
        out += bytes([ACTIONS[kind] | flags, col & 0xFF, row & 0xFF])
    return bytes(out)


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
