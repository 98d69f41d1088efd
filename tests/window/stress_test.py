# SPDX-License-Identifier: MIT
"""Hundreds of presses as fast as xdotool sends them, resizes, menus and keys.

  stress_test.py GAME REPLAY

A very impatient person: presses are queued without waiting for the answers,
left and right on empty and owned points, middle presses in the panel and the
margins, "p" tapped between them.  The window is resized to sizes with no
board (1x1, 250x50), to a 1x1 board (251x51) and to a 2000x1500 one, both
menus are chosen again and again, "p" is held down and repeated.

Every press that reaches the board subwindow must show as exactly one press
line with the point that the pixel maps to, col = x / (width / 10), row = 9 -
y / (height / 10), truncated; a left press that plays is followed by its move
line and the computer's whole answer.  The presses sent are written down as a
click script and REPLAY plays them through the engine: the game's log must
equal that log exactly, so no press may be lost, doubled, reordered or mapped
to another point.  Presses in a board without a size print nothing.

At the end the game still answers a fresh move, ends with status 0 on Escape
and wrote nothing to standard error but the lines the GL driver or the X
server's libraries may print (ALLOWED_ERRORS).  It reports the game's
resident memory at its start and at its end.
"""

import random
import re
import struct
import subprocess
import sys
import tempfile
import time

import kvadrin_window as kw
from kvadrin_window import check

SCREEN = (2400, 1800)  # room for the 2000x1500 main window at (50, 50)
SEED = 20240613  # fixed, so that a failure replays the same presses

# Lines a Mesa driver or the X client libraries may write to standard error
# under Xvfb; they are not the game's.  Anything else on standard error, and
# any freeglut warning in particular, fails the test.
ALLOWED_ERRORS = re.compile(
    r"^(MESA[-: ]|Mesa[-: ]|libGL[: ]|glx: |ATTENTION: default value of option|"
    r"MESA-LOADER: |pci id for fd |Xlib: {2}extension )")

END_OF_ANSWER = "Souper odpovedel za X milisekund\n"
GAME_OVER = "\nThe game is over.....\n"


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def point_of(x, y, width, height):
    """The point a pixel of a width x height board maps to, computed in single
    precision as the game does."""
    cell_width = float32(float32(width) / kw.BOARD)
    cell_height = float32(float32(height) / kw.BOARD)
    return (int(float32(x / cell_width)),
            kw.BOARD - 1 - int(float32(y / cell_height)))


class Stress:
    def __init__(self, game, replay):
        self.game = game
        self.replay = replay
        self.rng = random.Random(SEED)
        self.size = (600, 400)
        self.script = []  # the events as the engine must see them
        self.presses = []  # (button letter, col, row) of every press line due
        self.sent_board = 0
        self.sent_no_board = 0
        self.sent_margins = 0
        self.p_taps = 0
        self.resizes = []
        self.menu_choices = {}
        self.settles = 0

    # --- what the game must have logged --------------------------------

    def expected_log(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as script:
            script.write("".join(line + "\n" for line in self.script))
            script.flush()
            return subprocess.run([self.replay, script.name], check=True,
                                  stdout=subprocess.PIPE).stdout.decode("latin-1")

    def board_left(self):
        """The board the presses so far leave, top row first: '+', '-', '.'."""
        with tempfile.NamedTemporaryFile("w", suffix=".txt") as script:
            script.write("".join(line + "\n" for line in self.script))
            script.flush()
            out = subprocess.run([self.replay, "--board", script.name], check=True,
                                 stdout=subprocess.PIPE).stdout.decode()
        return out.split()

    def check_pieces(self, log):
        """Without the engine: one press line per press in order, and after
        each move line a whole answer."""
        pieces = kw.split_log(log)
        check(not pieces or pieces[0].startswith("??: "),
              "the log starts with %r, not with a press line" % pieces[0][:40])
        check(len(pieces) == len(self.presses),
              "%d press lines in the log for %d presses that reached the board"
              % (len(pieces), len(self.presses)))
        for number, (piece, (kind, col, row)) in enumerate(zip(pieces, self.presses), 1):
            where = "press %d (%s at %d,%d)" % (number, kind, col, row)
            head = "??: %d x %d\n" % (col, row)
            check(piece.startswith(head), "%s was logged as %r" % (where, piece[:40]))
            rest = piece[len(head):]
            if not rest:
                continue
            move = "red:  %d x %d\n" % (col, row)
            check(kind == "L", "%s played: %r" % (where, rest[:40]))
            check(rest.startswith(move), "%s is followed by %r" % (where, rest[:40]))
            answer = rest[len(move):]
            if answer == GAME_OVER:
                continue
            check(answer.startswith("Premyslim.... ") and answer.endswith(END_OF_ANSWER)
                  and answer.count("Souper odpovedel za ") == 1
                  and len(re.findall(r"(?m)^Tah pocitace je \d+$", answer)) == 1,
                  "%s has no whole answer: %r" % (where, answer[-120:]))

    def settle(self, what):
        """Waits until the game has written the whole log of the presses so
        far (or departed from it) and has been quiet for a moment, then
        checks it."""
        expected = self.expected_log()
        game = self.game

        def reached_or_parted():
            seen = game.complete_lines()
            return len(seen) >= len(expected) or not expected.startswith(seen)
        game.wait_until(reached_or_parted, what + ": the log stopped short")
        quiet = [game.output(), time.monotonic()]

        def quiet_for_a_moment():
            now = game.output()
            if now != quiet[0]:
                quiet[0], quiet[1] = now, time.monotonic()
            return time.monotonic() - quiet[1] > 0.5
        game.wait_until(quiet_for_a_moment, what + ": the log never came to rest")
        seen = game.complete_lines()
        check(seen == kw.mask_times(game.output()), what + ": the log ends in half a line")
        try:
            self.check_pieces(seen)
        except kw.Failure as failure:
            raise kw.Failure("%s: %s" % (what, failure))
        check(seen == expected,
              "%s: the log differs from the engine's for the same presses\n%s"
              % (what, kw.first_difference(expected, seen)))
        self.settles += 1

    # --- input ---------------------------------------------------------

    def board_size(self):
        return self.size[0] - kw.WORLD_MARGINS[0], self.size[1] - kw.WORLD_MARGINS[1]

    def board_press(self, x, y, kind, point=None):
        """xdotool arguments of one press and release at pixel (x, y) of the
        board subwindow, and its record; point is the point whose centre the
        pixel is meant to be."""
        width, height = self.board_size()
        button = "1" if kind == "L" else "3"
        if width > 0 and height > 0:
            col, row = point_of(x, y, width, height)
            check(point is None or point == (col, row),
                  "the centre of %s is no pixel of it at %dx%d" % (point, width, height))
            self.script.append("%s %d %d" % (kind, col, row))
            self.presses.append((kind, col, row))
            self.sent_board += 1
        else:
            self.sent_no_board += 1
        return ["mousemove"] + [str(v) for v in self.game.world_pixel(x, y)] + [
            "mousedown", button, "mouseup", button]

    def margin_press(self):
        """A middle press somewhere in the main window outside the board: the
        panel, the top, right or bottom margin.  It opens nothing and must
        print nothing."""
        width, height = self.size
        left, top = kw.WORLD_OFFSET
        place = self.rng.choice(["panel", "top", "right", "bottom"])
        if place == "panel":
            x, y = self.rng.randrange(left), self.rng.randrange(height)
        elif place == "top":
            x, y = self.rng.randrange(left, width), self.rng.randrange(top)
        elif place == "right":
            x, y = self.rng.randrange(width - 25, width), self.rng.randrange(height)
        else:
            x, y = self.rng.randrange(left, width), self.rng.randrange(height - 25, height)
        self.sent_margins += 1
        return ["mousemove"] + [str(v) for v in self.game.main_pixel(x, y)] + [
            "mousedown", "2", "mouseup", "2"]

    def centre_pixel(self, col, row):
        """The middle pixel of a point's square on the board as it is now."""
        width, height = self.board_size()
        cell_w, cell_h = width // kw.BOARD, height // kw.BOARD
        return cell_w * col + cell_w // 2, cell_h * (kw.BOARD - 1 - row) + cell_h // 2

    def random_board_pixel(self):
        width, height = self.board_size()
        choice = self.rng.random()
        if choice < 0.5:  # a point's centre
            return self.centre_pixel(self.rng.randrange(kw.BOARD), self.rng.randrange(kw.BOARD))
        if choice < 0.6:  # a corner or the first pixel of a strip
            cell_w, cell_h = width // kw.BOARD, height // kw.BOARD
            return (self.rng.choice([0, width - 1, cell_w * self.rng.randrange(1, kw.BOARD)]),
                    self.rng.choice([0, height - 1, cell_h * self.rng.randrange(1, kw.BOARD)]))
        return self.rng.randrange(width), self.rng.randrange(height)

    def burst(self, count, sweep=False):
        """count board presses queued in one go, with middle presses in the
        margins and "p" taps among them; returns at once.  A sweep adds a left
        press on the centre of every point, in random order, which leaves no
        point empty: the board fills and the game ends."""
        args = []
        kinds = ["random"] * count
        if sweep:
            points = [(c, r) for c in range(kw.BOARD) for r in range(kw.BOARD)]
            self.rng.shuffle(points)
            kinds += points
            self.rng.shuffle(kinds)
        for kind in kinds:
            if kind != "random":
                args += self.board_press(*self.centre_pixel(*kind), "L", kind)
                continue
            roll = self.rng.random()
            if roll < 0.08:
                args += self.margin_press()
            elif roll < 0.12:
                args += ["keydown", "p", "keyup", "p"]
                self.p_taps += 1
            args += self.board_press(*self.random_board_pixel(),
                                     "L" if self.rng.random() < 0.65 else "R")
        self.game.x("xdotool", *args)

    def presses_at(self, pixels):
        """Presses at given board pixels, (x, y, kind), queued in one go."""
        args = []
        for x, y, kind in pixels:
            args += self.board_press(x, y, kind)
        self.game.x("xdotool", *args)

    def centre_presses(self, points, kind):
        """Presses on the centres of the given points, queued in one go."""
        args = []
        for point in points:
            args += self.board_press(*self.centre_pixel(*point), kind, point)
        self.game.x("xdotool", *args)

    # --- windows and menus ---------------------------------------------

    def resize(self, width, height):
        self.size = (width, height)
        self.game.resize_main(width, height)
        self.resizes.append("%dx%d" % (width, height))
        main, world = self.game.windows()
        check(main[1:] == ("Kvadrin", width, height, 50, 50), "main window: %s" % (main,))
        check(world[4:] == kw.WORLD_OFFSET, "the board subwindow moved: %s" % (world,))
        board_w, board_h = self.board_size()
        if board_w > 0 and board_h > 0:
            check(world[2:4] == (board_w, board_h),
                  "at %dx%d the board subwindow is %dx%d, not %dx%d"
                  % (width, height, world[2], world[3], board_w, board_h))

    def count(self, choice):
        self.menu_choices[choice] = self.menu_choices.get(choice, 0) + 1

    def new_game(self, button=1, where=(100, 350)):
        self.game.main_menu(2, button=button, where=where)
        self.script.append("N")
        self.count("Nova hra")

    def main_menu_nothing(self, entry, button, where):
        self.game.main_menu(entry, button=button, where=where)
        self.count(["Hlavni menu", "(blank)"][entry])

    def world_menu(self, entry, where=(300, 300)):
        game = self.game
        game.choose(game.open_menu(*game.world_pixel(*where), 2, 5), entry)
        self.count(["Menu okna 'world'", "(blank)", "volba - a", "volba - b",
                    "volba - c"][entry])

    def hold_p(self, where, seconds):
        # The server's auto-repeat turns a held key into a stream of presses
        # (about ten in the first second, then 25 a second).
        self.game.x("xdotool", "mousemove", *map(str, where), "keydown", "p")
        time.sleep(seconds)
        self.game.x("xdotool", "keyup", "p")

    def repeat_p(self, where, times):
        self.game.x("xdotool", "mousemove", *map(str, where), "key", "--repeat", str(times),
                    "--delay", "0", "p")
        self.p_taps += times

    def empty_point(self):
        rows = self.board_left()
        for top, line in enumerate(rows):
            col = line.find(".")
            if col >= 0:
                return col, kw.BOARD - 1 - top
        return None


def test(game, replay):
    try:
        stress(game, replay)
    except kw.Failure as failure:
        # A game that died says how: a negative status is the signal.
        status = game.process.poll()
        if status is not None:
            raise kw.Failure("%s; the game ended with status %d" % (failure, status))
        raise


def stress(game, replay):
    rss_at_start = game.resident_kilobytes()
    s = Stress(game, replay)
    s.resize(600, 400)  # the first size is checked like the others
    s.resizes.pop()

    # 600x400, 350x350 board: a first burst that fills the board, "p" held
    # right after it.
    s.burst(100, sweep=True)
    s.hold_p(game.point_pixel(5, 5), 2.0)
    s.settle("the first burst at 600x400")

    s.new_game()
    s.burst(60)
    s.world_menu(4)  # "volba - c": the idle redraw on, no redisplay posted
    s.burst(60)
    # Resized at once, without waiting for the answers: the presses were sent
    # to the 350x350 board and must map as such even if the game handles them
    # after the resize reached it.
    s.resize(2000, 1500)
    s.settle("the second burst, resized to 2000x1500 without waiting")

    # 2000x1500, a 1750x1450 board: point centres, strip corners, anything.
    s.centre_presses([(0, 0), (9, 9), (4, 7), (9, 0)], "R")
    s.new_game(button=3)
    s.centre_presses([(0, 0), (9, 9), (4, 7), (9, 0)], "L")
    s.burst(70)
    s.world_menu(2)  # "volba - a"
    s.burst(70, sweep=True)
    s.world_menu(3, where=(1500, 1200))  # "volba - b"
    s.repeat_p(game.world_pixel(800, 700), 300)
    s.burst(70)
    s.settle("the bursts at 2000x1500")
    s.new_game(where=(100, 1400))
    s.new_game(button=3, where=(200, 40))  # twice in a row
    s.main_menu_nothing(0, 1, (1990, 700))  # a left press in the right margin
    s.main_menu_nothing(1, 3, (1000, 1490))  # a right press in the bottom margin
    s.world_menu(0, where=(10, 10))
    s.world_menu(1, where=(1700, 1400))
    s.burst(40)
    s.settle("after the menus at 2000x1500")

    # No board at 250x50 (a board of 0x0) and at 1x1 (the subwindow lies
    # outside the main window): presses there print nothing.
    for width, height in [(250, 50), (1, 1)]:
        s.resize(width, height)
        s.presses_at([(0, 0, kind) for kind in "LRLRLRLRLR"])
        s.repeat_p(game.world_pixel(0, 0), 50)
        s.settle("presses at %dx%d" % (width, height))

    # 251x51: a 1x1 board whose one pixel maps to (0, 9).
    s.resize(251, 51)
    s.presses_at([(0, 0, kind) for kind in "RLRLLR"])
    s.settle("presses on the 1x1 board")
    s.new_game(where=(100, 30))
    s.presses_at([(0, 0, kind) for kind in "LLRR"])
    s.settle("presses on the 1x1 board after a new game")

    s.resize(2000, 1500)
    s.burst(60)
    s.resize(600, 400)
    s.burst(60, sweep=True)
    s.hold_p(game.main_pixel(100, 200), 2.0)
    s.world_menu(2)
    s.settle("the bursts after the small sizes")

    # Still answering: a fresh left click on an empty point gets its whole
    # answer (a new game first if the board is full).
    point = s.empty_point()
    if point is None:
        s.new_game()
        point = s.empty_point()
    col, row = point
    s.centre_presses([point], "L")
    s.settle("a fresh move after everything")
    check(game.complete_lines().endswith(END_OF_ANSWER) or
          game.complete_lines().endswith(GAME_OVER),
          "the fresh move at (%d,%d) got no answer" % (col, row))
    check("red:  %d x %d\n" % (col, row) in kw.split_log(game.complete_lines())[-1],
          "the fresh move at (%d,%d) was not played" % (col, row))

    rss_at_end = game.resident_kilobytes()
    game.key(*game.main_pixel(100, 380), "Escape")
    status = game.exit_status()
    check(status >= 0, "the game died of signal %d" % -status)
    check(status == 0, "Escape ended the game with status %d" % status)
    unexpected = [line for line in game.errors().splitlines()
                  if line.strip() and not ALLOWED_ERRORS.match(line)]
    check(not unexpected, "the game wrote to standard error:\n" + "\n".join(unexpected[:20]))
    allowed = len([line for line in game.errors().splitlines() if line.strip()])
    check(game.complete_lines() == s.expected_log(), "the log changed after the last check")

    pieces = kw.split_log(game.complete_lines())
    played = sum("\nred:  " in p for p in pieces)
    lefts = sum(kind == "L" for kind, _, _ in s.presses)
    print("presses sent to the board: %d (%d left, %d right); press lines seen: %d"
          % (s.sent_board, lefts, s.sent_board - lefts, len(pieces)))
    print("moves played: %d; left presses on owned points: %d; boards filled: %d"
          % (played, lefts - played, game.complete_lines().count(GAME_OVER)))
    print("presses into a board without a size: %d; middle presses in the panel and "
          "margins: %d; both printed nothing" % (s.sent_no_board, s.sent_margins))
    print("resizes: %d (%s)" % (len(s.resizes), ", ".join(s.resizes)))
    print("menu choices: %d (%s)" % (sum(s.menu_choices.values()),
                                      ", ".join("%s %d" % kv for kv in
                                                sorted(s.menu_choices.items()))))
    print("p: %d taps and repeats sent, held down twice for 2 s; log checks: %d; exit status %d; "
          "driver lines on standard error: %d" % (s.p_taps, s.settles, status, allowed))
    print("the game's resident memory (VmRSS): %d kB at the start, %d kB at the end"
          % (rss_at_start, rss_at_end))


if __name__ == "__main__":
    sys.exit(kw.run(test, *sys.argv[1:3], screen=SCREEN))
