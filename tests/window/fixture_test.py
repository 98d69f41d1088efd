# SPDX-License-Identifier: MIT
"""Plays a recorded click script on the real game, as a person would.

  fixture_test.py GAME FIXTURES NAME REPLAY PANEL_TEXT [ADDRESS_LIMIT_MIB]

Every press is a click at the centre of its point, "Nova hra" is chosen from
the main menu, and the test waits for each event's share of the recorded log
before the next event.  Then:
- the whole log equals NAME.log byte for byte, with the times masked;
- the board on the screen shows the board the engine leaves for the script
  ("REPLAY --board" prints it): markers, filled squares, open outlines;
- the score panel reads, pixel for pixel, as the same texts drawn by
  PANEL_TEXT (panel_text.cpp) in the same fonts, colours and places: before
  the first press, after the last one and after "Nova hra" at the end of a
  full game, with the last moves that the log names, the counts of the
  engine's board, their percentages, the match score and the result line;
- a game played to the full board is scored exactly once, for the side that
  owns more points, and never before the board is full;
- Escape over the board ends the game with status 0 and no further output.

With ADDRESS_LIMIT_MIB the game starts with its address space limited to
that many MiB (RLIMIT_AS, which `ulimit -v` sets) and must start and play
all the same.  A sanitizer build cannot run under such a limit (its shadow
memory alone reserves terabytes), so a game started with the sanitizer
runtime preloaded (KVADRIN_GAME_PRELOAD) skips that case.
"""

import os
import re
import resource
import subprocess
import sys

import kvadrin_window as kw
from kvadrin_window import check, same_colour

# Panel places, in main-window pixels: (left, top, width, height).
PLAYER_WINS = (85, 278, 13, 21)
COMPUTER_WINS = (105, 278, 16, 21)
SCORE_REST = (25, 278, 60, 21)  # "Skore: "
RESULT_LINE = (25, 298, 200, 22)
# The panel's column left of the board, where all of its texts are drawn.
PANEL_TEXTS = (0, 0, 225, 400)
# Where PANEL_TEXT draws the texts the panel should show, beside the game.
REFERENCE_ORIGIN = (700, 50)

TEXT_BLACK = (0, 0, 0)
TEXT_RED = (1.0, 0.2, 0.2)
TEXT_BLUE = (0.1, 0.2, 1.0)


def panel_region(picture, game, box):
    left, top = game.main_pixel(box[0], box[1])
    return picture.region(left, top, box[2], box[3])


def engine_board(tool, script):
    rows = subprocess.run([tool, "--board", script], check=True, stdout=subprocess.PIPE).stdout.decode()
    rows = rows.split()
    check(len(rows) == 10 and all(len(r) == 10 for r in rows), "unreadable engine board")
    return lambda col, row: rows[9 - row][col]


def marker_problem(game, picture, cell):
    side_colours = {"+": (kw.PLAYER_MARKER, kw.PLAYER_AREA),
                    "-": (kw.COMPUTER_MARKER, kw.COMPUTER_AREA), ".": (kw.LATTICE_GREY,)}
    for row in range(10):
        for col in range(10):
            pixel = picture.pixel(*game.point_pixel(col, row))
            if not any(same_colour(pixel, c) for c in side_colours[cell(col, row)]):
                return "point (%d,%d) is %s on the screen but %r in the game" % (
                    col, row, pixel, cell(col, row))
    return None


# From a square's centre toward each of its corners (bottom left, bottom
# right, top right, top left), in screen pixels: a quarter of the way there,
# well inside the triangle whose right angle sits at that corner and far
# from every line along the square's sides.
TOWARD_CORNER = ((-8, 8), (8, 8), (8, -8), (-8, -8))


def square_check(corners):
    """Where a square is checked, as an offset from its centre, and what the
    four pixels there show, from the owners of its corners (bottom left,
    bottom right, top right, top left)."""
    for side, area in (("-", kw.COMPUTER_AREA), ("+", kw.PLAYER_AREA)):
        if corners.count(side) == 4:
            return (0, 0), area
        if corners.count(side) == 3:
            # The triangle's long side runs through the centre; its right
            # angle is at the corner across from the missing one.
            missing = [c == side for c in corners].index(False)
            return TOWARD_CORNER[(missing + 2) % 4], area
    # A thick diagonal passes through the centre; the computer's is drawn last.
    for side, area in (("-", kw.COMPUTER_AREA), ("+", kw.PLAYER_AREA)):
        if (corners[0] == corners[2] == side) or (corners[1] == corners[3] == side):
            return (0, 0), area
    return (0, 0), "neither"


def square_problem(game, picture, cell):
    for row in range(9):
        for col in range(9):
            corners = [cell(col, row), cell(col + 1, row), cell(col + 1, row + 1),
                       cell(col, row + 1)]
            (dx, dy), want = square_check(corners)
            x, y = game.world_pixel(35 * (col + 1) + dx, 350 - 35 * (row + 1) + dy)
            block = picture.region(x - 1, y - 1, 2, 2)
            if want == "neither":
                ok = not any(same_colour(p, a) for p in block
                             for a in (kw.PLAYER_AREA, kw.COMPUTER_AREA))
            else:
                ok = all(same_colour(p, want) for p in block)
            if not ok:
                return "square (%d,%d) with corners %s shows %s at %+d%+d from its centre, not %s" % (
                    col, row, "".join(corners), block, dx, dy, want)
    return None


def filled_squares(cell):
    """How many squares a side fills whole, and how many by a triangle."""
    full = triangles = 0
    for row in range(9):
        for col in range(9):
            corners = [cell(col, row), cell(col + 1, row), cell(col + 1, row + 1),
                       cell(col, row + 1)]
            most = max(corners.count("+"), corners.count("-"))
            full += most == 4
            triangles += most == 3
    return full, triangles


def left_edge_problem(game, picture, cell):
    """The outline of a square is an open strip from its bottom left corner
    round to its top left one, so the board's left edge is drawn thick only
    where a side owns just the two left corners of a square."""
    for row in range(9):
        corners = [cell(0, row), cell(1, row), cell(1, row + 1), cell(0, row + 1)]
        want = kw.BLACK
        for side, area in (("+", kw.PLAYER_AREA), ("-", kw.COMPUTER_AREA)):
            if [c == side for c in corners] == [True, False, False, True]:
                want = area
        x, y = game.world_pixel(16, 350 - 35 * (row + 1))
        for pixel in picture.region(x, y - 1, 1, 2):
            if not same_colour(pixel, want):
                return "left edge of square (0,%d) with corners %s shows %s" % (
                    row, "".join(corners), pixel)
    return None


def board_problem(game, cell):
    def problem(picture):
        return (marker_problem(game, picture, cell) or square_problem(game, picture, cell)
                or left_edge_problem(game, picture, cell))
    return problem


class Panel:
    """What the score panel shows: both last moves as (col, row), both
    counts, the match score as (player, computer) and whether the game is
    over."""

    def __init__(self):
        self.last_player = self.last_computer = (0, 0)
        self.player = self.computer = 0
        self.wins = (0, 0)
        self.over = False

    def texts(self):
        """(x, y, font, colour, text) of every text, in the order drawn."""
        percent = lambda n: "Procentualne: %6.2f%%" % (n / 100.0 * 100.0)
        moves = lambda move: "Posledni tah: [%2d,%2d]" % move
        points = lambda n: "Pocet obsazenych policek: %d" % n
        texts = [
            (25, 20, "helvetica12", TEXT_BLACK, "Hra Kvadrin"),
            (25, 43, "helvetica18", TEXT_RED, "Hrac:"),
            (45, 64, "helvetica12", TEXT_RED, moves(self.last_player)),
            (45, 82, "helvetica12", TEXT_RED, points(self.player)),
            (45, 100, "helvetica12", TEXT_RED, percent(self.player)),
            (25, 178, "helvetica18", TEXT_BLUE, "Pocitac:"),
            (45, 199, "helvetica12", TEXT_BLUE, moves(self.last_computer)),
            (45, 217, "helvetica12", TEXT_BLUE, points(self.computer)),
            (45, 235, "helvetica12", TEXT_BLUE, percent(self.computer)),
            (25, 295, "helvetica18", TEXT_BLACK, "Skore: "),
            (85, 295, "helvetica18", TEXT_RED, "%d" % self.wins[0]),
            (99, 295, "helvetica18", TEXT_BLACK, ":"),
            (105, 295, "helvetica18", TEXT_BLUE, "%d" % self.wins[1]),
        ]
        if self.over:
            colour, line = ((TEXT_BLUE, "Vyhral pocitac") if self.player < self.computer else
                            (TEXT_RED, "Vyhral hrac") if self.player > self.computer else
                            (TEXT_BLACK, "Remiza"))
            texts.append((25, 315, "helvetica18", colour, line))
        return texts


def panel_after(events, pieces, cell):
    """The panel once the script has been played: the last moves from the
    log's move lines since the last "Nova hra", the counts from the engine's
    board, and the score of the game if it filled the board."""
    panel = Panel()
    pieces = list(pieces)
    full_games = 0
    for kind, _, _ in events:
        if kind == "N":
            panel.last_player = panel.last_computer = (0, 0)
            panel.over = False
            continue
        piece = pieces.pop(0)
        played = re.search(r"^red:  (\d+) x (\d+)$", piece, re.M)
        if played:
            panel.last_player = (int(played.group(1)), int(played.group(2)))
        answer = re.search(r"^Tah pocitace je (\d+)$", piece, re.M)
        if answer:
            panel.last_computer = (int(answer.group(1)) % 10, int(answer.group(1)) // 10)
        if "The game is over" in piece:
            panel.over = True
            full_games += 1
    check(full_games == (1 if panel.over else 0),
          "the panel check knows the board of the last game only")
    panel.player, panel.computer = count_cells(cell)
    if panel.over:
        panel.wins = (int(panel.player > panel.computer), int(panel.computer > panel.player))
    return panel


def reference_texts(game, program, panel):
    """The pixels of the panel's text column as PANEL_TEXT draws the texts
    that the panel should show, in a window of its own beside the game."""
    left, top = REFERENCE_ORIGIN
    width, height = PANEL_TEXTS[2], PANEL_TEXTS[3]
    lines = ["clear 0.8 0.8 0.8"] + ["text %d %d %s %g %g %g %s" % ((x, y, font) + colour + (text,))
                                     for x, y, font, colour, text in panel.texts()]
    drawer = subprocess.Popen([program, str(left), str(top), str(width), str(height)],
                              stdin=subprocess.PIPE, env=game.env)
    try:
        drawer.stdin.write(("\n".join(lines) + "\n").encode())
        drawer.stdin.close()
        # The texts come with the background in one swap.
        game.wait_until(lambda: same_colour(game.screenshot().pixel(left, top), kw.PANEL_GREY),
                        "the reference texts were not drawn")
        return game.screenshot().region(left, top, width, height)
    finally:
        drawer.kill()
        drawer.wait()


def panel_texts_problem(game, program, panel):
    """A picture check: the panel's text column equals the reference."""
    want = reference_texts(game, program, panel)
    width = PANEL_TEXTS[2]

    def problem(picture):
        seen = panel_region(picture, game, PANEL_TEXTS)
        if seen == want:
            return None
        first = next(i for i, (a, b) in enumerate(zip(seen, want)) if a != b)
        x, y = first % width, first // width
        near = min(panel.texts(), key=lambda t: abs(t[1] - 5 - y))
        return "the panel differs at (%d,%d), by the text %r at (%d,%d)" % (
            x, y, near[4], near[0], near[1])
    return problem


def count_cells(cell):
    cells = [cell(c, r) for r in range(10) for c in range(10)]
    return cells.count("+"), cells.count("-")


def check_scored_once(game, start, cell, panel, program):
    """The board is full: the panel names the winner and the winner's score
    went up once; further redraws and a new game add nothing."""
    player, computer = count_cells(cell)
    result = kw.PANEL_RED if player > computer else kw.PANEL_BLUE if computer > player else kw.BLACK

    def no_result_line(picture):
        line = panel_region(picture, game, RESULT_LINE)
        if sum(same_colour(p, result) for p in line) > 30:
            return None
        return "no result line in %s for %d : %d" % (result, player, computer)

    end = game.wait_for_picture(no_result_line, "the end of the game is not shown")
    line = panel_region(end, game, RESULT_LINE)
    check(all(same_colour(p, result) or same_colour(p, kw.PANEL_GREY) for p in line),
          "the result line has another colour than %s" % (result,))
    won = {"player": player > computer, "computer": computer > player}
    for name, box in (("player", PLAYER_WINS), ("computer", COMPUTER_WINS)):
        changed = panel_region(end, game, box) != panel_region(start, game, box)
        check(changed == won[name], "the %s's wins %s" % (name, "changed" if changed else "stayed"))
    check(panel_region(end, game, SCORE_REST) == panel_region(start, game, SCORE_REST),
          "the score's label changed")

    # A larger main window can only show its new area in the panel's grey
    # once the panel has been drawn again.
    game.resize_main(700, 450)
    grown = game.main_pixel(690, 440)
    game.wait_until(lambda: same_colour(game.screenshot().pixel(*grown), kw.PANEL_GREY),
                    "the panel was not redrawn at 700x450")
    game.resize_main(600, 400)
    game.key(*game.point_pixel(5, 5), "p")
    again = game.screenshot()
    for box in (PLAYER_WINS, COMPUTER_WINS, RESULT_LINE):
        check(panel_region(again, game, box) == panel_region(end, game, box),
              "the score or the result changed with further redraws")

    game.main_menu(2)
    game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
    cleared = Panel()
    cleared.wins = panel.wins
    game.wait_for_picture(panel_texts_problem(game, program, cleared),
                          "the panel after a new game")
    fresh = game.screenshot()
    check(all(same_colour(p, kw.PANEL_GREY) for p in panel_region(fresh, game, RESULT_LINE)),
          "the result line stays after a new game")
    for box in (PLAYER_WINS, COMPUTER_WINS):
        check(panel_region(fresh, game, box) == panel_region(end, game, box),
              "a new game changed the match score")


def test(game, fixtures, name, tool, panel_text):
    script = os.path.join(fixtures, name + ".txt")
    recorded = kw.read_file(os.path.join(fixtures, name + ".log"))
    events = kw.parse_script(kw.read_file(script))
    cell = engine_board(tool, script)
    start = game.wait_for_picture(panel_texts_problem(game, panel_text, Panel()),
                                  "the panel at the start")

    def before_filling():
        now = game.screenshot()
        for box in (PLAYER_WINS, COMPUTER_WINS, RESULT_LINE):
            check(panel_region(now, game, box) == panel_region(start, game, box),
                  "the game was scored before the board was full")

    played = kw.play_script(game, events, kw.split_log(recorded), before_filling)
    check(played == recorded, "the pieces of the log do not add up to it")

    game.wait_for_picture(board_problem(game, cell), "the board differs from the game's")
    player, computer = count_cells(cell)
    print("%s: %d presses, %d : %d points, %d full squares and %d triangles on the board"
          % ((name, len(kw.split_log(recorded)), player, computer) + filled_squares(cell)))
    panel = panel_after(events, kw.split_log(recorded), cell)
    game.wait_for_picture(panel_texts_problem(game, panel_text, panel), "the panel at the end")
    if player + computer == 100:
        check_scored_once(game, start, cell, panel, panel_text)

    settled = game.output()
    game.key(*game.point_pixel(5, 5), "Escape")
    check(game.exit_status() == 0, "Escape did not end the game with status 0")
    check(game.output() == settled, "the game wrote more after the last event")


SKIPPED = 77  # the test's SKIP_RETURN_CODE in tests/window/CMakeLists.txt


def limit_address_space(mib):
    """A preexec_fn for the game: its address space at most mib MiB."""
    limit = mib * 1024 * 1024
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


if __name__ == "__main__":
    binary, fixtures, name, tool, panel_text = sys.argv[1:6]
    start = {}
    if len(sys.argv) > 6:
        if kw.GAME_PRELOAD:
            print("SKIP: a sanitizer build cannot run in an address space of %s MiB"
                  % sys.argv[6])
            sys.exit(SKIPPED)
        start["preexec_fn"] = limit_address_space(int(sys.argv[6]))
    sys.exit(kw.run(test, binary, fixtures, name, tool, panel_text, **start))
