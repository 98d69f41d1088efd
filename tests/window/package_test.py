"""The Debian package of the game, installed into a scratch root and played.

  package_test.py CPACK CPACK_CONFIG FIXTURES

Builds the package with `cpack -G DEB` from the build folder, then:
- its control fields: section games, a maintainer, a description, and
  dependencies from dpkg-shlibdeps that name the libraries the game links;
- `dpkg -x` into a scratch root holds the game in usr/bin, the desktop entry,
  the icons at their sizes and the compressed manual page in section 6;
- the desktop entry passes desktop-file-validate and names that game and
  icon, in a terminal; the manual page passes `mandoc -T lint` and
  `man --warnings` with nothing to say;
- the installed game without a display says so and ends with status 1;
- in a real window its first answer is the recorded one, and Escape ends it
  with status 0.
"""

import glob
import os
import re
import struct
import subprocess
import sys
import tempfile

import kvadrin_window as kw
from kvadrin_window import check

TOOLS = (("dpkg-deb", "dpkg"), ("dpkg-shlibdeps", "dpkg-dev"), ("file", "file"),
         ("desktop-file-validate", "desktop-file-utils"), ("mandoc", "mandoc"),
         ("man", "man-db"))
ICON_SIZES = (48, 64, 128)
# What the game links, as the Debian packages that dpkg-shlibdeps names.
LINKED = ("libc6", "libstdc\\+\\+6", "libgl1|libopengl0", "libglu1", "libglut|freeglut3")


def run(*args, **options):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          **options)


def build_package(cpack, config, scratch):
    made = run(cpack, "--config", config, "-G", "DEB", "-B", scratch)
    check(made.returncode == 0, "cpack failed:\n" + (made.stdout + made.stderr).decode()[-2000:])
    packages = glob.glob(os.path.join(scratch, "*.deb"))
    check(len(packages) == 1, "cpack made %s" % packages)
    return packages[0]


def check_control(package):
    field = lambda name: run("dpkg-deb", "-f", package, name).stdout.decode().strip()
    check(field("Package") == "kvadrin", "the package is %r" % field("Package"))
    check(field("Section") == "games", "the section is %r" % field("Section"))
    check(re.fullmatch(r".+ <[^@ ]+@[^@ ]+>", field("Maintainer")),
          "the maintainer is %r" % field("Maintainer"))
    description = field("Description").splitlines()
    check(len(description) > 1 and description[1].strip() != description[0],
          "the description has no long text: %s" % description)
    depends = [d.strip() for d in field("Depends").split(",")]
    for library in LINKED:
        check(any(re.match(library, d) for d in depends),
              "Depends %s names no %s" % (depends, library))
    print("Depends:", field("Depends"))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG")
    return struct.unpack(">II", head[16:24])


def check_files(root):
    game = os.path.join(root, "usr", "bin", "kvadrin")
    check(os.access(game, os.X_OK), "no executable usr/bin/kvadrin")
    for size in ICON_SIZES:
        icon = os.path.join(root, "usr/share/icons/hicolor/%dx%d/apps/kvadrin.png" % (size, size))
        check(os.path.exists(icon), "no icon of %d pixels" % size)
        check(png_size(icon) == (size, size), "the %d-pixel icon is %s" % (size, png_size(icon)))
    return game


def check_desktop_entry(root):
    entry = os.path.join(root, "usr", "share", "applications", "kvadrin.desktop")
    check(os.path.exists(entry), "no desktop entry")
    said = run("desktop-file-validate", entry)
    check(said.returncode == 0 and not said.stdout + said.stderr,
          "desktop-file-validate: " + (said.stdout + said.stderr).decode())
    keys = dict(line.split("=", 1) for line in kw.read_file(entry).splitlines() if "=" in line)
    check(os.path.exists(os.path.join(root, "usr", "bin", keys.get("Exec", "").split()[0])),
          "Exec=%s is not the installed game" % keys.get("Exec"))
    check(keys.get("Icon") == "kvadrin", "Icon=%s is not the installed icon" % keys.get("Icon"))
    check(keys.get("Terminal") == "true", "the entry does not run in a terminal")


def check_manual(root):
    page = os.path.join(root, "usr", "share", "man", "man6", "kvadrin.6.gz")
    check(os.path.exists(page), "no manual page usr/share/man/man6/kvadrin.6.gz")
    lint = run("mandoc", "-T", "lint", "-W", "warning", page)
    check(lint.returncode == 0 and not lint.stdout + lint.stderr,
          "mandoc -T lint: " + (lint.stdout + lint.stderr).decode())
    shown = run("man", "--warnings", "-l", page, env=dict(os.environ, MANPAGER="cat"))
    check(shown.returncode == 0 and not shown.stderr,
          "man --warnings: " + shown.stderr.decode())
    check(b"EXIT STATUS" in shown.stdout, "the manual page shows no exit status")


def check_without_display(game):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    ended = run(game, env=env, stdin=subprocess.DEVNULL, timeout=kw.WAIT)
    check(ended.returncode == 1, "without a display the game ended with %d" % ended.returncode)
    check(b"failed to open display" in ended.stderr,
          "without a display the game said %r" % ended.stderr)


def test(game, first_move):
    game.click(*game.point_pixel(4, 4))
    game.expect_log(first_move, "the installed game's first move")
    game.key(*game.point_pixel(5, 5), "Escape")
    check(game.exit_status() == 0, "Escape did not end the installed game with status 0")


def main(cpack, config, fixtures):
    with tempfile.TemporaryDirectory() as scratch:
        try:
            kw.require_tools(TOOLS)
            package = build_package(cpack, config, scratch)
            check_control(package)
            root = os.path.join(scratch, "root")
            unpacked = run("dpkg", "-x", package, root)
            check(unpacked.returncode == 0, "dpkg -x: " + unpacked.stderr.decode())
            game = check_files(root)
            check_desktop_entry(root)
            check_manual(root)
            check_without_display(game)
        except kw.Failure as failure:
            print("FAIL:", failure)
            return 1
        first_move = kw.split_log(kw.read_file(os.path.join(fixtures, "newgame.log")))[0]
        return kw.run(test, game, first_move)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
