#!/usr/bin/env bash
# Makes the player's guide's screen pictures with the program itself, so that they
# show what it really draws: each picture is the final screen that
# catsclaw writes in stream mode after a key script, run in a copy of the
# demo folder; a report example is the report file such a script leaves
# (with -f, its CR LF line ends shown as plain lines). Each stands in
# docs/GUIDE.md between
#   <!-- picture: NAME -->   or   <!-- report: NAME -->
# and
#   <!-- end -->
# as a ``` block; the script replaces what stands there.
#
#   docs/make-pictures.sh [--check] CATSCLAW DEMO_DIR GUIDE
#
# The route map of docs/ is made alongside (see map_keys below).
#
# --check changes nothing: it shows the difference and exits with 1 when a
# block is not what the program makes now, or a block is missing.
set -euo pipefail

check=false
if [[ ${1:-} == --check ]]; then
  check=true
  shift
fi
if [[ $# -ne 3 ]]; then
  echo "usage: $0 [--check] CATSCLAW DEMO_DIR GUIDE" >&2
  exit 2
fi
catsclaw=$(realpath "$1")
demo=$2
readme=$3

# Name and key script (printf format; the stream mode's key codes: Enter
# \r, Esc \033, an extended key \0 and its scan code: F1 \0; F2 \0< F3 \0=
# F4 \0> F5 \0? F6 \0@ F10 \0D Down \0P).
pictures=(
  main      '1000100019001700'          # a route of three jumps
  select    '\0;123'                    # F1, planet 123 typed
  help      '\0D'                       # F10
  double    '1000100016001000\0<'       # F2 after the route
  direct    '\0=2000200020302040'       # F3: location, waypoint
  towards   '\0>1200130018001100'       # F4: location, target
  reverse   '1474242717742607\0?'       # F5 from planet 500
  enhanced  '1461144820611448\0@'       # F6 from planet 193: page 1
  page      '1461144820611448\0@\0P\0P' # the rest of page 1, then page 2
)

# Name and key script of each report example.
reports=(
  route     '1000100019001700\0=2000200020302040\033' # the main picture's route, then F3
)

# The route map: catsclaw-map (beside catsclaw) draws the report of these
# keys into docs/route-map.svg, and rsvg-convert (librsvg2-bin) makes the
# guide's docs/route-map.png of it. --check compares the SVG; the PNG is
# drawn from it.
map_keys='1000100019001700\0=2000200020302040\0331000100016001000\0<\033\0>1200130018001100\0331474242717742607\0? 1461144820611448\0@\033'
docs=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
cp "$demo/xyplan.dat" "$demo/planet.nm" "$demo/catsclaw.dat" "$work/game/"

names=()
for ((i = 0; i < ${#pictures[@]}; i += 2)); do
  name=${pictures[i]}
  names+=("$name")
  status=0
  # shellcheck disable=SC2059  # the key script is a printf format
  (cd "$work/game" && printf -- "${pictures[i + 1]}" | "$catsclaw") >"$work/$name.raw" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$0: the keys of picture '$name' ended with status $status" >&2
    exit 1
  fi
  # The screen without its empty rows at the bottom.
  sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$work/$name.raw" >"$work/$name.txt"
done

for ((i = 0; i < ${#reports[@]}; i += 2)); do
  name=${reports[i]}
  names+=("$name")
  rm -f "$work/game/Catsclaw.txt"
  status=0
  # shellcheck disable=SC2059
  (cd "$work/game" && printf -- "${reports[i + 1]}" | "$catsclaw" -f) >/dev/null || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$0: the keys of report '$name' ended with status $status" >&2
    exit 1
  fi
  tr -d '\r' <"$work/game/Catsclaw.txt" >"$work/$name.txt"
done

rm -f "$work/game/Catsclaw.txt"
status=0
# shellcheck disable=SC2059
(cd "$work/game" && printf -- "$map_keys" | "$catsclaw" -f >/dev/null &&
  "$(dirname "$catsclaw")/catsclaw-map" --out "$work/route-map.svg") || status=$?
if [[ $status -ne 0 ]]; then
  echo "$0: the route map's keys or catsclaw-map ended with status $status" >&2
  exit 1
fi

# Replace each marked block; every picture and report must be marked exactly
# once and every marker must name one.
awk -v dir="$work" -v known="${names[*]}" '
  BEGIN { n = split(known, list, " "); for (i = 1; i <= n; i++) want[list[i]] = 1 }
  /^<!-- (picture|report): [a-z]+ -->$/ {
    print
    name = $3
    if (!(name in want)) { printf "guide: unknown block %s\n", $0 > "/dev/stderr"; bad = 1 }
    if (seen[name]++) { printf "guide: %s marked twice\n", name > "/dev/stderr"; bad = 1 }
    print "```"
    file = dir "/" name ".txt"
    while ((getline line < file) > 0) print line
    close(file)
    print "```"
    inside = 1
    next
  }
  /^<!-- end -->$/ { if (inside) { inside = 0; print; next } }
  !inside { print }
  END {
    if (inside) { print "guide: a block without <!-- end -->" > "/dev/stderr"; bad = 1 }
    for (name in want) if (!(name in seen)) {
      printf "guide: %s is not marked\n", name > "/dev/stderr"; bad = 1
    }
    exit bad
  }' "$readme" >"$work/README.new"

if $check; then
  if ! diff -u "$readme" "$work/README.new"; then
    echo "$0: the guide's pictures differ from what the program draws; run 'make pictures'" >&2
    exit 1
  fi
  if ! cmp -s "$docs/route-map.svg" "$work/route-map.svg"; then
    echo "$0: docs/route-map.svg differs from what catsclaw-map draws; run 'make pictures'" >&2
    exit 1
  fi
  echo "guide: ${#names[@]} pictures and reports and the route map as the programs draw them"
else
  if ! command -v rsvg-convert >/dev/null; then
    echo "$0: rsvg-convert is missing (Debian package librsvg2-bin)" >&2
    exit 1
  fi
  if ! cmp -s "$docs/route-map.svg" "$work/route-map.svg" || [[ ! -f $docs/route-map.png ]]; then
    cp "$work/route-map.svg" "$docs/route-map.svg"
    rsvg-convert -o "$docs/route-map.png" "$docs/route-map.svg"
    echo "docs/route-map.svg and docs/route-map.png written"
  fi
  if cmp -s "$readme" "$work/README.new"; then
    echo "guide: ${#names[@]} pictures and reports, unchanged"
  else
    cat "$work/README.new" >"$readme"
    echo "guide: ${#names[@]} pictures and reports written"
  fi
fi
