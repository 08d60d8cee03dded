#!/usr/bin/env bash
# tools/count-instructions on callgrind outputs recorded from CallgrindProbe.cpp: built with -g
# (positions "line", compressed as "+N", "-N" and "*"), with --dump-instr=yes ("instr line") and
# without debug information (every line 0). The figures in all are callgrind_annotate's inclusive ones.
# Usage: CountInstructionsTest.sh TOOL RECORDINGS_DIR
set -uo pipefail
tool=$1
recordings=$2
failures=0
expect() {  # FILE FUNCTION EXPECTED-LINE
  local got
  got=$("$tool" --from "$recordings/$1" "$2" 2>&1)
  if [ "$got" != "$3" ]; then
    echo "FAILED: $1 '$2'"
    echo "  expected: $3"
    echo "  got:      $got"
    failures=$((failures + 1))
  fi
}
for file in debug-info.out instructions.out no-debug-info.out; do
  expect "$file" '(anonymous namespace)::Square(int)' \
    '(anonymous namespace)::Square(int): 31 calls, 7 instructions a call, 217 in all'
  expect "$file" '(anonymous namespace)::SumOfSquares(int)' \
    '(anonymous namespace)::SumOfSquares(int): 12 calls, 52 instructions a call, 621 in all'
  # The outer call of a recursion, and the recursive calls callgrind names apart.
  expect "$file" '(anonymous namespace)::Depth(int)' \
    '(anonymous namespace)::Depth(int): 12 calls, 51 instructions a call, 612 in all'
  expect "$file" "(anonymous namespace)::Depth(int)'2" \
    "(anonymous namespace)::Depth(int)'2: 36 calls, 23 instructions a call, 828 in all"
  expect "$file" 'Measure(int)' 'Measure(int): 1 calls, 1548 instructions a call, 1548 in all'
done
# A function that is never called is said so, and the script fails.
if "$tool" --from "$recordings/debug-info.out" 'Cube(int)' >/dev/null; then
  echo "FAILED: a function without calls gave a figure"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
