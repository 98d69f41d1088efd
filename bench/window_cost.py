# SPDX-License-Identifier: MIT
"""What the real game costs while it waits, and how soon a click is shown,
for this tree and two earlier builds, side by side in one run.

  bench/window_cost.py [--skip-build] [--seconds S] [--samples N]
                       [--parts PART,...] [--floor-samples N] [--runs R]
                       [LABEL=GAME ...]

The builds compared (each game alone, Release, in build-window-cost/):

- "this tree": the windows drawn when something changed, the idle redraw
  paced by a GLUT timer;
- "paced fb98a13": the commit before that, where the board redraws
  continuously and every swap sleeps until its window's next 60 Hz slot;
- "unpaced cef58c3": the commit before pacing, where the board redraws
  continuously and swaps at once.

The earlier commits are checked out with `git worktree` into the same
folder.  Further games to compare may be named as LABEL=PATH, or as
LABEL=VAR=VALUE ... PATH to start that game with those variables in its
environment (one word, quoted for the shell: 'one thread=LP_NUM_THREADS=1
build/ui/kvadrin').  The parts of the run are chosen with --parts, of
"costs", "latency", "floor", "sizes" and "exit" (all but "sizes" by default).  For
"costs", for
every scenario and every game in turn, a fresh game on its own Xvfb server
(the window tests' tooling) is left alone for S seconds (10) and the
processor time that the game process and the X server took is read from
/proc/<pid>/stat (utime + stime), in per cent of one core:

- idle at 600x400, the size the game starts at;
- idle at 2000x1500;
- idle with the main window unmapped (xdotool windowunmap);
- idle with the idle redraw on ("volba - b").

For "latency", the time from a click to the frame that shows it, N times
(12) per game, with the idle redraw off and with "volba - b": a new game
("Nova hra"),
then a left press on (4, 4) through XTEST and, from the moment the press is
flushed to the server, the screen under the player's point and under the
computer's answer (3, 3) is read through XGetImage of a 1 x 1 area of the
root window every half millisecond until both show their stones.  The game's
answer line ("Souper odpovedel") is watched in the same loop, so the time
from the answer to the picture is told apart from the computer's thinking.

"floor" holds the press against the least that a GLUT program does to show
it: bench/window_floor.cpp (built into build-window-cost/floor/), two
windows of the game's geometry with the same lattice, whose left press turns
the marker under it red and redraws the board only.  This tree, every game
named and the floor run side by side, each on its own server, and take
their presses in turn, --floor-samples (40) each: for a game a new game and
a left press on (4, 4), for the floor a press on a point not pressed
before; the time from the press until the pressed point shows the player's
marker (the board's frame) gives the median and the 90th percentile of
each, and whether the game's are within 1.5 ms and 3 ms of the floor's.
(The older builds, which never stop drawing, are left out of it.)

"sizes" compares the games named (this tree if none is) at 600x400 and at
2000x1500, over --runs (5) runs that take the games in turn: in each, a
fresh game at that size takes 10 presses as "latency" does (the median of
them), a resize storm (100 resizes of the main window through Xlib, 4 ms
apart, by up to 40 pixels and back: the processor time of the game and of
the X server from the first resize until neither has run for 0.3 s, and
the wall time from the last resize until then) and "volba - b" for S
seconds; the table gives the median of the runs for every figure.  For
Mesa's software renderer with one rasterizer thread against its default of
one per core (here 15):

  window_cost.py --skip-build --parts sizes 'default=LP_NUM_THREADS=15 build/ui/kvadrin' \
      'one thread=LP_NUM_THREADS=1 build/ui/kvadrin'

"exit" times the X server's end to the game's exit, N times per game,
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
import shlex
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
JOBS = os.environ.get("KVADRIN_JOBS", "4")  # parallel build jobs


def build(skip, builds=BUILDS):
    games = []
    for label, commit in builds:
        source = ROOT if commit is None else os.path.join(FOLDER, "src-" + commit)
        path = os.path.join(FOLDER, "this" if commit is None else commit)
        if not skip:
            if commit is not None and not os.path.isdir(source):
                subprocess.run(["git", "-C", ROOT, "worktree", "add", "--detach", source, commit],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["cmake", "-S", source, "-B", path, "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DKVADRIN_TESTS=OFF",
                            "-DKVADRIN_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)
            subprocess.run(["cmake", "--build", path, "-j", JOBS, "--target", "kvadrin"],
                           check=True, stdout=subprocess.DEVNULL)
        games.append((label, os.path.join(path, "ui", "kvadrin")))
    return games


def start_game(game, command):
    """Starts a game given as its path, or as VAR=VALUE words and then the
    path, with those variables in its environment."""
    words = shlex.split(command)
    game.start(words[-1], env=dict(word.split("=", 1) for word in words[:-1]))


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
                start_game(game, binary)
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
            start_game(game, binary)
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
    if costs is not None:
        report_costs(labels, costs, seconds)
    if latency is None:
        return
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
                start_game(game, binary)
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


def report_costs(labels, costs, seconds):
    print("\nprocessor time in %% of one core over %g s, game process (X server)" % seconds)
    print("| scenario | " + " | ".join(labels) + " |")
    print("|---|" + "---|" * len(labels))
    for name, _ in SCENARIOS:
        cells = ["%.1f (%.1f)" % tuple(costs[(name, label)]) for label in labels]
        print("| %s | %s |" % (name, " | ".join(cells)))


# --- press to the board's frame, against the floor ----------------------

FLOOR_TARGET = (1.5, 3.0)  # ms over the floor's median and 90th percentile


def build_floor(skip):
    """The floor program, built from this tree (bench/window_floor.cpp)."""
    path = os.path.join(FOLDER, "floor")
    if not skip:
        subprocess.run(["cmake", "-S", ROOT, "-B", path, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release", "-DKVADRIN_TESTS=OFF",
                        "-DKVADRIN_BENCH=ON", "-DKVADRIN_WINDOWS=ON"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", path, "-j", JOBS, "--target",
                        "kvadrin_window_floor"], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(path, "bench", "kvadrin_window_floor")


def press_to_marker(screen, pixel):
    """ms from a left press at pixel until the screen there shows the
    player's marker."""
    # Anywhere in a frame period, not always at the same phase.
    time.sleep(random.uniform(0, 0.017))
    pressed = time.monotonic()
    screen.left_press(*pixel)
    while True:
        now = time.monotonic()
        if kw.same_colour(screen.pixel(*pixel), kw.PLAYER_MARKER):
            return 1000 * (now - pressed)
        kw.check(now - pressed < kw.WAIT, "the pressed point never showed its stone")
        time.sleep(0.0005)


class Pressed:
    """One program of the comparison on its own server, and how it takes its
    next press: a game starts a new game and plays (4, 4), the floor
    presses the next point."""

    def __init__(self, label, command, floor):
        self.label = label
        self.floor = floor
        self.game = kw.Game(SCREEN)
        self.screen = None
        self.presses = 0
        start_game(self.game, command)
        self.screen = Screen(self.game.display)

    def press(self):
        game = self.game
        if self.floor:
            point = (self.presses % kw.BOARD, self.presses // kw.BOARD)
        else:
            point = CLICK_POINT
            game.main_menu(2)
            game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
        self.presses += 1
        time.sleep(0.2)
        return press_to_marker(self.screen, game.point_pixel(*point))

    def finish(self):
        if self.screen:
            self.screen.close()
        self.game.finish()


def measure_against_floor(games, floor, samples):
    """{label: [ms, ...]} for the floor ("floor") and every game, the presses
    taken in turn."""
    kw.check(samples <= kw.BOARD * kw.BOARD, "the floor has only 100 points to press")
    programs = []
    try:
        programs.append(Pressed("floor", floor, True))
        programs += [Pressed(label, command, False) for label, command in games]
        found = {p.label: [] for p in programs}
        for _ in range(samples):
            for program in programs:
                found[program.label].append(program.press())
        return found
    finally:
        for program in programs:
            program.finish()


def percentile_90(values):
    return statistics.quantiles(values, n=10, method="inclusive")[8]


def report_floor(found):
    floor = found["floor"]
    floor_median, floor_90 = statistics.median(floor), percentile_90(floor)
    print("\npress to the board's frame (the pressed point shows its stone), ms, %d presses"
          " each, taken in turn; target: median within %.1f ms and 90th percentile within"
          " %.1f ms of the floor's" % ((len(floor),) + FLOOR_TARGET))
    print("| program | median | 90th percentile | max | target |")
    print("|---|---|---|---|---|")
    for label, runs in found.items():
        median, p90 = statistics.median(runs), percentile_90(runs)
        if label == "floor":
            verdict = ""
        else:
            holds = (median - floor_median <= FLOOR_TARGET[0]
                     and p90 - floor_90 <= FLOOR_TARGET[1])
            verdict = "%s (%+.1f / %+.1f)" % ("holds" if holds else "missed",
                                              median - floor_median, p90 - floor_90)
        print("| %s | %.1f | %.1f | %.1f | %s |" % (label, median, p90, max(runs), verdict))


# --- the games at two sizes: presses, a resize storm, "volba - b" -------

SIZES = [(600, 400), (2000, 1500)]
SIZE_PRESSES = 10
STORM_RESIZES = 100
STORM_GAP = 0.004  # seconds between two resizes
STORM_QUIET = 0.3  # seconds in which neither process runs: settled


def board_pixel(size, col, row):
    """The middle of a point's marker on the screen, for a main window of
    the given size (the board need not be square)."""
    width = (size[0] - kw.WORLD_MARGINS[0]) // kw.BOARD
    height = (size[1] - kw.WORLD_MARGINS[1]) // kw.BOARD
    x = kw.MAIN_ORIGIN[0] + kw.WORLD_OFFSET[0] + width * col + width // 2
    y = kw.MAIN_ORIGIN[1] + kw.WORLD_OFFSET[1] + height * (kw.BOARD - 1 - row) + height // 2
    return x, y


def press_to_stones(game, screen, size):
    """ms from a press on (4, 4) of a new board until both stones show."""
    player, computer = board_pixel(size, *CLICK_POINT), board_pixel(size, *ANSWER_POINT)
    game.main_menu(2)
    game.wait_until(lambda: all(kw.same_colour(screen.pixel(*p), kw.LATTICE_GREY)
                                for p in (player, computer)),
                    '"Nova hra" did not clear the board')
    time.sleep(0.2)
    time.sleep(random.uniform(0, 0.017))
    pressed = time.monotonic()
    screen.left_press(*player)
    while True:
        now = time.monotonic()
        if (kw.same_colour(screen.pixel(*player), kw.PLAYER_MARKER)
                and kw.same_colour(screen.pixel(*computer), kw.COMPUTER_MARKER)):
            return 1000 * (now - pressed)
        kw.check(now - pressed < kw.WAIT, "the answer never appeared")
        time.sleep(0.0005)


def running_nanoseconds(pid):
    """How long all threads of a process have run, from the scheduler."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def storm_size(size, step):
    """Up to 40 pixels larger and back, four pixels a step, as a drag does."""
    phase = step % 20
    grow = 4 * (phase if phase <= 10 else 20 - phase)
    return size[0] + grow, size[1] + grow


def resize_storm(game, screen, size):
    """The game's and the X server's processor ms from the first of
    STORM_RESIZES resizes until both processes have settled, and the wall ms
    from the last resize until then."""
    x11 = screen.x11
    x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
    main = int(game.windows()[0][0], 16)
    pids = (game.process.pid, game.xvfb.pid)
    before = [processor_seconds(p) for p in pids]
    start = time.monotonic()
    for step in range(1, STORM_RESIZES + 1):
        x11.XResizeWindow(screen.display, main, *storm_size(size, step))
        x11.XFlush(screen.display)
        time.sleep(STORM_GAP)
    ran = sum(running_nanoseconds(p) for p in pids)
    last_resize = last_change = time.monotonic()
    while time.monotonic() - last_change < STORM_QUIET:
        time.sleep(0.005)
        now = sum(running_nanoseconds(p) for p in pids)
        if now != ran:
            ran, last_change = now, time.monotonic()
        kw.check(time.monotonic() - start < kw.WAIT, "the resize storm never settled")
    after = [processor_seconds(p) for p in pids]
    return (tuple(1000 * (a - b) for a, b in zip(after, before))
            + (1000 * (last_change - last_resize),))


SIZE_FIGURES = ["press to both stones, ms", "storm: game processor ms",
                "storm: X server processor ms", "storm: last resize to settled, ms",
                '"volba - b": game % of a core', '"volba - b": X server % of a core']


def one_size_run(command, size, seconds):
    """The figures of SIZE_FIGURES for one fresh game at one size."""
    game = kw.Game(SCREEN)
    screen = None
    try:
        start_game(game, command)
        if size != SIZES[0]:
            game.resize_main(*size)
        screen = Screen(game.display)
        time.sleep(SETTLE)
        press = statistics.median(press_to_stones(game, screen, size)
                                  for _ in range(SIZE_PRESSES))
        storm = resize_storm(game, screen, size)
        game.world_menu(3)
        time.sleep(SETTLE)
        redraw = share_of_core(game, seconds)
        return (press,) + storm + tuple(redraw)
    finally:
        if screen:
            screen.close()
        game.finish()


def measure_sizes(games, runs, seconds):
    """{(label, size): [figures of each run]}, the games in turn."""
    found = {}
    for run in range(runs):
        for size in SIZES:
            # Each run starts with another game, so that none is always first.
            for label, command in games[run % len(games):] + games[:run % len(games)]:
                figures = one_size_run(command, size, seconds)
                found.setdefault((label, size), []).append(figures)
                print("  run %d %dx%d %-12s " % ((run + 1,) + size + (label,))
                      + " ".join("%.1f" % f for f in figures), flush=True)
    return found


def report_sizes(games, found, runs):
    labels = [label for label, _ in games]
    print("\nmedians of %d runs (each a fresh game; presses: the median of %d)"
          % (runs, SIZE_PRESSES))
    print("| figure | size | " + " | ".join(labels) + " |")
    print("|---|---|" + "---|" * len(labels))
    for index, figure in enumerate(SIZE_FIGURES):
        for size in SIZES:
            cells = ["%.1f" % statistics.median(r[index] for r in found[(label, size)])
                     for label in labels]
            print("| %s | %dx%d | %s |" % ((figure,) + size + (" | ".join(cells),)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--skip-build", action="store_true")
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--samples", type=int, default=12)
    parser.add_argument("--parts", default="costs,latency,floor,exit")
    parser.add_argument("--floor-samples", type=int, default=40)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("more", nargs="*", metavar="LABEL=GAME")
    args = parser.parse_args()
    parts = args.parts.split(",")
    # The earlier commits are built only for the parts that compare them.
    older = "costs" in parts or "latency" in parts or "exit" in parts
    games = build(args.skip_build, BUILDS if older else BUILDS[:1])
    named = [tuple(item.split("=", 1)) for item in args.more]
    games += named
    if "costs" in parts or "latency" in parts:
        costs = latency = None
        if "costs" in parts:
            print("processor time, %g s per scenario and game:" % args.seconds, flush=True)
            costs = measure_costs(games, args.seconds)
        if "latency" in parts:
            latency = measure_latency(games, args.samples)
        report(games, costs, latency, args.seconds)
    if "floor" in parts:
        floor = build_floor(args.skip_build)
        report_floor(measure_against_floor(games[:1] + named, floor, args.floor_samples))
    if "sizes" in parts:
        compared = named or games[:1]
        report_sizes(compared, measure_sizes(compared, args.runs, args.seconds), args.runs)
    if "exit" in parts:
        measure_exit_after_lost_display(games, args.samples)
    return 0


if __name__ == "__main__":
    sys.exit(main())
