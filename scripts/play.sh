#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kvadrin (the game alone, in build-play/) and starts it with the
# arguments given (the X toolkit options of man 6 kvadrin, such as
# -display).  That build is all that `cmake --install build-play` and
# `cpack` in build-play need, and the installer puts in what cpack needs.
# Standard output is the game's log: what the installer and the build write
# goes to standard error, and a start with nothing to build writes nothing
# there.  KVADRIN_JOBS caps the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
{
  scripts/install-deps.sh play
  # A second start meanwhile waits for this one's configure and build instead
  # of working in the same tree at the same time.
  mkdir -p build-play
  (
    flock 9
    cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF >/dev/null
    cmake --build build-play --target kvadrin ${KVADRIN_JOBS:+-j "$KVADRIN_JOBS"} |
      { grep --line-buffered -v -x 'ninja: no work to do\.' || true; }
  ) 9>build-play/.lock
} >&2
exec build-play/ui/kvadrin "$@"
