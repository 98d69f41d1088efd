# SPDX-License-Identifier: MIT
"""Takes docs/screenshot.png: the game's main window during a game.

  python3 docs/make_screenshot.py [GAME [SCRIPT [PICTURE]]]

Plays a recorded click script (by default tests/fixtures/capture.txt, a
game with captures on both sides) on the built game under a private Xvfb, the
way the window tests do, and saves the 600x400 main window.  GAME defaults to
the game of build/ (scripts/test.sh) or else of build-play/ (scripts/play.sh),
and PICTURE to docs/screenshot.png, both from the repository.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "window"))

import kvadrin_window as kw  # noqa: E402


def shows_last_answer(game, log):
    answer = re.findall(r"^Tah pocitace je (\d+)$", log, re.M)
    if not answer:
        return True
    col, row = int(answer[-1]) % 10, int(answer[-1]) // 10
    pixel = game.screenshot().pixel(*game.point_pixel(col, row))
    return any(kw.same_colour(pixel, c) for c in (kw.COMPUTER_MARKER, kw.COMPUTER_AREA))


def still(game):
    """A condition for game.wait_until: two screenshots in a row are the same."""
    last = []

    def same_as_last():
        picture = game.screenshot().data
        was = last[:1]
        last[:] = [picture]
        return was == [picture]
    return same_as_last


def picture_after_game(game_binary, script, take):
    """Plays `script` on the game until its last answer is shown, then calls
    take(game) for the picture; 0 when it worked, 1 after saying why not."""
    recorded = kw.read_file(os.path.splitext(script)[0] + ".log")
    game = kw.Game()
    try:
        game.start(game_binary)
        log = kw.play_script(game, kw.parse_script(kw.read_file(script)), kw.split_log(recorded))
        # The last answer is logged before the board and then the panel
        # show it.
        game.wait_until(lambda: shows_last_answer(game, log), "the last answer is not shown")
        game.wait_until(still(game), "the windows did not stop drawing")
        take(game)
    except kw.Failure as failure:
        print("failed:", failure)
        return 1
    finally:
        game.finish()
    return 0


def main(game_binary, script, picture):
    left, top = kw.MAIN_ORIGIN
    status = picture_after_game(game_binary, script,
                                lambda game: game.save_png(picture, left, top, 600, 400))
    if status == 0:
        print("saved", picture)
    return status


BUILDS = ("build", "build-play")


def built_game():
    """The game of the first build that has one, or None."""
    for build in BUILDS:
        game = os.path.join(REPO, build, "ui", "kvadrin")
        if os.access(game, os.X_OK):
            return game
    return None


def game_and_script(args):
    """The game and the click script from the command line or the defaults;
    exits with one line when either is missing."""
    binary = args[0] if len(args) > 0 else built_game()
    script = args[1] if len(args) > 1 else os.path.join(REPO, "tests", "fixtures", "capture.txt")
    if binary is None:
        sys.exit("no game built in %s: run scripts/play.sh or scripts/test.sh first, or name the "
                 "game" % " or ".join(b + "/" for b in BUILDS))
    log = os.path.splitext(script)[0] + ".log"
    for path, what in ((binary, "game"), (script, "click script"), (log, "recorded log")):
        if not os.path.isfile(path):
            sys.exit("no %s at %s" % (what, path))
    return binary, script


if __name__ == "__main__":
    args = sys.argv[1:]
    binary, script = game_and_script(args)
    picture = args[2] if len(args) > 2 else os.path.join(HERE, "screenshot.png")
    sys.exit(main(binary, script, picture))
