# The checks every terminal's test makes, sourced by tests/xterm/urxvt.sh,
# st.sh and vte.sh after they set:
#   TERMINAL        the program started (urxvt, st, xfce4-terminal)
#   OPERATORS       the keypad's operators that terminal sends as sequences
#                   of their own with NumLock on (ignored keys); the others
#                   it sends as the main keyboard's characters, which type
#                   them, as on the main keyboard
# In the terminal as it comes (its default size, settings and TERM), each
# screen equals the stream mode's final screen of the keys the program must
# have read (xterm_lib.bash):
#  - the main screen whole at the default size (80x24), no size message;
#  - Alt+1 opens the planet selection in a coordinate field, Alt+0 the help
#    screen (where a terminal keeps F1 and F10 for itself);
#  - the keypad with NumLock on types digits, Enter is Enter and the
#    operators it sends apart are ignored; with NumLock off 8 and 2 move in
#    the planet selection and 7 is Home there;
#  - colours by screenshot: yellow text on the blue panel, black outside.
# F1 is not used: a VTE terminal opens its own help for it.
source "$(dirname "$0")/xterm_lib.bash"

start_x
need_data_folder

check() {
  CASE="$TERMINAL: $1"
  start_in "$TERMINAL" || return
  press "$2"
  expect_screen "$1" "$3"
  program_runs && pass "still running" || fail "the program ended"
}

CASE="$TERMINAL: default size"
if start_in "$TERMINAL"; then
  echo "$TERMINAL opens at $COLUMNS_NOW x $ROWS_NOW, $(head -1 "$WORK/xterm.log" | grep -o 'TERM="[^"]*"')"
  expect_screen "the main screen whole at $COLUMNS_NOW x $ROWS_NOW, no size message" ""
  screen_has "needs a window" && fail "the size message is shown"
fi

set_numlock off
check "Alt+1 opens the planet selection in a coordinate field" "12 alt+1" '12\0;'
check "Alt+0 opens the help screen" "alt+0" '\0D'
check "Alt+3 opens the direct jump form" "1000100010001500 alt+3" '1000100010001500\0='

set_numlock on
check "keypad, NumLock on: digits and Enter${OPERATORS:+, $OPERATORS ignored}" \
  "KP_1 KP_2 $OPERATORS KP_3 KP_Enter KP_4" '123\r4'
set_numlock off
check "keypad, NumLock off: 2 and 8 move in the planet selection, 7 is Home" \
  "alt+1 KP_Down KP_Down KP_Down KP_Up KP_Home KP_Down" '\0;\0P\0P\0P\0H\0G\0P'

# A terminal that takes XTWINOPS (GROW_ARGS: its options for a window of
# 40x15) is asked for 80x25 when its window cannot hold the picture, and
# gets its old size back at the end.
window_width() { xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
if [[ -n ${GROW_ARGS:-} ]]; then
  CASE="$TERMINAL: a window of 40x15"
  if START_ARGS=$GROW_ARGS REPLAY_SIZE=80x25 start_in "$TERMINAL"; then
    expect_screen "grown to 80x25 for the picture, the main screen whole" ""
    grown=$(window_width)
    xdotool key Escape
    TIMEOUT=5 wait_until program_ended || fail "Esc did not end the program"
    [[ $(cat "$WORK/status" 2>/dev/null) == 0 ]] || fail "status $(cat "$WORK/status" 2>/dev/null)"
    shrunk() { (($(window_width) < grown)); }
    if wait_until shrunk; then pass "the old size back at the end ($grown -> $(window_width) pixels wide)"; else
      fail "the window stays $(window_width) pixels wide"; fi
  fi
fi

# Colours by screenshot: the panel's blue, its yellow text and the black
# around it (in the terminal's own palette for these colours) take their
# share of the window's pixels; a window in the terminal's own theme
# (white, or grey) would not.
colour_name() {
  local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
  if ((r < 0x20 && g < 0x20 && b < 0x20)); then echo black
  elif ((b >= 0x80 && r < 0x40 && g < 0x40)); then echo blue
  elif ((r >= 0xb0 && g >= 0xb0 && b < 0x60)); then echo yellow
  else echo other; fi
}
# The per mille of the window's pixels in each colour: "black=N blue=N yellow=N".
COLOUR_SHARES=""
colour_shares() {
  local line entry name count total=0
  declare -A share=([black]=0 [blue]=0 [yellow]=0 [other]=0)
  screenshot "$WORK/shot.xwd" 2>/dev/null || return 1
  line=$("$XWDCELLS" "$WORK/shot.xwd" 1 1 --fit 0,0) || return 1
  for entry in ${line#* }; do
    count=${entry#*:}
    name=$(colour_name "${entry%%:*}")
    share[$name]=$((share[$name] + count))
    total=$((total + count))
  done
  ((total > 0)) || return 1
  COLOUR_SHARES="black=$((share[black] * 1000 / total)) blue=$((share[blue] * 1000 / total)) yellow=$((share[yellow] * 1000 / total))"
}
# The panel is 49 x 17 of the 80 x 24 cells: about 43 % of the cells.
colours_right() {
  colour_shares || return 1
  local black blue yellow
  black=${COLOUR_SHARES#black=}; black=${black%% *}
  blue=${COLOUR_SHARES#*blue=}; blue=${blue%% *}
  yellow=${COLOUR_SHARES#*yellow=}
  ((blue >= 250 && black >= 250 && yellow >= 10))
}
CASE="$TERMINAL: colours"
if start_in "$TERMINAL"; then
  if TIMEOUT=5 wait_until colours_right; then
    pass "yellow on blue and black take their share of the window ($COLOUR_SHARES per mille)"
  else
    fail "colours of the window: $COLOUR_SHARES per mille"
  fi
fi

# Where the terminal takes direct colour (DIRECT_COLOUR: the environment that
# says so, where the terminal does not set it itself), the panel's blue is
# the DOS blue 0000aa exactly (its theme's blue otherwise, THEME_BLUE), and
# with CATSCLAW_COLOURS=terminal or the option --terminal-colours the
# theme's again.
# The per mille of the window's pixels of exactly the colour $1.
exact_share() {
  local line entry total=0 count=0
  screenshot "$WORK/shot.xwd" 2>/dev/null || return 1
  line=$("$XWDCELLS" "$WORK/shot.xwd" 1 1 --fit 0,0) || return 1
  for entry in ${line#* }; do
    total=$((total + ${entry#*:}))
    [[ ${entry%%:*} == "$1" ]] && count=${entry#*:}
  done
  echo $((count * 1000 / total))
}
blue_is() { (($(exact_share "$1") >= 250)); }
if [[ -n ${THEME_BLUE:-} ]]; then
  for setting in "${DIRECT_COLOUR:-}::0000aa" "${DIRECT_COLOUR:-} CATSCLAW_COLOURS=terminal::$THEME_BLUE" \
    "${DIRECT_COLOUR:-}:--terminal-colours:$THEME_BLUE"; do
    IFS=: read -r environment arguments blue <<<"$setting"
    CASE="$TERMINAL: colours with $environment $arguments"
    ENVIRONMENT=$environment PROGRAM_ARGS=$arguments start_in "$TERMINAL" || continue
    if TIMEOUT=5 wait_until blue_is "$blue"; then
      pass "the panel's blue is $blue ($(exact_share "$blue") per mille)"
    else
      fail "the panel's blue is not $blue: $(exact_share "$blue") per mille"
    fi
  done
fi
finish
