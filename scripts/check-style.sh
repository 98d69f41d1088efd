#!/usr/bin/env bash
# The style checks: clang-format (.clang-format) over every C++ file of the
# project, and clang-tidy (.clang-tidy) over the engine (board/ rules/ ai/) and
# the window code (ui/) as a configured build compiles them.  Any finding
# fails the run.
#
#   scripts/check-style.sh [BUILD_DIR]     BUILD_DIR defaults to build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)

if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure that build first (cmake -S . -B $build)" >&2
  exit 1
fi

echo "== clang-format"
find board rules ai ui tests bench fuzz -name '*.cpp' -o -name '*.h' | sort |
  xargs clang-format --dry-run --Werror

echo "== clang-tidy"
# One file a process, several at once; the headers are checked where the
# sources include them.
find board rules ai ui -name '*.cpp' | sort |
  xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2>/dev/null
echo "clang-format and clang-tidy: nothing found"
