#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Kvadrin with warnings as errors and runs every test: the engine and
# fixture tests, the real-window tests under Xvfb, the package tests (the
# install steps, both Debian packages built and checked and, as root,
# autopkgtest against the installed package; docs/PACKAGING.md), the style checks
# (clang-format, clang-tidy and shellcheck, scripts/check-style.sh), then all of the tests
# again, the real window included, under AddressSanitizer and
# UndefinedBehaviorSanitizer with leak detection, the log's writer and the
# signal watch under ThreadSanitizer, the engine tests and the long play
# under valgrind, and a minute of fuzzing the turn code.  Its last
# line says what each stage passed, with any test a stage left out or
# skipped and why, or which stage failed.
set -euo pipefail
cd "$(dirname "$0")/.."

# The stage under way and what the stages before it passed, for the last line.
stage="install the test dependencies"
passed=()
say_how_it_ended() {
  local status=$? summary=nothing
  [ ${#passed[@]} -eq 0 ] || summary=$(printf '%s, ' "${passed[@]}")
  if [ "$status" -eq 0 ]; then
    echo "test.sh: every stage passed: ${summary%, }"
  else
    echo "test.sh: FAILED in the stage \"$stage\" (status $status); passed before it: ${summary%, }"
  fi
}
trap say_how_it_ended EXIT

scripts/install-deps.sh test
# KVADRIN_JOBS caps the parallel build and test jobs (all cores by default);
# the package test's play build takes it too.
jobs=${KVADRIN_JOBS:-$(nproc 2>/dev/null || echo 2)}
export KVADRIN_JOBS=$jobs

# Runs ctest (the command given, after the build directory it tests) and
# sets tests_passed to the number of tests that passed, every other one
# having been skipped, with any skipped named and the reason it gave (its
# "SKIP: " line), as "N tests (NAME skipped: WHY)".
run_ctest() {
  local dir=$1 log skipped name why
  shift
  log=$(mktemp)
  if ! "$@" | tee "$log"; then
    rm -f "$log"
    return 1
  fi
  tests_passed=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log")
  skipped=()
  while read -r name; do
    why=$(awk -v test="$name" '$2 == "Test:" && $3 == test { found = 1 }
      found && /^<end of output>$/ { exit }
      found && sub(/^SKIP: /, "") { print; exit }' "$dir/Testing/Temporary/LastTest.log")
    skipped+=("$name skipped: ${why:-no reason given}")
  done < <(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
  rm -f "$log"
  [ -n "$tests_passed" ] || return 1
  tests_passed="$((tests_passed - ${#skipped[@]})) tests"
  if [ ${#skipped[@]} -gt 0 ]; then
    tests_passed+=" ($(printf '%s; ' "${skipped[@]}" | sed 's/; $//'))"
  fi
}

# Why a build leaves out a test that the Release build registers.
left_out_why() {
  case $1 in
    window.package | window.autopkgtest) echo "the packages are the same whichever build runs them" ;;
    bench.*) echo "this build has no benchmarks" ;;
    *) echo "this build does not register it" ;;
  esac
}

# The tests of the build directory $1 that the build directory $2 leaves
# out, each with why, as "NAME: WHY; ...".
left_out() {
  local name names=()
  while read -r name; do
    names+=("$name: $(left_out_why "$name")")
  done < <(comm -23 <(test_names "$1") <(test_names "$2"))
  [ ${#names[@]} -eq 0 ] || printf '%s; ' "${names[@]}" | sed 's/; $//'
}
test_names() {
  ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort
}

# Configures and builds one build directory with the given cmake options. A
# second run started meanwhile waits here for this one instead of working in
# the same tree at the same time; the reports of each run go to a folder of
# its own.
configure_and_build() {
  local dir=$1
  shift
  mkdir -p "$dir"
  (
    flock 9
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
  ) 9>"$dir/.lock"
}

stage="build and test"
echo "== $stage"
configure_and_build build -DCMAKE_BUILD_TYPE=Release -DKVADRIN_WERROR=ON -DKVADRIN_TESTS=ON \
  -DKVADRIN_BENCH=ON
run_ctest build ctest --test-dir build --output-on-failure -j "$jobs"
passed+=("$tests_passed")

stage="style: clang-format, clang-tidy and shellcheck"
echo "== $stage"
scripts/check-style.sh build
passed+=("style clean")

stage="build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
echo "== $stage, the window game too"
configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKVADRIN_SANITIZE=ON \
  -DKVADRIN_WERROR=ON -DKVADRIN_BENCH=OFF -DKVADRIN_WINDOWS=ON
# Leak detection covers the real-window tests too.  Mesa's software driver
# keeps a few blocks to the end (tests/window/lsan.supp names it, and only
# it) and unloads itself at exit, before the leak check, and a leak in a
# library no longer mapped has no name that a suppression could match; so the
# window tests start the game with the driver preloaded, after the sanitizer
# runtime, which must come first.
sanitize_cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build-sanitize/CMakeCache.txt)
gl_driver=/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so
run_ctest build-sanitize env \
  KVADRIN_GAME_PRELOAD="$(readlink -f "$("$sanitize_cxx" -print-file-name=libasan.so)") $gl_driver" \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/window/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
sanitizer_left_out=$(left_out build build-sanitize)
passed+=("$tests_passed under the sanitizers${sanitizer_left_out:+ (left out: $sanitizer_left_out)}")

stage="build and test under ThreadSanitizer"
echo "== $stage: the log's writer, the console and the signal watch, the window game too"
# The log's writer is the game's one other thread, and the signal watch a
# third: their unit tests, and the real game writing its log into every kind
# of reader and ended by every signal.
mkdir -p build-tsan
(
  flock 9
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVADRIN_TSAN=ON -DKVADRIN_WERROR=ON \
    -DKVADRIN_BENCH=OFF -DKVADRIN_WINDOWS=ON >/dev/null
  cmake --build build-tsan -j "$jobs" --target kvadrin_tests kvadrin replay
) 9>build-tsan/.lock
# Mesa's software renderer is not built for the thread sanitizer, and its
# rasterizer threads, which the game does not own, raise reports of their own
# on a loaded machine; with LP_NUM_THREADS=0 it draws on the game's thread.
run_ctest build-tsan env TSAN_OPTIONS=halt_on_error=1 LP_NUM_THREADS=0 \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
  -R '^(LogWriter|Console)\.|^window\.log_streams\.'
passed+=("$tests_passed under the thread sanitizer (the log's writer, the console and the log's window tests alone: the game's other threads)")

stage="valgrind memcheck"
echo "== $stage: the engine tests and twenty games in a row (Release build)"
# The list blocks stay for the life of the process, reachable from their
# chain; anything lost, definitely, indirectly or possibly, fails the run.
memcheck=(valgrind --error-exitcode=1 --leak-check=full
  '--errors-for-leak-kinds=definite,indirect,possible')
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
reports=$(mktemp -d build/valgrind.XXXXXX)
run_memcheck "$reports/engine.log" build/tests/kvadrin_tests
# The long play counts the heap through its own operator new; valgrind is
# told to leave that one in place so the figures stay the program's.
# Twenty games of the long play's two hundred: valgrind multiplies the time
# of each, and a leak shows in twenty as well.
KVADRIN_LONG_PLAY_GAMES=20 run_memcheck "$reports/long-play.log" \
  --soname-synonyms=somalloc=nouserintercepts build/tests/kvadrin_long_play
engine_tests=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\.$/\1/p' "$reports/engine.log")
rm -rf "$reports"
passed+=("valgrind clean on ${engine_tests:-the} engine tests and 20 games")

stage="fuzz the turn code"
echo "== $stage for a minute (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DKVADRIN_FUZZ=ON -DKVADRIN_WERROR=ON -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF \
  -DKVADRIN_WINDOWS=OFF
# The fuzzer adds what it finds to its corpus directory; it works on a copy so
# the checked-in seeds stay as they are.
run=$(mktemp -d build-fuzz/run.XXXXXX)
cp -r fuzz/corpus "$run/corpus"
mkdir -p "$run/artifacts"
if ! build-fuzz/fuzz/kvadrin_fuzz -max_total_time=60 -print_final_stats=1 \
  -artifact_prefix="$run/artifacts/" "$run/corpus" >"$run/fuzz.log" 2>&1; then
  tail -n 60 "$run/fuzz.log"
  echo "fuzzing found a crash or a broken check; the input is in $run/artifacts" >&2
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE' "$run/fuzz.log" || true
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$run/fuzz.log" || true
runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\)$/\1/p' "$run/fuzz.log")
rm -rf "$run"
passed+=("${runs:-a minute of} fuzzing runs without a finding")
