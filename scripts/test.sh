#!/usr/bin/env bash
# Builds Kvadrin with warnings as errors and runs every test: the engine and
# fixture tests, the real-window tests under Xvfb, the style checks
# (clang-format and clang-tidy, scripts/check-style.sh), then the engine tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, the engine
# tests and the long play under valgrind, and a minute of fuzzing the turn
# code.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVADRIN_WERROR=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== style: clang-format and clang-tidy"
scripts/check-style.sh build

echo "== build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVADRIN_SANITIZE=ON \
  -DKVADRIN_WERROR=ON -DKVADRIN_BENCH=OFF -DKVADRIN_WINDOWS=OFF >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== valgrind memcheck: the engine tests and twenty games in a row (Release build)"
# The list blocks stay for the life of the process, reachable from their
# chain; anything lost, definitely, indirectly or possibly, fails the run.
memcheck=(valgrind --error-exitcode=1 --leak-check=full
  --errors-for-leak-kinds=definite,indirect,possible)
run_memcheck() {
  local log=$1
  shift
  if ! "${memcheck[@]}" "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "valgrind found errors or leaks; the whole report is in $log" >&2
    exit 1
  fi
  grep -E '^after game|^\[  PASSED  \]|^==[0-9]+== +(in use at exit|definitely|indirectly|possibly|still reachable|ERROR SUMMARY)' \
    "$log" || true
}
run_memcheck build/valgrind-engine.log build/tests/kvadrin_tests
# The long play counts the heap through its own operator new; valgrind is
# told to leave that one in place so the figures stay the program's.
run_memcheck build/valgrind-long-play.log --soname-synonyms=somalloc=nouserintercepts \
  build/tests/kvadrin_long_play

echo "== fuzz the turn code for a minute (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DKVADRIN_FUZZ=ON -DKVADRIN_WERROR=ON -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF \
  -DKVADRIN_WINDOWS=OFF >/dev/null
cmake --build build-fuzz
# The fuzzer adds what it finds to its corpus directory; it works on a copy so
# the checked-in seeds stay as they are.
rm -rf build-fuzz/corpus build-fuzz/artifacts
cp -r fuzz/corpus build-fuzz/corpus
mkdir -p build-fuzz/artifacts
if ! build-fuzz/fuzz/kvadrin_fuzz -max_total_time=60 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
  tail -n 60 build-fuzz/fuzz.log
  echo "fuzzing found a crash or a broken check; the input is in build-fuzz/artifacts" >&2
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE' build-fuzz/fuzz.log || true
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' build-fuzz/fuzz.log || true
