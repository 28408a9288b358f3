# Keys as a real xterm with its default resources sends them, under TERM
# xterm and xterm-256color, each compared with the stream mode's final
# screen of the keys the program must have read:
#  - Alt with a letter or Backspace is an ignored key: 12, Alt+x,
#    Alt+Backspace, 3 gives 123 and no error line; Alt+1 opens the planet
#    selection in a coordinate field and Alt+0 the help screen (Alt with a
#    digit is the function key of that number);
#  - the keypad with NumLock on: digits are digits, Enter is Enter, + - * /
#    and the point are ignored keys; with NumLock off the operators are
#    the same ignored keys, the point is Delete (ignored), 7 Home, 5
#    nothing, Enter still Enter, and 8 is Up (a step in the planet list);
#  - F1 to F6 and F10 open their screens, F7 to F9 do nothing;
#  - Esc on the main screen ends the program within 100 ms.
source "$(dirname "$0")/xterm_lib.bash"

start_x
need_data_folder
ROUTE=1000100010001500

# $1: the case; $2: TERM; $3: the X keys; $4: the stream bytes of the keys
# the program must have read.
check_keys() {
  CASE="$2: $1"
  start_program "$2" || return
  press "$3"
  expect_screen "$1" "$4"
  program_runs && pass "still running" || fail "the program ended"
}

for term in xterm xterm-256color; do
  set_numlock off
  check_keys "Alt+x and Alt+Backspace are ignored" "$term" "12 alt+x alt+BackSpace 3" "123"
  check_keys "Alt+1 opens the planet selection in a coordinate field" "$term" "12 alt+1" '12\0;'
  check_keys "Alt+0 opens the help screen" "$term" "alt+0" '\0D'

  set_numlock on
  check_keys "keypad, NumLock on: digits, ignored operators and point, Enter" "$term" \
    "KP_End KP_Down KP_Add KP_Subtract KP_Multiply KP_Divide KP_Delete KP_Next KP_Enter KP_Left" '123\r4'
  set_numlock off
  check_keys "keypad, NumLock off: the same operators, Delete, Home and the centre ignored, Enter" "$term" \
    "1 2 KP_Add KP_Subtract KP_Multiply KP_Divide KP_Delete KP_Home KP_Begin 3 KP_Enter 4" '123\r4'
  check_keys "keypad 8, NumLock off: Up in the planet selection" "$term" "F1 1 KP_Up" '\0;1\0H'

  scan=(";" "<" "=" ">" "?" "@")
  for n in 1 2 3 4 5 6; do
    check_keys "F$n opens its screen" "$term" "$ROUTE F$n" "$ROUTE\\0${scan[n - 1]}"
  done
  check_keys "F10 opens the help screen" "$term" "F10" '\0D'
  check_keys "F7, F8 and F9 do nothing" "$term" "12 F7 F8 F9 3" "123"

  # Esc alone: the best of three starts, from the key event to the end.
  CASE="$term: Esc"
  best=""
  for try in 1 2 3; do
    start_program "$term" || break
    sent=$(date +%s%N)
    xdotool key Escape
    TIMEOUT=5 wait_until program_ended || { fail "Esc did not end the program"; break; }
    ms=$((($(cat "$WORK/ended") - sent) / 1000000))
    [[ $(cat "$WORK/status") == 0 ]] || fail "Esc ended the program with status $(cat "$WORK/status")"
    [[ -z $best ]] || ((ms < best)) && best=$ms
  done
  if [[ -n $best ]]; then
    ((best < 100)) && pass "Esc ends the program after $best ms" || fail "Esc ends the program only after $best ms"
  fi
done
finish
