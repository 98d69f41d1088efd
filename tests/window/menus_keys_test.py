# SPDX-License-Identifier: MIT
"""Both pop-up menus and the keys.

  menus_keys_test.py GAME FIXTURES

- the middle button over the panel opens nothing; its left and right buttons
  open the main menu of four entries; the title and the blank entry change
  nothing;
- the middle button over the board opens the board menu of five entries and
  never reaches the game (no press line); none of its entries changes the
  picture, and with the idle redraw on the game still answers at once;
- the keys P, r and p change nothing and write nothing;
- "Nova hra" clears the board and the next answer defends again;
- "Konec" ends the game with status 0.
"""

import os
import sys

import kvadrin_window as kw
from kvadrin_window import check

MAIN_AREA = (kw.MAIN_ORIGIN[0], kw.MAIN_ORIGIN[1], 600, 400)


def unchanged(game, reference, what):
    """Waits until the main window looks as it did before, menus closed."""
    game.wait_for_picture(
        lambda p: None if p.region(*MAIN_AREA) == reference else "the picture differs",
        what + " changed the picture")
    check(game.output() == "", what + " wrote to the log: %r" % game.output())


def test(game, fixtures):
    first_move = kw.split_log(kw.read_file(os.path.join(fixtures, "newgame.log")))[0]
    reference = game.screenshot().region(*MAIN_AREA)

    game.click(*game.main_pixel(100, 350), 2)
    # Exactly one menu opens, under the left press: the middle one opened none.
    game.main_menu(0, button=1, where=(60, 330))
    unchanged(game, reference, 'the middle button over the panel or "Hlavni menu"')
    game.main_menu(1, button=3)
    unchanged(game, reference, "the main menu's blank entry")

    for entry in range(5):
        game.world_menu(entry)
        unchanged(game, reference, "entry %d of the board menu" % entry)

    for where in (game.point_pixel(5, 5), game.main_pixel(100, 350)):
        for key in ("P", "r", "p"):
            game.key(*where, key)
    unchanged(game, reference, "the keys P, r and p")

    # The idle redraw is on now ("volba - c" came last) and the board menu's
    # middle presses printed nothing: the log is exactly the first move's.
    game.click(*game.point_pixel(4, 4), 1)
    game.expect_log(first_move, "the first move")

    game.main_menu(2)
    game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
    game.click(*game.point_pixel(4, 4), 1)
    game.expect_log(first_move + first_move, "the first move of the new game")

    game.main_menu(3)
    check(game.exit_status() == 0, '"Konec" did not end the game with status 0')


if __name__ == "__main__":
    sys.exit(kw.run(test, *sys.argv[1:3]))
