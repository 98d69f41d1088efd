#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the fuzz seeds that start from laid-out positions (see events.h).

Usage: layout_seeds.py OUTPUT_DIR

Games played by clicks from an empty board seldom get deep within a minute,
so these seeds start where they seldom arrive, each followed by presses on
its empty points, every press held to the plain search:

  full-*     near-full boards, the last empty points often in the corners
  draw-*     boards that end 50 : 50, full already or once the player fills
             the last point, some with a match score near its end
  ring-*     one side's ring, closed or open at a few points, around a
             roomy inside that holds stones of both sides, mostly in the
             corner of point 0
  walled-*   one side with a single candidate point, whose stone there
             leaves it none: the search's first child below the frontier
             then has no candidates (for the player, as the defend search
             meets it, and for the computer, as the attack search does);
             in walled-loop-* that side is far ahead on points and the
             other side can close a loop, so that the node above is not
             settled and its alike trials take what the child hands up
  pocket-*   a nearly empty board but for one side's diamond, open at its
             south point, around a hollow beside the corner of point 0, the
             other side's stones on most of the hollow's diagonal
             neighbours: the other side's trial stone in the hollow is
             taken when the diamond closes below it, and so is the empty
             hollow, though it is still that side's candidate by its
             diagonal stones

The positions are drawn from a fixed random seed, so the files come out the
same on every run.
"""
import os
import random
import sys

from script_to_input import event, layout, LAYOUT_ATTACKS, SYMMETRY_SHIFT

CORNERS = (0, 9, 90, 99)


def neighbours(cell):
    col, row = cell % 10, cell // 10
    return [c + 10 * r for c in range(col - 1, col + 2) for r in range(row - 1, row + 2)
            if (c, r) != (col, row) and 0 <= c < 10 and 0 <= r < 10]


def mirrored(cell, symmetry):
    """Where the layout puts the point `cell` under its symmetry (events.h)."""
    col, row = cell % 10, cell // 10
    if symmetry & 1:
        col = 9 - col
    if symmetry & 2:
        row = 9 - row
    if symmetry & 4:
        col, row = row, col
    return col + 10 * row


def laid_out(rand, cells, flags, count=None):
    """The layout of cells with the flags, then left presses on its empty
    points (where the layout's symmetry puts them) in a random order, at most
    count of them, each held to the plain search, taking the board's
    symmetries in turn for the checks at every point."""
    symmetry = flags >> SYMMETRY_SHIFT & 7
    empty = [mirrored(i, symmetry) for i, v in enumerate(cells) if v == 0]
    rand.shuffle(empty)
    return layout(cells, flags) + b"".join(
        event("L", cell % 10, cell // 10, index % 8, plain_search=True)
        for index, cell in enumerate(empty[:count]))


def near_full(rand):
    cells = [rand.choice((1, -1)) for _ in range(100)]
    empty = set(rand.sample(CORNERS, rand.randint(1, 4)))
    size = max(len(empty), rand.randint(1, 8))
    while len(empty) < size:
        empty.add(rand.randrange(100))
    for cell in empty:
        cells[cell] = 0
    return cells


def draw(rand, index):
    """Stripes of rows or of columns, one side each, so that no stone closes
    a loop: the player's stripe misses one point, or none."""
    rows = index % 2 == 0
    stripe = lambda cell: (cell // 10 if rows else cell % 10) % 2
    red = rand.randrange(2)
    cells = [1 if stripe(cell) == red else -1 for cell in range(100)]
    if index % 3 != 2:
        cells[rand.choice([c for c in range(100) if cells[c] == 1])] = 0
    return cells


def ring(rand, corner):
    """A board sparsely strewn with stones and a ring of one side, open at a
    few points or closed, around a roomy inside that holds stones of both
    sides.  A ring in the corner of point 0 holds the lowest candidates, the
    first ones a search tries."""
    density = rand.choice((0.1, 0.25))
    cells = [0 if rand.random() >= density else rand.choice((1, -1)) for _ in range(100)]
    side = rand.choice((1, -1))
    cols, rows = rand.randint(5, 9), rand.randint(5, 9)
    left, bottom = (0, 0) if corner else (rand.randint(0, 10 - cols), rand.randint(0, 10 - rows))
    wall = []
    for c in range(left, left + cols):
        for r in range(bottom, bottom + rows):
            cell = c + 10 * r
            if c in (left, left + cols - 1) or r in (bottom, bottom + rows - 1):
                cells[cell] = side
                wall.append(cell)
            else:
                cells[cell] = -side if rand.random() < 0.2 else side if rand.random() < 0.15 else 0
    for _ in range(rand.randint(0, 3)):
        cells[rand.choice(wall)] = 0
    return cells


def walled(rand, side, lead=(2, 12)):
    """A crowded board on which `side` has one candidate point, with no empty
    point beside it, and more points than the other side, by a lead drawn
    from the range `lead`: the counters then favour it, so that a value of 0
    handed up in place of theirs would show."""
    cells = [0 if rand.random() >= 0.7 else rand.choice((1, -1)) for _ in range(100)]
    last = rand.choice([c for c in range(100) if any(cells[n] == side for n in neighbours(c))])
    cells[last] = 0
    for cell in range(100):
        beside_side = any(cells[n] == side for n in neighbours(cell))
        if cell != last and cells[cell] == 0 and (beside_side or cell in neighbours(last)):
            cells[cell] = -side
    # Stones with no empty neighbour give no candidate to whoever owns them.
    inner = [c for c in range(100) if cells[c] == -side and all(cells[n] for n in neighbours(c))]
    rand.shuffle(inner)
    for cell in inner:
        if cells.count(side) > cells.count(-side) + rand.randint(*lead):
            break
        cells[cell] = side
    return cells


DIAMOND = ((1, 0), (-1, 0), (0, 1), (0, -1))
DIAGONALS = ((1, 1), (1, -1), (-1, 1), (-1, -1))


def open_diamond(cells, side, col, row, gap):
    """`side`'s diamond around the empty hollow (col, row), open at its
    point `gap` (an index of DIAMOND)."""
    wall = [col + dc + 10 * (row + dr) for dc, dr in DIAMOND]
    for cell in wall:
        cells[cell] = side
    cells[col + 10 * row] = cells[wall[gap]] = 0


def walled_loop(rand, side):
    """A walled side, as walled() lays it out, far enough ahead that the
    other side's loop leaves it ahead still, and an open diamond of the
    other side where no stone of the walled side is near enough to gain a
    candidate from its empty points."""
    while True:
        cells = walled(rand, side, lead=(30, 40))
        away = [c for c in range(100) if 0 < c % 10 < 9 and 0 < c // 10 < 9
                and all(cells[n] != side for near in neighbours(c) for n in neighbours(near))]
        if away:
            centre = rand.choice(away)
            open_diamond(cells, -side, centre % 10, centre // 10, rand.randrange(4))
            return cells


def pocket(rand):
    """A board with a few stones strewn and one side's diamond, open at its
    south point, around a hollow in the column beside point 0's, three or
    four of whose diagonal neighbours hold the other side's stones.  With
    the board nearly empty the searches try the diamond's points first and
    follow them deep."""
    density = rand.choice((0, 0.03, 0.06))
    cells = [0 if rand.random() >= density else rand.choice((1, -1)) for _ in range(100)]
    side = rand.choice((1, -1, -1))
    col, row = 1, rand.randint(1, 2)
    open_diamond(cells, side, col, row, DIAMOND.index((0, -1)))
    diagonals = [col + dc + 10 * (row + dr) for dc, dr in DIAGONALS]
    for cell in rand.sample(diagonals, rand.randint(3, 4)):
        cells[cell] = -side
    return cells


def seeds():
    rand = random.Random(18)
    for i in range(12):
        cells = near_full(rand)
        yield "full-%02d" % i, laid_out(rand, cells, rand.randrange(16) << 2)
    for i in range(6):
        cells = draw(rand, i)
        # The match score the input starts from comes from its first byte:
        # 1 + 4 k of the flags gives (1 + 4 k) % 10 : (1 + 4 k) // 10 wins.
        flags = (i * 3 % 16) << 2
        yield "draw-%02d" % i, laid_out(rand, cells, flags)
    for i in range(16):
        cells = ring(rand, corner=i % 3 != 2)
        # Swapping columns and rows keeps the ring in its corner.
        flags = LAYOUT_ATTACKS * (i % 2) | (4 * (i // 2 % 2)) << SYMMETRY_SHIFT
        yield "ring-%02d" % i, laid_out(rand, cells, flags, 12)
    for i in range(8):
        side = 1 if i % 2 == 0 else -1
        cells = walled(rand, side)
        yield "walled-%02d" % i, laid_out(rand, cells, LAYOUT_ATTACKS, 10)
    for i in range(4):
        cells = walled_loop(rand, 1 if i % 2 == 0 else -1)
        yield "walled-loop-%02d" % i, laid_out(rand, cells, LAYOUT_ATTACKS, 10)
    for i in range(12):
        cells = pocket(rand)
        flags = LAYOUT_ATTACKS * (i % 2) | (4 * (i // 2 % 2)) << SYMMETRY_SHIFT
        yield "pocket-%02d" % i, laid_out(rand, cells, flags, 12)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(sys.argv[1], name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
