#!/usr/bin/env bash
# tools/run-board and tools/test-all in a copy of the tree whose build steps only write down what
# they were asked (cmake, ctest and the helper scripts are stand-ins on the PATH and in tools/):
# run-board runs the built rzboard from the caller's folder with the caller's relative paths, and
# both build with RZ_JOBS jobs.
# Usage: BuildScriptsTest.sh TOOLS_DIR RZBOARD
set -uo pipefail
# The defaults are checked too: a caller's own RZ_JOBS (CI may set one) is not this test's.
unset RZ_JOBS
tools=$1
rzboard=$(realpath "$2")
work=$(mktemp -d /tmp/rzscripts-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

# The copy: the two scripts, stand-ins that log their arguments, and the built runner.
repo=$work/repo
mkdir -p "$repo/tools" "$repo/build/host/Board" "$work/bin" "$work/caller/scripts"
cp "$tools/run-board" "$tools/test-all" "$repo/tools/"
ln -s "$rzboard" "$repo/build/host/Board/rzboard"
log=$work/commands.log
stand_in() {  # PATH NAME [LINE...]: a script that logs "NAME ARGS" and runs the lines
  local path=$1 name=$2
  shift 2
  { echo '#!/usr/bin/env bash'; echo "echo \"$name \$*\" >> '$log'"; printf '%s\n' "$@"; } > "$path"
  chmod +x "$path"
}
stand_in "$work/bin/cmake" cmake 'mkdir -p build'
stand_in "$work/bin/ctest" ctest 'echo "100% tests passed, 0 tests failed out of 1"'
for helper in install-deps run-shuffled run-fuzz check-bench-goals; do
  stand_in "$repo/tools/$helper" "$helper"
done
export PATH=$work/bin:$PATH

# A script and a root given relative to the caller's folder, the screenshot relative too.
cd "$work/caller"
cat > scripts/shot.rzb <<'SCRIPT'
at 0 library
at 0 screenshot shot.png
at 10 end
SCRIPT
out=$(RZ_JOBS=3 ../repo/tools/run-board --quiet-kernel --root board scripts/shot.rzb 2>&1)
[ -f "$work/caller/shot.png" ] || fail "run-board: the script's screenshot is not in the caller's folder: $out"
[ -d "$work/caller/board/mnt/Bin" ] || fail "run-board: the relative root is not in the caller's folder: $out"
echo "$out" | grep -q "board root $work/caller/board\$" || fail "run-board: the root is not made absolute: $out"
grep -q -- "^cmake --build --preset host -j 3 --target rzboard rz_all_modules\$" "$log" ||
  fail "run-board: RZ_JOBS=3 gave: $(grep -- --build "$log")"

# The boot without a script writes its PNG into the caller's folder; by default one job a processor.
: > "$log"
out=$(../repo/tools/run-board --quiet-kernel 2>&1)
[ -f "$work/caller/rzboard-boot.png" ] || fail "run-board: the boot PNG is not in the caller's folder: $out"
[ -f "$repo/rzboard-boot.png" ] && fail "run-board: the boot PNG is in the repository root"
grep -q -- "^cmake --build --preset host -j $(nproc) " "$log" || fail "run-board: by default: $(grep -- --build "$log")"

# test-all: every build, test run, shuffled run and fuzz run with RZ_JOBS jobs.
: > "$log"
RZ_JOBS=5 RZ_SHUFFLE_SEEDS=1 "$repo/tools/test-all" > "$work/test-all.out" 2>&1 ||
  fail "test-all with its stand-ins: $(cat "$work/test-all.out")"
for preset in host host-asan host-tsan arm fuzz release; do
  grep -q -- "^cmake --build --preset $preset -j 5\$" "$log" || fail "test-all: no build of $preset with 5 jobs"
done
for preset in host host-asan host-tsan arm fuzz; do
  grep -q -- "^ctest --preset $preset -j 5\$" "$log" || fail "test-all: no test run of $preset with 5 jobs"
done
grep -q -- "^run-shuffled -j 5 host 1\$" "$log" || fail "test-all: the shuffled run: $(grep run-shuffled "$log")"
grep -q -- "^run-fuzz -j 5 " "$log" || fail "test-all: the fuzz run: $(grep run-fuzz "$log")"
grep -q -- "-j $(nproc)" "$log" && [ "$(nproc)" != 5 ] && fail "test-all: a step ignored RZ_JOBS"

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
