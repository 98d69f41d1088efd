# SPDX-License-Identifier: MIT
"""Writes the window's icon as a C++ header: the pixels of the game's PNG icons
in the layout of the _NET_WM_ICON property.

  python3 data/icon_header.py HEADER PNG...

Each PNG becomes its width, its height and then its pixels row by row from
the top, each one 0xAARRGGBB; the icons follow one another in the order
given.  The build runs this on the installed icons, so the window shows the
very pixels of the desktop's icon.  Python's standard library only.
"""

import os
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # by colour type: grey, RGB, grey+alpha, RGBA


def read_png(path):
    """(width, height, pixels) of an 8-bit PNG without a palette or
    interlacing; pixels are (r, g, b, a) row by row from the top."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise ValueError(path + " is not a PNG")
    pos, header, compressed = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError("%s: only 8-bit, non-palette, non-interlaced PNGs are read" % path)
    step = CHANNELS[colour]
    rows = unfilter(zlib.decompress(compressed), width * step, height, step)
    pixels = []
    for row in rows:
        for x in range(width):
            sample = row[x * step : (x + 1) * step]
            grey = colour in (0, 4)
            rgb = (sample[0],) * 3 if grey else tuple(sample[:3])
            alpha = sample[-1] if colour in (4, 6) else 255
            pixels.append(rgb + (alpha,))
    return width, height, pixels


def unfilter(data, stride, height, step):
    """The rows of the image with each row's PNG filter undone."""
    rows, prior = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, row = data[at], bytearray(data[at + 1 : at + 1 + stride])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = prior[i]
            corner = prior[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, corner)) & 0xFF
        rows.append(bytes(row))
        prior = row
    return rows


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def net_wm_icon(paths):
    """The _NET_WM_ICON cardinals of the icons at the given paths."""
    cardinals = []
    for path in paths:
        width, height, pixels = read_png(path)
        cardinals += [width, height]
        cardinals += [a << 24 | r << 16 | g << 8 | b for r, g, b, a in pixels]
    return cardinals


def header(cardinals, sources):
    lines = ["// The window's icon in the layout of _NET_WM_ICON, made by",
             "// data/icon_header.py from " + ", ".join(sources) + ".",
             "#pragma once", "", "#include <cstdint>", "",
             "inline constexpr std::uint32_t WINDOW_ICON[] = {"]
    for i in range(0, len(cardinals), 8):
        lines.append("    " + " ".join("0x%08x," % c for c in cardinals[i : i + 8]))
    lines.append("};")
    return "\n".join(lines) + "\n"


def main(out, paths):
    text = header(net_wm_icon(paths), [os.path.basename(os.path.dirname(os.path.dirname(p)))
                                       for p in paths])
    with open(out, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: " + __doc__.strip().splitlines()[3].strip())
    sys.exit(main(sys.argv[1], sys.argv[2:]))
