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
- a press that closes an open menu, either menu, over the board or the panel,
  with any button, does nothing else: no press line, no stone; it opens the
  menu of the window and button pressed, as it would with no menu open;
- a menu stays open when the main window is unmapped and mapped again, and
  on Escape over the menu; the press that closes it then does nothing else;
- the press after a menu was closed, by choosing an entry or by a press,
  plays, even when the game finds both presses queued together;
- "Nova hra" clears the board and the next answer defends again;
- "Konec" ends the game with status 0;
- in a second game, Escape over the board with the main menu open ends the
  game with status 0.
"""

import os
import sys

import kvadrin_window as kw
from kvadrin_window import check

MAIN_AREA = (kw.MAIN_ORIGIN[0], kw.MAIN_ORIGIN[1], 600, 400)

# Where the menus are opened: no point used below lies under either.
MAIN_MENU_AT = (100, 350)  # in the main window
WORLD_MENU_AT = (300, 300)  # in the board subwindow
PANEL_PRESS_AT = (100, 200)  # in the main window, above the main menu's place

# The menu that a press opens when it closes another, by the place and the
# button of the press: freeglut opens the menu of the window pressed.
MENU_REOPENED = {("board", 2): 5, ("panel", 1): 4, ("panel", 3): 4}


def unchanged(game, reference, what):
    """Waits until the main window looks as it did before, menus closed."""
    def problem(picture):
        if picture.region(*MAIN_AREA) == reference:
            return None
        return "the picture differs" + ("; the log: %r" % game.output() if game.output() else "")
    game.wait_for_picture(problem, what + " changed the picture")
    check(not game.visible_menus(), what + " left a menu open")
    check(game.output() == "", what + " wrote to the log: %r" % game.output())


def open_main_menu(game):
    return game.open_menu(*game.main_pixel(*MAIN_MENU_AT), 1, 4)


def open_world_menu(game):
    return game.open_menu(*game.world_pixel(*WORLD_MENU_AT), 2, 5)


def closing_presses(game, reference):
    """Each menu closed by a press of each button over a board point where a
    left press would play, and over the panel."""
    places = {"board": game.point_pixel(2, 2), "panel": game.main_pixel(*PANEL_PRESS_AT)}
    for menu, open_it in (("the main menu", open_main_menu), ("the board menu", open_world_menu)):
        for place, where in places.items():
            for button in (1, 2, 3):
                open_it(game)
                game.click(*where, button)
                reopened = MENU_REOPENED.get((place, button))
                if reopened:
                    game.choose(game.menu_opened_at(*where, reopened), 0)
                unchanged(game, reference,
                          "button %d over the %s closing %s" % (button, place, menu))


def menu_left_open(game, reference):
    """An unmap and Escape over the menu leave the menu open; the press that
    closes it is a closing press like any other."""
    menu = open_main_menu(game)
    game.unmap_main()
    game.map_main()
    check(game.visible_menus() == [menu], "unmapping the main window closed its menu")
    game.key(menu[0] + 20, menu[1] + menu[3] // 2, "Escape")
    game.click(*game.point_pixel(2, 2), 1)
    unchanged(game, reference, "the press closing the menu left open by an unmap and Escape")
    check(game.process.poll() is None, "Escape over the menu ended the game")


def queued_presses(game, first_move, log):
    """A press that closes a menu and a press that plays, queued together:
    the game handles both in one pass of its event loop, and the second
    plays as it would alone."""
    def left_click(x, y):
        return ["mousemove", str(x), str(y), "click", "1"]

    play = left_click(*game.point_pixel(4, 4))
    frame = lambda menu: (menu[0] + kw.MENU_BORDER // 2, menu[1] + menu[3] // 2)
    cases = (
        ("a left press over the board closing the main menu", open_main_menu,
         lambda menu: left_click(*game.point_pixel(2, 2))),
        ("a middle press over the panel closing the main menu", open_main_menu,
         lambda menu: ["mousemove", *map(str, game.main_pixel(*PANEL_PRESS_AT)), "click", "2"]),
        ("a press on the main menu's frame", open_main_menu, lambda menu: left_click(*frame(menu))),
        ("a left press over the board closing the board menu", open_world_menu,
         lambda menu: left_click(*game.point_pixel(2, 2))),
    )
    for what, open_it, closing in cases:
        game.main_menu(2)
        game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
        menu = open_it(game)
        game.send_while_stopped(*closing(menu), *play)
        log += first_move
        game.expect_log(log, "the move queued after " + what)
        check(not game.visible_menus(), what + " left a menu open")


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

    closing_presses(game, reference)
    menu_left_open(game, reference)

    # The idle redraw is on now ("volba - c" came last of the board menu's
    # entries) and no press so far reached the game: after the main menu's
    # title the log is exactly the first move's.
    game.main_menu(0)
    game.click(*game.point_pixel(4, 4), 1)
    game.expect_log(first_move, "the first move")

    game.main_menu(2)
    game.wait_until(game.board_is_empty, '"Nova hra" did not clear the board')
    game.click(*game.point_pixel(4, 4), 1)
    log = first_move + first_move
    game.expect_log(log, "the first move of the new game")

    queued_presses(game, first_move, log)

    game.main_menu(3)
    check(game.exit_status() == 0, '"Konec" did not end the game with status 0')


def escape_with_menu_open(game):
    """Escape reaches the game with a menu open, from over the board."""
    open_main_menu(game)
    game.key(*game.point_pixel(5, 5), "Escape")
    check(game.exit_status() == 0, "Escape with the main menu open did not end the game")
    check(game.output() == "", "Escape with the main menu open wrote %r" % game.output())


if __name__ == "__main__":
    sys.exit(kw.run(test, *sys.argv[1:3]) or kw.run(escape_with_menu_open, sys.argv[1]))
