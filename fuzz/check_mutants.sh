#!/usr/bin/env bash
# Plants each fault of fuzz/mutants/ in turn, builds the fuzz target with it
# in build-mutants/ and fuzzes from a copy of the seed corpus for at most a
# minute, as scripts/test.sh does; prints how many executions and seconds it
# took the checks to catch the fault.  The tree is put back after every
# fault, whatever happens.
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-mutants"
jobs=${KVADRIN_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DKVADRIN_FUZZ=ON -DKVADRIN_TESTS=OFF -DKVADRIN_BENCH=OFF -DKVADRIN_WINDOWS=OFF >/dev/null

planted=
trap '[ -n "$planted" ] && git apply -R "$planted"' EXIT
printf '%-32s %12s %8s  %s\n' fault executions seconds "broken check"
status=0
for patch in fuzz/mutants/*.patch; do
  git apply "$patch"
  planted=$patch
  cmake --build "$build" -j "$jobs" --target kvadrin_fuzz >/dev/null
  rm -rf "$build/corpus" "$build/artifacts" && cp -r fuzz/corpus "$build/corpus"
  mkdir -p "$build/artifacts"
  log="$build/$(basename "$patch" .patch).log"
  start=$(date +%s.%N)
  if "$build/fuzz/kvadrin_fuzz" -max_total_time=60 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/" "$build/corpus" >"$log" 2>&1; then
    caught="NOT CAUGHT"
    status=1
  else
    caught=$(grep -m1 -o 'broken check: .*' "$log" || grep -m1 -o 'ERROR: .*' "$log" || echo crash)
  fi
  seconds=$(echo "$(date +%s.%N) - $start" | bc)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  printf '%-32s %12s %8.1f  %s\n' "$(basename "$patch" .patch)" "$runs" "$seconds" "$caught"
  git apply -R "$patch"
  planted=
done
exit $status
