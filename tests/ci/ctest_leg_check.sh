#!/usr/bin/env bash
# .ci/ctest-leg on a small project of one passing, one skipped (status 77)
# and one GoogleTest-style skipped test: it passes only when every skip is
# allowed, names each skip it does not allow, and keeps a failure a failure.
# Usage: ctest_leg_check.sh SOURCE_DIR
set -uo pipefail
leg="${1:?usage: ctest_leg_check.sh SOURCE_DIR}/.ci/ctest-leg"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(leg NONE)
enable_testing()
add_test(NAME tool.missing COMMAND sh -c "echo 'SKIP: no such tool'; exit 77")
set_tests_properties(tool.missing PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME Suite.Skipped COMMAND sh -c "echo 'x.cpp:1: Skipped'; echo 'not here'; echo '[  SKIPPED ] 1 test'")
set_tests_properties(Suite.Skipped PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(NAME plain.passes COMMAND true)
add_test(NAME plain.fails COMMAND false)
CMAKE
cmake -S "$work" -B "$work/build" >/dev/null || exit 1
faults=0
expect() {  # expect STATUS ALLOWED_LINES WANTED_TEXT ctest-arguments...
  local want=$1 allowed=$2 text=$3
  shift 3
  printf '%b' "$allowed" >"$work/allowed.txt"
  "$leg" "$work/allowed.txt" --test-dir "$work/build" "$@" >"$work/out" 2>&1
  local got=$?
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" "$work/out"; then
    echo "FAULT: allowed '$allowed', ctest $*: status $got (wanted $want), output:"
    cat "$work/out"
    faults=$((faults + 1))
  fi
}
expect 0 '# comment\ntool[.].*  why\nSuite.Skipped  why\n' "allowed skip: Suite.Skipped: not here" -E fails
expect 1 '' "UNEXPECTED SKIP: tool.missing: SKIP: no such tool" -E fails
expect 1 'tool.missing  why\n' "UNEXPECTED SKIP: Suite.Skipped: not here" -E fails
expect 1 'tool  a prefix is no match\nSuite.Skipped x\n' "UNEXPECTED SKIP: tool.missing" -E fails
# A leg that runs no test proves nothing: none found, or every one skipped.
expect 1 '' "no test ran" -R 'no-such-test'
expect 1 'tool.missing x\nSuite.Skipped x\n' "no test ran" -R 'tool|Suite'
# A failing test fails the leg whatever the list allows.
expect 8 'tool.missing x\nSuite.Skipped x\n' "plain.fails" -R 'plain|tool|Suite'
[ "$faults" = 0 ] && echo "ctest-leg: every case as wanted"
exit $((faults > 0))
