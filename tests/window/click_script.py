# SPDX-License-Identifier: MIT
"""Reads click scripts (tests/fixtures/*.txt), as the engine's reader does.

  L col row   left press and release at the centre of point (col, row)
  R col row   right press and release there
  N           the main menu's "Nova hra"
  # ...       a comment, to the end of the line

Lines it does not understand are skipped, and so are words after the ones an
event needs.
"""


def parse_script(text):
    """The events of a script as (kind, col, row); "N" comes as ("N", 0, 0)."""
    events = []
    for line in text.splitlines():
        words = line.split("#", 1)[0].split()
        if not words or words[0] not in ("L", "R", "N"):
            continue
        if words[0] == "N":
            events.append(("N", 0, 0))
            continue
        try:
            events.append((words[0], int(words[1]), int(words[2])))
        except (IndexError, ValueError):
            continue
    return events
