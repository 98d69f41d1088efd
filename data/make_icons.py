# SPDX-License-Identifier: MIT
"""Draws the game's icons: data/icons/hicolor/SIZE/apps/kvadrin.{png,svg}.

  python3 data/make_icons.py [DIR]

Writes the PNGs at every size of SIZES and the scalable SVG under DIR
(data/icons/hicolor by default).  It needs no build of the game and nothing
but Python's standard library.

The motif is a corner of the board in the game's colours, on a transparent
background: three by three lattice points, a red square that the player owns
(four red corners, filled, joined by thick red lines), a blue triangle that
the computer owns (three blue corners) and two empty grey points.  Each size
places its points and stones on whole pixels and leaves out what would be
noise there: the lattice's lines come at 24 pixels, its diagonals at 48.
The SVG is the 256-pixel drawing.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48, 64, 128, 256)
SCALABLE_SIZE = 256

# The board view's colours (ui/board_view.cpp), as 8-bit RGB.
LATTICE = (102, 102, 102)
PLAYER_MARKER = (255, 102, 51)
COMPUTER_MARKER = (51, 102, 255)
PLAYER_AREA = (255, 51, 51)
COMPUTER_AREA = (77, 102, 255)

# Per size, in pixels: the first point's centre, the spacing of the points,
# half the side of a stone and of an empty point, the widths of the lattice's
# lines (0: none), of its diagonals (0: none) and of an owned area's edges.
# Centres fall on pixel corners, so even sides and widths stay sharp.
LAYOUTS = {
    16: (3, 5, 2, 1, 0, 0, 2),
    24: (4, 8, 3, 1, 1, 0, 2),
    32: (6, 10, 4, 2, 2, 0, 4),
    48: (8, 16, 5, 2, 2, 1, 4),
    64: (10, 22, 6, 3, 2, 2, 6),
    128: (20, 44, 11, 5, 4, 3, 10),
    256: (40, 88, 22, 10, 6, 5, 20),
}

# Points as (column, row), row 0 at the bottom as on the board.
PLAYER_SQUARE = ((0, 0), (1, 0), (1, 1), (0, 1))
COMPUTER_TRIANGLE = ((1, 2), (2, 2), (2, 1))
EMPTY_POINTS = ((0, 2), (2, 0))


# --- the motif as shapes ------------------------------------------------

def rect(x0, y0, x1, y1, colour):
    return ("polygon", ((x0, y0), (x1, y0), (x1, y1), (x0, y1)), colour)


def line(a, b, width, colour):
    """A segment of the given width with square ends, as a polygon."""
    (ax, ay), (bx, by) = a, b
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    dx, dy = (bx - ax) / length * width / 2, (by - ay) / length * width / 2
    return ("polygon", ((ax - dx + dy, ay - dy - dx), (bx + dx + dy, by + dy - dx),
                        (bx + dx - dy, by + dy + dx), (ax - dx - dy, ay - dy + dx)), colour)


def motif(size):
    """The icon of one size as shapes in pixel coordinates (y down), drawn in
    order: the lattice, the points, then the owned areas over them, as the
    board view draws them."""
    first, spacing, stone, empty, lattice, diagonal, edge = LAYOUTS[size]

    def at(point):
        col, row = point
        return (first + spacing * col, first + spacing * (2 - row))

    shapes = []
    every = [(c, r) for r in range(3) for c in range(3)]
    if lattice:
        # A line of odd width lies half a pixel off the centres, on whole
        # pixels, rather than blurred over two.
        nudge = (lattice % 2) / 2
        for k in range(3):
            (x0, y0), (x1, y1) = at((0, k)), at((2, k))
            shapes.append(line((x0, y0 + nudge), (x1, y1 + nudge), lattice, LATTICE))
            (x0, y0), (x1, y1) = at((k, 0)), at((k, 2))
            shapes.append(line((x0 + nudge, y0), (x1 + nudge, y1), lattice, LATTICE))
    if diagonal:
        for c in range(2):
            for r in range(2):
                shapes.append(line(at((c, r)), at((c + 1, r + 1)), diagonal, LATTICE))
                shapes.append(line(at((c + 1, r)), at((c, r + 1)), diagonal, LATTICE))
    for point in every:
        x, y = at(point)
        if point in EMPTY_POINTS:
            shapes.append(rect(x - empty, y - empty, x + empty, y + empty, LATTICE))
        else:
            colour = PLAYER_MARKER if point in PLAYER_SQUARE else COMPUTER_MARKER
            shapes.append(rect(x - stone, y - stone, x + stone, y + stone, colour))
    for corners, colour in ((PLAYER_SQUARE, PLAYER_AREA), (COMPUTER_TRIANGLE, COMPUTER_AREA)):
        outline = [at(p) for p in corners]
        shapes.append(("polygon", tuple(outline), colour))
        for a, b in zip(outline, outline[1:] + outline[:1]):
            shapes.append(line(a, b, edge, colour))
    return shapes


# --- drawing shapes into pixels ------------------------------------------

SUBSAMPLES = 4  # per pixel and axis: the edges' anti-aliasing


def inside(polygon, x, y):
    """Whether (x, y) lies inside a convex polygon, either winding."""
    sign = 0
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
        if cross:
            if sign and (cross > 0) != (sign > 0):
                return False
            sign = cross
    return True


def coverage(polygon, px, py):
    steps = [(k + 0.5) / SUBSAMPLES for k in range(SUBSAMPLES)]
    hits = sum(inside(polygon, px + sx, py + sy) for sy in steps for sx in steps)
    return hits / (SUBSAMPLES * SUBSAMPLES)


def render(shapes, size):
    """Straight-alpha RGBA floats, row by row from the top, every shape
    composited over the ones before it on a transparent canvas."""
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for _, polygon, colour in shapes:
        xs, ys = [p[0] for p in polygon], [p[1] for p in polygon]
        for py in range(max(0, int(min(ys))), min(size, int(max(ys)) + 1)):
            for px in range(max(0, int(min(xs))), min(size, int(max(xs)) + 1)):
                alpha = coverage(polygon, px, py)
                if alpha:
                    over(pixels[py * size + px], colour, alpha)
    return pixels


def over(pixel, colour, alpha):
    below = pixel[3] * (1 - alpha)
    total = alpha + below
    for k in range(3):
        pixel[k] = (colour[k] * alpha + pixel[k] * below) / total
    pixel[3] = total


def rgba_bytes(pixels, size):
    rows = []
    for y in range(size):
        row = bytearray([0])  # no filter
        for r, g, b, a in pixels[y * size : (y + 1) * size]:
            if a < 0.5 / 255:
                row += b"\0\0\0\0"
            else:
                row += bytes(int(round(v)) for v in (r, g, b)) + bytes([int(round(a * 255))])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, data):
    """A PNG of 8-bit RGBA with nothing in it but the picture, so that the
    same drawing always gives the same file."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))


# --- the scalable icon ---------------------------------------------------

def svg(shapes, size):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- SPDX-License-Identifier: MIT -->",
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (size, size, size, size),
             "  <title>Kvadrin</title>"]
    for _, polygon, colour in shapes:
        points = " ".join("%s,%s" % (number(x), number(y)) for x, y in polygon)
        lines.append('  <polygon points="%s" fill="#%02x%02x%02x"/>' % ((points,) + colour))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def number(value):
    text = "%.3f" % value
    return text.rstrip("0").rstrip(".") if "." in text else text


# --- files ---------------------------------------------------------------

def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)
    print("saved", path)


def main(out):
    for size in SIZES:
        path = os.path.join(out, "%dx%d" % (size, size), "apps", "kvadrin.png")
        write(path, png(size, rgba_bytes(render(motif(size), size), size)))
    write(os.path.join(out, "scalable", "apps", "kvadrin.svg"),
          svg(motif(SCALABLE_SIZE), SCALABLE_SIZE).encode())
    return 0


if __name__ == "__main__":
    if sys.argv[1:2] in (["-h"], ["--help"]):
        print(__doc__.strip())
        sys.exit(0)
    if len(sys.argv) > 2:
        sys.exit("usage: " + __doc__.strip().splitlines()[2].strip())
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "icons", "hicolor")))
