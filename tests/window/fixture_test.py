"""Plays a recorded click script on the real game, as a person would.

  fixture_test.py GAME FIXTURES NAME REPLAY

Every press is a click at the centre of its point, "Nova hra" is chosen from
the main menu, and the test waits for each event's share of the recorded log
before the next event.  Then:
- the whole log equals NAME.log byte for byte, with the times masked;
- the board on the screen shows the board the engine leaves for the script
  ("REPLAY --board" prints it): markers, filled squares, open outlines;
- a game played to the full board is scored exactly once, for the side that
  owns more points, and never before the board is full;
- Escape over the board ends the game with status 0 and no further output.
"""

import os
import subprocess
import sys

import kvadrin_window as kw
from kvadrin_window import check, same_colour

# Panel places, in main-window pixels: (left, top, width, height).
PLAYER_WINS = (85, 278, 13, 21)
COMPUTER_WINS = (105, 278, 16, 21)
SCORE_REST = (25, 278, 60, 21)  # "Skore: "
RESULT_LINE = (25, 298, 200, 22)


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


def square_centre_colour(corners):
    """What the four pixels at a square's centre show, from the owners of its
    corners (bottom left, bottom right, top right, top left); None when the
    centre lies on the edge of a triangle and is left unchecked."""
    for side, area in (("-", kw.COMPUTER_AREA), ("+", kw.PLAYER_AREA)):
        if corners.count(side) == 4:
            return area
    if corners.count("+") == 3 or corners.count("-") == 3:
        return None
    # A thick diagonal passes through the centre; the computer's is drawn last.
    for side, area in (("-", kw.COMPUTER_AREA), ("+", kw.PLAYER_AREA)):
        if (corners[0] == corners[2] == side) or (corners[1] == corners[3] == side):
            return area
    return "neither"


def square_problem(game, picture, cell):
    for row in range(9):
        for col in range(9):
            corners = [cell(col, row), cell(col + 1, row), cell(col + 1, row + 1),
                       cell(col, row + 1)]
            want = square_centre_colour(corners)
            if want is None:
                continue
            x, y = game.world_pixel(35 * (col + 1), 350 - 35 * (row + 1))
            block = picture.region(x - 1, y - 1, 2, 2)
            if want == "neither":
                ok = not any(same_colour(p, a) for p in block
                             for a in (kw.PLAYER_AREA, kw.COMPUTER_AREA))
            else:
                ok = all(same_colour(p, want) for p in block)
            if not ok:
                return "the centre of square (%d,%d) with corners %s shows %s, not %s" % (
                    col, row, "".join(corners), block, want)
    return None


def full_squares(cell):
    full = 0
    for row in range(9):
        for col in range(9):
            corners = {cell(col, row), cell(col + 1, row), cell(col + 1, row + 1),
                       cell(col, row + 1)}
            full += len(corners) == 1 and corners != {"."}
    return full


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


def count_cells(cell):
    cells = [cell(c, r) for r in range(10) for c in range(10)]
    return cells.count("+"), cells.count("-")


def check_scored_once(game, start, cell):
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
    fresh = game.screenshot()
    check(all(same_colour(p, kw.PANEL_GREY) for p in panel_region(fresh, game, RESULT_LINE)),
          "the result line stays after a new game")
    for box in (PLAYER_WINS, COMPUTER_WINS):
        check(panel_region(fresh, game, box) == panel_region(end, game, box),
              "a new game changed the match score")


def test(game, fixtures, name, tool):
    script = os.path.join(fixtures, name + ".txt")
    recorded = kw.read_file(os.path.join(fixtures, name + ".log"))
    cell = engine_board(tool, script)
    start = game.screenshot()

    def before_filling():
        now = game.screenshot()
        for box in (PLAYER_WINS, COMPUTER_WINS, RESULT_LINE):
            check(panel_region(now, game, box) == panel_region(start, game, box),
                  "the game was scored before the board was full")

    played = kw.play_script(game, kw.parse_script(kw.read_file(script)), kw.split_log(recorded),
                  before_filling)
    check(played == recorded, "the pieces of the log do not add up to it")

    game.wait_for_picture(board_problem(game, cell), "the board differs from the game's")
    player, computer = count_cells(cell)
    print("%s: %d presses, %d : %d points, %d full squares on the board"
          % (name, len(kw.split_log(recorded)), player, computer, full_squares(cell)))
    if player + computer == 100:
        check_scored_once(game, start, cell)

    settled = game.output()
    game.key(*game.point_pixel(5, 5), "Escape")
    check(game.exit_status() == 0, "Escape did not end the game with status 0")
    check(game.output() == settled, "the game wrote more after the last event")


if __name__ == "__main__":
    binary, fixtures, name, tool = sys.argv[1:5]
    sys.exit(kw.run(test, binary, fixtures, name, tool))
