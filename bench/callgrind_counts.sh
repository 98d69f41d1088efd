#!/bin/bash
# SPDX-License-Identifier: MIT
# Instruction counts of the computer's answers under callgrind, which are the
# same on every run whatever the machine's load:
#
#   bench/callgrind_counts.sh [BUILD_DIR] [GAME:ANSWER...]
#   KVADRIN_CORPUS_INSTRUCTIONS=1 bench/callgrind_counts.sh ...
#
# prints the instructions of all the answers of every recorded game, then
# those of the corpus's slowest answers (the KVADRIN_LISTED_ANSWERS, 120 by
# default, slowest by time and a quarter as many with the most trials, and
# any GAME:ANSWER given, such as the slowest of another build), each answer
# alone, the highest first, and the highest of them.  Only what runs inside measuredAnswer is counted: the
# replay up to the answer and the program's start are not.  With
# KVADRIN_CORPUS_INSTRUCTIONS=1 it also counts every answer of the whole
# corpus, which takes a minute or two.
set -euo pipefail

build=${1:-build}
shift || true
tool=$build/bench/kvadrin_worst_case
[ -x "$tool" ] || {
  echo "no $tool: build the benchmarks first" >&2
  exit 1
}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The instructions counted in one run of the tool with the given option,
# its profile in a file named for the option, so that runs may go at once.
instructions() {
  local profile="$out/callgrind.${1//[^a-z0-9]/_}"
  valgrind --tool=callgrind --toggle-collect='*measuredAnswer*' \
    --callgrind-out-file="$profile" "$tool" "$1" >/dev/null 2>&1
  sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$profile"
}
export -f instructions
export out tool

total=0
for name in game01 game04 game10 c01 capture buttons newgame; do
  count=$(instructions "--fixture=$name")
  total=$((total + count))
  printf 'fixture %-8s %12d instructions\n' "$name" "$count"
done
printf 'fixture %-8s %12d instructions\n' total "$total"

# The candidates for the slowest answer: the LISTED slowest by time, each
# answer's fastest of two runs of the corpus, and the LISTED/4 with the most
# trials.  An answer's time is noisy but follows its instructions closely, so
# a long list holds the slowest by instructions; ten did not.
"$tool" --answers="$out/first.txt" >/dev/null
"$tool" --answers="$out/second.txt" >/dev/null
listed=${KVADRIN_LISTED_ANSWERS:-120}
mapfile -t candidates < <(
  {
    awk -F'\t' 'FNR > 1 { key = $1 ":" $2; if (!(key in time) || $4 < time[key]) time[key] = $4 }
      END { for (key in time) print time[key], key }' "$out/first.txt" "$out/second.txt" |
      sort -rn | head -n "$listed"
    awk -F'\t' 'FNR > 1 { print $3, $1 ":" $2 }' "$out/first.txt" | sort -rn |
      head -n "$((listed / 4))"
  } | cut -d' ' -f2
)
slowest=0
slowest_answer=
# Each answer is counted by a callgrind of its own, as many at once as there
# are processors; the single quotes are the inner shell's to expand.
# shellcheck disable=SC2016
while read -r answer count; do
  printf 'answer %-10s %10d instructions\n' "$answer" "$count"
  if [ "$count" -gt "$slowest" ]; then
    slowest=$count
    slowest_answer=$answer
  fi
done < <(printf '%s\n' "${candidates[@]}" "$@" | sort -u |
  xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} bash -c 'echo "$1 $(instructions "--only=$1")"' _ {} |
  sort -k2 -rn)
echo "slowest answer of the corpus: $slowest_answer, $slowest instructions"

if [ "${KVADRIN_CORPUS_INSTRUCTIONS:-0}" = 1 ]; then
  echo "the whole corpus: $(instructions --answers=/dev/null) instructions"
fi
