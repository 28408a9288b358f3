# Every screen of the program on a real terminal: it looks exactly as the
# stream mode's final screen of the same keys; a window made 60x20 shows the
# size message and the same picture comes back at 80x25; Ctrl+C, SIGTERM and
# SIGHUP end it with the terminal usable again and the picture kept.
source "$(dirname "$0")/tmux_lib.bash"

need_data_folder

# Each screen: a name and the keys that reach it from the start (as
# type_keys and stream_codes of tmux_lib.bash take them).
SCREENS=(
  "main|"
  "route|1000100010001500"
  "planet selection|1000100010001500 F1 1"
  "double jump|1000100010001500 F2"
  "direct jump|1000100010001500 F3"
  "towards target|1000100010001500 F4 10"
  "reverse check|1000100010001500 F5"
  "enhanced search pages|1000100010001500 F6"
  "enhanced search page 2|1000100010001500 F6 Down"
  "help|F10"
)

resize() { tm resize-window -t t -x "$1" -y "$2"; }
screen_is() { [[ $(capture) == "$1" ]]; }

# $1: the screen's name; $2: its keys; $3: how to end it ("key C-c" or
# "kill SIG"); $4: the status expected; $5: "resize" to check a resize too.
check_screen() {
  local name=$1 keys=$2 how=$3 status=$4
  CASE="$name, ${how#* }"
  local expected
  expected=$(cd "$folder" && printf '%b' "$(stream_codes "$keys")" | "$PROGRAM")
  start_pane tmux-256color
  run_program_in_pane || { fail "no main screen"; return; }
  type_keys "$keys"
  if wait_until screen_is "$expected"; then
    pass "the screen is the stream mode's picture"
  else
    fail "the screen differs from stream mode:"$'\n'"$(diff <(echo "$expected") <(capture))"
    return
  fi
  if [[ ${5:-} == resize ]]; then
    resize 40 20
    wait_for_text "needs a window" && pass "40x20 shows the size message" || fail "no message at 40x20:"$'\n'"$(capture)"
    resize 80 25
    if wait_until screen_is "$expected"; then pass "the picture comes back at 80x25"; else
      fail "after the resize:"$'\n'"$(diff <(echo "$expected") <(capture))"
    fi
  fi
  end_by "$how" "$status" || return
  [[ $(pane_row 1) == "$(head -1 <<<"$expected")" ]] && pass "the picture is kept" || fail "the picture is gone: $(pane_row 1)"
  check_terminal_usable
}

# Planet names made of escape sequences and control bytes: on the screen
# each byte is its glyph, so the picture is the stream mode's and nothing
# reaches the terminal as a command (no clear, no colour, no window title).
make_hostile_folder() {
  local hostile=$WORK/hostile k
  mkdir -p "$hostile"
  "$TOOLS/catsclaw-universe" --out "$hostile" --size 700 >/dev/null 2>&1 || return 1
  cp "$folder/catsclaw.dat" "$hostile/"
  for ((k = 0; k < 500; k++)); do
    printf '\033[2J\033]2;pwn\007\r\n\b\t\233\177\000\033c\033[31m'
  done >"$hostile/planet.nm"
  echo "$hostile"
}
if hostile=$(make_hostile_folder); then
  plain=$folder
  folder=$hostile
  for screen in "planet selection|F1 283" "reverse check|1000100010001350 F5"; do
    check_screen "control-byte names: ${screen%%|*}" "${screen#*|}" "kill TERM" 143
    [[ $(tm display-message -p -t "$PANE" '#{pane_title}') != pwn ]] && pass "the window title is untouched" ||
      fail "a name set the window title"
  done
  folder=$plain
else
  fail "the data tools could not make the dense universe"
fi

# Without a UTF-8 locale the program's own screens use the ASCII stand-ins.
CASE="LANG=C"
start_pane tmux-256color C
if run_program_in_pane; then
  type_keys "1000100010001500 F6"
  wait_for_text "Intermediate point" || fail "the search pages did not show:"$'\n'"$(capture)"
  [[ $(pane_row 1) == "+===============================================+" ]] && pass "frames in ASCII: $(pane_row 1)" ||
    fail "row 1: $(pane_row 1)"
  if LC_ALL=C grep -q $'[\x80-\xff]' <<<"$(capture)"; then fail "non-ASCII bytes on the screen"; else pass "only ASCII"; fi
  tm send-keys -t "$PANE" Escape
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" && pass "Esc, Esc ends it" || fail "no end:"$'\n'"$(capture)"
else
  fail "no main screen under LANG=C"
fi

for screen in "${SCREENS[@]}"; do
  name=${screen%%|*}
  keys=${screen#*|}
  check_screen "$name" "$keys" "kill TERM" 143 resize
  check_screen "$name" "$keys" "kill HUP" 129
  check_screen "$name" "$keys" "key C-c" 130
done
finish
