#!/usr/bin/env bash
# The terminal tests must be able to fail: each one that starts the program
# is run against a program that draws nothing (it ends at once with status
# 0, as /bin/true does) and has to fail. Each stops at its first failed
# check. A missing tool (tmux; Xvfb, xterm, xdotool for the xterm tests) is
# a skip (status 77), as in the tests themselves.
#
# Usage: blank_program_fails.sh <tests-folder> <build-dir>
# (tests/terminal or tests/xterm)
set -u
tests=${1:?usage: blank_program_fails.sh <terminal-tests-folder> <build-dir>}
build=${2:?usage: blank_program_fails.sh <terminal-tests-folder> <build-dir>}

blank=$(command -v true)
outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT

# The tests run side by side (each has its own tmux server or X display):
# against a blank program most of their time is waiting for a screen that
# never comes. Their results are read in order once all have ended.
names=()
for test in "$tests"/*.sh; do
  name=$(basename "$test" .sh)
  # Tests of the console layer alone (the key probe) do not start the program.
  grep -qE '\$PROGRAM|run_program_in_pane|start_program|terminal_checks' "$test" || continue
  names+=("$name")
  (
    STOP_AT_FIRST_FAILURE=1 bash "$test" "$blank" "$build" >"$outputs/$name.out" 2>&1
    echo $? >"$outputs/$name.status"
  ) &
done
wait

wrong=0
for name in "${names[@]}"; do
  output=$(cat "$outputs/$name.out")
  status=$(cat "$outputs/$name.status")
  if [[ $status == 77 ]]; then
    echo "SKIP: $name: $(grep -m 1 '^SKIP' <<<"$output")"
    exit 77
  elif [[ $status == 1 ]]; then
    echo "fails as it must: $name ($(grep -m 1 '^FAIL' <<<"$output"))"
  else
    echo "NOT FAILED: $name ended with status $status against a program that draws nothing"
    tail -5 <<<"$output"
    wrong=$((wrong + 1))
  fi
done
((wrong == 0)) || exit 1
echo "every terminal test that starts the program fails when it draws nothing"
