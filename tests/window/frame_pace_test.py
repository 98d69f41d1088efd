# SPDX-License-Identifier: MIT
"""When the windows draw: after a change, when the window system asks, and
continuously only with the idle redraw on.

  frame_pace_test.py GAME FIXTURES SWAP_COUNTER

The game runs with tests/window's swap counter preloaded, which counts the
frames each window shows.  Moves of the recorded game01, each answered in the
log and then drawn with no further event, both stones staying on screen:

- with the idle redraw off, nothing is drawn while nothing changes, and a
  click draws one frame of each window, the board's first;
- with "volba - b" the board keeps drawing frame after frame, and a click is
  still answered and drawn, the panel in one frame; "volba - c" the same;
  "volba - a" goes back to drawing on change only;
- "p", over the panel as over the board, draws one frame of the board alone;
- "volba - c" chosen while the idle redraw of "volba - b" runs keeps one
  timer train: never two timers of one callback pending at once;
- with the idle redraw on, the main window unmapped draws nothing, not even
  after "p" sent to the board, writes nothing and lets no timer fire; mapped
  again, both windows show the picture of before and the board still
  answers;
- partly covered by another program's window, the board still draws and
  answers; uncovered, both windows show the whole picture, as a redraw of
  the whole window shows it (unmapped and mapped again, which draws both),
  and the board answers;
- "Nova hra" draws the empty board with no further event.
"""

import os
import re
import sys

import kvadrin_window as kw
from kvadrin_window import check

MAIN_AREA = (kw.MAIN_ORIGIN[0], kw.MAIN_ORIGIN[1], 600, 400)
PANEL_MOVES = (45, 50, 180, 190)  # the panel's lines of both sides' moves
LOOKS = 5  # screenshots in a row that must all show the same
# A stone shows its marker, or its side's area where a neighbour joins it.
PLAYER = (kw.PLAYER_MARKER, kw.PLAYER_AREA)
COMPUTER = (kw.COMPUTER_MARKER, kw.COMPUTER_AREA)
# Frames of the board that the idle redraw must show by itself.
IDLE_FRAMES = 30


def computer_point(piece):
    cell = int(re.search(r"^Tah pocitace je (\d+)$", piece, re.M).group(1))
    return cell % kw.BOARD, cell // kw.BOARD


def panel(game, picture):
    left, top = game.main_pixel(*PANEL_MOVES[:2])
    return picture.region(left, top, *PANEL_MOVES[2:])


def no_frames_meanwhile(game, what):
    """Nothing is drawn while the test looks at the screen several times."""
    before = game.swaps()
    for _ in range(LOOKS):
        game.screenshot()
    check(game.swaps() == before, "%s: frames drawn while nothing changed: %s, then %s"
          % (what, before, game.swaps()))


def redraws_the_board_only(game, where, what):
    """"p" typed with the pointer at where (a screen pixel) draws one frame
    of the board and none of the panel."""
    before = game.frames()
    game.key(*where, "p")
    game.settle()
    after = game.frames()
    drawn = {w: after[w] - before[w] for w in after}
    check(drawn == {"main": 0, "world": 1},
          '%s: "p" drew %s frames, not one of the board alone' % (what, drawn))


def one_idle_timer(game, what):
    """The idle redraw keeps one timer train: no callback ever had two timers
    pending at once."""
    most = max((pending for _, _, pending in game.timers()), default=0)
    check(most <= 1, "%s: %d timers of one callback were pending at once" % (what, most))


def keeps_drawing(game, what):
    start = game.swaps()["world"]
    game.wait_until(lambda: game.swaps()["world"] >= start + IDLE_FRAMES,
                    what + ": the board stopped drawing by itself")


class Moves:
    """game01's moves in order, with the stones they leave on the board."""

    def __init__(self, game, fixtures):
        events = kw.parse_script(kw.read_file(os.path.join(fixtures, "game01.txt")))
        self.pieces = kw.split_log(kw.read_file(os.path.join(fixtures, "game01.log")))
        self.presses = [(col, row) for kind, col, row in events]
        check(all(kind == "L" for kind, _, _ in events[:8]), "game01.txt starts otherwise")
        self.game = game
        self.log = ""
        self.stones = {}

    def play(self, what, idle_redraw=False):
        """Clicks the next point, waits for its piece of the log and then for
        both stones and the panel's new texts, with no further event; they
        must stay on the screen.  The move draws one frame of the panel and,
        unless the idle redraw is on, one of the board, which comes first."""
        game = self.game
        (col, row), piece = self.presses.pop(0), self.pieces.pop(0)
        if not idle_redraw:
            game.settle()
        before = panel(game, game.screenshot())
        frames = game.swaps()
        game.click(*game.point_pixel(col, row), 1)
        self.log += piece
        game.expect_log(self.log, what)
        self.stones[(col, row)] = PLAYER
        self.stones[computer_point(piece)] = COMPUTER
        problem = kw.stones_problem(game, self.stones)

        def shown(picture):
            if panel(game, picture) == before:
                return "the panel does not show the move"
            return problem(picture)

        game.wait_for_picture(shown, what + ": the move is not shown")
        for _ in range(LOOKS):
            found = problem(game.screenshot())
            check(found is None, "%s: a later frame lost a stone: %s" % (what, found))
        drawn = game.swaps()
        frames_of_move = {w: drawn[w] - frames[w] for w in drawn}
        if idle_redraw:
            check(frames_of_move["main"] == 1 and frames_of_move["world"] >= 1,
                  "%s: not one panel frame and a board frame: %s, then %s"
                  % (what, frames, drawn))
            return
        check(frames_of_move == {"main": 1, "world": 1},
              "%s: not one frame of each window: %s, then %s" % (what, frames, drawn))
        last = game.last_swaps()
        check(last["world"] < last["main"],
              "%s: the panel was drawn before the board (last swaps %s)" % (what, last))

    def problem(self):
        return kw.stones_problem(self.game, self.stones)


def shows(reference):
    return lambda p: None if p.region(*MAIN_AREA) == reference else "the picture differs"


def test(game, fixtures, swap_counter):
    moves = Moves(game, fixtures)
    no_frames_meanwhile(game, "the first picture")
    moves.play("a move with the idle redraw off")
    no_frames_meanwhile(game, "after a move")
    redraws_the_board_only(game, game.main_pixel(100, 350), '"p" over the panel')
    redraws_the_board_only(game, game.point_pixel(5, 5), '"p" over the board')

    for entry, label in ((3, '"volba - b"'), (4, '"volba - c"')):
        game.world_menu(entry)
        keeps_drawing(game, label)
        moves.play("a move with " + label, idle_redraw=True)
        keeps_drawing(game, "after a move with " + label)
        # "volba - c" comes while the idle redraw of "volba - b" runs.
        one_idle_timer(game, label)

    # Unmapped with the idle redraw on: nothing drawn, even when asked.
    reference = game.screenshot().region(*MAIN_AREA)
    game.unmap_main()
    check(game.screenshot().region(*MAIN_AREA) != reference,
          "the main window did not go from the screen")
    unmapped = game.swaps()
    game.x("xdotool", "key", "--window", game.windows()[1][0], "p")
    for _ in range(LOOKS):
        game.screenshot()
    check(game.swaps() == unmapped, "frames drawn while the main window was unmapped: %s, then %s"
          % (unmapped, game.swaps()))
    check(game.complete_lines() == moves.log, "the game wrote while its window was unmapped")
    # The timer that was pending at the unmap has fired and set no other: an
    # unmapped game does not wake at all.
    check(game.timers_pending() == 0, "a timer is still set while the main window is unmapped")
    fired = game.timers_fired()
    for _ in range(LOOKS):
        game.screenshot()
    check(game.timers_fired() == fired, "timers fired while the main window was unmapped")
    game.map_main()
    game.wait_for_picture(shows(reference),
                          "the windows shown again do not show the picture of before")
    keeps_drawing(game, "the idle redraw after the window was shown again")
    moves.play("a move after the window was shown again", idle_redraw=True)

    game.world_menu(2)
    game.settle()
    no_frames_meanwhile(game, '"volba - a"')

    # Partly covered: the board's top right corner, where no stone is yet.
    cover = game.main_pixel(450, 0) + (200, 150)
    game.cover(*cover)
    moves.play("a move while the window was partly covered")
    no_frames_meanwhile(game, "partly covered")
    game.uncover()

    def uncovered_problem(picture):
        if any(p == (255, 255, 255) for p in picture.region(*cover)):
            return "the cover is still shown"
        return moves.problem()(picture)

    uncovered = game.wait_for_picture(uncovered_problem, "uncovered").region(*MAIN_AREA)
    game.unmap_main()
    hidden = game.frames()
    game.map_main()
    game.wait_for_picture(shows(uncovered), "uncovered, the windows do not show the whole picture")
    game.settle()
    shown = game.frames()
    check(all(shown[w] > hidden[w] for w in shown),
          "mapped again, not both windows drawn: %s, then %s" % (hidden, shown))
    moves.play("a move after the window was uncovered")

    frames = game.swaps()
    game.main_menu(2)
    game.wait_until(game.board_is_empty, '"Nova hra" did not show the empty board')
    check(game.swaps()["world"] > frames["world"], '"Nova hra" drew no board')


if __name__ == "__main__":
    sys.exit(kw.run(test, *sys.argv[1:3], sys.argv[3], swap_counter=sys.argv[3]))
