# SPDX-License-Identifier: MIT
"""Installing the game and its Debian package the way the README says, right
after scripts/play.sh, and the installed game played.

  package_test.py SOURCE FIXTURES

From the source folder, as a user would:
- `scripts/play.sh` without a display builds the game in build-play/, writes
  nothing on standard output (the build's lines go to standard error) and
  ends as the game does without a display, with its message and status 1;
- the README's install line, with a scratch prefix for ~/.local, installs the
  game in bin with every file of the package;
- the README's cpack line makes the .deb that its apt-get line names;
  another cpack run of the same tree gives the same bytes; lintian
  -I -E --pedantic finds nothing in it;
- the package: its control fields (section games, a maintainer, a long
  description, dependencies from dpkg-shlibdeps that name the libraries the
  game links), the game in usr/games, stripped of unneeded sections, the
  desktop entry (desktop-file-validate; the game, the icon, no terminal, the
  window class), the icons at their sizes with transparent corners and as
  data/make_icons.py draws them now, the AppStream metainfo (appstreamcli
  validate --no-net), the manual page (mandoc -T lint, man --warnings), the
  DEP-5 copyright file with the licence of LICENSE, the changelog of the
  package's version;
- the installed game without a display says so and ends with status 1;
- in a real window it has the class ("kvadrin", "Kvadrin") and, as its
  _NET_WM_ICON, the pixels of the installed icons of 16 to 64 pixels (both
  read with xprop); its first answer is the recorded one, and Escape ends it
  with status 0;
- the window manager's close (WM_DELETE_WINDOW) ends it with status 0, a lost
  X connection with status 1;
- launched from its desktop entry by gio, as a desktop's menu launches it,
  under openbox, which reads a window's class only when it takes the window
  on: gio starts the game itself, with no terminal between (none is needed,
  and the test says whether gio could find one), the window manager has the
  game's class, the log goes to gio's own standard output, and the window
  manager's close ends the game with status 0.
"""

import ctypes
import fcntl
import filecmp
import glob
import gzip
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

import kvadrin_window as kw
from kvadrin_window import check, read_png

TOOLS = (("dpkg-deb", "dpkg"), ("dpkg-shlibdeps", "dpkg-dev"), ("file", "file"),
         ("desktop-file-validate", "desktop-file-utils"), ("mandoc", "mandoc"),
         ("man", "man-db"), ("lintian", "lintian"), ("appstreamcli", "appstream"),
         ("xprop", "x11-utils"), ("readelf", "binutils"), ("openbox", "openbox"),
         ("gio", "libglib2.0-bin"))
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# What the game links, as the Debian packages that dpkg-shlibdeps names.
LINKED = ("libc6", "libstdc\\+\\+6", "libgl1|libopengl0", "libglu1", "libglut|freeglut3",
          "libx11-6")
# The only thing lintian may say, on standard error, as root.
LINTIAN_AS_ROOT = "running with root privileges is not recommended!"
NO_DISPLAY = "freeglut (build-play/ui/kvadrin): failed to open display ''"


def run(*args, **options):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          **options)


def said(result):
    return (result.stdout + result.stderr).decode(errors="replace")


def without_display():
    return {k: v for k, v in os.environ.items() if k != "DISPLAY"}


# --- the README's steps --------------------------------------------------

def readme_steps(source):
    """The README's install line, cpack line and apt-get line, as written."""
    with open(os.path.join(source, "README.md")) as f:
        lines = [line[4:].rstrip() for line in f if line.startswith("    ")]
    find = lambda start: next((line for line in lines if line.startswith(start)), None)
    steps = (find("cmake --install "), find("(cd build-play && cpack"),
             find("sudo apt-get install ./"))
    check(all(steps), "the README does not show the install, cpack and apt-get lines: %s"
          % (steps,))
    return steps


def play_without_display(source):
    """scripts/play.sh as a user starts it, but without a display, so that
    the game it builds ends at once."""
    played = run(os.path.join(source, "scripts", "play.sh"), cwd=source,
                 env=without_display(), stdin=subprocess.DEVNULL)
    check(played.stdout == b"", "play.sh wrote on standard output: %r" % played.stdout[-500:])
    last = played.stderr.decode(errors="replace").rstrip("\n").splitlines()[-1:]
    check(played.returncode == 1 and last == [NO_DISPLAY],
          "play.sh without a display ended with %d, saying:\n%s"
          % (played.returncode, played.stderr.decode(errors="replace")[-2000:]))


def install_as_written(source, step, prefix):
    check(" ~/.local" in step, "the README installs into %r, not ~/.local" % step)
    command = shlex.split(step.replace("~/.local", shlex.quote(prefix)))
    installed = run(*command, cwd=source)
    check(installed.returncode == 0, "%s: %s" % (step, said(installed)[-2000:]))


def package_as_written(source, cpack_step, apt_step):
    made = run("bash", "-c", cpack_step, cwd=source)
    check(made.returncode == 0, "%s:\n%s" % (cpack_step, said(made)[-2000:]))
    package = os.path.join(source, apt_step.split()[-1])
    check(os.path.exists(package), "%s made no %s" % (cpack_step, apt_step.split()[-1]))
    return package


def check_reproducible(source, package, scratch):
    # A second's wait: a time stamp of the build would differ now.
    time.sleep(1)
    again = os.path.join(scratch, "again")
    made = run("cpack", "-G", "DEB", "-B", again, cwd=os.path.join(source, "build-play"))
    check(made.returncode == 0, "the second cpack failed:\n" + said(made)[-2000:])
    second = os.path.join(again, os.path.basename(package))
    check(filecmp.cmp(package, second, shallow=False),
          "two cpack runs of the same tree gave different packages")
    print("two cpack runs: the same %d bytes" % os.path.getsize(package))


def check_lintian(package):
    linted = run("lintian", "-I", "-E", "--pedantic", package)
    errors = [line for line in linted.stderr.decode().splitlines() if line != LINTIAN_AS_ROOT]
    check(linted.returncode == 0 and not linted.stdout and not errors,
          "lintian -I -E --pedantic:\n" + said(linted))
    print("lintian -I -E --pedantic: nothing to say")


# --- what is installed ---------------------------------------------------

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
    return field("Version")


def check_game(root, folder):
    game = os.path.join(root, folder, "kvadrin")
    check(os.access(game, os.X_OK), "no executable %s/kvadrin" % folder)
    for other in ("bin", "games"):
        check(other == folder or not os.path.exists(os.path.join(root, other, "kvadrin")),
              "the game is in %s too" % other)
    return game


def check_stripped(game):
    sections = run("readelf", "-S", "-W", game).stdout.decode()
    for unneeded in (".symtab", ".comment", ".note"):
        check(not re.search(r"\s%s\s" % re.escape(unneeded), sections),
              "the packaged game keeps its %s section" % unneeded)


def check_icons(share, source, scratch):
    drawn = os.path.join(scratch, "drawn")
    made = run(sys.executable, os.path.join(source, "data", "make_icons.py"), drawn)
    check(made.returncode == 0, "make_icons.py: " + said(made))
    for size in ICON_SIZES:
        name = "%dx%d/apps/kvadrin.png" % (size, size)
        icon = os.path.join(share, "icons", "hicolor", name)
        check(os.path.exists(icon), "no icon of %d pixels" % size)
        width, height, pixels = read_png(icon)
        check((width, height) == (size, size), "the %d-pixel icon is %dx%d" % (size, width, height))
        corners = [pixels[0], pixels[size - 1], pixels[-size], pixels[-1]]
        check(all(p[3] == 0 for p in corners), "the %d-pixel icon has no transparent corners"
              % size)
        check(filecmp.cmp(icon, os.path.join(drawn, name), shallow=False),
              "the %d-pixel icon is not what data/make_icons.py draws now" % size)
    scalable = "scalable/apps/kvadrin.svg"
    check(filecmp.cmp(os.path.join(share, "icons", "hicolor", scalable),
                      os.path.join(drawn, scalable), shallow=False),
          "the scalable icon is missing or not what data/make_icons.py draws now")


def check_desktop_entry(share, game):
    entry = os.path.join(share, "applications", "kvadrin.desktop")
    check(os.path.exists(entry), "no desktop entry")
    validated = run("desktop-file-validate", entry)
    check(validated.returncode == 0 and not said(validated),
          "desktop-file-validate: " + said(validated))
    keys = dict(line.split("=", 1) for line in kw.read_file(entry).splitlines() if "=" in line)
    check(keys.get("Exec", "").split()[:1] == [os.path.basename(game)],
          "Exec=%s is not the installed game" % keys.get("Exec"))
    check(keys.get("Icon") == "kvadrin", "Icon=%s is not the installed icon" % keys.get("Icon"))
    check(keys.get("Terminal") == "false",
          "Terminal=%s: the entry asks for a terminal" % keys.get("Terminal"))
    check(keys.get("StartupWMClass") == "Kvadrin",
          "StartupWMClass=%s is not the window's class" % keys.get("StartupWMClass"))


def check_metainfo(share):
    found = glob.glob(os.path.join(share, "metainfo", "*.metainfo.xml"))
    check(len(found) == 1, "metainfo files: %s" % found)
    validated = run("appstreamcli", "validate", "--no-net", found[0])
    problems = [line for line in validated.stdout.decode().splitlines()
                if re.match(r"[EW]: ", line)]
    check(validated.returncode == 0 and not problems,
          "appstreamcli validate --no-net:\n" + said(validated))
    text = kw.read_file(found[0])
    for element in ("<description>", "<screenshot ", "<content_rating ", "<project_license>MIT<",
                    "<launchable type=\"desktop-id\">kvadrin.desktop<"):
        check(element in text, "the metainfo has no %s" % element)
    print("appstreamcli validate --no-net:", validated.stdout.decode().strip().splitlines()[-1])


def check_manual(share):
    page = os.path.join(share, "man", "man6", "kvadrin.6.gz")
    check(os.path.exists(page), "no manual page man/man6/kvadrin.6.gz")
    lint = run("mandoc", "-T", "lint", "-W", "warning", page)
    check(lint.returncode == 0 and not said(lint), "mandoc -T lint: " + said(lint))
    shown = run("man", "--warnings", "-l", page, env=dict(os.environ, MANPAGER="cat"))
    check(shown.returncode == 0 and not shown.stderr, "man --warnings: " + shown.stderr.decode())
    check(b"EXIT STATUS" in shown.stdout, "the manual page shows no exit status")


def check_documents(share, source, version):
    doc = os.path.join(share, "doc", "kvadrin")
    copyright_text = kw.read_file(os.path.join(doc, "copyright"))
    check(copyright_text.startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
        "the copyright file is not in the machine-readable format")
    licence = kw.read_file(os.path.join(source, "LICENSE"))
    check(licence.startswith("MIT License\n"), "LICENSE is not the MIT licence")
    paragraph = copyright_text.split("\nLicense: Expat\n")[-1]
    as_text = "\n".join("" if line == " ." else line[1:] for line in paragraph.splitlines())
    notice = licence[licence.index("Permission is hereby granted"):].strip()
    check(as_text.strip() == notice, "the copyright file's licence is not the text of LICENSE")
    with gzip.open(os.path.join(doc, "changelog.gz"), "rt") as f:
        head = f.readline()
    check(head.startswith("kvadrin (%s) " % version),
          "the changelog begins %r, not with version %s" % (head, version))


def check_installed(root, game_folder, source, scratch, version):
    share = os.path.join(root, "share")
    game = check_game(root, game_folder)
    check_icons(share, source, scratch)
    check_desktop_entry(share, game)
    check_metainfo(share)
    check_manual(share)
    check_documents(share, source, version)
    return game


def check_without_display(game):
    ended = run(game, env=without_display(), stdin=subprocess.DEVNULL, timeout=kw.WAIT)
    check(ended.returncode == 1, "without a display the game ended with %d" % ended.returncode)
    check(b"failed to open display" in ended.stderr,
          "without a display the game said %r" % ended.stderr)


# --- the installed game in a window ---------------------------------------

def test(game, first_move, share):
    kw.check_identity(game, os.path.join(share, "icons", "hicolor"))
    game.click(*game.point_pixel(4, 4))
    game.expect_log(first_move, "the installed game's first move")
    game.key(*game.point_pixel(5, 5), "Escape")
    check(game.exit_status() == 0, "Escape did not end the installed game with status 0")


def closed_by_window_manager(game):
    game.close_main()
    check(game.exit_status() == 0,
          "the window manager's close did not end the installed game with status 0")


def display_lost(game):
    game.xvfb.terminate()
    game.xvfb.wait()
    check(game.exit_status() == 1, "a lost X connection did not end the installed game with 1")


class Launched:
    """A process that another one started and left to this one when it
    ended (see become_subreaper), with the parts of Popen that kw.Game uses."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            try:
                pid, status = os.waitpid(self.pid, os.WNOHANG)
            except ChildProcessError:
                raise kw.Failure("process %d was not handed to this test" % self.pid)
            if pid:
                self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode

    def wait(self, timeout):
        deadline = time.monotonic() + timeout
        while self.poll() is None:
            if time.monotonic() > deadline:
                raise subprocess.TimeoutExpired("process %d" % self.pid, timeout)
            time.sleep(0.02)
        return self.returncode

    def kill(self):
        if self.poll() is None:
            os.kill(self.pid, signal.SIGKILL)


def become_subreaper():
    """gio launch starts a program and ends, leaving it to the nearest
    subreaper: this process, which can then wait for it and read how it
    ended (prctl PR_SET_CHILD_SUBREAPER)."""
    libc = ctypes.CDLL(None, use_errno=True)
    check(libc.prctl(36, 1, 0, 0, 0) == 0,  # PR_SET_CHILD_SUBREAPER
          "prctl(PR_SET_CHILD_SUBREAPER): %s" % os.strerror(ctypes.get_errno()))


def gio_launch(game, entry, games, output):
    """gio launch ENTRY on the game's display with the folder games first on
    the search path; standard output and standard error go to the file
    output, which the launched program inherits.  Returns gio's status and
    what it and the program said on standard error."""
    env = dict(game.env, PATH=games + os.pathsep + os.environ.get("PATH", ""))
    errors = tempfile.TemporaryFile()
    status = subprocess.call(["gio", "launch", entry], env=env, stdin=subprocess.DEVNULL,
                             stdout=output, stderr=errors, timeout=kw.WAIT)
    errors.seek(0)
    return status, errors.read().decode(errors="replace")


def say_whether_a_terminal_is_found(game, scratch):
    """Whether gio finds a terminal emulator for an entry that asks for one,
    here: without one, as on a machine set up by scripts/install-deps.sh,
    such an entry cannot start at all."""
    entry = os.path.join(scratch, "in-a-terminal.desktop")
    with open(entry, "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=true\nExec=true\nTerminal=true\n")
    status, said_then = gio_launch(game, entry, scratch, subprocess.DEVNULL)
    if "Unable to find terminal required for application" in said_then:
        print("no terminal emulator here: gio cannot start an entry with Terminal=true")
    else:
        print("gio found a terminal emulator for an entry with Terminal=true (status %d)" % status)


def launched_from_its_entry(usr, first_move, scratch):
    """The installed game launched from its desktop entry with gio under
    openbox, a window manager that reads a window's class only when it takes
    the window on, as many do: openbox shows the class it read in its own
    properties of the window."""
    game = kw.Game()
    log = tempfile.NamedTemporaryFile(prefix="kvadrin-log-")
    try:
        become_subreaper()
        game.start_server()
        game.start_window_manager()
        say_whether_a_terminal_is_found(game, scratch)
        entry = os.path.join(usr, "share", "applications", "kvadrin.desktop")
        status, said_then = gio_launch(game, entry, os.path.join(usr, "games"), log)
        check(status == 0, "gio launch of the installed entry ended with %d: %s"
              % (status, said_then))
        pid = lambda: game.main_property("_NET_WM_PID") if game.windows() else ""
        game.wait_until(pid, "the launched game showed no window", watched=game.manager)
        game.process = Launched(int(pid().split("=")[1]))
        seen = lambda: game.x("xprop", "-id", game.windows()[0][0], "-notype", "_OB_APP_NAME",
                              "_OB_APP_CLASS", must=False)
        # openbox may take the window on first as freeglut showed it, without
        # its class, and again once the game has shown it anew.
        wanted = ['_OB_APP_NAME', '=', '"kvadrin"', '_OB_APP_CLASS', '=', '"Kvadrin"']
        try:
            game.wait_until(lambda: seen().split() == wanted, "")
        except kw.Failure:
            raise kw.Failure("openbox read the window's class as %r" % seen())
        game.wait_until_drawn()
        game.click(*game.point_pixel(4, 4))
        logged = lambda: kw.mask_times(kw.read_file(log.name))
        try:
            game.wait_until(lambda: logged() == first_move, "")
        except kw.Failure:
            raise kw.Failure("the launched game's first move is not in gio's standard output:\n"
                             + kw.first_difference(first_move, logged()))
        closed_by_window_manager(game)
    except kw.Failure as failure:
        print("FAIL:", failure)
        return 1
    finally:
        game.finish()
        log.close()
    print("PASS")
    return 0


def hold_play_build(source):
    """A lock of its own on the play build, so that another run of this test
    meanwhile waits instead of packaging in the same folder (play.sh itself
    takes build-play/.lock for its build)."""
    os.makedirs(os.path.join(source, "build-play"), exist_ok=True)
    lock = open(os.path.join(source, "build-play", ".package-test-lock"), "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    return lock


def main(source, fixtures):
    with tempfile.TemporaryDirectory() as scratch, hold_play_build(source):
        try:
            kw.require_tools(TOOLS)
            install_step, cpack_step, apt_step = readme_steps(source)
            play_without_display(source)
            prefix = os.path.join(scratch, "prefix")
            install_as_written(source, install_step, prefix)
            package = package_as_written(source, cpack_step, apt_step)
            check_reproducible(source, package, scratch)
            check_lintian(package)
            version = check_control(package)
            check_installed(prefix, "bin", source, scratch, version)
            root = os.path.join(scratch, "root")
            unpacked = run("dpkg", "-x", package, root)
            check(unpacked.returncode == 0, "dpkg -x: " + unpacked.stderr.decode())
            usr = os.path.join(root, "usr")
            game = check_installed(usr, "games", source, scratch, version)
            check_stripped(game)
            check_without_display(game)
        except kw.Failure as failure:
            print("FAIL:", failure)
            return 1
        first_move = kw.split_log(kw.read_file(os.path.join(fixtures, "newgame.log")))[0]
        played = kw.run(test, game, first_move, os.path.join(usr, "share"))
        return max(played, kw.run(closed_by_window_manager, game), kw.run(display_lost, game),
                   launched_from_its_entry(usr, first_move, scratch))


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
