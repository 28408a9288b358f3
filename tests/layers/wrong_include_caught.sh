#!/usr/bin/env bash
# The layers check must be able to fail: on a copy of src/ with one include
# against the direction (navigation reaching up into the shell, then into the
# console's drawing), it has to report that include and end with status 1.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="${1:?usage: wrong_include_caught.sh SOURCE_DIR}"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

expect_caught() {
  local header="$1" file="$2"
  rm -rf "$copy/src"
  cp -r "$source_dir/src" "$copy/src"
  printf '#include "%s"\n' "$header" >> "$copy/src/$file"
  local output status=0
  output=$(bash "$here/check_layers.sh" "$copy") || status=$?
  if [[ $status -ne 1 || "$output" != *"src/$file:"*"\"$header\""* ]]; then
    echo "not caught: $header in src/$file (status $status)"
    echo "$output"
    exit 1
  fi
  echo "caught: $header in src/$file"
}

expect_caught shell/main_screen.h navigation/navigation.cpp
expect_caught console/console.h navigation/navigation.cpp
expect_caught search/reverse_check.h tools/double_jump.cpp
expect_caught services/report.h console/files.cpp
