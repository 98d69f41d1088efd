"""Frames paced to the display: what a player sees stays as it was.

  frame_pace_test.py GAME FIXTURES

- with the idle redraw off, on ("volba - b", "volba - c") and off again
  ("volba - a"), a click is answered in the log and both stones then stay on
  the screen frame after frame, and the panel shows the move;
- the main window unmapped and mapped again shows the picture it showed
  before, board and panel, and the board still answers a click;
- while it is unmapped, the game writes nothing.
"""

import os
import re
import sys

import kvadrin_window as kw
from kvadrin_window import check

MAIN_AREA = (kw.MAIN_ORIGIN[0], kw.MAIN_ORIGIN[1], 600, 400)
PANEL_MOVES = (45, 50, 180, 190)  # the panel's lines of both sides' moves
FRAMES = 5  # screenshots after an answer, each of a later frame
# A stone shows its marker, or its side's area where a neighbour joins it.
PLAYER = (kw.PLAYER_MARKER, kw.PLAYER_AREA)
COMPUTER = (kw.COMPUTER_MARKER, kw.COMPUTER_AREA)


def computer_point(piece):
    cell = int(re.search(r"^Tah pocitace je (\d+)$", piece, re.M).group(1))
    return cell % kw.BOARD, cell // kw.BOARD


def panel(game, picture):
    left, top = game.main_pixel(*PANEL_MOVES[:2])
    return picture.region(left, top, *PANEL_MOVES[2:])


def play_and_see(game, col, row, piece, log, stones, what):
    """Clicks (col, row), waits for its piece of the log and then for both
    stones; they must stay through several later frames."""
    before = panel(game, game.screenshot())
    game.click(*game.point_pixel(col, row), 1)
    log += piece
    game.expect_log(log, what)
    stones[(col, row)] = PLAYER
    stones[computer_point(piece)] = COMPUTER
    problem = kw.stones_problem(game, stones)
    picture = game.wait_for_picture(problem, what + ": the stones did not appear")
    check(panel(game, picture) != before, what + ": the panel does not show the move")
    for frame in range(FRAMES):
        found = problem(game.screenshot())
        check(found is None, "%s: a later frame lost a stone: %s" % (what, found))
    return log


def test(game, fixtures):
    events = kw.parse_script(kw.read_file(os.path.join(fixtures, "game01.txt")))
    pieces = kw.split_log(kw.read_file(os.path.join(fixtures, "game01.log")))
    presses = [(col, row) for kind, col, row in events[:5]]
    check(all(kind == "L" for kind, _, _ in events[:5]), "game01.txt starts otherwise")

    log = ""
    stones = {}
    # (board menu entry chosen before the press, or None; what it does)
    for (entry, label), (col, row), piece in zip(
            [(None, "idle redraw off"), (3, '"volba - b"'), (4, '"volba - c"'),
             (2, '"volba - a"')], presses, pieces):
        if entry is not None:
            game.world_menu(entry)
        log = play_and_see(game, col, row, piece, log, stones, "a move with the " + label)

    reference = game.screenshot().region(*MAIN_AREA)
    game.unmap_main()
    hidden = game.screenshot().region(*MAIN_AREA)
    check(hidden != reference, "the main window did not go from the screen")
    game.map_main()
    game.wait_for_picture(
        lambda p: None if p.region(*MAIN_AREA) == reference else "the picture differs",
        "the windows shown again do not show the picture of before")
    check(game.complete_lines() == log, "the game wrote while its window was unmapped")
    (col, row), piece = presses[4], pieces[4]
    play_and_see(game, col, row, piece, log, stones, "a move after the window was shown again")


if __name__ == "__main__":
    sys.exit(kw.run(test, *sys.argv[1:3]))
