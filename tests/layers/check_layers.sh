#!/usr/bin/env bash
# The layers of src/: each folder is one layer and may include only its own
# headers and those of the layers below it. The layers below the screens
# (numbers, services, navigation) include no drawing header: of the screen
# they use only the number formats and the wait notice. Every file below
# src/ is read, at any depth and whatever its ending (any file can be
# included), and both include forms: "..." and <...> naming one of our
# folders. With the libraries file the build writes, the
# link graph of the cc_ libraries is held to the same order.
#
# The companion programs (companions/) stand beside the program: of src/
# they use only what it shares (the operating system's layer, the number
# model, code page 437, the key table and the number formats, the report's
# entries and the version), and companions/ has an order of its own. The
# page's glue (web/) is linked into the program's module, above all of it.
# Platform code stays in its places: an #if naming a platform and the
# operating system's headers only in os/, the front ends and web/. A global
# shared through a header is written only by the shell (or by the file that
# defines it, which loads it).
#
# Usage: check_layers.sh SOURCE_DIR [LIBRARIES_FILE]
#   SOURCE_DIR      the folder that holds src/, companions/ and web/
#   LIBRARIES_FILE  one line per library: name|sources|linked libraries (lists
#                   separated by ";"), as tests/CMakeLists.txt writes it
# Prints every include and link that breaks the direction; the status is 1
# then.
set -euo pipefail

root="${1:?usage: check_layers.sh SOURCE_DIR [LIBRARIES_FILE]}"
src="$root/src"
libraries="${2:-}"

# Lowest first; each folder with the folders it may include. The operating
# system's layer (os/) is the lowest; the screen stands on it, the front ends
# (the backends that show the screen and read the keys) on both.
declare -A below=(
  [os]=""
  [numbers]=""
  [screen]="os"
  [frontends]="screen os"
  [services]="screen os numbers"
  [navigation]="services screen os numbers"
  [universe]="navigation services screen os numbers"
  [tools]="universe navigation services screen os numbers"
  [search]="universe navigation services screen os numbers"
  [shell]="frontends tools search universe navigation services screen os numbers"
)
# The screen headers a layer that draws nothing may include.
screen_without_drawing=" screen/number_format.h screen/wait_notice.h "
declare -A draws_nothing=([numbers]=1 [services]=1 [navigation]=1)

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

# The layer a path below src/ belongs to: its first folder.
layer_of() {
  local rest="${1#src/}"
  [[ "$rest" == */* ]] && echo "${rest%%/*}"
}

for dir in "$src"/*/; do
  layer=$(basename "$dir")
  [[ -v below[$layer] ]] ||
    fault "src/$layer/: a folder with no place in the layers (add it to tests/layers/check_layers.sh)"
done

while IFS= read -r -d '' file; do
  name="src/${file#"$src"/}"
  layer=$(layer_of "$name" || true)
  if [[ -z "$layer" ]]; then
    fault "$name: a file outside every layer's folder"
    continue
  fi
  [[ -v below[$layer] ]] || continue  # reported with its folder above
  # line:form:header, form q for "...", a for <...>.
  while IFS=: read -r line form header; do
    if [[ "$form" == a ]]; then
      folder="${header%%/*}"
      # <...> names our headers only when it starts with one of our folders.
      [[ "$header" == */* && -v below[$folder] ]] || continue
    elif [[ "$header" != */* ]]; then
      fault "$name:$line: \"$header\" names no folder"
      continue
    fi
    folder="${header%%/*}"
    [[ "$folder" == "$layer" ]] && continue
    if [[ " ${below[$layer]} " != *" $folder "* ]]; then
      fault "$name:$line: $layer includes \"$header\", which is not below it"
    elif [[ -v draws_nothing[$layer] && "$folder" == screen &&
            "$screen_without_drawing" != *" $header "* ]]; then
      fault "$name:$line: $layer draws nothing but includes \"$header\""
    fi
  done < <(grep -naE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
           sed -nE 's/^([0-9]+):[^"<]*"([^"]*)".*/\1:q:\2/p; s/^([0-9]+):[^"<]*<([^>]*)>.*/\1:a:\2/p' ||
           true)
done < <(find "$src" -type f -print0 | sort -z)

# companions/: lib (the data files' model) and info (--help, the file
# rules) at the bottom, the route map on them, the programs on top; web/ on
# all of them and on the whole program.
declare -A companion_below=(
  [lib]=""
  [info]=""
  [map]="lib info"
  [programs]="lib info map"
  [web]="lib info map"
)
# What src/ shares with them: whole folders ending in "/", or headers.
src_shared=" os/ numbers/ screen/cp437.h screen/key_table.h screen/number_format.h services/report_entries.h services/version.h "

shared_from_src() {
  local header="$1" item
  for item in $src_shared; do
    if [[ "$item" == */ ]]; then
      [[ "$header" == "$item"* ]] && return 0
    elif [[ "$header" == "$item" ]]; then
      return 0
    fi
  done
  return 1
}

for outside in companions web; do
  [[ -d "$root/$outside" ]] || continue
  while IFS= read -r -d '' file; do
    name="${file#"$root"/}"
    case "$name" in
      companions/*/*) part="${name#companions/}"; part="${part%%/*}" ;;
      companions/*) part=programs ;;
      web/*) part=web ;;
    esac
    if [[ ! -v companion_below[$part] ]]; then
      fault "$name: a folder with no place in the layers of companions/ (add it to tests/layers/check_layers.sh)"
      continue
    fi
    while IFS=: read -r line form header; do
      [[ "$header" == */* ]] || continue
      folder="${header%%/*}"
      if [[ -v below[$folder] ]]; then
        # The page's glue is linked into the program's module, on top of it.
        [[ "$part" == web ]] || shared_from_src "$header" ||
          fault "$name:$line: includes \"$header\", which the program does not share"
      elif [[ -v companion_below[$folder] && "$folder" != programs && "$folder" != web ]]; then
        [[ "$folder" == "$part" || " ${companion_below[$part]} " == *" $folder "* ]] ||
          fault "$name:$line: $part includes \"$header\", which is not below it"
      fi
    done < <(grep -naE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" |
             sed -nE 's/^([0-9]+):[^"<]*"([^"]*)".*/\1:q:\2/p; s/^([0-9]+):[^"<]*<([^>]*)>.*/\1:a:\2/p' ||
             true)
  done < <(find "$root/$outside" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0 |
           sort -z)
done

# Platform code: the #if naming a platform and the headers of an operating
# system only in os/, the front ends and the page's glue.
platform_if='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif).*(_WIN32|_WIN64|__EMSCRIPTEN__|__linux__|__APPLE__|__unix__|__MINGW|_MSC_VER|__CYGWIN__)'
system_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|poll|signal|csignal|windows|io|termios|dirent|emscripten|sys/[a-z_]+|emscripten/[a-z_]+)(\.h)?>'
for tree in src companions web; do
  [[ -d "$root/$tree" ]] || continue
  while IFS= read -r -d '' file; do
    name="${file#"$root"/}"
    case "$name" in src/os/* | src/frontends/* | web/*) continue ;; esac
    while IFS=: read -r line text; do
      fault "$name:$line: platform code outside os/ and the front ends: $text"
    done < <(grep -naE "$platform_if|$system_header" "$file" || true)
  done < <(find "$root/$tree" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0 | sort -z)
done

# Globals: a variable that a header of src/ declares extern (and not const)
# is written only by the shell, or by the one file that defines it (which
# loads or binds it). A write is an assignment, a compound assignment or an
# increment of the name, of an element or of a member of it.
declare -A global_home=()
while IFS= read -r -d '' header; do
  while IFS= read -r name; do
    [[ -n "$name" ]] || continue
    home=$(grep -lE "^[A-Za-z_][^(]*[^A-Za-z0-9_]$name[[:space:]]*(\[[^]]*\])?[[:space:]]*(=[^=].*|\{.*\})?;" \
             $(find "$src" -name '*.cpp') 2>/dev/null | head -1 || true)
    global_home[$name]="${home#"$root"/}"
  done < <(grep -hE '^[[:space:]]*extern[[:space:]]' "$header" | grep -vE 'extern[[:space:]]+"C"|[[:space:]]const[[:space:]]' |
           sed -nE 's/.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(\[[^]]*\])?[[:space:]]*;.*/\1/p')
done < <(find "$src" -name '*.h' -print0 | sort -z)
for name in $(printf '%s\n' "${!global_home[@]}" | sort); do
  home="${global_home[$name]}"
  write="(^|[^A-Za-z0-9_.>])$name([[:space:]]*\[[^]]*\]|\.[A-Za-z_][A-Za-z0-9_]*)*[[:space:]]*([-+*/%&|^]?=[^=]|\+\+|--)|(\+\+|--)[[:space:]]*$name([^A-Za-z0-9_]|$)"
  while IFS= read -r -d '' file; do
    rel="${file#"$root"/}"
    [[ "$rel" == src/shell/* || "$rel" == "$home" ]] && continue
    while IFS=: read -r line text; do
      fault "$rel:$line: writes the global $name, which only the shell${home:+ and $home} may write"
    done < <(grep -nE "$write" "$file" | grep -vE '^[0-9]+:[[:space:]]*//' || true)
  done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0 | sort -z)
done

# The link graph: a library built from one layer's files links only
# libraries of that layer and the layers below it. Libraries built (also)
# from files outside src/ (the companion programs', the tests') are no layer.
if [[ -n "$libraries" ]]; then
  declare -A library_layer=()
  declare -A library_links=()
  while IFS='|' read -r library sources links; do
    [[ -z "$library" ]] && continue
    layers=" "
    outside=0
    IFS=';' read -ra files <<< "$sources"
    for f in "${files[@]}"; do
      [[ -z "$f" ]] && continue
      if [[ "$f" == src/* ]]; then
        l=$(layer_of "$f" || true)
        [[ -n "$l" && "$layers" != *" $l "* ]] && layers+="$l "
      elif [[ "$f" != /* ]]; then
        outside=1  # a file of ours outside src/ (absolute paths are generated)
      fi
    done
    read -ra found <<< "$layers"
    if ((outside == 1)); then
      continue
    elif ((${#found[@]} > 1)); then
      fault "$library: built from the files of several layers (${found[*]})"
    elif ((${#found[@]} == 1)); then
      library_layer[$library]="${found[0]}"
      library_links[$library]="$links"
    fi
  done < "$libraries"
  for library in $(printf '%s\n' "${!library_layer[@]}" | sort); do
    layer="${library_layer[$library]}"
    IFS=';' read -ra links <<< "${library_links[$library]}"
    for linked in "${links[@]}"; do
      [[ "$linked" == cc_* ]] || continue
      if [[ ! -v library_layer[$linked] ]]; then
        fault "$library ($layer) links $linked, which is no layer's library"
        continue
      fi
      target="${library_layer[$linked]}"
      [[ "$target" == "$layer" || " ${below[$layer]} " == *" $target "* ]] ||
        fault "$library ($layer) links $linked ($target), which is not below it"
    done
  done
fi

if ((faults > 0)); then
  echo "$faults include(s), link(s) or platform line(s) against the layers (lowest first: os and" \
       "numbers, screen, front ends, services, navigation, universe, tools and search, shell;" \
       "companions/ and web/ beside them)"
  exit 1
fi
echo "every include of src/, companions/ and web/ points down the layers${libraries:+, and so does every link}; platform code only in os/ and the front ends"
