#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The style checks, any finding of which fails the run:
#   - clang-format (.clang-format) over every C++ file of the project;
#   - clang-tidy (.clang-tidy) over the engine (board/ log/ rules/ ai/), the window
#     code (ui/), the test support (tests/support/) and the benchmarks (bench/)
#     as a configured build compiles them, and over the fuzz target (fuzz/) as
#     a fuzz build compiles it (a fuzz build is configured for that in
#     BUILD_DIR-tidy-fuzz, with clang++, if none is given);
#   - shellcheck over the shell scripts of scripts/, fuzz/, .ci/ and
#     debian/tests/;
#   - the licence: every file that git tracks and that can carry a comment
#     (sources, scripts, build files, the data files, the tool
#     configurations, the documents) names it with an SPDX line in its
#     first two lines (the first may be a #! or an XML declaration).
# The GoogleTest suites (tests/*.cpp) are left out of clang-tidy: the test
# macros expand into code that trips its checks in every test, and what the
# suites share lives in tests/support/, which is checked.
#
#   scripts/check-style.sh [BUILD_DIR [FUZZ_BUILD_DIR]]   BUILD_DIR defaults to build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
fuzz_build=${2:-$build-tidy-fuzz}
jobs=${KVADRIN_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure that build first (cmake -S . -B $build)" >&2
  exit 1
fi
# Configuring is enough: the compile commands and the include roots exist
# then.  Configured again every time, so that a folder moved or added since
# its last run has its include root.
cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DKVADRIN_FUZZ=ON -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF -DKVADRIN_WINDOWS=OFF >/dev/null

echo "== clang-format"
find board log rules ai ui tests bench fuzz -name '*.cpp' -o -name '*.h' | sort |
  xargs clang-format --dry-run --Werror

echo "== clang-tidy"
# One file a process, several at once; the headers are checked where the
# sources include them.  clang-tidy counts on standard error the warnings it
# hid in system headers ("N warnings generated."); those lines alone are
# dropped, and everything else it writes is shown.  Each process's output is
# gathered and written whole once it ends, so that the lines of processes
# running at once never interleave and the filter sees each line as written.
# GCC's link-time optimisation flags of the computer player mean nothing to
# clang's parser.
tidy_file() {
  local compile_db=$1 source=$2 said status=0
  said=$(clang-tidy -p "$compile_db" --quiet --extra-arg=-Wno-ignored-optimization-argument \
    "$source" 2>&1) || status=$?
  said=$(grep -v -E '^[0-9]+ warnings? generated\.$' <<<"$said" || true)
  [ -z "$said" ] || printf '%s\n' "$said" | flock "$tidy_lock" cat
  return "$status"
}
tidy() {
  local compile_db=$1
  shift
  printf '%s\n' "$@" | xargs -P "$jobs" -I '{}' bash -c 'tidy_file "$@"' _ "$compile_db" '{}'
}
tidy_lock=$(mktemp)
trap 'rm -f "$tidy_lock"' EXIT
export -f tidy_file
export tidy_lock
mapfile -t sources < <(find board log rules ai ui tests/support bench -name '*.cpp' | sort)
tidy "$build" "${sources[@]}"
mapfile -t fuzz_sources < <(find fuzz -name '*.cpp' | sort)
tidy "$fuzz_build" "${fuzz_sources[@]}"

echo "== shellcheck"
shellcheck scripts/*.sh fuzz/*.sh .ci/run debian/tests/installed debian/tests/window

echo "== licence lines"
# Every file that git tracks and whose format has room for a comment; not
# the licence itself, the pictures, the recorded games and the fuzzer's
# seeds, which are data byte for byte, the planted faults, which are patches
# that git applies as they are, nor the Debian files whose format has no
# comments (the changelog, the copyright file, which states the licence
# itself, and the source format).
unlicensed=0
while IFS= read -r file; do
  if ! head -n 2 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "$file: no SPDX-License-Identifier line at its top" >&2
    unlicensed=1
  fi
done < <(git ls-files | grep -v -x -E 'LICENSE|.*\.png|tests/fixtures/.*|fuzz/corpus/.*|fuzz/mutants/.*\.patch|debian/(changelog|copyright|source/format)')
[ "$unlicensed" -eq 0 ]
echo "clang-format, clang-tidy, shellcheck and the licence lines: nothing found"
