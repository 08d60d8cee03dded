#!/usr/bin/env bash
# tools/count-arm-cycles on ArmCycleProbe.c, whose figures are worked out by hand from the cycle model:
# ProbeWork 25 instructions and 72 cycles of its own and its callee's, and the kernel's barrier helper
# (1 instruction, 3 cycles); ProbeDepth(2) three levels deep, 14 instructions, 30 cycles (two of its
# bxeq fall through). Calls on two threads, the other thread spinning while the first one measures.
# Usage: CountArmCyclesTest.sh TOOL PROBE
set -uo pipefail
tool=$1
probe=$2
failures=0
expect() {  # FUNCTION EXPECTED-LINE
  local got
  got=$("$tool" "$1" "$probe" 2>&1)
  if [ "$got" != "$2" ]; then
    echo "FAILED: '$1'"
    echo "  expected: $2"
    echo "  got:      $got"
    failures=$((failures + 1))
  fi
}
expect ProbeWork 'ProbeWork: 5 calls, 26 ARM instructions a call, 75 ARM cycles a call'
expect ProbeDepth 'ProbeDepth: 2 calls, 14 ARM instructions a call, 30 ARM cycles a call'
expect NoSuchFunction "NoSuchFunction: not in the symbol table of $probe"
[ "$failures" -eq 0 ] && echo "all figures as counted by hand"
exit $((failures > 0))
