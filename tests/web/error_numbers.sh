#!/bin/bash
# The stream program of this build (under node on the web) reports a failed
# file operation with the system's error numbers, Linux's: as its line and as
# its exit status. A name part the file system cannot hold is such an error,
# never a file of a shorter name.
# Usage: error_numbers.sh <program> <folder with the three data files>
set -u
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data"/xyplan.dat "$data"/planet.nm "$data"/catsclaw.dat "$work"/
mkdir "$work/folder"
failed=0

long=$(printf 'r%.0s' $(seq 256))
# name given to -f | status | how the error line starts (the texts differ)
cases=(
  "folder|21|fatal I/O error 21 ("
  "no/such/r.txt|2|fatal I/O error 2 ("
  "$long|36|fatal I/O error 36 ("
  "${long:1}|0|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name status line <<<"$c"
  before=$(ls -A "$work")
  (cd "$work" && "$program" -f "$name" </dev/null >/dev/null 2>"$work.err")
  got=$?
  err=$(cat "$work.err")
  shown=${name:0:20}
  if [ "$got" != "$status" ]; then
    echo "FAIL -f $shown...: status $got, expected $status ($err)"; failed=1
  fi
  if [ -n "$line" ] && [[ "$err" != *"$line"* ]]; then
    echo "FAIL -f $shown...: error line \"$err\", expected \"$line\""; failed=1
  fi
  if [ "$status" != 0 ] && [ "$(ls -A "$work")" != "$before" ]; then
    echo "FAIL -f $shown...: left behind: $(ls -A "$work" | tr '\n' ' ' | cut -c1-200)"; failed=1
  fi
  if [ "$status" = 0 ] && [ ! -f "$work/$name" ]; then
    echo "FAIL -f $shown...: the report of a name of ${#name} bytes was not made"; failed=1
  fi
done
rm -f "$work.err"
[ "$failed" = 0 ] && echo "every error number as the system's"
exit "$failed"
