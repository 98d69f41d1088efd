# SPDX-License-Identifier: MIT
"""Drives the real game under a private Xvfb server as a person would.

The game's log is read through a pseudo-terminal, the kind of standard output
a person who runs the game from a terminal gives it (every line reaches a pipe
or a file at once just as well: log_streams_test.py reads it from pipes).
Input goes through xdotool (XTEST), pictures come from ImageMagick's `import`
as PPM.  With no window manager the windows sit exactly where the game creates
them; a test may start openbox first (Game.start with window_manager), and then
finds the main window where openbox put it (Game.locate_main).
"""

import ctypes
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import tty

from click_script import parse_script  # noqa: F401  (the tests read scripts through here)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))
from icon_header import read_png  # noqa: E402

SCREEN = (1024, 768)  # the default screen; a test may ask for a larger one
MAIN_ORIGIN = (50, 50)  # the main window's top left corner on the screen
WORLD_OFFSET = (225, 25)  # the board subwindow's corner inside the main window
WORLD_MARGINS = (250, 50)
BOARD = 10
MENU_ENTRY_HEIGHT = 25
MENU_BORDER = 2

COVER_NAME = "another program's window"  # see Game.cover
WINDOW_RECORDS, TIMER_RECORDS = 16, 16  # of the swap counter's file (swap_counter.cpp)
WAIT = 60.0  # seconds before a wait gives up; no test measures time

# Libraries the game alone is started with (LD_PRELOAD), for a game built
# with the sanitizers: the sanitizer runtime first, then the GL driver, so
# that the driver stays mapped when it unloads itself at exit and a leak
# report can name it (see tests/window/lsan.supp).  Unset for a plain game.
GAME_PRELOAD = os.environ.get("KVADRIN_GAME_PRELOAD", "")

# What a sanitizer writes when it finds something; any of it fails the test.
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error: |Sanitizer:")

# Colours as the 8-bit pixels they become.
BLACK = (0, 0, 0)
LATTICE_GREY = (102, 102, 102)
PLAYER_MARKER = (255, 102, 51)
COMPUTER_MARKER = (51, 102, 255)
PLAYER_AREA = (255, 51, 51)
COMPUTER_AREA = (77, 102, 255)
PANEL_GREY = (204, 204, 204)
PANEL_RED = (255, 51, 51)
PANEL_BLUE = (26, 51, 255)

TIME_LINE = re.compile(r"^(Souper odpovedel za )\d+", re.M)


# The programs the tests run and the Debian package of each.
TOOLS = (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("xwininfo", "x11-utils"),
         ("import", "imagemagick"))
WINDOW_MANAGER_TOOLS = (("openbox", "openbox"), ("xprop", "x11-utils"))

# The sizes of the game's PNG icons that the window carries as _NET_WM_ICON.
WINDOW_ICON_SIZES = (16, 24, 32, 48, 64)


class Failure(Exception):
    pass


def require_tools(tools=TOOLS):
    """Fails with one line naming the first missing program and its package."""
    for program, package in tools:
        check(shutil.which(program), "%s is missing: install the Debian package %s"
              % (program, package))


def check(condition, message):
    if not condition:
        raise Failure(message)


def same_colour(pixel, colour, tolerance=2):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def mask_times(log):
    return TIME_LINE.sub(r"\1X", log)


def first_difference(expected, seen):
    want, got = expected.splitlines(True), seen.splitlines(True)
    line = next((i for i, (a, b) in enumerate(zip(want, got)) if a != b), min(len(want), len(got)))
    show = lambda lines: "".join(lines[max(0, line - 3) : line + 3])
    return "at line %d\n--- expected\n%s--- got\n%s" % (line + 1, show(want), show(got))


def split_log(log):
    """The log cut before every press line: one piece per press."""
    pieces = re.split(r"(?m)^(?=\?\?: )", log)
    return [p for p in pieces if p]


def read_file(path):
    with open(path, "r", encoding="latin-1", newline="") as f:
        return f.read()


class Picture:
    """A screenshot: pixel((x, y)) is (r, g, b) at screen coordinates."""

    def __init__(self, ppm):
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos : pos + 1].isspace():
                pos += 1
            if ppm[pos : pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end : end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        check(fields[0] == b"P6" and fields[3] == b"255", "unexpected screenshot format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1 :]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i : i + 3])

    def region(self, left, top, width, height):
        return [self.pixel(x, y)
                for y in range(top, top + height) for x in range(left, left + width)]


class Game:
    """One run of the game binary on its own X display."""

    def __init__(self, screen=SCREEN):
        self.screen = screen
        self.xvfb = None
        self.process = None
        self.stderr = None
        self.reader = None
        self.log = bytearray()
        self.lock = threading.Lock()
        self.counts = None
        self.cover_display = None
        self.manager = None
        self.origin = MAIN_ORIGIN

    def start(self, binary, stdout=None, preexec_fn=None, swap_counter=None,
              flow_control=False, args=(), window_manager=False, shown=True, env=None):
        """Starts the server and the game.  With stdout None the game writes
        its log to a pseudo-terminal that output() reads; otherwise stdout
        goes to the game's Popen as it is and no log is read.  preexec_fn
        goes to the game's Popen either way.  swap_counter, the path of
        tests/window's swap_counter library, is preloaded into the game so
        that swaps() can count its frames.  flow_control lets the terminal's
        output be paused and resumed as Ctrl-S and Ctrl-Q do (pause_terminal,
        resume_terminal).  args are the game's arguments, env further
        variables for the game's environment alone.  window_manager starts openbox before the game.
        With shown, start returns once the board is drawn on the screen;
        without it, as soon as the game runs (for a window that is not to be
        shown)."""
        require_tools()
        self.start_server()
        if window_manager:
            self.start_window_manager()
        self._start_game(binary, stdout, preexec_fn, swap_counter, flow_control, args, shown,
                         env)

    # --- start and end -------------------------------------------------

    def start_server(self):
        """Starts only the X server, for a test that starts its own clients
        with self.env."""
        # Xvfb picks a free display number itself and writes it to the pipe
        # once it accepts clients, so parallel tests never share a display.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
             "-screen", "0", "%dx%dx24" % self.screen],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            check(chunk, "Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)

    def start_window_manager(self):
        """Starts openbox on the server, which finish() ends; returns once it
        manages the screen."""
        require_tools(WINDOW_MANAGER_TOOLS)
        self.manager = subprocess.Popen(["openbox"], env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_until(lambda: "window id" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                      must=False),
                        "openbox did not start", watched=self.manager)

    def _start_game(self, binary, stdout=None, preexec_fn=None, swap_counter=None,
                    flow_control=False, args=(), shown=True, more_env=None):
        self.stderr = tempfile.TemporaryFile()
        preload = GAME_PRELOAD
        env = dict(self.env, **(more_env or {}))
        if swap_counter:
            self.counts = tempfile.NamedTemporaryFile(prefix="kvadrin-swaps-")
            env["KVADRIN_SWAP_COUNTS"] = self.counts.name
            # After the sanitizer runtime, which must come first.
            preload = (preload + " " + swap_counter).strip()
        if preload:
            env["LD_PRELOAD"] = preload
        command = [binary] + list(args)
        if stdout is not None:
            self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=stdout,
                                            stderr=self.stderr, env=env, close_fds=True,
                                            preexec_fn=preexec_fn)
        else:
            master, slave = os.openpty()
            tty.setraw(slave)  # no newline translation: the log arrives byte for byte
            if flow_control:
                attributes = termios.tcgetattr(slave)
                attributes[0] |= termios.IXON
                termios.tcsetattr(slave, termios.TCSANOW, attributes)
            self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=slave,
                                            stderr=self.stderr, env=env, close_fds=True,
                                            preexec_fn=preexec_fn)
            os.close(slave)
            self.master = master
            self.reader = threading.Thread(target=self._read, daemon=True)
            self.reader.start()
        if shown:
            self.wait_until_drawn()

    def wait_until_drawn(self):
        """Waits until the game's windows exist and the board is drawn on the
        screen, where a window manager put it: at the same place before and
        after the picture, since a window manager may move the window as it
        shows it (openbox draws its frame growing from the task bar)."""
        self.wait_until(lambda: len(self.windows()) == 2, "the game's windows did not appear")
        def drawn():
            before = self.locate_main() if self.manager else self.origin
            picture = self.screenshot()
            after = self.locate_main() if self.manager else self.origin
            x, y = self.point_pixel(0, 0)
            return (before == after and 0 <= x < picture.width and 0 <= y < picture.height
                    and same_colour(picture.pixel(x, y), LATTICE_GREY))
        self.wait_until(drawn, "the board was not drawn")

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                break
            if not chunk:
                break
            with self.lock:
                self.log += chunk

    def pause_terminal(self):
        """Ctrl-S typed in the game's terminal: its output stops, and a write
        to it waits until resume_terminal."""
        os.write(self.master, b"\x13")

    def resume_terminal(self):
        """Ctrl-Q: the terminal's output goes on."""
        os.write(self.master, b"\x11")

    def swaps(self):
        """The buffer swaps so far of each of the game's windows, the frames
        it showed, by window: {"main": n, "world": m} (0 for a window that
        has not swapped)."""
        return self._counted(0)

    def frames(self):
        """The frames each of the game's windows began to draw so far (the
        clears of its buffer), by window, as swaps() gives its swaps."""
        return self._counted(1)

    def last_swaps(self):
        """When each of the game's windows swapped last, as the number of
        that swap among all of the game's swaps: {"main": i, "world": j}
        (0 for a window that has not swapped)."""
        return self._counted(2)

    def swap_intervals(self):
        """The swap interval each of the game's windows asked for last, by
        window, or None for a window that asked for none."""
        asks, intervals = self._counted(3), self._counted(4)
        return {window: intervals[window] if asks[window] else None for window in asks}

    def timers(self):
        """The GLUT timers that the game set so far, by callback (an
        address): [(set, fired, most pending at once), ...]."""
        data = self._read_counts(WINDOW_RECORDS * 48, TIMER_RECORDS * 32)
        found = []
        for i in range(0, len(data) - 31, 32):
            callback, *counts = struct.unpack_from("<QQQQ", data, i)
            if callback:
                found.append(tuple(counts))
        return found

    def timers_pending(self):
        """The game's GLUT timers set and not yet fired."""
        return sum(set_ - fired for set_, fired, _ in self.timers())

    def timers_fired(self):
        return sum(fired for _, fired, _ in self.timers())

    def _read_counts(self, offset, length):
        # Read past Python's buffer: the game writes the file meanwhile.
        return os.pread(self.counts.fileno(), length, offset)

    def _counted(self, which):
        data = self._read_counts(0, WINDOW_RECORDS * 48)
        counted = {}
        for i in range(0, len(data) - 47, 48):
            drawable, *counts = struct.unpack_from("<QQQQQQ", data, i)
            if drawable:
                counted[drawable] = counts[which]
        main, world = (int(w[0], 16) for w in self.windows())
        return {"main": counted.get(main, 0), "world": counted.get(world, 0)}

    def settle(self):
        """Waits until the frames that the window system asked for (a resize,
        a menu closing exposes the board) are drawn and shown."""
        def same_as_last():
            now = self.swaps(), self.frames()
            self.screenshot()
            return (self.swaps(), self.frames()) == now

        self.wait_until(same_as_last, "the windows never stopped drawing")

    def finish(self):
        if self.cover_display:
            self.uncover()
        for process in (self.process, self.manager):
            if process and process.poll() is None:
                process.kill()
                process.wait()
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            self.xvfb.wait()
        if self.reader:
            self.reader.join(WAIT)
            os.close(self.master)

    def errors(self):
        """What the game wrote to its standard error."""
        if not self.stderr:
            return ""
        self.stderr.seek(0)
        return self.stderr.read().decode("latin-1")

    def resident_kilobytes(self):
        """The game's resident memory, VmRSS of /proc/PID/status, in kB."""
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("the game's status has no VmRSS")

    def exit_status(self):
        try:
            status = self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end")
        if self.reader:
            self.reader.join(WAIT)
        return status

    # --- waiting -------------------------------------------------------

    def wait_until(self, condition, message, timeout=WAIT, watched=None):
        """Waits until condition() is true; gives up once the watched
        process, the game unless named, has ended."""
        watched = watched or self.process
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return
            check(watched.poll() is None, message + " (the game ended)"
                  if watched is self.process else message + " (it ended)")
            check(time.monotonic() < deadline, message)
            time.sleep(0.02)

    def wait_for_picture(self, problem, message, timeout=WAIT):
        """Takes screenshots until problem(picture) finds nothing wrong (None)
        and returns that picture; gives up with the last problem found."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.screenshot()
            found = problem(picture)
            if found is None:
                return picture
            check(self.process.poll() is None, message + " (the game ended)")
            check(time.monotonic() < deadline, "%s: %s" % (message, found))
            time.sleep(0.02)

    def output(self):
        with self.lock:
            return self.log.decode("latin-1")

    def complete_lines(self):
        text = self.output()
        return mask_times(text[: text.rfind("\n") + 1])

    def expect_log(self, expected, message):
        """Waits until the complete lines of the log reach the expected text
        (or part from it) and checks that they equal it."""
        def reached_or_parted():
            seen = self.complete_lines()
            return len(seen) >= len(expected) or not expected.startswith(seen)
        self.wait_until(reached_or_parted, message + ": the log stopped short")
        seen = self.complete_lines()
        check(seen == expected,
              "%s: the log differs\n%s" % (message, first_difference(expected, seen)))

    # --- the X side ----------------------------------------------------

    def x(self, *args, must=True):
        return subprocess.run(list(args), env=self.env, check=must, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout.decode()

    def windows(self):
        """The main window and its subwindow: [(id, name, width, height, x, y)],
        x and y relative to the parent (under a window manager, its frame).
        The main window is the one named "Kvadrin", the subwindow the one
        below it in the tree of windows; the menus, the cover and a window
        manager's own windows are none of them."""
        tree = self.window_tree()
        found = []
        pattern = re.compile(r"^(\s+)(0x[0-9a-f]+) (\"[^\"]*\"|\(has no name\)).*?\s(\d+)x(\d+)"
                             r"\+(-?\d+)\+(-?\d+)\s")
        main_depth = None
        for line in tree.splitlines():
            m = pattern.match(line)
            if not m:
                continue
            depth = len(m.group(1))
            if main_depth is None and m.group(3) != '"Kvadrin"':
                continue
            if main_depth is not None and depth <= main_depth:
                break  # past the main window's children
            main_depth = depth if main_depth is None else main_depth
            found.append((m.group(2), m.group(3).strip('"'), int(m.group(4)), int(m.group(5)),
                          int(m.group(6)), int(m.group(7))))
        return found

    def window_tree(self):
        """xwininfo's tree of every window.  A window that goes while
        xwininfo walks the tree fails the walk, as the frames of a window
        manager may, so a failed walk is walked again."""
        for _ in range(100):
            walked = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            if walked.returncode == 0:
                return walked.stdout.decode()
            time.sleep(0.01)
        raise Failure("xwininfo could not walk the tree of windows")

    def locate_main(self):
        """Takes the main window's place on the screen from the server, for
        main_pixel and everything placed by it: under a window manager the
        window sits where the window manager put it."""
        info = self.x("xwininfo", "-id", self.windows()[0][0])
        value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        self.origin = (value("Absolute upper-left X"), value("Absolute upper-left Y"))
        return self.origin

    def main_property(self, name):
        """A property of the main window as xprop shows it, or "" when the
        window has none; a property of format 32 as NAME=n,n,n."""
        main = self.windows()[0][0]
        shown = self.x("xprop", "-id", main, "-notype", "-f", name, "32c", "=$0+\n", name,
                       must=False)
        return shown.strip() if shown.startswith(name + "=") else ""

    def window_state(self):
        """The main window's state as its window manager marks it (WM_STATE):
        "Normal", "Iconic", or None where no window manager holds it."""
        main = self.windows()[0][0]
        shown = self.x("xprop", "-id", main, "WM_STATE", must=False)
        found = re.search(r"window state: (\w+)", shown)
        return found.group(1) if found else None

    def window_class(self):
        main = self.windows()[0][0]
        return self.x("xprop", "-id", main, "WM_CLASS", must=False).strip()

    def visible_menus(self):
        """Geometry (x, y, width, height) of every freeglut menu now shown."""
        menus = []
        for line in self.x("xwininfo", "-root", "-tree").splitlines():
            if '"freeglut menu"' not in line:
                continue
            info = self.x("xwininfo", "-id", line.split()[0], must=False)
            if "IsViewable" not in info:
                continue
            value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
            menus.append((value("Absolute upper-left X"), value("Absolute upper-left Y"),
                          value("Width"), value("Height")))
        return menus

    def screenshot(self):
        return Picture(self.grab("-depth", "8", "ppm:-"))

    def save_png(self, path, left, top, width, height):
        self.grab("-crop", "%dx%d+%d+%d" % (width, height, left, top), "+repage", path)

    def grab(self, *args):
        return subprocess.run(["import", "-window", "root"] + list(args), env=self.env,
                              check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout

    def board_is_empty(self):
        picture = self.screenshot()
        return all(same_colour(picture.pixel(*self.point_pixel(c, r)), LATTICE_GREY)
                   for r in range(BOARD) for c in range(BOARD))

    def click(self, x, y, button=1):
        self.x("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def key(self, x, y, name):
        # With no window manager the keyboard follows the pointer.
        self.x("xdotool", "mousemove", str(x), str(y), "key", name)

    def resize_main(self, width, height):
        main = self.windows()[0][0]
        self.x("xdotool", "windowsize", main, str(width), str(height))
        margin_w, margin_h = WORLD_MARGINS
        want = [(width, height), (max(1, width - margin_w), max(1, height - margin_h))]
        self.wait_until(lambda: [(w[2], w[3]) for w in self.windows()] == want,
                        "the windows did not take the size %dx%d" % (width, height))

    def close_main(self):
        """Asks the game to close its main window as a window manager does
        when the user closes it: the ICCCM's WM_DELETE_WINDOW message."""
        send_delete_window(self.display, int(self.windows()[0][0], 16))

    def send_while_stopped(self, *xdotool):
        """Sends input (xdotool's arguments) while the game is stopped, so
        that the game finds all of it queued when it goes on and handles it
        in one pass of its event loop, with no timer of its own in between."""
        os.kill(self.process.pid, signal.SIGSTOP)
        try:
            self.x("xdotool", *xdotool)
            # The server answers this only after it has sent the game the
            # events of the input before it.
            self.x("xdotool", "getmouselocation")
        finally:
            os.kill(self.process.pid, signal.SIGCONT)

    def unmap_main(self):
        self.x("xdotool", "windowunmap", "--sync", self.windows()[0][0])

    def map_main(self):
        self.x("xdotool", "windowmap", "--sync", self.windows()[0][0])

    def cover(self, x, y, width, height):
        """Maps a white window of another client over (x, y, width, height)
        of the screen, above the game's; uncover() takes it away."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XDefaultRootWindow", "XCreateSimpleWindow"):
            getattr(x11, name).restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                            ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        for name in ("XMapRaised", "XDestroyWindow"):
            getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.cover_display = x11.XOpenDisplay(self.display.encode())
        check(self.cover_display, "cannot open " + self.display)
        root = x11.XDefaultRootWindow(self.cover_display)
        self.cover_window = x11.XCreateSimpleWindow(self.cover_display, root, x, y, width, height,
                                                    0, 0, 0xFFFFFF)
        x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
        x11.XStoreName(self.cover_display, self.cover_window, COVER_NAME.encode())
        x11.XMapRaised(self.cover_display, self.cover_window)
        x11.XSync(self.cover_display, 0)

    def uncover(self):
        self.x11.XDestroyWindow(self.cover_display, self.cover_window)
        self.x11.XSync(self.cover_display, 0)
        self.x11.XCloseDisplay(self.cover_display)
        self.cover_display = None

    # --- places on the screen -----------------------------------------

    def main_pixel(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def world_pixel(self, x, y):
        return self.main_pixel(WORLD_OFFSET[0] + x, WORLD_OFFSET[1] + y)

    def point_pixel(self, col, row, size=350, height=None):
        """The centre of a lattice point on the screen for a board of the
        given pixel size (size x height, square without a height): the
        middle pixel of its marker."""
        across, down = size // BOARD, (height or size) // BOARD
        return self.world_pixel(across * col + across // 2, down * (BOARD - 1 - row) + down // 2)

    # --- menus ---------------------------------------------------------

    def open_menu(self, x, y, button, entries):
        self.click(x, y, button)
        return self.menu_opened_at(x, y, entries)

    def menu_opened_at(self, x, y, entries):
        """Waits until the one menu shown is one opened by a press at (x, y),
        under the pointer, and checks that it has the given number of entries."""
        self.wait_until(lambda: [m[:2] for m in self.visible_menus()] == [(x, y)],
                        "no menu, or not one menu alone, opened under the pointer at (%d, %d)"
                        % (x, y))
        menu = self.visible_menus()[0]
        check(menu[3] == entries * MENU_ENTRY_HEIGHT + 2 * MENU_BORDER,
              "the menu is %d pixels high, not a menu of %d entries" % (menu[3], entries))
        return menu

    def choose(self, menu, entry, ends=False):
        left, top = menu[0], menu[1]
        middle = top + MENU_BORDER + entry * MENU_ENTRY_HEIGHT + MENU_ENTRY_HEIGHT // 2
        self.click(left + 20, middle)
        if not ends:
            self.wait_until(lambda: not self.visible_menus(), "the menu did not close")

    def main_menu(self, entry, button=1, where=(100, 350)):
        """Opens the main menu in the panel and clicks one of its entries:
        0 title, 1 blank, 2 "Nova hra", 3 "Konec" (which ends the game)."""
        self.choose(self.open_menu(*self.main_pixel(*where), button, 4), entry, entry == 3)

    def world_menu(self, entry):
        """Opens the board's menu with the middle button and clicks an entry:
        0 title, 1 blank, 2 to 4 "volba - a" to "volba - c"."""
        self.choose(self.open_menu(*self.world_pixel(300, 300), 2, 5), entry)


class ClientMessage(ctypes.Structure):
    """Xlib's XClientMessageEvent, in the 24 longs of an XEvent."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def send_delete_window(display_name, window):
    """Sends WM_PROTOCOLS / WM_DELETE_WINDOW to a window through Xlib, the
    message no command-line tool here sends."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(ClientMessage)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(display_name.encode())
    check(display, "cannot open the display " + display_name)
    try:
        message = ClientMessage(type=33, display=display, window=window, format=32,  # ClientMessage
                                message_type=xlib.XInternAtom(display, b"WM_PROTOCOLS", 0))
        message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        check(xlib.XSendEvent(display, window, 0, 0, ctypes.byref(message)),
              "XSendEvent failed")
    finally:
        xlib.XCloseDisplay(display)  # flushes the message


def icon_cardinals(icons):
    """The pixels of the PNG icons in the folder icons (a hicolor theme) as
    _NET_WM_ICON holds them: width, height, then 0xAARRGGBB row by row, for
    each size of WINDOW_ICON_SIZES."""
    cardinals = []
    for size in WINDOW_ICON_SIZES:
        width, height, pixels = read_png(
            os.path.join(icons, "%dx%d" % (size, size), "apps", "kvadrin.png"))
        cardinals += [width, height] + [a << 24 | r << 16 | g << 8 | b for r, g, b, a in pixels]
    return cardinals


def check_identity(game, icons):
    """The main window has the game's class and, as its _NET_WM_ICON, the
    pixels of the icons in the folder icons (see icon_cardinals), not, say,
    a window manager's stand-in."""
    check(game.window_class() == 'WM_CLASS(STRING) = "kvadrin", "Kvadrin"',
          "the window's class is %r" % game.window_class())
    icon = game.main_property("_NET_WM_ICON")
    check(icon, "the window has no icon")
    shown = [int(n) for n in icon.split("=", 1)[1].split(",")]
    check(shown == icon_cardinals(icons),
          "the window's icon (%d numbers, from %s) is not the game's icons of %s pixels"
          % (len(shown), shown[:2], WINDOW_ICON_SIZES))


def stones_problem(game, stones, size=350, height=None):
    """A picture check for game.wait_for_picture: stones maps (col, row) to
    the colours any one of which the middle of that point may show on a board
    of the given pixel size (size x height, square without a height)."""
    def problem(picture):
        for (col, row), colours in stones.items():
            pixel = picture.pixel(*game.point_pixel(col, row, size, height))
            if not any(same_colour(pixel, colour) for colour in colours):
                return "(%d,%d) at %dx%d pixels shows %s, not one of %s" % (
                    col, row, size, height or size, pixel, colours)
        return None
    return problem


def play_script(game, events, pieces, before_filling=lambda: None):
    """Plays click-script events as a person would and returns the log they
    wrote.  pieces is the recorded log cut at its press lines: after each press
    the game's log must reach its piece before the next event comes.
    before_filling runs just before the press that fills the board."""
    expected = ""
    for kind, col, row in events:
        if kind == "N":
            game.main_menu(2)
            game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
            continue
        check(pieces, "the script has more presses than the log")
        piece = pieces.pop(0)
        if "The game is over" in piece:
            before_filling()
        game.click(*game.point_pixel(col, row), 1 if kind == "L" else 3)
        expected += piece
        game.expect_log(expected, "after %s %d %d" % (kind, col, row))
    check(not pieces, "the log has more presses than the script")
    return expected


def run(test, binary, *args, screen=SCREEN, **start):
    """Runs test(game, *args) on a fresh game, on a screen of the given size,
    and reports like a test program; start goes to Game.start."""
    game = Game(screen)
    try:
        game.start(binary, **start)
        test(game, *args)
        report = SANITIZER_REPORT.search(game.errors())
        check(not report, "a sanitizer reported on standard error")
    except Failure as failure:
        print("FAIL:", failure)
        errors = game.errors()
        if errors:
            print("the game's standard error:\n" + errors[-2000:])
        return 1
    finally:
        game.finish()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit("a helper module: run one of the tests beside it")
