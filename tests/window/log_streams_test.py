"""The log never stops the game, wherever its standard output leads.

  log_streams_test.py GAME BOARD_AFTER CASE

CASE is one of the table below: the game starts with its standard output
closed, piped into a reader that goes away after the first line, or on
/dev/full.  In each, two moves by clicks are answered and drawn (the board on
the screen is the engine's after each move: both stones of each move shown),
and Escape ends the game with status 0.
"""

import os
import subprocess
import sys
import tempfile

import kvadrin_window as kw
from fixture_test import board_problem, engine_board
from kvadrin_window import check

MOVES = ((2, 3), (2, 4))  # the opening of the recorded game01


def start_closed():
    return {"stdout": subprocess.DEVNULL, "preexec_fn": lambda: os.close(1)}


def start_piped():
    return {"stdout": subprocess.PIPE}


def start_full():
    return {"stdout": open("/dev/full", "wb")}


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


# name: (Popen arguments of the game's standard output, the log's reader,
#        what must hold after the first move)
CASES = {
    "closed": (start_closed, None, fd1_is_dev_null),
    "pipe_to_head": (start_piped, ["head", "-n", "1"], head_took_the_first_line),
    "dev_full": (start_full, None, nothing),
}


def boards_after_each_move(tool):
    boards = []
    with tempfile.TemporaryDirectory() as scratch:
        script = os.path.join(scratch, "moves.txt")
        lines = ""
        for col, row in MOVES:
            lines += "L %d %d\n" % (col, row)
            with open(script, "w") as f:
                f.write(lines)
            boards.append(engine_board(tool, script))
    return boards


def test(game, tool, reader_command, after_first):
    reader = None
    if reader_command:
        reader = subprocess.Popen(reader_command, stdin=game.process.stdout,
                                  stdout=subprocess.PIPE)
        game.process.stdout.close()
    try:
        for number, ((col, row), cell) in enumerate(zip(MOVES, boards_after_each_move(tool))):
            game.click(*game.point_pixel(col, row))
            game.wait_for_picture(board_problem(game, cell),
                                  "move %d at (%d,%d) was not answered and drawn"
                                  % (number + 1, col, row))
            if number == 0:
                after_first(game, reader)
        game.key(*game.point_pixel(5, 5), "Escape")
        status = game.exit_status()
        check(status == 0, "Escape ended the game with status %d, not 0" % status)
    finally:
        if reader and reader.poll() is None:
            reader.kill()
            reader.wait()


if __name__ == "__main__":
    binary, tool, case = sys.argv[1:4]
    start, reader_command, after_first = CASES[case]
    sys.exit(kw.run(test, binary, tool, reader_command, after_first, **start()))
