#!/usr/bin/env bash
# The include direction of src/: each folder is one layer and may include
# only its own headers and those of the layers below it. The layers below the
# screens (numbers, services, navigation) include no drawing header: of the
# console they use only files, the program's end, the end signals and the
# number formats.
#
# Usage: check_layers.sh SOURCE_DIR (the folder that holds src/)
# Prints every include that breaks the direction; the status is 1 then.
set -euo pipefail

src="${1:?usage: check_layers.sh SOURCE_DIR}/src"

# Lowest first; each folder with the folders it may include.
declare -A below=(
  [console]=""
  [numbers]=""
  [services]="console numbers"
  [navigation]="services console numbers"
  [universe]="navigation services console numbers"
  [tools]="universe navigation services console numbers"
  [search]="universe navigation services console numbers"
  [shell]="tools search universe navigation services console numbers"
)
# The console headers a layer that draws nothing may include.
console_without_drawing=" console/files.h console/program_end.h console/end_signals.h console/number_format.h console/wait_notice.h console/message_text.h "
declare -A draws_nothing=([numbers]=1 [services]=1 [navigation]=1)

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

for dir in "$src"/*/; do
  layer=$(basename "$dir")
  if [[ ! -v below[$layer] ]]; then
    fault "src/$layer/: a folder with no place in the layers (add it to tests/layers/check_layers.sh)"
    continue
  fi
  while IFS= read -r file; do
    name="src/$layer/$(basename "$file")"
    while IFS=: read -r line header; do
      if [[ "$header" != */* ]]; then
        fault "$name:$line: \"$header\" names no folder"
        continue
      fi
      folder="${header%%/*}"
      [[ "$folder" == "$layer" ]] && continue
      if [[ " ${below[$layer]} " != *" $folder "* ]]; then
        fault "$name:$line: $layer includes \"$header\", which is not below it"
      elif [[ -v draws_nothing[$layer] && "$folder" == console &&
              "$console_without_drawing" != *" $header "* ]]; then
        fault "$name:$line: $layer draws nothing but includes \"$header\""
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
  done < <(find "$dir" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

if ((faults > 0)); then
  echo "$faults include(s) against the layers (lowest first: console and numbers," \
       "services, navigation, universe, tools and search, shell)"
  exit 1
fi
echo "every include of src/ points down the layers"
