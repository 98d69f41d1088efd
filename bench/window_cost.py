# SPDX-License-Identifier: MIT
"""What the real game costs while it waits, and how soon a click is shown,
for this tree and two earlier builds, side by side in one run.

  bench/window_cost.py [--skip-build] [--seconds S] [--samples N] [LABEL=GAME ...]

The builds compared (each game alone, Release, in build-window-cost/):

- "this tree": the windows drawn when something changed, the idle redraw
  paced by a GLUT timer;
- "paced fb98a13": the commit before that, where the board redraws
  continuously and every swap sleeps until its window's next 60 Hz slot;
- "unpaced cef58c3": the commit before pacing, where the board redraws
  continuously and swaps at once.

The earlier commits are checked out with `git worktree` into the same
folder.  Further games to compare may be named as LABEL=PATH.  Then, for
every scenario and every game in turn, a fresh game on its own Xvfb server
(the window tests' tooling) is left alone for S seconds (10) and the
processor time that the game process and the X server took is read from
/proc/<pid>/stat (utime + stime), in per cent of one core:

- idle at 600x400, the size the game starts at;
- idle at 2000x1500;
- idle with the main window unmapped (xdotool windowunmap);
- idle with the idle redraw on ("volba - b").

Last, the time from a click to the frame that shows it, N times (12) per
game, with the idle redraw off and with "volba - b": a new game ("Nova hra"),
then a left press on (4, 4) through XTEST and, from the moment the press is
flushed to the server, the screen under the player's point and under the
computer's answer (3, 3) is read through XGetImage of a 1 x 1 area of the
root window every half millisecond until both show their stones.  The game's
answer line ("Souper odpovedel") is watched in the same loop, so the time
from the answer to the picture is told apart from the computer's thinking.

Then the time from the X server's end to the game's exit, N times per game,
with the idle redraw off and with "volba - b": after one answered click, the
log read through a terminal as usual, the server is killed (SIGKILL) and the
game waited for; a game still running 5 s later counts as hung.

A measurement, not a test: nothing is asserted, and on a shared machine the
figures are noisy; compare the columns of one run.
"""

import argparse
import ctypes
import os
import random
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "window"))
import kvadrin_window as kw  # noqa: E402

SCREEN = (2100, 1600)  # room for the 2000x1500 window
SETTLE = 2.0  # seconds after the setup before the measurement starts
CLICK_POINT = (4, 4)
ANSWER_POINT = (3, 3)  # the answer to (4, 4) on a new board


BUILDS = [("this tree", None), ("paced fb98a13", "fb98a13"), ("unpaced cef58c3", "cef58c3")]
FOLDER = os.path.join(ROOT, "build-window-cost")


def build(skip):
    games = []
    for label, commit in BUILDS:
        source = ROOT if commit is None else os.path.join(FOLDER, "src-" + commit)
        path = os.path.join(FOLDER, "this" if commit is None else commit)
        if not skip:
            if commit is not None and not os.path.isdir(source):
                subprocess.run(["git", "-C", ROOT, "worktree", "add", "--detach", source, commit],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["cmake", "-S", source, "-B", path, "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DKVADRIN_TESTS=OFF",
                            "-DKVADRIN_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
            subprocess.run(["cmake", "--build", path, "--target", "kvadrin"], check=True,
                           stdout=subprocess.DEVNULL)
        games.append((label, os.path.join(path, "ui", "kvadrin")))
    return games


def processor_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def share_of_core(game, seconds):
    """Per cent of one core that the game and the X server use over `seconds`."""
    pids = (game.process.pid, game.xvfb.pid)
    before = [processor_seconds(p) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    after = [processor_seconds(p) for p in pids]
    return [100.0 * (a - b) / elapsed for a, b in zip(after, before)]


SCENARIOS = [
    ("idle 600x400", lambda game: None),
    ("idle 2000x1500", lambda game: game.resize_main(2000, 1500)),
    ("unmapped", lambda game: game.unmap_main()),
    ('"volba - b"', lambda game: game.world_menu(3)),
]


def measure_costs(games, seconds):
    table = {}
    for name, setup in SCENARIOS:
        for label, binary in games:
            game = kw.Game(SCREEN)
            try:
                game.start(binary)
                setup(game)
                time.sleep(SETTLE)
                table[(name, label)] = share_of_core(game, seconds)
            finally:
                game.finish()
            print("  %-16s %-10s game %6.1f %%  X server %5.1f %%"
                  % ((name, label) + tuple(table[(name, label)])), flush=True)
    return table


# --- the screen read directly, for the time to the frame ----------------


class XImage(ctypes.Structure):
    pass


XImage._fields_ = [
    ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
    ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
    ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
    ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
    ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
    ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
    ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ("obdata", ctypes.c_void_p),
    ("create_image", ctypes.c_void_p),
    ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))),
]

Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class Screen:
    """An Xlib connection of our own: XTEST presses and single pixels."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        kw.check(self.display, "cannot open " + display)
        self.root = self.x11.XDefaultRootWindow(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def pixel(self, x, y):
        image = self.x11.XGetImage(self.display, self.root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        data = image.contents.data
        # 24-bit TrueColor in 32-bit pixels, least significant byte first.
        colour = (data[2], data[1], data[0])
        image.contents.destroy_image(image)
        return colour

    def left_press(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
        self.x11.XFlush(self.display)


def time_to_frame(game, screen):
    """(press to picture, answer line to picture, thinking) in ms for one
    click on a new board."""
    player = game.point_pixel(*CLICK_POINT)
    computer = game.point_pixel(*ANSWER_POINT)
    answers = game.output().count("Souper odpovedel")
    # Anywhere in the board's frame period, not always at the same phase.
    time.sleep(random.uniform(0, 0.017))
    pressed = time.monotonic()
    screen.left_press(*player)
    answered = None
    while True:
        now = time.monotonic()
        if answered is None and game.output().count("Souper odpovedel") > answers:
            answered = now
        if (kw.same_colour(screen.pixel(*player), kw.PLAYER_MARKER)
                and kw.same_colour(screen.pixel(*computer), kw.COMPUTER_MARKER)):
            shown = now
            break
        kw.check(now - pressed < kw.WAIT, "the answer never appeared")
        time.sleep(0.0005)
    if answered is None:
        answered = shown
    thinking = int(game.output().rsplit("Souper odpovedel za ", 1)[1].split()[0])
    return 1000 * (shown - pressed), 1000 * (shown - answered), thinking


LATENCY_MODES = [("idle redraw off", None), ('"volba - b"', 3)]


def measure_latency(games, samples):
    found = {}
    for (label, binary), (mode, entry) in [(g, m) for m in LATENCY_MODES for g in games]:
        game = kw.Game(SCREEN)
        try:
            game.start(binary)
            if entry is not None:
                game.world_menu(entry)
            screen = Screen(game.display)
            try:
                runs = []
                for _ in range(samples):
                    game.main_menu(2)
                    game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
                    time.sleep(0.2)
                    runs.append(time_to_frame(game, screen))
                found[(label, mode)] = runs
            finally:
                screen.close()
        finally:
            game.finish()
    return found


def report(games, costs, latency, seconds):
    labels = [label for label, _ in games]
    print("\nprocessor time in %% of one core over %g s, game process (X server)" % seconds)
    print("| scenario | " + " | ".join(labels) + " |")
    print("|---|" + "---|" * len(labels))
    for name, _ in SCENARIOS:
        cells = ["%.1f (%.1f)" % tuple(costs[(name, label)]) for label in labels]
        print("| %s | %s |" % (name, " | ".join(cells)))
    print("\nclick to the frame that shows both stones, ms (%d clicks each)"
          % len(next(iter(latency.values()))))
    print("| game | mode | press to picture, median / max | answer line to picture,"
          " median / max | thinking, median |")
    print("|---|---|---|---|---|")
    for mode, _ in LATENCY_MODES:
        for label in labels:
            runs = latency[(label, mode)]
            total = [r[0] for r in runs]
            after = [r[1] for r in runs]
            print("| %s | %s | %.1f / %.1f | %.1f / %.1f | %d |" % (
                label, mode, statistics.median(total), max(total), statistics.median(after),
                max(after), statistics.median(r[2] for r in runs)))


# --- the end of the game when its X server goes away --------------------


def measure_exit_after_lost_display(games, samples):
    """Kills the X server under a game that has answered a click and times
    its exit, `samples` times per game and mode; prints median and max."""
    hang_limit = 5.0  # seconds after which a game still running counts as hung
    print("\nfrom the X server's kill to the game's exit, ms (%d kills each)" % samples)
    print("| game | mode | median / max | hung |")
    print("|---|---|---|---|")
    for (label, binary), (mode, entry) in [(g, m) for m in LATENCY_MODES for g in games]:
        times, hung = [], 0
        for _ in range(samples):
            game = kw.Game(SCREEN)
            try:
                game.start(binary)
                if entry is not None:
                    game.world_menu(entry)
                game.click(*game.point_pixel(*CLICK_POINT))
                game.wait_until(lambda: "Souper odpovedel" in game.output(),
                                "the click was not answered")
                # Anywhere in the board's frame period, not always at the same phase.
                time.sleep(SETTLE / 4 + random.uniform(0, 0.017))
                killed = time.monotonic()
                game.xvfb.kill()  # SIGKILL
                # Polled every half millisecond: Popen.wait with a timeout
                # polls up to 50 ms apart.
                while game.process.poll() is None and time.monotonic() - killed < hang_limit:
                    time.sleep(0.0005)
                if game.process.returncode is None:
                    hung += 1
                else:
                    times.append(1000 * (time.monotonic() - killed))
            finally:
                game.finish()
        shown = "%.1f / %.1f" % (statistics.median(times), max(times)) if times else "-"
        print("| %s | %s | %s | %d of %d |" % (label, mode, shown, hung, samples), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--skip-build", action="store_true")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--samples", type=int, default=12)
    parser.add_argument("more", nargs="*", metavar="LABEL=GAME")
    args = parser.parse_args()
    games = build(args.skip_build)
    games += [tuple(item.split("=", 1)) for item in args.more]
    print("processor time, %g s per scenario and game:" % args.seconds, flush=True)
    costs = measure_costs(games, args.seconds)
    latency = measure_latency(games, args.samples)
    report(games, costs, latency, args.seconds)
    measure_exit_after_lost_display(games, args.samples)
    return 0


if __name__ == "__main__":
    sys.exit(main())
