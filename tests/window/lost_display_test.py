# SPDX-License-Identifier: MIT
"""A lost X connection ends the game at once, whatever it is doing.

  lost_display_test.py GAME REPLAY [MOMENT ...]

Each run starts the game on an X server of its own with its log on a pipe
that holds one page and is not read until the server has ended.  It plays
the opening move of the recorded game01, waits until the answer is on the
screen, presses an empty point with the right button FLOOD times (a press
line each, more than the pipe holds, so that the rest of the log waits in the
game when the server ends), and then ends the server at one of these moments
(all of them unless some are named):

- idle: with nothing to do, up to 0.3 s after the last press was handled;
- mid_draw: with the main window at 1250 x 1050 and the idle redraw on
  ("volba - b"), so that the board is drawn frame after frame, up to 0.3 s
  after the menu closed;
- after_resize: at once after the main window was given a new size, before
  or while the game draws it;
- volba_b: at once after "volba - b" was clicked in the board's menu, with
  the main window at 1250 x 1050: the menu closing, the board starting its
  continuous redraw;
- after_press: at once after the second press of game01, between the press
  and its frame.

Every moment is run RUNS times, the server killed (SIGKILL) and shut down
(SIGTERM) in turn, so that each way of ending it meets every moment half as
often, a few games at a time.  A game still
running HANG_LIMIT seconds after its server ended has hung (a hang detector,
not a timing).  Every game must end with status 1 and write exactly one line
on standard error, the one that names its display, and nothing else.  Its log
is read from the moment the server has ended, and must be that of every press
handled before: the opening move and the right presses, and for after_press
the second press's either whole or not at all (it may have come too late).
"""

import concurrent.futures
import fcntl
import os
import random
import signal
import subprocess
import sys
import threading
import time

import kvadrin_window as kw
from kvadrin_window import check
from log_streams_test import engine_log, handled_so_far

SCREEN = (1300, 1100)  # room for the 1250 x 1050 window
LARGE = (1250, 1050)
RUNS = 10  # of every moment, half of them for each way of ending the server
AT_ONCE = 4  # games at a time
HANG_LIMIT = 5.0  # seconds after the server's end
OPENING = ("L", 2, 3)  # answered by (1, 2)
ANSWER = (1, 2)
SECOND = ("L", 2, 4)
FLOOD_POINT = (9, 9)
FLOOD = 500  # press lines of 10 bytes: more than the pipe's page
ENDS = (signal.SIGKILL, signal.SIGTERM)
PLAYER = (kw.PLAYER_MARKER, kw.PLAYER_AREA)
COMPUTER = (kw.COMPUTER_MARKER, kw.COMPUTER_AREA)
# Sizes the main window is given right before the end, the board from none
# to large.
RESIZES = ((300, 200), (600, 400), (800, 700), (1250, 1050), (1000, 500))


def lost_display_line(display):
    return "kvadrin: lost the connection to the X display %s\n" % display


class HeldReader:
    """Reads the game's log pipe to its end on a thread of its own, once
    released; till then the pipe fills and the game keeps the rest."""

    def __init__(self, pipe):
        self.pipe = pipe
        fcntl.fcntl(pipe.fileno(), fcntl.F_SETPIPE_SZ, os.sysconf("SC_PAGE_SIZE"))
        self.data = bytearray()
        self.released = threading.Event()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        self.released.wait()
        while True:
            chunk = os.read(self.pipe.fileno(), 65536)
            if not chunk:
                break
            self.data += chunk

    def release(self):
        self.released.set()

    def to_end(self):
        self.release()
        self.thread.join(kw.WAIT)
        check(not self.thread.is_alive(), "the log's pipe was not closed")
        return self.data.decode("latin-1")


def press(game, event):
    game.click(*game.point_pixel(*event[1:]), 1 if event[0] == "L" else 3)


def play_opening(game):
    """The opening move and the right presses, all handled; their events."""
    press(game, OPENING)
    game.wait_for_picture(kw.stones_problem(game, {OPENING[1:]: PLAYER, ANSWER: COMPUTER}),
                          "the opening move was not answered and drawn")
    x, y = game.point_pixel(*FLOOD_POINT)
    game.x("xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(FLOOD),
           "--delay", "0", "3")
    handled_so_far(game)
    return [OPENING] + [("R",) + FLOOD_POINT] * FLOOD


# --- the moments: each sets the scene and returns the presses that may have
# --- been handled after the opening, whole or not at all

def idle(game, chance):
    chance.sleep(0.3)
    return []


def mid_draw(game, chance):
    game.resize_main(*LARGE)
    game.world_menu(3)
    chance.sleep(0.3)
    return []


def after_resize(game, chance):
    main = game.windows()[0][0]
    game.x("xdotool", "windowsize", main, *(str(n) for n in chance.choice(RESIZES)))
    chance.sleep(0.02)
    return []


def volba_b(game, chance):
    game.resize_main(*LARGE)
    menu = game.open_menu(*game.world_pixel(300, 300), 2, 5)
    game.choose(menu, 3, ends=True)
    chance.sleep(0.02)
    return []


def after_press(game, chance):
    press(game, SECOND)
    return [SECOND]


MOMENTS = {"idle": idle, "mid_draw": mid_draw, "after_resize": after_resize,
           "volba_b": volba_b, "after_press": after_press}


class Chance:
    """The run's own random waits and sizes, the same on every run of the
    test."""

    def __init__(self, seed):
        self.random = random.Random(seed)

    def sleep(self, longest):
        time.sleep(self.random.uniform(0, longest))

    def choice(self, items):
        return self.random.choice(items)


def end_server(game, how, reader):
    """Ends the server; the game's exit status, None if it still runs."""
    game.xvfb.send_signal(how)
    game.xvfb.wait()
    reader.release()
    try:
        return game.process.wait(HANG_LIMIT)
    except subprocess.TimeoutExpired:
        return None


def check_ending(game, tool, status, log, events, may_follow):
    check(status is not None, "the game hung: still running %g s after its X server ended"
          % HANG_LIMIT)
    check(status == 1, "the game ended with status %d, not 1" % status)
    errors = game.errors()
    check(errors == lost_display_line(game.display),
          "standard error is not the one line %r:\n%s" % (lost_display_line(game.display),
                                                          errors[-2000:]))
    seen = kw.mask_times(log)
    handled = [engine_log(tool, events + may_follow[:n]) for n in range(len(may_follow) + 1)]
    check(seen in handled, "the log is not that of the presses handled before the end\n%s"
          % kw.first_difference(handled[-1], seen))


def one_run(binary, tool, moment, how, number):
    """None if the run passed, else what went wrong."""
    what = "%s, %s, run %d" % (moment, signal.Signals(how).name, number + 1)
    game = kw.Game(SCREEN)
    try:
        game.start(binary, stdout=subprocess.PIPE)
        reader = HeldReader(game.process.stdout)
        events = play_opening(game)
        may_follow = MOMENTS[moment](game, Chance(what))
        status = end_server(game, how, reader)
        check_ending(game, tool, status, reader.to_end() if status is not None else "",
                     events, may_follow)
    except kw.Failure as failure:
        return "%s: %s" % (what, failure)
    finally:
        game.finish()
    return None


def main():
    binary, tool = sys.argv[1:3]
    moments = sys.argv[3:] or list(MOMENTS)
    check(all(m in MOMENTS for m in moments), "moments are: " + ", ".join(MOMENTS))
    kw.require_tools()
    runs = [(m, ENDS[n % len(ENDS)], n) for n in range(RUNS) for m in moments]
    with concurrent.futures.ThreadPoolExecutor(AT_ONCE) as pool:
        failures = [f for f in pool.map(lambda run: one_run(binary, tool, *run), runs) if f]
    for failure in failures:
        print("FAIL:", failure)
    hangs = sum("the game hung" in f for f in failures)
    print("%d runs, %d failed, %d of them hung" % (len(runs), len(failures), hangs))
    if failures:
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
