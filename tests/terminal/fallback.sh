# A terminal curses cannot drive (unknown TERM, or one without cursor
# addressing) gets a one-line note and the stream interface: keys as typed,
# the final screen written at the end, status 0.
source "$(dirname "$0")/tmux_lib.bash"

for term in dumb no-such-terminal; do
  CASE="TERM=$term"
  start_pane tmux-256color
  log=$WORK/fallback-$term.log
  run_in_pane "clear; TERM=$term $PROBE $log; echo status=\$?"
  if wait_for_text "cannot show the screen; stream mode."; then
    pass "the note is shown"
  else
    fail "no note:"$'\n'"$(capture)"
  fi
  # The line is read as the terminal's line discipline gives it.
  tm send-keys -t "$PANE" -l "aQ"
  tm send-keys -t "$PANE" Enter
  if wait_for_text "status=0"; then pass "ends with status 0"; else fail "no end:"$'\n'"$(capture)"; fi
  [[ $(logged_codes "$log") == "97 81" ]] && pass "keys arrive as bytes" || fail "logged '$(logged_codes "$log")'"
  pane_has "Codes: 97" && pass "the final screen is written" || fail "no final screen:"$'\n'"$(capture)"
done
finish
