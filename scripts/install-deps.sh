#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Kvadrin needs for one purpose:
#
#   scripts/install-deps.sh play   building and running the game
#   scripts/install-deps.sh test   that, and building and running every test,
#                                  the sanitizers, the fuzzer, the window tests
#                                  and the Debian package with its checks
#
# As root it runs apt-get; otherwise it prints the command to run and fails.
# Every name is one that each current Debian release has (no compiler
# version in a name).
set -euo pipefail

# dpkg-dev gives the hardening flags (dpkg-buildflags); python3 writes the
# window's icon from the PNG icons into the build.
play=(
  build-essential cmake ninja-build pkg-config dpkg-dev python3
  freeglut3-dev libglu1-mesa-dev libx11-dev
)
# openbox is the window manager of the window tests that need one, and of the
# package test, which launches the desktop entry with gio (libglib2.0-bin).
test=(
  "${play[@]}"
  libgtest-dev libbenchmark-dev
  clang libclang-rt-dev clang-format clang-tidy shellcheck valgrind
  xvfb xdotool x11-utils imagemagick
  file desktop-file-utils mandoc man-db lintian appstream openbox libglib2.0-bin
)

case "${1-}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${test[@]}") ;;
  *)
    echo "usage: $0 play|test" >&2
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

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Kvadrin needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
