# SPDX-License-Identifier: MIT
"""The game under a window manager, openbox, as a desktop runs it, and with
-iconic where there is none.

  window_manager_test.py GAME FIXTURES CASE

normal          a normal window (WM_STATE Normal) with the game's class and
                icon, whose size hints keep the position and size that
                freeglut set and add the minimum size, 350 x 340; its first
                move is the recorded one and Escape ends it with status 0
minimum_size    a resize request below the minimum size is held to it, in
                each direction on its own, and the board shrinks with the
                window to its 100 x 290 pixels; a larger one is granted
iconic_closed   with -iconic the window starts iconified (WM_STATE Iconic),
                with its class, icon and minimum size in place, and the
                window manager's close (WM_DELETE_WINDOW) while it is
                iconified ends the game with status 0
iconic_restored with -iconic, then restored as a task bar does it
                (_NET_ACTIVE_WINDOW): the board is drawn, the first move is
                the recorded one, "Nova hra" of the main menu clears the
                board and "Konec" ends the game with status 0
iconic_without_window_manager
                with -iconic on a display without a window manager, where
                nothing could iconify it: the window is shown at once, at
                its place and size, plays the first move as recorded and
                Escape ends it with status 0
"""

import os
import sys

import kvadrin_window as kw
from kvadrin_window import check

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, "..", "..", "data", "icons", "hicolor")
MINIMUM = (350, 340)
SIZE = (600, 400)


def first_move(fixtures):
    return kw.split_log(kw.read_file(os.path.join(fixtures, "newgame.log")))[0]


def size_hints(game):
    """WM_NORMAL_HINTS of the main window as xprop tells it, by line."""
    main = game.windows()[0][0]
    shown = game.x("xprop", "-id", main, "WM_NORMAL_HINTS", must=False)
    return [line.strip() for line in shown.splitlines()[1:]]


def wait_for_state(game, state):
    """Waits until openbox holds the main window in the state, with the
    class it read when it took the window on."""
    held = lambda: (game.window_state(), game.x("xprop", "-id", game.windows()[0][0], "-notype",
                                                 "_OB_APP_CLASS", must=False).strip())
    wanted = (state, '_OB_APP_CLASS = "Kvadrin"')
    try:
        game.wait_until(lambda: len(game.windows()) >= 1 and held() == wanted, "")
    except kw.Failure:
        raise kw.Failure("openbox holds the window as %s, not %s" % (held(), wanted))


def check_size_hints(game):
    hints = size_hints(game)
    for wanted in ("user specified location: 50, 50", "user specified size: 600 by 400",
                   "program specified minimum size: %d by %d" % MINIMUM):
        check(wanted in hints, "the size hints do not say %r: %s" % (wanted, hints))


def play_first_move(game, fixtures):
    game.click(*game.point_pixel(4, 4))
    game.expect_log(first_move(fixtures), "the first move")


def normal(game, fixtures):
    wait_for_state(game, "Normal")
    kw.check_identity(game, ICONS)
    check_size_hints(game)
    check([w[2:4] for w in game.windows()] == [SIZE, (350, 350)],
          "the windows are %s" % game.windows())
    play_first_move(game, fixtures)
    game.key(*game.point_pixel(5, 5), "Escape")
    check(game.exit_status() == 0, "Escape did not end the game with status 0")


def request_size(game, width, height, granted):
    """Asks for the main window's size as a program does and waits until the
    windows take the size granted (the board that size less the margins)."""
    main = game.windows()[0][0]
    game.x("xdotool", "windowsize", main, str(width), str(height))
    want = [granted, (granted[0] - kw.WORLD_MARGINS[0], granted[1] - kw.WORLD_MARGINS[1])]
    try:
        game.wait_until(lambda: [w[2:4] for w in game.windows()] == want, "")
    except kw.Failure:
        raise kw.Failure("asked for %dx%d, the windows are %s, not %s"
                         % (width, height, [w[2:4] for w in game.windows()], want))


def minimum_size(game, fixtures):
    wait_for_state(game, "Normal")
    request_size(game, 200, 100, MINIMUM)
    request_size(game, 300, 500, (350, 500))
    request_size(game, 700, 200, (700, 340))
    request_size(game, 1, 1, MINIMUM)
    request_size(game, 800, 600, (800, 600))
    game.key(*game.point_pixel(5, 5, 550), "Escape")
    check(game.exit_status() == 0, "Escape did not end the game with status 0")


def iconic_closed(game, fixtures):
    wait_for_state(game, "Iconic")
    kw.check_identity(game, ICONS)
    check_size_hints(game)
    game.close_main()
    check(game.exit_status() == 0,
          "the window manager's close of the iconified window did not end the game with 0")


def iconic_restored(game, fixtures):
    wait_for_state(game, "Iconic")
    kw.check_identity(game, ICONS)
    game.x("xdotool", "windowactivate", game.windows()[0][0])
    wait_for_state(game, "Normal")
    game.wait_until_drawn()
    play_first_move(game, fixtures)
    game.main_menu(2)
    game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
    game.main_menu(3)
    check(game.exit_status() == 0, '"Konec" did not end the restored game with status 0')


def iconic_without_window_manager(game, fixtures):
    check(game.window_state() is None, "a window manager holds the window")
    main, world = game.windows()
    check(main[1:] == ("Kvadrin", 600, 400, 50, 50) and world[2:] == (350, 350, 225, 25),
          "the windows are %s" % game.windows())
    play_first_move(game, fixtures)
    game.key(*game.point_pixel(5, 5), "Escape")
    check(game.exit_status() == 0, "Escape did not end the game with status 0")


CASES = {
    "normal": (normal, {"window_manager": True}),
    "minimum_size": (minimum_size, {"window_manager": True}),
    "iconic_closed": (iconic_closed, {"window_manager": True, "args": ["-iconic"],
                                      "shown": False}),
    "iconic_restored": (iconic_restored, {"window_manager": True, "args": ["-iconic"],
                                          "shown": False}),
    "iconic_without_window_manager": (iconic_without_window_manager, {"args": ["-iconic"]}),
}


def main(binary, fixtures, case):
    test, start = CASES[case]
    return kw.run(test, binary, fixtures, **start)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
