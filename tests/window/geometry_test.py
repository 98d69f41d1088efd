# SPDX-License-Identifier: MIT
"""The windows, the first picture and the mouse mapping at several sizes.

  geometry_test.py GAME FIXTURES SWAP_COUNTER

- the main window "Kvadrin" is 600x400 at (50,50) with the 350x350 board
  subwindow at (225,25) inside it;
- the first picture: a black board, the grey lattice, 100 grey 5x5 markers,
  the panel's grey with every text in its colour;
- the first move shows a red and a blue marker, its log is the recorded one;
- at 800x600 the subwindow is 550x550 and clicks map to the points under
  them; releases print nothing;
- after every resize (both sides, the width alone and the height alone, each
  growing and shrinking, after the start; one after a move, one after "Nova
  hra"), the whole window shows the picture of that size: the panel's texts
  and grey margins, the board and its stones, as a redraw of the whole
  window (unmapped and mapped again) shows it;
- every frame of each window, the first ones and those after every resize,
  is shown by one buffer swap: none shows an old buffer again (the game runs
  with tests/window's swap counter preloaded), and each window asked for a
  swap interval of 1, one frame a display refresh;
- a main window too small for the board leaves a 1x1 subwindow where presses
  play nothing, and the game goes on at 600x400 again;
- Escape over the panel ends the game with status 0.
"""

import os
import sys

import kvadrin_window as kw
from kvadrin_window import check, same_colour

# The panel's texts: (left, baseline, width, colour), in main-window pixels.
# Every box must hold pixels of its colour and none of the other two.
TEXTS = [
    (25, 20, 80, kw.BLACK),  # Hra Kvadrin
    (25, 43, 45, kw.PANEL_RED),  # Hrac:
    (45, 64, 100, kw.PANEL_RED),  # Posledni tah
    (45, 82, 150, kw.PANEL_RED),  # Pocet obsazenych policek
    (45, 100, 110, kw.PANEL_RED),  # Procentualne
    (25, 178, 60, kw.PANEL_BLUE),  # Pocitac:
    (45, 199, 100, kw.PANEL_BLUE),
    (45, 217, 150, kw.PANEL_BLUE),
    (45, 235, 110, kw.PANEL_BLUE),
    (25, 295, 55, kw.BLACK),  # Skore:
    (85, 295, 12, kw.PANEL_RED),  # player's wins
    (99, 295, 5, kw.BLACK),  # :
    (105, 295, 12, kw.PANEL_BLUE),  # computer's wins
]
TEXT_COLOURS = (kw.BLACK, kw.PANEL_RED, kw.PANEL_BLUE)
PANEL_BACKGROUND = [(10, 390), (200, 140), (590, 10), (300, 390), (100, 310)]


def check_windows(game, width, height):
    windows = game.windows()
    check(len(windows) == 2, "not two windows: %s" % windows)
    main, world = windows
    check(main[1:] == ("Kvadrin", width, height, 50, 50), "main window: %s" % (main,))
    check(world[2:] == (max(1, width - 250), max(1, height - 50), 225, 25),
          "board subwindow: %s" % (world,))


def first_picture_problem(game, picture):
    for row in range(10):
        for col in range(10):
            x, y = game.point_pixel(col, row)
            if not same_colour(picture.pixel(x, y), kw.LATTICE_GREY):
                return "marker (%d,%d) is not grey" % (col, row)
            if not same_colour(picture.pixel(x + 2, y + 1), kw.LATTICE_GREY):
                return "marker (%d,%d) is smaller than 5x5" % (col, row)
            if not same_colour(picture.pixel(x + 3, y + 1), kw.BLACK):
                return "marker (%d,%d) is larger than 5x5 or the board not black" % (col, row)
    for col in range(9):  # lattice lines halfway between two points
        for where in [(35 * col + 35, 17), (17, 35 * col + 35), (35 * col + 35, 332)]:
            if not same_colour(picture.pixel(*game.world_pixel(*where)), kw.LATTICE_GREY):
                return "no lattice line at %s" % (where,)
    for where in [(5, 5), (26, 20), (345, 345)]:
        if not same_colour(picture.pixel(*game.world_pixel(*where)), kw.BLACK):
            return "the board is not black at %s" % (where,)
    for where in PANEL_BACKGROUND:
        if not same_colour(picture.pixel(*game.main_pixel(*where)), kw.PANEL_GREY):
            return "the panel is not light grey at %s" % (where,)
    for left, baseline, width, colour in TEXTS:
        x, y = game.main_pixel(left, baseline - 14)
        box = picture.region(x, y, width, 18)
        if sum(same_colour(p, colour) for p in box) < 8:
            return "no text in %s at (%d,%d)" % (colour, left, baseline)
        others = [c for c in TEXT_COLOURS if c != colour]
        if any(same_colour(p, c) for p in box for c in others):
            return "the text at (%d,%d) has another colour than %s" % (left, baseline, colour)
    return None


def window_problem(game, picture, width, height, stones):
    """What is wrong with the whole window at width x height (its board the
    size less the margins), its board showing the given stones, or None."""
    across, down = width - kw.WORLD_MARGINS[0], height - kw.WORLD_MARGINS[1]
    margins = [(x, y) for x in range(0, width, 7) for y in (3, 22, height - 22, height - 3)]
    margins += [(x, y) for x in (3, 222, width - 22, width - 3) for y in range(0, height, 7)]
    for x, y in margins:
        if not same_colour(picture.pixel(*game.main_pixel(x, y)), kw.PANEL_GREY):
            return "the margin is not light grey at (%d,%d) of %dx%d" % (x, y, width, height)
    for left, baseline, text_width, colour in TEXTS:
        box = picture.region(*game.main_pixel(left, baseline - 14), text_width, 18)
        if sum(same_colour(p, colour) for p in box) < 8:
            return "no text in %s at (%d,%d) of %dx%d" % (colour, left, baseline, width, height)
    for where in [(2, 2), (across - 3, down - 3), (across // 2 + 1, 2)]:
        if not same_colour(picture.pixel(*game.world_pixel(*where)), kw.BLACK):
            return "the board is not black at %s of %dx%d" % (where, width, height)
    empty = {(c, r): [kw.LATTICE_GREY] for c in range(10) for r in range(10)}
    return kw.stones_problem(game, {**empty, **stones}, across, down)(picture)


def counts(game):
    """The swaps and the frames of both windows, once they stopped drawing."""
    game.settle()
    return game.swaps(), game.frames()


def one_swap_per_frame(game, since, what):
    """Each window drew at least one frame since the counts since (as
    counts(game) gives them) and showed each with one swap: no swap showed
    an old buffer again."""
    (swapped, drawn), (swaps, frames) = since, counts(game)
    for window in ("main", "world"):
        shown, new = swaps[window] - swapped[window], frames[window] - drawn[window]
        check(new > 0, "%s: the %s window drew no frame" % (what, window))
        check(shown == new, "%s: the %s window showed %d swaps for %d frames"
              % (what, window, shown, new))


def resize_and_compare(game, width, height, stones):
    """Resizes the main window and checks the whole picture at the new size
    against the game's own redraw of the whole window, and that each window
    showed each of its frames since the resize once."""
    area = kw.MAIN_ORIGIN + (width, height)
    before = counts(game)
    game.resize_main(width, height)
    check_windows(game, width, height)

    def problem(picture):
        return window_problem(game, picture, width, height, stones)

    what = "the resize to %dx%d" % (width, height)
    resized = game.wait_for_picture(problem, "the picture after " + what).region(*area)
    one_swap_per_frame(game, before, what)
    game.unmap_main()
    game.map_main()
    redrawn = game.wait_for_picture(problem, "the picture redrawn at %dx%d"
                                    % (width, height)).region(*area)
    differ = sum(a != b for a, b in zip(resized, redrawn))
    check(differ == 0, "after the resize to %dx%d %d pixels differ from the window redrawn"
          % (width, height, differ))


def press(game, x, y, button, log, expected):
    game.click(x, y, button)
    log += expected
    game.expect_log(log, "press at %d,%d" % (x, y))
    return log


def answered(game, log, col, row):
    """A left click on an empty point: its press, its move and an answer."""
    game.wait_until(lambda: "Souper odpovedel" in game.complete_lines()[len(log):],
                    "no answer to (%d,%d)" % (col, row))
    seen = game.complete_lines()
    played = seen[len(log):]
    check(seen.startswith(log) and played.startswith("??: %d x %d\nred:  %d x %d\n"
                                                     % (col, row, col, row)),
          "the move at (%d,%d) was logged as %r" % (col, row, played[:40]))
    return seen


def test(game, fixtures):
    check_windows(game, 600, 400)
    game.wait_for_picture(lambda p: first_picture_problem(game, p), "the first picture")
    nothing = {"main": 0, "world": 0}
    one_swap_per_frame(game, (nothing, nothing), "the first frames")
    check(game.swap_intervals() == {"main": 1, "world": 1},
          "the windows asked for the swap intervals %s, not 1 each" % game.swap_intervals())
    # Both sides, then the width alone and the height alone, each growing and
    # shrinking: the board is not square between the first and the last.
    for width, height in [(700, 500), (800, 500), (800, 600), (700, 600), (700, 400), (600, 400)]:
        resize_and_compare(game, width, height, {})

    first = kw.split_log(kw.read_file(os.path.join(fixtures, "newgame.log")))[0]
    log = press(game, *game.point_pixel(4, 4), 1, "", first)
    stones = {(4, 4): [kw.PLAYER_MARKER], (3, 3): [kw.COMPUTER_MARKER]}
    game.wait_for_picture(kw.stones_problem(game, stones, 350), "the first move's markers")

    resize_and_compare(game, 800, 600, stones)
    # (pixel in the 550x550 subwindow, button, press line): a point's centre
    # and the corners of the strips that map to a point.
    for (x, y), button, line in [
            ((4 * 55 + 27, 5 * 55 + 27), 1, "??: 4 x 4\n"),  # the player's stone
            ((3 * 55 + 27, 6 * 55 + 27), 1, "??: 3 x 3\n"),  # the computer's stone
            ((0, 0), 3, "??: 0 x 9\n"),
            ((549, 549), 3, "??: 9 x 0\n"),
            ((54, 54), 3, "??: 0 x 9\n"),
            ((55, 55), 3, "??: 1 x 8\n"),
            ((9 * 55 + 27, 9 * 55 + 27), 3, "??: 9 x 0\n")]:
        log = press(game, *game.world_pixel(x, y), button, log, line)

    # A left press plays at once; the release, wherever it comes, does nothing.
    game.x("xdotool", "mousemove", *map(str, game.point_pixel(7, 2, 550)), "mousedown", "1")
    log = answered(game, log, 7, 2)
    game.x("xdotool", "mousemove", *map(str, game.point_pixel(1, 1, 550)), "mouseup", "1")
    log = press(game, *game.point_pixel(7, 2, 550), 3, log, "??: 7 x 2\n")

    for width, height in [(240, 40), (250, 50)]:
        game.resize_main(width, height)
        check_windows(game, width, height)
        game.click(*game.world_pixel(0, 0), 1)
        game.click(*game.world_pixel(0, 0), 3)
    game.resize_main(600, 400)
    check_windows(game, 600, 400)
    stones[(7, 2)] = [kw.PLAYER_MARKER]
    game.wait_for_picture(kw.stones_problem(game, stones, 350), "the markers at 600x400 again")
    # The presses in the board without a size printed nothing: the next line
    # is the next press.
    log = press(game, *game.point_pixel(4, 4), 3, log, "??: 4 x 4\n")
    game.click(*game.point_pixel(0, 9), 1)
    answered(game, log, 0, 9)

    game.main_menu(2)
    game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
    resize_and_compare(game, 700, 500, {})

    game.key(*game.main_pixel(100, 380), "Escape")
    check(game.exit_status() == 0, "Escape over the panel did not end with status 0")


if __name__ == "__main__":
    sys.exit(kw.run(test, *sys.argv[1:3], swap_counter=sys.argv[3]))
