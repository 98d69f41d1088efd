#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Kvadrin needs for one purpose:
#
#   scripts/install-deps.sh play      building and running the game, and its
#                                     Debian package with cpack
#   scripts/install-deps.sh package   that, and building the Debian source
#                                     and binary packages (dpkg-buildpackage)
#                                     and checking them as Debian does:
#                                     lintian, licensecheck, cme and
#                                     autopkgtest with everything its tests
#                                     use
#   scripts/install-deps.sh test      all of that, and building and running
#                                     every test, the sanitizers, the fuzzer,
#                                     the window tests and the package tests
#
# As root it runs apt-get; otherwise it prints the command to run and fails.
# While another package manager holds apt's or dpkg's lock, it says so and
# waits for it, up to KVADRIN_LOCK_WAIT seconds (600 by default), then fails.
# Every name is one that each current Debian release has (no compiler
# version in a name).
set -euo pipefail

# dpkg-dev gives the hardening flags (dpkg-buildflags) and, with file,
# what cpack needs for the package's dependencies (dpkg-shlibdeps); python3
# writes the window's icon from the PNG icons into the build.
play=(
  build-essential cmake ninja-build pkg-config dpkg-dev file python3
  freeglut3-dev libglu1-mesa-dev libx11-dev
)
# The window tests that autopkgtest runs against the installed game: Xvfb
# (and xauth, which xvfb-run needs), xdotool, x11-utils, ImageMagick's
# import for screenshots, openbox as the window manager; and for the
# installed files' checks desktop-file-utils, appstream, mandoc, man-db and
# libglib2.0-bin, whose gio launches the game from its desktop entry.  They
# are installed here, so that autopkgtest finds every test dependency in
# place and fetches nothing.
window_tests=(
  xvfb xauth xdotool x11-utils imagemagick openbox
  desktop-file-utils appstream mandoc man-db libglib2.0-bin binutils
)
# libgtest-dev is the source package's build dependency for its tests;
# libconfig-model-dpkg-perl holds cme's model of a copyright file.
package=(
  "${play[@]}" libgtest-dev debhelper
  lintian licensecheck cme libconfig-model-dpkg-perl autopkgtest "${window_tests[@]}"
)
test=(
  "${package[@]}"
  libbenchmark-dev
  clang libclang-rt-dev clang-format clang-tidy shellcheck valgrind
)

case "${1-}" in
  play) packages=("${play[@]}") ;;
  package) packages=("${package[@]}") ;;
  test) packages=("${test[@]}") ;;
  *)
    echo "usage: $0 play|package|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Kvadrin needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

lock_wait=${KVADRIN_LOCK_WAIT:-600}
# Runs apt-get with the given arguments.  While another package manager
# holds a lock that it needs, it says so once and tries again every few
# seconds until lock_wait seconds have passed since the first try.  (apt's
# own DPkg::Lock::Timeout covers dpkg's lock but not that of the package
# lists, which `apt-get update` takes, and waits without a word under -qq.)
apt_get() {
  local errors status deadline=$((SECONDS + lock_wait)) waiting=
  errors=$(mktemp)
  while true; do
    status=0
    apt-get "$@" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q '^E: Could not get lock' "$errors" ||
      [ "$SECONDS" -ge "$deadline" ]; then
      break
    fi
    if [ -z "$waiting" ]; then
      echo "install-deps.sh: $(grep -m 1 '^E: Could not get lock' "$errors" | sed 's/^E: //');" \
        "waiting for it, for at most $lock_wait s" >&2
      waiting=yes
    fi
    sleep 3
  done
  cat "$errors" >&2
  if [ "$status" -ne 0 ] && grep -q '^E: Could not get lock' "$errors"; then
    echo "install-deps.sh: the lock was still held after $lock_wait s (KVADRIN_LOCK_WAIT)" >&2
  fi
  rm -f "$errors"
  return "$status"
}

export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
