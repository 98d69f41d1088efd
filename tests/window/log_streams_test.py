# SPDX-License-Identifier: MIT
"""The log never stops the game, wherever its standard output leads.

  log_streams_test.py GAME REPLAY CASE [FIXTURES]

CASE is one of the table below.  Where the log cannot be written (standard
output closed, piped into a reader that goes away after the first line, or on
/dev/full) two moves by clicks are answered and drawn (the board on the screen
is the engine's after each move: both stones of each move shown), and Escape
ends the game with status 0; the full device's error is then named once on
standard error, while a closed standard output (on /dev/null) and a reader
that left on purpose get no line there.

Where the reader stops reading, the game goes on as usual:
- paused_terminal: the game's terminal is paused as Ctrl-S does; moves and
  presses are answered and drawn, and once Ctrl-Q resumes it the log arrives
  whole, byte for byte as the engine writes it.
- unread_pipe: a pipe that nobody reads fills (thousands of right presses, each
  a press line, more than the pipe holds); moves are still answered and drawn
  and Escape still ends the game with status 0.  The pipe then holds the start
  of the log, and one line on standard error counts the lines that never
  reached it.
- read_after_moves: the same flood of presses and then the recorded game c01,
  all into a pipe that is read only after the last move: the log is the
  engine's for the presses and then the recorded c01.log, byte for byte.
- sigint, sigterm, sighup: after two moves and presses that placed nothing,
  into a pipe read only afterwards, the signal ends the game: every line
  written before it is in the log, and the process ended by that signal.
- sigint_unread, sigterm_unread, sighup_unread: the signal while the pipe is
  full and nobody reads it: the game still ends by the signal, after at most
  about a second, and one line on standard error counts the lines lost.
- background_job: started in the background of its terminal by a shell with
  job control, the terminal set to stop background writers (stty tostop): the
  game never stops for the terminal; moves are answered and drawn and the log
  reaches the terminal, byte for byte.
Times on the log's time lines are masked, as in the recorded logs.
"""

import atexit
import fcntl
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import tty

import kvadrin_window as kw
from fixture_test import board_problem
from kvadrin_window import check

MOVES = ((2, 3), (2, 4))  # the opening of the recorded game01
# After MOVES, presses that place nothing: a right press on an empty point, a
# left and a right press on the player's own stones.
IDLE_PRESSES = (("R", 7, 7), ("L", 2, 3), ("R", 2, 4))
FLOOD_POINT = (9, 9)
FLOOD = 8000  # press lines of 10 bytes each: more than a 64 KiB pipe holds
NOTICE = re.compile(r"^kvadrin: (\d+) lines of the log were dropped: its reader did not "
                    r"read them$", re.M)


def start_closed():
    return {"stdout": subprocess.DEVNULL, "preexec_fn": lambda: os.close(1)}


def start_piped():
    return {"stdout": subprocess.PIPE}


def start_full():
    return {"stdout": open("/dev/full", "wb")}


def start_on_terminal():
    return {"flow_control": True}


class BackgroundTerminal:
    """A pseudo-terminal with TOSTOP set, the controlling terminal of a shell
    with job control (bash's set -m) that starts the game as a background job
    and waits for it: the terminal's foreground stays the shell's process
    group, and a background process that writes to it would be stopped by
    SIGTTOU."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        attributes = termios.tcgetattr(self.slave)
        attributes[3] |= termios.TOSTOP
        termios.tcsetattr(self.slave, termios.TCSANOW, attributes)
        self.reader = PipeReader(os.fdopen(self.master, "rb", buffering=0))

    def launcher(self, binary):
        """A script that starts binary as a background job and ends as it does."""
        script = tempfile.NamedTemporaryFile("w", prefix="kvadrin-job-", suffix=".sh",
                                             delete=False)
        # wait returns when the job ends or stops; a stopped game is said so
        # and killed, so that it does not linger in the background.
        script.write('#!/bin/bash\nset -m\n"%s" &\nwait $!\nstatus=$?\n'
                     'if [ -n "$(jobs -s)" ]; then\n'
                     '  echo "the background game was stopped" >&2\n  kill -KILL %%1\n'
                     '  exit 1\nfi\nexit $status\n' % binary)
        script.close()
        os.chmod(script.name, 0o755)
        atexit.register(os.unlink, script.name)
        return script.name

    def popen_arguments(self):
        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(1, termios.TIOCSCTTY, 0)
        return {"stdout": self.slave, "preexec_fn": controlling_terminal}


BACKGROUND = None  # the terminal of the background_job case


def start_in_background():
    return BACKGROUND.popen_arguments()


# --- the engine's side ---------------------------------------------------

def script_text(events):
    return "".join("N\n" if kind == "N" else "%s %d %d\n" % (kind, col, row)
                   for kind, col, row in events)


def run_tool(tool, events, *options):
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "script.txt")
        with open(script, "w") as f:
            f.write(script_text(events))
        return subprocess.run([tool, *options, script], check=True,
                              stdout=subprocess.PIPE).stdout.decode("latin-1")


def engine_log(tool, events):
    return run_tool(tool, events)


def engine_board_after(tool, events):
    rows = run_tool(tool, events, "--board").split()
    check(len(rows) == 10 and all(len(r) == 10 for r in rows), "unreadable engine board")
    return lambda col, row: rows[9 - row][col]


def moves_events(moves=MOVES):
    return [("L", col, row) for col, row in moves]


# --- the game's side -----------------------------------------------------

def play_moves(game, tool, moves=MOVES, after_move=lambda number: None):
    """Plays the moves by clicks, each answered and drawn before the next: the
    board on the screen is the engine's after it."""
    events = moves_events(moves)
    for number, (_, col, row) in enumerate(events):
        game.click(*game.point_pixel(col, row))
        game.wait_for_picture(board_problem(game, engine_board_after(tool, events[: number + 1])),
                              "move %d at (%d,%d) was not answered and drawn"
                              % (number + 1, col, row))
        after_move(number)


def press(game, kind, col, row):
    game.click(*game.point_pixel(col, row), 1 if kind == "L" else 3)


def handled_so_far(game):
    """Opens the board menu and takes its title, which writes nothing: once
    the menu has come and gone, the game has handled every earlier press."""
    game.world_menu(0)


def flood(game):
    """FLOOD right presses at FLOOD_POINT, one every millisecond."""
    x, y = game.point_pixel(*FLOOD_POINT)
    game.x("xdotool", "mousemove", str(x), str(y), "click", "--repeat", str(FLOOD),
           "--delay", "1", "3")


def flood_events():
    return [("R",) + FLOOD_POINT] * FLOOD


def pipe_is_full(game):
    """Waits until the game's log has filled the pipe that nobody reads.  The
    pipe keeps its bytes in pages and starts a new page for a write that the
    last one cannot take whole, so a full pipe may hold up to a page less
    than its size."""
    fd = game.process.stdout.fileno()
    full = fcntl.fcntl(fd, fcntl.F_GETPIPE_SZ) - os.sysconf("SC_PAGE_SIZE")

    def held():
        return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]
    game.wait_until(lambda: held() >= full, "the log did not fill the pipe")


class PipeReader:
    """Reads the game's log pipe to its end on a thread of its own."""

    def __init__(self, pipe):
        self.pipe = pipe
        self.data = bytearray()
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self.pipe.fileno(), 65536)
            except OSError:  # a terminal's master once its last slave is closed
                break
            if not chunk:
                break
            with self.lock:
                self.data += chunk

    def text(self):
        with self.lock:
            return self.data.decode("latin-1")

    def to_end(self):
        self.thread.join(kw.WAIT)
        check(not self.thread.is_alive(), "the log's pipe was not closed")
        return self.text()


def read_to_end(game):
    return PipeReader(game.process.stdout).to_end()


def expect_same(expected, seen, what):
    seen = kw.mask_times(seen)
    check(seen == expected, "%s differs\n%s" % (what, kw.first_difference(expected, seen)))


def notices(game):
    return [int(n) for n in NOTICE.findall(game.errors())]


def game_lines(game):
    """The game's own lines on standard error, those it starts with its name."""
    return [line for line in game.errors().splitlines() if line.startswith("kvadrin:")]


def escape_ends(game):
    game.key(*game.point_pixel(5, 5), "Escape")
    status = game.exit_status()
    check(status == 0, "Escape ended the game with status %d, not 0" % status)


# --- the cases -----------------------------------------------------------

def fd1_is_dev_null(game, reader):
    target = os.readlink("/proc/%d/fd/1" % game.process.pid)
    check(target == "/dev/null", "standard output was opened on %s, not /dev/null" % target)


def head_took_the_first_line(game, reader):
    """Between the moves: the reader read the first press line and left."""
    try:
        first = reader.communicate(timeout=kw.WAIT)[0].decode()
    except subprocess.TimeoutExpired:
        raise kw.Failure("head did not end after the first line")
    check(first == "??: %d x %d\n" % MOVES[0], "head read %r" % first)


def nothing(game, reader):
    pass


def log_not_written(reader_command, after_first, errors=()):
    """errors: the game's lines on standard error once it has ended."""
    def test(game, tool):
        reader = None
        if reader_command:
            reader = subprocess.Popen(reader_command, stdin=game.process.stdout,
                                      stdout=subprocess.PIPE)
            game.process.stdout.close()
        try:
            def after_move(number):
                if number == 0:
                    after_first(game, reader)
            play_moves(game, tool, after_move=after_move)
            escape_ends(game)
            check(game_lines(game) == list(errors), "standard error holds %r, not %r"
                  % (game_lines(game), list(errors)))
        finally:
            if reader and reader.poll() is None:
                reader.kill()
                reader.wait()
    return test


def paused_terminal(game, tool):
    game.pause_terminal()
    play_moves(game, tool)
    for event in IDLE_PRESSES:
        press(game, *event)
    handled_so_far(game)
    check(game.output() == "", "the paused terminal showed %r" % game.output())
    game.resume_terminal()
    events = moves_events() + list(IDLE_PRESSES)
    game.expect_log(engine_log(tool, events), "after Ctrl-Q")
    escape_ends(game)
    check(not notices(game), "a line of the log was dropped: %s" % game.errors())


def start_of_log_and_notice(game, tool, events):
    """The game ended while nobody read its pipe: the pipe holds the start of
    the log, and one line on standard error counts the lines that it lacks."""
    expected = engine_log(tool, events)
    held = kw.mask_times(read_to_end(game))
    check(len(held) < len(expected) and expected.startswith(held),
          "the pipe holds %d bytes, not the start of the %d-byte log" % (len(held), len(expected)))
    lost = expected.count("\n") - held.count("\n")
    check(notices(game) == [lost], "standard error does not count the %d lines lost, once:\n%s"
          % (lost, game.errors()[-2000:]))


def unread_pipe(game, tool):
    flood(game)
    pipe_is_full(game)
    play_moves(game, tool)
    escape_ends(game)
    start_of_log_and_notice(game, tool, flood_events() + moves_events())


def read_after_moves(game, tool, fixtures):
    flood(game)
    pipe_is_full(game)
    script = kw.parse_script(kw.read_file(os.path.join(fixtures, "c01.txt")))
    pieces = kw.split_log(kw.read_file(os.path.join(fixtures, "c01.log")))
    check(len(pieces) == sum(kind != "N" for kind, _, _ in script), "c01's log and script differ")
    piece = 0
    for number, event in enumerate(script):
        if event[0] == "N":
            game.main_menu(2)
            game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
            continue
        press(game, *event)
        if "red:" in pieces[piece]:
            game.wait_for_picture(board_problem(game, engine_board_after(tool, script[: number + 1])),
                                  "c01's event %d was not answered and drawn" % (number + 1))
        piece += 1
    handled_so_far(game)
    reader = PipeReader(game.process.stdout)
    expected = engine_log(tool, flood_events()) + "".join(pieces)
    game.wait_until(lambda: len(reader.text()) >= len(expected),
                    "the log stopped short once read")
    escape_ends(game)
    expect_same(expected, reader.to_end(), "the log read after the moves")
    check(not notices(game), "a line of the log was dropped: %s" % game.errors())


def ended_by(game, number):
    try:
        status = game.process.wait(kw.WAIT)
    except subprocess.TimeoutExpired:
        raise kw.Failure("%s did not end the game" % signal.Signals(number).name)
    check(status == -number, "after %s the game ended with status %d, not by the signal"
          % (signal.Signals(number).name, status))


def ends_by_signal(number):
    def test(game, tool):
        play_moves(game, tool)
        for event in IDLE_PRESSES:
            press(game, *event)
        handled_so_far(game)
        game.process.send_signal(number)
        ended_by(game, number)
        events = moves_events() + list(IDLE_PRESSES)
        expect_same(engine_log(tool, events), read_to_end(game),
                    "the log after %s" % signal.Signals(number).name)
        check(not notices(game), "a line of the log was dropped: %s" % game.errors())
    return test


def ends_by_signal_unread(number):
    def test(game, tool):
        flood(game)
        pipe_is_full(game)
        play_moves(game, tool, MOVES[:1])
        game.process.send_signal(number)
        ended_by(game, number)
        start_of_log_and_notice(game, tool, flood_events() + moves_events(MOVES[:1]))
    return test


def background_job(game, tool):
    os.close(BACKGROUND.slave)
    play_moves(game, tool)
    events = moves_events()
    expected = engine_log(tool, events)
    game.wait_until(lambda: len(BACKGROUND.reader.text()) >= len(expected),
                    "the log did not reach the terminal")
    escape_ends(game)
    expect_same(expected, BACKGROUND.reader.text(), "the log on the terminal")


# name: (Popen arguments of the game, the test)
CASES = {
    "closed": (start_closed, log_not_written(None, fd1_is_dev_null)),
    "pipe_to_head": (start_piped, log_not_written(["head", "-n", "1"], head_took_the_first_line)),
    "dev_full": (start_full, log_not_written(
        None, nothing, ["kvadrin: the log could not be written: No space left on device"])),
    "paused_terminal": (start_on_terminal, paused_terminal),
    "unread_pipe": (start_piped, unread_pipe),
    "read_after_moves": (start_piped, read_after_moves),
    "sigint": (start_piped, ends_by_signal(signal.SIGINT)),
    "sigterm": (start_piped, ends_by_signal(signal.SIGTERM)),
    "sighup": (start_piped, ends_by_signal(signal.SIGHUP)),
    "sigint_unread": (start_piped, ends_by_signal_unread(signal.SIGINT)),
    "sigterm_unread": (start_piped, ends_by_signal_unread(signal.SIGTERM)),
    "sighup_unread": (start_piped, ends_by_signal_unread(signal.SIGHUP)),
    "background_job": (start_in_background, background_job),
}


if __name__ == "__main__":
    binary, tool, case = sys.argv[1:4]
    start, test = CASES[case]
    if case == "background_job":
        BACKGROUND = BackgroundTerminal()
        binary = BACKGROUND.launcher(binary)
    sys.exit(kw.run(test, binary, tool, *sys.argv[4:], **start()))
