# Colours as xterm shows them, read from a screenshot of its window at the
# pixels of chosen cells, under TERM xterm and xterm-256color: the panel's
# text is yellow on blue, its blank cells blue, the cells outside it black,
# and in a window of 100x40 the margins right of and below the 80x25
# picture black too (xterm's default background is white: a margin left in
# the terminal's own colours shows).
source "$(dirname "$0")/xterm_lib.bash"

start_x
need_data_folder

# The name of a colour rrggbb: black, blue, yellow or other.
colour_name() {
  local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
  if ((r < 0x20 && g < 0x20 && b < 0x20)); then echo black
  elif ((b >= 0x80 && r < 0x40 && g < 0x40)); then echo blue
  elif ((r >= 0xb0 && g >= 0xb0 && b < 0x60)); then echo yellow
  else echo other; fi
}

# The colour names of a cell's pixels, most frequent first ("blue yellow"),
# from a line of catsclaw-xwdcells.
cell_colours() {
  local entry names=""
  for entry in ${1#* }; do names+="$(colour_name "${entry%%:*}") "; done
  echo "${names% }"
}

# Takes a screenshot and reads the cells $@ ("column,row" ...) into CELLS
# (one line each); false when it cannot.
read_cells() {
  screenshot "$WORK/shot.xwd" 2>/dev/null || return 1
  CELLS=$("$XWDCELLS" "$WORK/shot.xwd" "$COLUMNS_NOW" "$ROWS_NOW" "$@") || return 1
}

# The checks of one screenshot: each "column,row=expected colours".
LAST_FINDINGS=""
cells_are() {
  local check cell want got line ok=0
  local cells=()
  for check in "$@"; do cells+=("${check%%=*}"); done
  read_cells "${cells[@]}" || { LAST_FINDINGS="no screenshot"; return 1; }
  LAST_FINDINGS=""
  for check in "$@"; do
    cell=${check%%=*}
    want=${check#*=}
    line=$(grep -m 1 "^$cell " <<<"$CELLS")
    got=$(cell_colours "$line")
    [[ $got == "$want" ]] || { ok=1; LAST_FINDINGS+="cell $cell: $got (expected $want; $line)"$'\n'; }
  done
  return $ok
}

# $1: what; the rest: the cells and their colours. The screen may still be
# drawing: the screenshot is taken again until it shows them (5 s).
check_cells() {
  local what=$1
  shift
  if TIMEOUT=5 wait_until cells_are "$@"; then
    pass "$what"
  else
    fail "$what:"$'\n'"$LAST_FINDINGS"
  fi
}

# Cells of the main screen (0-based): "Current Location" begins at column
# 8 of row 4, row 3 is blank; rows 0 to 16 hold the 49 columns of the panel.
TEXT="8,4=blue yellow"
PANEL_BLANK="5,3=blue"
OUTSIDE=("60,5=black" "79,0=black" "10,20=black" "79,24=black")
MARGINS=("90,5=black" "99,0=black" "40,30=black" "99,39=black" "85,24=black")

for term in xterm xterm-256color; do
  CASE="$term 80x25"
  start_program "$term" 80x25 || continue
  check_cells "yellow on blue in the panel, black outside it" "$TEXT" "$PANEL_BLANK" "${OUTSIDE[@]}"

  CASE="$term 100x40"
  start_program "$term" 100x40 || continue
  check_cells "black in the margins of a 100x40 window" "$TEXT" "$PANEL_BLANK" "${OUTSIDE[@]}" "${MARGINS[@]}"
done
finish
