# SPDX-License-Identifier: MIT
"""Installing the game and its Debian packages the way README.md and
docs/PACKAGING.md say, right after scripts/play.sh, and the installed game
played.

  package_test.py SOURCE FIXTURES OUT     the steps, from the source folder
  package_test.py --installed SOURCE FIXTURES
                                          the installed package (/usr), as
                                          debian/tests/installed runs it

From the source folder, as a user would:
- `scripts/play.sh` without a display builds the game in build-play/, writes
  nothing on standard output (the build's lines go to standard error) and
  ends as the game does without a display, with its message and status 1;
  started again, with `-display`, it builds nothing, says nothing of the
  build and hands the argument to the game;
- the README's install line, with a scratch prefix for ~/.local, installs the
  game in bin with every file of the package, and its uninstall line
  removes every file it installed;
- the README's cpack line makes the .deb that its apt-get line names; cpack
  under the umasks 022, 077 (in another time zone) and 002 gives the same
  bytes, with every folder 0755 and every file 0644 but the game, 0755,
  each at the time that cpack said it took (the last commit's); lintian
  -I -E --pedantic finds nothing in it;
- as root, the README's apt-get lines install the package and remove it
  again (left out, saying why, where kvadrin is installed already or the
  test is not root);
- the package: its control fields (section games, the maintainer and home
  page of cmake/identity.cmake, a long description, dependencies from
  dpkg-shlibdeps that name the libraries the game links), the game in
  usr/games, stripped of unneeded sections, the desktop entry named after
  the AppStream ID (desktop-file-validate; the game, the icon, no terminal,
  the window class), the icons at their sizes with transparent corners and
  as data/make_icons.py draws them now, the AppStream metainfo (appstreamcli
  validate --pedantic --no-net), the manual page (mandoc -T lint, man
  --warnings), the DEP-5 copyright file with the licence of LICENSE, the
  changelog of the package's version;
- the Debian source package, from a copy of the source in OUT by the steps
  of docs/PACKAGING.md: dpkg-buildpackage builds it, with the engine's tests;
  lintian -I -E --pedantic on its .changes (source and binary) finds
  nothing; licensecheck reads the copyright file's licence and holder, cme
  finds nothing in it; its binary package holds the same files with the
  same modes, and the same control fields, as cpack's.  It stays in OUT for
  window.autopkgtest;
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

With --installed, the package installed under /usr gets the same checks
from "the package" on, but for the cpack and dpkg-buildpackage steps.
"""

import ctypes
import fcntl
import filecmp
import glob
import gzip
import io
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import time

import kvadrin_window as kw
from kvadrin_window import check, read_png

# What the installed package's checks run, and what the steps run besides.
INSTALLED_TOOLS = (("dpkg-query", "dpkg"), ("desktop-file-validate", "desktop-file-utils"),
                   ("mandoc", "mandoc"), ("man", "man-db"), ("appstreamcli", "appstream"),
                   ("xprop", "x11-utils"), ("readelf", "binutils"), ("openbox", "openbox"),
                   ("gio", "libglib2.0-bin"))
TOOLS = INSTALLED_TOOLS + (
    ("dpkg-deb", "dpkg"), ("dpkg-shlibdeps", "dpkg-dev"), ("file", "file"),
    ("lintian", "lintian"), ("dpkg-buildpackage", "dpkg-dev"), ("dh", "debhelper"),
    ("licensecheck", "licensecheck"), ("cme", "cme"))
# The project's identity (cmake/identity.cmake).
APPSTREAM_ID = "io.github.kvadrin.Kvadrin"
MAINTAINER = "Kvadrin maintainers <maintainers@kvadrin.github.io>"
HOMEPAGE = "https://kvadrin.github.io/"
# The umask of the README's cpack step, then two more under which cpack must
# make the same bytes, the second in a time zone 14 hours from UTC.
UMASKS = ((0o022, None), (0o077, "Pacific/Kiritimati"), (0o002, None))
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# What the game links, as the Debian packages that dpkg-shlibdeps names.
LINKED = ("libc6", "libstdc\\+\\+6", "libgl1|libopengl0", "libglu1", "libglut|freeglut3",
          "libx11-6")
# The only thing lintian may say, on standard error, as root.
LINTIAN_AS_ROOT = "running with root privileges is not recommended!"
NO_DISPLAY = "freeglut (build-play/ui/kvadrin): failed to open display '%s'"
# What debian/tests/control runs, as autopkgtest reports it.
AUTOPKGTESTS = ("installed", "window")


def run(*args, **options):
    return subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          **options)


def said(result):
    return (result.stdout + result.stderr).decode(errors="replace")


def without_display():
    return {k: v for k, v in os.environ.items() if k != "DISPLAY"}


# --- the steps of README.md and docs/PACKAGING.md --------------------------

def doc_steps(source, document, *starts):
    """The command lines of a Markdown document (its lines indented by four
    spaces) that begin with the given texts, one for each, as written."""
    with open(os.path.join(source, document)) as f:
        lines = [line[4:].rstrip() for line in f if line.startswith("    ")]
    steps = [next((line for line in lines if line.startswith(start)), None) for start in starts]
    check(all(steps), "%s does not show every step of %s: %s" % (document, starts, steps))
    return steps


def readme_steps(source):
    """The install and uninstall lines of docs/PACKAGING.md's "Installing",
    its cpack line and its apt-get lines."""
    return doc_steps(source, os.path.join("docs", "PACKAGING.md"), "cmake --install ", "xargs ",
                     "(cd build-play && cpack",
                     "sudo apt-get install ./", "sudo apt-get remove ")


def packaging_steps(source):
    """docs/PACKAGING.md's steps for the Debian source package, from the
    source folder: the install line, dpkg-buildpackage, lintian, licensecheck
    and cme."""
    return doc_steps(source, os.path.join("docs", "PACKAGING.md"), "scripts/install-deps.sh ",
                     "dpkg-buildpackage ", "lintian ", "licensecheck ", "cme ")


def waiting_for_apt(scratch):
    """An environment in which apt-get waits up to two minutes for a dpkg
    lock that another package manager holds, rather than failing at once
    (APT_CONFIG is read besides apt's own configuration)."""
    config = os.path.join(scratch, "apt-lock-wait.conf")
    with open(config, "w") as f:
        f.write('DPkg::Lock::Timeout "120";\n')
    return dict(os.environ, APT_CONFIG=config)


def as_root(step):
    """A step written for a user with sudo, as root runs it."""
    return step[len("sudo "):] if step.startswith("sudo ") else step


def run_step(step, cwd, what, **options):
    ran = run("bash", "-c", step, cwd=cwd, **options)
    check(ran.returncode == 0, "%s: %s ended with %d:\n%s"
          % (what, step, ran.returncode, said(ran)[-3000:]))
    return ran


def play_without_display(source):
    """scripts/play.sh as a user starts it, but without a display, so that
    the game it builds ends at once; then again, with nothing to build and
    a display named on its command line."""
    play = os.path.join(source, "scripts", "play.sh")
    played = run(play, cwd=source, env=without_display(), stdin=subprocess.DEVNULL)
    check(played.stdout == b"", "play.sh wrote on standard output: %r" % played.stdout[-500:])
    last = played.stderr.decode(errors="replace").rstrip("\n").splitlines()[-1:]
    check(played.returncode == 1 and last == [NO_DISPLAY % ""],
          "play.sh without a display ended with %d, saying:\n%s"
          % (played.returncode, played.stderr.decode(errors="replace")[-2000:]))
    again = run(play, "-display", "nowhere:7", cwd=source, env=without_display(),
                stdin=subprocess.DEVNULL)
    check(again.returncode == 1 and not again.stdout
          and again.stderr.decode(errors="replace") == NO_DISPLAY % "nowhere:7" + "\n",
          "play.sh -display nowhere:7, started again, ended with %d, saying:\n%s"
          % (again.returncode, said(again)[-2000:]))


def install_as_written(source, step, prefix):
    check(" ~/.local" in step, "the README installs into %r, not ~/.local" % step)
    command = shlex.split(step.replace("~/.local", shlex.quote(prefix)))
    installed = run(*command, cwd=source)
    check(installed.returncode == 0, "%s: %s" % (step, said(installed)[-2000:]))


def files_under(folder):
    return sorted(os.path.join(top, name) for top, _, names in os.walk(folder) for name in names)


def uninstall_as_written(source, step, prefix):
    check(files_under(prefix), "nothing was installed under the prefix")
    run_step(step, source, "the README's uninstall line")
    left = files_under(prefix)
    check(not left, "the README's uninstall line left %s" % left)


def package_modes(package):
    """Each path of the package's data (without the root "./") with its
    mode, its time and whether it is a folder."""
    tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", package], stdout=subprocess.PIPE,
                         check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(tar)) as members:
        return {m.name.lstrip("./"): (m.mode, m.mtime, m.isdir())
                for m in members.getmembers() if m.name.lstrip("./")}


def cpack_under(umask, zone, command, cwd):
    """Runs cpack under the umask (and time zone); returns the time it said
    every file has, and where it took it from."""
    env = dict(os.environ, TZ=zone) if zone else None
    made = run("bash", "-c", "umask %03o && %s" % (umask, command), cwd=cwd, env=env)
    check(made.returncode == 0, "%s under umask %03o:\n%s" % (command, umask, said(made)[-2000:]))
    told = re.search(r"every time in the package is SOURCE_DATE_EPOCH=(\d+), (.*)", said(made))
    check(told, "cpack did not say which time it gives the package:\n" + said(made)[-2000:])
    return int(told.group(1)), told.group(2)


def package_as_written(source, cpack_step, apt_step):
    """The README's cpack line under umask 022: the package, and the time
    cpack gave its files."""
    made = cpack_under(UMASKS[0][0], UMASKS[0][1], cpack_step, source)
    package = glob.glob(os.path.join(source, apt_step.split()[-1]))
    check(len(package) == 1, "%s made %s, not one %s" % (cpack_step, package, apt_step.split()[-1]))
    return package[0], made


def check_umasks(source, package, made, scratch):
    """Packages made under the other umasks, at another path and time (and
    zone), are the same bytes, with the modes and times of a Debian package."""
    time.sleep(1)  # a time stamp of the build would differ now
    for umask, zone in UMASKS[1:]:
        out = os.path.join(scratch, "umask-%03o" % umask)
        again = cpack_under(umask, zone, "cpack -G DEB -B " + shlex.quote(out),
                            os.path.join(source, "build-play"))
        check(again == made, "cpack took the time %s under umask %03o, %s before"
              % (again, umask, made))
        check(filecmp.cmp(package, os.path.join(out, os.path.basename(package)), shallow=False),
              "cpack under umask %03o made other bytes than under %03o" % (umask, UMASKS[0][0]))
    commit = run("git", "-C", source, "log", "-1", "--format=%ct")
    if commit.returncode == 0 and "SOURCE_DATE_EPOCH" not in os.environ:
        check(made == (int(commit.stdout), "the last commit's time"),
              "cpack took %s, not the last commit's time %s" % (made, commit.stdout.strip()))
    for path, (mode, mtime, folder) in package_modes(package).items():
        wanted = 0o755 if folder or path == "usr/games/kvadrin" else 0o644
        check(mode == wanted, "%s is %04o in the package, not %04o" % (path, mode, wanted))
        check(mtime == made[0], "%s has the time %d, not %d" % (path, mtime, made[0]))
    print("cpack under umask %s: the same %d bytes, at %s"
          % (", ".join("%03o" % u for u, _ in UMASKS), os.path.getsize(package), made[1]))


def check_lintian(*packages):
    linted = run("lintian", "-I", "-E", "--pedantic", *packages)
    check_lintian_said(linted, "lintian -I -E --pedantic")


def check_lintian_said(linted, step):
    errors = [line for line in linted.stderr.decode().splitlines() if line != LINTIAN_AS_ROOT]
    check(linted.returncode == 0 and not linted.stdout and not errors, "%s:\n%s"
          % (step, said(linted)))
    print("%s: nothing to say" % step)


def installed_version():
    shown = run("dpkg-query", "-W", "-f=${db:Status-Status} ${Version}", "kvadrin")
    status, _, version = shown.stdout.decode().partition(" ")
    return version if shown.returncode == 0 and status == "installed" else None


def hold_installed_package():
    """A lock of this machine's own for the tests that install the kvadrin
    package and remove it again (this one and window.autopkgtest), so that
    those of two test runs at once, from two checkouts, take turns instead
    of removing each other's package.  Taken before looking whether kvadrin
    is installed."""
    lock = open(os.path.join(tempfile.gettempdir(), "kvadrin-installed-package.lock"), "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    return lock


def apt_as_written(source, install_step, remove_step, scratch):
    """The README's apt-get lines as root: the package installed, its game
    started, and the package removed again, apt-get's question answered as
    a user would."""
    if os.geteuid() != 0:
        print("the README's apt-get lines left out: they need root, and this test is not")
        return
    with hold_installed_package():
        apt_install_and_remove(source, install_step, remove_step, scratch)


def apt_install_and_remove(source, install_step, remove_step, scratch):
    if installed_version():
        print("the README's apt-get lines left out: kvadrin %s is installed on this machine"
              % installed_version())
        return
    env = waiting_for_apt(scratch)
    try:
        run_step(as_root(install_step), source, "the README's apt-get line", env=env)
        check(installed_version(), "after %s kvadrin is not installed" % install_step)
        check_without_display("/usr/games/kvadrin")
    finally:
        removed = run("bash", "-c", as_root(remove_step), cwd=source, input=b"y\n", env=env)
    check(removed.returncode == 0 and not installed_version(),
          "%s ended with %d:\n%s" % (remove_step, removed.returncode, said(removed)[-2000:]))
    check(not os.path.exists("/usr/games/kvadrin"), "%s left /usr/games/kvadrin" % remove_step)
    print("the README's apt-get lines installed the package and removed it")


# --- the Debian source package --------------------------------------------

def copy_source(source, copy):
    """The source as a packager has it: every file git tracks or would
    (not what it ignores, such as the build folders), or outside a git
    checkout everything but the build folders."""
    listed = run("git", "-C", source, "ls-files", "-z", "--cached", "--others",
                 "--exclude-standard")
    if listed.returncode != 0:
        shutil.copytree(source, copy, symlinks=True,
                        ignore=shutil.ignore_patterns("build", "build-*"))
        return
    for name in listed.stdout.decode().split("\0"):
        path = os.path.join(source, name)
        if name and os.path.lexists(path):
            os.makedirs(os.path.dirname(os.path.join(copy, name)), exist_ok=True)
            shutil.copy2(path, os.path.join(copy, name), follow_symlinks=False)


def build_source_package(source, out):
    """docs/PACKAGING.md's steps in a copy of the source in out/kvadrin:
    the Debian packages, in out.  Returns the binary package."""
    install_step, build_step, lint_step, licence_step, cme_step = packaging_steps(source)
    shutil.rmtree(out, ignore_errors=True)
    copy = os.path.join(out, "kvadrin")
    copy_source(source, copy)
    run_step(install_step, copy, "docs/PACKAGING.md's install line")
    # The build takes KVADRIN_JOBS's cores, as the test command's builds do.
    jobs = os.environ.get("KVADRIN_JOBS", "")
    env = dict(os.environ, DEB_BUILD_OPTIONS="parallel=" + jobs) if jobs else None
    with open(os.path.join(out, "build.log"), "wb") as log:
        built = subprocess.run(["bash", "-c", build_step], cwd=copy, env=env,
                               stdout=log, stderr=subprocess.STDOUT)
    log_text = kw.read_file(os.path.join(out, "build.log"))
    check(built.returncode == 0, "%s ended with %d:\n%s"
          % (build_step, built.returncode, log_text[-3000:]))
    tested = re.search(r"^100% tests passed, 0 tests failed out of (\d+)$", log_text, re.M)
    check(tested, "dpkg-buildpackage ran no tests:\n" + log_text[-3000:])
    check(not re.search(r"Test +#\d+: window\.", log_text),
          "dpkg-buildpackage ran window tests, which need an X server")
    print("%s: built, %s engine tests passed" % (build_step, tested.group(1)))
    check_lintian_said(run("bash", "-c", lint_step, cwd=copy), lint_step)
    holder = next(line for line in kw.read_file(os.path.join(copy, "debian", "copyright"))
                  .splitlines() if line.startswith("Copyright: "))
    read = run_step(licence_step, copy, "docs/PACKAGING.md's licensecheck line")
    check(said(read).split("\n", 1)[0].endswith(": MIT License")
          and "[%s]" % holder in said(read),
          "%s read:\n%s" % (licence_step, said(read)))
    checked = run_step(cme_step, copy, "docs/PACKAGING.md's cme line")
    check(not said(checked).strip(), "%s:\n%s" % (cme_step, said(checked)))
    print("%s and %s: the copyright file as written" % (licence_step, cme_step))
    packages = glob.glob(os.path.join(out, "kvadrin_*.deb"))
    check(len(packages) == 1, "dpkg-buildpackage made %s" % packages)
    return packages[0]


def check_same_packages(debian, cpack):
    """The two packages hold the same files, folders and modes (not the same
    bytes: the compiler's flags differ), with the same control fields."""
    seen = lambda package: {path: (mode, folder)
                            for path, (mode, _, folder) in package_modes(package).items()}
    ours, theirs = seen(debian), seen(cpack)
    check(ours == theirs, "dpkg-buildpackage's package and cpack's differ: %s"
          % sorted(set(ours.items()) ^ set(theirs.items())))
    field = lambda package, name: run("dpkg-deb", "-f", package, name).stdout.decode()
    for name in ("Package", "Version", "Architecture", "Maintainer", "Section", "Priority",
                 "Homepage", "Depends", "Description"):
        check(field(debian, name) == field(cpack, name),
              "the packages' %s differ: %r and %r" % (name, field(debian, name),
                                                     field(cpack, name)))
    print("dpkg-buildpackage's package and cpack's: the same %d paths, modes and fields"
          % len(ours))


# --- what is installed ---------------------------------------------------

def check_control(package):
    field = lambda name: run("dpkg-deb", "-f", package, name).stdout.decode().strip()
    check(field("Package") == "kvadrin", "the package is %r" % field("Package"))
    check(field("Section") == "games", "the section is %r" % field("Section"))
    check(field("Maintainer") == MAINTAINER, "the maintainer is %r" % field("Maintainer"))
    check(field("Homepage") == HOMEPAGE, "the home page is %r" % field("Homepage"))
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
    entry = os.path.join(share, "applications", APPSTREAM_ID + ".desktop")
    check(os.path.exists(entry), "no desktop entry %s.desktop" % APPSTREAM_ID)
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
    metainfo = os.path.join(share, "metainfo", APPSTREAM_ID + ".metainfo.xml")
    check(os.path.exists(metainfo), "no metainfo %s.metainfo.xml" % APPSTREAM_ID)
    # Offline: the home page and the screenshot are web addresses.  Its one
    # pedantic note, that the ID has capitals, AppStream allows.
    validated = run("appstreamcli", "validate", "--pedantic", "--no-net", metainfo)
    problems = [line for line in validated.stdout.decode().splitlines()
                if re.match(r"[EWIP]: ", line)
                and line != "P: %s:4: cid-contains-uppercase-letter %s" % (APPSTREAM_ID, APPSTREAM_ID)]
    check(validated.returncode == 0 and not problems,
          "appstreamcli validate --pedantic --no-net:\n" + said(validated))
    text = kw.read_file(metainfo)
    for element in ("<id>%s</id>" % APPSTREAM_ID, "<description>", "<screenshot ",
                    "<content_rating ", "<project_license>MIT<",
                    "<launchable type=\"desktop-id\">%s.desktop<" % APPSTREAM_ID,
                    "<url type=\"homepage\">%s<" % HOMEPAGE,
                    "<update_contact>%s<" % MAINTAINER.split("<")[1].rstrip(">"),
                    ">%sscreenshot.png<" % HOMEPAGE):
        check(element in text, "the metainfo has no %s" % element)
    print("appstreamcli validate --pedantic --no-net:",
          validated.stdout.decode().strip().splitlines()[-1])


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
        entry = os.path.join(usr, "share", "applications", APPSTREAM_ID + ".desktop")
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


def play_installed(usr, fixtures, scratch):
    """The installed game under usr in real windows, and launched from its
    desktop entry; the worst status of them."""
    game = os.path.join(usr, "games", "kvadrin")
    first_move = kw.split_log(kw.read_file(os.path.join(fixtures, "newgame.log")))[0]
    played = kw.run(test, game, first_move, os.path.join(usr, "share"))
    return max(played, kw.run(closed_by_window_manager, game), kw.run(display_lost, game),
               launched_from_its_entry(usr, first_move, scratch))


def check_unpacked(package, source, scratch, version):
    """The package unpacked into a scratch root, checked as installed;
    returns the root's usr."""
    root = os.path.join(scratch, "root")
    unpacked = run("dpkg", "-x", package, root)
    check(unpacked.returncode == 0, "dpkg -x: " + unpacked.stderr.decode())
    usr = os.path.join(root, "usr")
    game = check_installed(usr, "games", source, scratch, version)
    check_stripped(game)
    check_without_display(game)
    return usr


def main(source, fixtures, out):
    with tempfile.TemporaryDirectory() as scratch, hold_play_build(source):
        try:
            kw.require_tools(TOOLS)
            install_step, uninstall_step, cpack_step, apt_step, remove_step = readme_steps(source)
            play_without_display(source)
            prefix = os.path.join(scratch, "prefix")
            install_as_written(source, install_step, prefix)
            package, made = package_as_written(source, cpack_step, apt_step)
            check_umasks(source, package, made, scratch)
            check_lintian(package)
            version = check_control(package)
            check_installed(prefix, "bin", source, scratch, version)
            uninstall_as_written(source, uninstall_step, prefix)
            apt_as_written(source, apt_step, remove_step, scratch)
            usr = check_unpacked(package, source, scratch, version)
            debian = build_source_package(source, out)
            check_control(debian)
            check_same_packages(debian, package)
        except kw.Failure as failure:
            print("FAIL:", failure)
            return 1
        return play_installed(usr, fixtures, scratch)


def main_installed(source, fixtures):
    """The package installed under /usr (debian/tests/installed)."""
    with tempfile.TemporaryDirectory() as scratch:
        try:
            kw.require_tools(INSTALLED_TOOLS)
            version = installed_version()
            check(version, "kvadrin is not installed")
            game = check_installed("/usr", "games", source, scratch, version)
            check_stripped(game)
            check_without_display(game)
            print("the installed files of kvadrin %s: as they should be" % version)
        except kw.Failure as failure:
            print("FAIL:", failure)
            return 1
        return play_installed("/usr", fixtures, scratch)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--installed"]:
        sys.exit(main_installed(*sys.argv[2:4]))
    sys.exit(main(*sys.argv[1:4]))
