"""Draws the game's icons from its own board: data/icons/hicolor/SIZE/apps/kvadrin.png.

  python3 data/make_icons.py [GAME [SCRIPT]]

Plays a recorded click script (by default tests/fixtures/capture.txt, a game
with captures on both sides) on the built game under a private Xvfb, the way
the window tests do, takes the 350x350 board subwindow and scales it with
ImageMagick to each icon size.  GAME defaults to build/ui/kvadrin.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "window"))
sys.path.insert(0, os.path.join(REPO, "docs"))

import kvadrin_window as kw  # noqa: E402
from make_screenshot import picture_after_game  # noqa: E402

SIZES = (48, 64, 128)
BOARD_PIXELS = 350


def icon_path(size):
    return os.path.join(HERE, "icons", "hicolor", "%dx%d" % (size, size), "apps", "kvadrin.png")


def scale(board_png, size):
    path = icon_path(size)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # -strip leaves out the time stamps, so the same board gives the same file.
    subprocess.run(["convert", board_png, "-resize", "%dx%d" % (size, size), "-strip",
                    "png:" + path], check=True)
    return path


def save_icons(game):
    with tempfile.TemporaryDirectory() as scratch:
        board = os.path.join(scratch, "board.png")
        game.save_png(board, *game.world_pixel(0, 0), BOARD_PIXELS, BOARD_PIXELS)
        for size in SIZES:
            print("saved", scale(board, size))


def main(game_binary, script):
    kw.require_tools(kw.TOOLS + (("convert", "imagemagick"),))
    return picture_after_game(game_binary, script, save_icons)


if __name__ == "__main__":
    args = sys.argv[1:]
    binary = args[0] if len(args) > 0 else os.path.join(REPO, "build", "ui", "kvadrin")
    script = args[1] if len(args) > 1 else os.path.join(REPO, "tests", "fixtures", "capture.txt")
    sys.exit(main(binary, script))
