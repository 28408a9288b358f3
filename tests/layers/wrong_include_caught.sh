#!/usr/bin/env bash
# The layers check must be able to fail: on a copy of src/ with one include
# against the direction, or with the libraries file given one link against
# it, it has to report that include or link and end with status 1.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="${1:?usage: wrong_include_caught.sh SOURCE_DIR LIBRARIES_FILE}"
libraries="${2:?usage: wrong_include_caught.sh SOURCE_DIR LIBRARIES_FILE}"

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

# expect_output CASE PATTERN: the check on the copy fails, and its output
# matches the glob PATTERN.
expect_output() {
  local case="$1" pattern="$2" output status=0
  output=$(bash "$here/check_layers.sh" "$copy" "$copy/libraries.txt") || status=$?
  if [[ $status -ne 1 || "$output" != *$pattern* ]]; then
    echo "not caught: $case (status $status)"
    echo "$output"
    exit 1
  fi
  echo "caught: $case"
}

fresh_copy() {
  rm -rf "$copy/src" "$copy/companions" "$copy/web"
  cp -r "$source_dir/src" "$copy/src"
  mkdir -p "$copy/companions" "$copy/web"
  (cd "$source_dir" && find companions web -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
     xargs -0 cp --parents -t "$copy")
  cp "$libraries" "$copy/libraries.txt"
}

# expect_caught LINE FILE: LINE appended to FILE (made when missing), a
# path below src/ unless it starts with companions/ or web/.
expect_caught() {
  local line="$1" file="$2" header
  [[ "$file" == companions/* || "$file" == web/* ]] || file="src/$file"
  header=$(sed -E 's/.*["<]([^">]*)[">].*/\1/' <<< "$line")
  fresh_copy
  printf '%s\n' "$line" >> "$copy/$file"
  expect_output "$line in $file" "$file:*\"$header\"*"
}

# expect_platform_caught LINE FILE: LINE, platform code, appended to src/FILE.
expect_platform_caught() {
  local line="$1" file="src/$2"
  fresh_copy
  printf '%s\n' "$line" "#endif" >> "$copy/$file"
  expect_output "$line in $file" "$file:*platform code outside os/*"
}

# The copy as it is passes: the faults below are the mutations' own.
fresh_copy
bash "$here/check_layers.sh" "$copy" "$copy/libraries.txt" > /dev/null ||
  { echo "the unchanged copy does not pass"; exit 1; }

expect_caught '#include "shell/main_screen.h"' navigation/navigation.cpp
expect_caught '#include "screen/console.h"' navigation/navigation.cpp
expect_caught '#include "search/reverse_check.h"' tools/double_jump.cpp
expect_caught '#include "services/report.h"' os/files.cpp
# The three layers of the console: the screen knows no front end, the
# operating system's layer neither the screen nor a front end.
expect_caught '#include "frontends/terminal_backend.h"' screen/console.cpp
expect_caught '#include "screen/backend.h"' os/program_end.cpp
expect_caught '#include "frontends/win32_console_backend.h"' os/windows/platform_windows.cpp
# Below the screens only the number formats and the wait notice of the screen.
expect_caught '#include "screen/frames.h"' services/report.cpp
# A file below a layer's folder, the <...> form, a file no compiler is
# handed but any file can include.
expect_caught '#include "shell/main_screen.h"' navigation/generator/make_landing_table.cpp
expect_caught '#include <shell/main_screen.h>' numbers/rules.h
expect_caught '#include "shell/main_screen.h"' navigation/course_parts.inc

# The companion programs and the page's glue: only what the program shares,
# and their own order.
expect_caught '#include "shell/main_screen.h"' companions/catsclaw_map.cpp
expect_caught '#include "frontends/stream_backend.h"' companions/info/tool_files.cpp
expect_caught '#include "map/svg_map.h"' companions/info/tool_info.cpp
expect_caught '#include "map/svg_map.h"' companions/lib/universe.cpp
# Platform code outside os/ and the front ends.
expect_platform_caught '#ifdef _WIN32' shell/startup.cpp
expect_platform_caught '#if defined(__EMSCRIPTEN__)' screen/console.cpp
fresh_copy
printf '#include <unistd.h>\n' >> "$copy/src/services/report.cpp"
expect_output "<unistd.h> in src/services/report.cpp" "src/services/report.cpp:*platform code outside os/*"

# A global written outside the shell (and outside the file that defines it).
fresh_copy
printf 'void Mutated() { Course.LocationX = 1; }\n' >> "$copy/src/tools/double_jump.cpp"
expect_output "a write of Course in src/tools/double_jump.cpp" \
  "src/tools/double_jump.cpp:*writes the global Course*"
fresh_copy
printf 'void Mutated() { ReportFilePath += "x"; }\n' >> "$copy/src/search/reverse_check.cpp"
expect_output "a write of ReportFilePath in src/search/reverse_check.cpp" \
  "src/search/reverse_check.cpp:*writes the global ReportFilePath*"

# A library that links one above its layer.
fresh_copy
sed -i -E 's/^(cc_navigation\|[^|]*\|)/\1cc_shell;/' "$copy/libraries.txt"
expect_output "cc_navigation linking cc_shell" "cc_navigation (navigation) links cc_shell (shell)"
