#!/usr/bin/env bash
# Builds Kvadrin (the game alone, in build-play/) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
# A second start meanwhile waits for this one's configure and build instead of
# working in the same tree at the same time.
mkdir -p build-play
(
  flock 9
  cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF >/dev/null
  cmake --build build-play --target kvadrin
) 9>build-play/.lock
exec build-play/ui/kvadrin
