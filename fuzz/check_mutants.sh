#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plants each fault of fuzz/mutants/ in turn and reports which stage of the
# tests catches it:
#
#   unit     the engine's tests (ctest without the window tests and without
#            the recorded games)
#   fixture  the recorded games replayed through the engine (Fixtures/*)
#   window   the real-window tests under Xvfb (ctest -L window)
#   tsan     the log's writer, the console and the log's window tests under
#            ThreadSanitizer, as the test command runs them
#   fuzz     the fuzz target from a copy of the seeds for at most the test
#            command's minute
#
# A fault in ui/ alone is tried against the unit tests (the frame clock and
# the point under a pixel are held there) and the window tests only; any
# other fault against every stage but tsan, which only a fault in the log's
# writer, the console or the signal watch is tried against (the game's other
# threads).  A ctest stage gives the number of failing
# tests and the first of them, or "-" when none failed; the fuzz stage the
# seconds until it caught the fault and the checks that broke.  The table
# comes at the end, in Markdown, and each row on standard error as it is
# done.  Builds go to build-mutants/ (tests and windows),
# build-mutants-tsan/ and build-mutants-fuzz/; the tree is put back after
# every fault, whatever happens.  Exits 1 when a fault is caught by no stage.
#
#   fuzz/check_mutants.sh [PATCH...]                   the named faults, or all
#   KVADRIN_FUZZ_RUNS=5 fuzz/check_mutants.sh          fuzz each fault five times
#   KVADRIN_MUTANT_STAGES="unit fuzz" fuzz/check_mutants.sh   only these stages
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KVADRIN_JOBS:-$(nproc 2>/dev/null || echo 2)}
fuzz_runs=${KVADRIN_FUZZ_RUNS:-1}
stages=" ${KVADRIN_MUTANT_STAGES:-unit fixture window tsan fuzz} "
tests_build=build-mutants
tsan_build=build-mutants-tsan
fuzz_build=build-mutants-fuzz
# What the thread sanitizer's stage runs: the same as the test command's.
tsan_targets=(kvadrin_tests kvadrin replay)
tsan_tests='^(LogWriter|Console)\.|^window\.log_streams\.'
patches=("$@")
[ ${#patches[@]} -gt 0 ] || patches=(fuzz/mutants/*.patch)

cmake -S . -B "$tests_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVADRIN_TESTS=ON \
  -DKVADRIN_WINDOWS=ON -DKVADRIN_BENCH=OFF >/dev/null
cmake -S . -B "$tsan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVADRIN_TSAN=ON -DKVADRIN_TESTS=ON \
  -DKVADRIN_WINDOWS=ON -DKVADRIN_BENCH=OFF >/dev/null
cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DKVADRIN_FUZZ=ON -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF -DKVADRIN_WINDOWS=OFF >/dev/null

planted=
trap '[ -n "$planted" ] && git apply -R "$planted"' EXIT

# Runs ctest with the given selection; prints "-" when every test passed,
# else the number of failures and the first failing test.
ctest_stage() {
  local dir=$1 log=$2
  shift 2
  if ctest --test-dir "$dir" -j "$jobs" "$@" >"$log" 2>&1; then
    echo "-"
    return
  fi
  local failed
  failed=$(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' |
    sed -E 's/^[[:space:]]+[0-9]+ - ([^ ]+).*/\1/')
  if [ -z "$failed" ]; then
    echo "error (see $log)"
  else
    echo "$(echo "$failed" | wc -l): $(echo "$failed" | head -n1)"
  fi
}

# One fuzz minute from a fresh copy of the seeds; prints the seconds until
# the fault was caught and, after a tab, the check that broke, or "-" when
# the minute passed.  The run's log and artifacts stay in its folder.
fuzz_stage() {
  local dir="$fuzz_build/run-$1-$2"
  rm -rf "$dir" && mkdir -p "$dir/artifacts" && cp -r fuzz/corpus "$dir/corpus"
  local start
  start=$(date +%s.%N)
  if "$fuzz_build/fuzz/kvadrin_fuzz" -max_total_time=60 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/fuzz.log" 2>&1; then
    echo "-"
    return
  fi
  printf '%.1f\t%s\n' "$(echo "$(date +%s.%N) - $start" | bc)" \
    "$(grep -m1 -o 'broken check: .*' "$dir/fuzz.log" | cut -c15- ||
      grep -m1 -o 'ERROR: [A-Za-z]*Sanitizer: [a-z-]*' "$dir/fuzz.log" || echo crash)"
}

status=0
rows=()
for patch in "${patches[@]}"; do
  name=$(basename "$patch" .patch)
  git apply "$patch"
  planted=$patch
  window_only=true threads=false
  for file in $(git apply --numstat "$patch" | cut -f3); do
    case $file in ui/*) ;; *) window_only=false ;; esac
    case $file in log/log_writer.* | log/console.* | ui/end_signals.*) threads=true ;; esac
  done
  tried() {
    [[ $stages == *" $1 "* ]] || return 1
    case $1 in
      unit | window) true ;;
      tsan) $threads ;;
      *) ! $window_only ;;
    esac
  }
  unit=untried fixture=untried window=untried tsan=untried fuzz=untried
  if tried unit || tried fixture || tried window; then
    cmake --build "$tests_build" -j "$jobs" >"$tests_build/$name.build.log" 2>&1 ||
      { echo "$name does not build: $tests_build/$name.build.log" >&2; exit 1; }
  fi
  tried unit && unit=$(ctest_stage "$tests_build" "$tests_build/$name.unit.log" -LE window -E '^Fixtures/')
  tried fixture && fixture=$(ctest_stage "$tests_build" "$tests_build/$name.fixture.log" -R '^Fixtures/')
  # The package tests build, install and remove the Debian package, the same
  # whatever fault is planted in the game's code, which the other window
  # tests play: they are left out.
  tried window && window=$(ctest_stage "$tests_build" "$tests_build/$name.window.log" -L window \
    -E '^window\.(package|autopkgtest)$')
  if tried tsan; then
    cmake --build "$tsan_build" -j "$jobs" --target "${tsan_targets[@]}" >"$tsan_build/$name.build.log" 2>&1 ||
      { echo "$name does not build: $tsan_build/$name.build.log" >&2; exit 1; }
    tsan=$(TSAN_OPTIONS=halt_on_error=1 LP_NUM_THREADS=0 ctest_stage "$tsan_build" "$tsan_build/$name.tsan.log" -R "$tsan_tests")
  fi
  caught=false
  for stage in "$unit" "$fixture" "$window" "$tsan"; do
    case $stage in - | untried) ;; *) caught=true ;; esac
  done
  if tried fuzz; then
    cmake --build "$fuzz_build" -j "$jobs" --target kvadrin_fuzz >"$fuzz_build/$name.build.log" 2>&1 ||
      { echo "$name does not build: $fuzz_build/$name.build.log" >&2; exit 1; }
    times='' checks=''
    for run in $(seq "$fuzz_runs"); do
      result=$(fuzz_stage "$name" "$run")
      if [ "$result" = - ]; then
        times="$times${times:+, }not in 60"
      else
        caught=true
        times="$times${times:+, }${result%%$'\t'*}"
        case "; $checks; " in *"; ${result#*$'\t'}; "*) ;; *) checks="$checks${checks:+; }${result#*$'\t'}" ;; esac
      fi
    done
    fuzz="$times s${checks:+ ($checks)}"
  fi
  $caught || status=1
  rows+=("| $name | $unit | $fixture | $window | $tsan | $fuzz |")
  echo "${rows[-1]}" >&2
  git apply -R "$patch"
  planted=
done
echo "| fault | unit | fixture | window | tsan | fuzz |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
exit $status
