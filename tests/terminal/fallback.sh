# A terminal curses cannot drive (TERM unknown, without cursor addressing,
# or not set at all) gets one line that says what to set, and the program
# ends at once with status 1, leaving the terminal as it was.
source "$(dirname "$0")/tmux_lib.bash"

need_data_folder

# $1: a label; $2: the environment change; $3: the command; $4: text of the message.
check_refused() {
  CASE="$1"
  start_pane tmux-256color
  run_in_pane "clear; $2 $3; echo status=\$?"
  if wait_for_text "status=1"; then pass "ends with status 1"; else fail "no status 1:"$'\n'"$(capture)"; return; fi
  local lines
  lines=$(capture | grep -c -F "Cat's-Claw:")
  [[ $lines == 1 ]] && pane_has "$4" && pane_has "set" &&
    pass "one line says what is wrong and what to set" || fail "message:"$'\n'"$(capture)"
  # Nothing else was written: the message, the status and the prompt.
  [[ $(capture | grep -c .) -le 4 ]] && pass "nothing else on the screen" || fail "screen:"$'\n'"$(capture)"
  run_in_pane "echo usable-\$((6 * 7))"
  wait_for_text "usable-42" && pass "the shell goes on" || fail "the shell did not take a command"
}

for term in dumb no-such-terminal; do
  check_refused "probe TERM=$term" "TERM=$term" "$PROBE $WORK/fallback.log" "unusable terminal type \"$term\""
  [[ ! -s $WORK/fallback.log ]] && pass "no key was read" || fail "the probe ran"
done
check_refused "probe TERM unset" "env -u TERM" "$PROBE $WORK/fallback.log" "TERM is not set"
check_refused "probe TERM empty" "TERM=" "$PROBE $WORK/fallback.log" "TERM is not set"
check_refused "program TERM=no-such-terminal" "cd $folder && TERM=no-such-terminal" "$PROGRAM" 'unusable terminal type "no-such-terminal"'
check_refused "program TERM unset" "cd $folder && env -u TERM" "$PROGRAM" "TERM is not set"
finish
