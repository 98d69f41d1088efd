#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The style checks, any finding of which fails the run:
#   - clang-format (.clang-format) over every C++ file of the project;
#   - clang-tidy (.clang-tidy) over the engine (board/ log/ rules/ ai/), the window
#     code (ui/), the test support (tests/support/) and the benchmarks (bench/)
#     as a configured build compiles them, and over the fuzz target (fuzz/) as
#     a fuzz build compiles it (a fuzz build is configured for that in
#     BUILD_DIR-tidy-fuzz, with clang++, if none is given);
#   - shellcheck over the shell scripts of scripts/, fuzz/ and .ci/;
#   - the licence: every source file that git tracks (C++, Python, shell,
#     CMake, the manual page and the desktop entry) names it with an SPDX
#     line in its first two lines (the first may be a #! line).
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
if [ ! -f "$fuzz_build/compile_commands.json" ]; then
  # Configuring is enough: the compile commands and the include roots exist then.
  cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DKVADRIN_FUZZ=ON -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF -DKVADRIN_WINDOWS=OFF >/dev/null
fi

echo "== clang-format"
find board log rules ai ui tests bench fuzz -name '*.cpp' -o -name '*.h' | sort |
  xargs clang-format --dry-run --Werror

echo "== clang-tidy"
# One file a process, several at once; the headers are checked where the
# sources include them.  clang-tidy counts on standard error the warnings it
# hid in system headers ("N warnings generated."); those lines alone are
# dropped, and everything else it writes there is shown.  GCC's link-time
# optimisation flags of the computer player mean nothing to clang's parser.
tidy() {
  local compile_db=$1
  shift
  printf '%s\n' "$@" |
    xargs -P "$jobs" -n 1 clang-tidy -p "$compile_db" --quiet \
      --extra-arg=-Wno-ignored-optimization-argument 2> >(grep -v -E '^[0-9]+ warnings? generated\.$' >&2)
}
mapfile -t sources < <(find board log rules ai ui tests/support bench -name '*.cpp' | sort)
tidy "$build" "${sources[@]}"
mapfile -t fuzz_sources < <(find fuzz -name '*.cpp' | sort)
tidy "$fuzz_build" "${fuzz_sources[@]}"

echo "== shellcheck"
shellcheck scripts/*.sh fuzz/*.sh .ci/run

echo "== licence lines"
unlicensed=0
while IFS= read -r file; do
  if ! head -n 2 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "$file: no SPDX-License-Identifier line at its top" >&2
    unlicensed=1
  fi
done < <(git ls-files '*.cpp' '*.h' '*.py' '*.sh' '*.cmake' '*CMakeLists.txt' .ci/run \
  data/kvadrin.6 data/kvadrin.desktop)
[ "$unlicensed" -eq 0 ]
echo "clang-format, clang-tidy, shellcheck and the licence lines: nothing found"
