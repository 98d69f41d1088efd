#!/bin/bash
# SPDX-License-Identifier: MIT
# Instruction counts of the computer's answers under callgrind, which are the
# same on every run whatever the machine's load:
#
#   bench/callgrind_counts.sh [BUILD_DIR] [GAME:ANSWER...]
#   KVADRIN_CORPUS_INSTRUCTIONS=1 bench/callgrind_counts.sh ...
#
# prints the instructions of all the answers of every recorded game, then
# those of the corpus's slowest answers (kvadrin_worst_case's lists of the
# answers with the most trials and the slowest by time, and any GAME:ANSWER
# given, such as the slowest of another build), each answer alone, and the
# highest of them.  Only what runs inside measuredAnswer is counted: the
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

# The instructions counted in one run of the tool with the given option.
instructions() {
  valgrind --tool=callgrind --toggle-collect='*measuredAnswer*' \
    --callgrind-out-file="$out/callgrind.out" "$tool" "$1" >/dev/null 2>&1
  sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out/callgrind.out"
}

total=0
for name in game01 game04 game10 c01 capture buttons newgame; do
  count=$(instructions "--fixture=$name")
  total=$((total + count))
  printf 'fixture %-8s %12d instructions\n' "$name" "$count"
done
printf 'fixture %-8s %12d instructions\n' total "$total"

"$tool" >"$out/corpus.txt"
mapfile -t listed < <(sed -n 's/^\(most trials\|slowest\) (game:answer [a-z]*)://p' "$out/corpus.txt" |
  tr ' ' '\n' | grep ':')
slowest=0
slowest_answer=
for answer in $(printf '%s\n' "${listed[@]}" "$@" | sort -u); do
  count=$(instructions "--only=$answer")
  printf 'answer %-10s %10d instructions\n' "$answer" "$count"
  if [ "$count" -gt "$slowest" ]; then
    slowest=$count
    slowest_answer=$answer
  fi
done
echo "slowest answer of the corpus: $slowest_answer, $slowest instructions"

if [ "${KVADRIN_CORPUS_INSTRUCTIONS:-0}" = 1 ]; then
  echo "the whole corpus: $(instructions --answers=/dev/null) instructions"
fi
