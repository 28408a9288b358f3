# The full program on a real terminal: typed digits fill field 1, a typed
# non-ASCII character counts as an unknown key (the error line, no crash),
# an arrow key is ignored, Esc ends with status 0.
source "$(dirname "$0")/tmux_lib.bash"

CASE=program
need_data_folder
ERROR_LINE="Error! Please reenter or press ESC!"
for term in tmux-256color xterm-256color; do
  CASE="program $term"
  start_pane "$term"
  if ! run_program_in_pane; then
    fail "the program shows no main screen:"$'\n'"$(capture)"
    continue
  fi
  [[ $(pane_row 5) == *"Current Location"* ]] && pass "the main screen is up" || fail "row 5: $(pane_row 5)"
  cursor=$(tm display-message -p -t "$PANE" '#{cursor_x},#{cursor_y}')
  [[ $cursor == "32,4" ]] && pass "the cursor stands on field 1 (column 33, row 5)" || fail "cursor at $cursor (0-based)"

  tm send-keys -t "$PANE" -l "é"
  if wait_for_text "$ERROR_LINE"; then pass "é shows the error line"; else fail "no error line after é:"$'\n'"$(capture)"; fi
  [[ $(pane_row 15) == *"$ERROR_LINE"* ]] && pass "the error line is on row 15" || fail "row 15: $(pane_row 15)"
  # The digit after it is the marker that ✓ has been read; Backspace takes
  # the digit away again.
  tm send-keys -t "$PANE" -l "✓5"
  wait_for_text "X=    5" && pane_has "Current Location" && pass "a character outside code page 437 does no harm" ||
    fail "the program did not go on after ✓:"$'\n'"$(capture)"
  tm send-keys -t "$PANE" BSpace

  tm send-keys -t "$PANE" Up 1 2
  wait_for_text "X=   12" || fail "the digits after Up did not show:"$'\n'"$(capture)"
  tm send-keys -t "$PANE" 3 4
  wait_for_text "X= 1234" && pass "1 2 3 4 gives 1234 in field 1" || fail "no 1234 in field 1:"$'\n'"$(capture)"
  cursor=$(tm display-message -p -t "$PANE" '#{cursor_x},#{cursor_y}')
  [[ $cursor == "40,4" ]] && pass "the fourth digit moved on to field 2 (column 41)" || fail "cursor at $cursor (0-based), expected 40,4"

  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" && pass "Esc ends with status 0" || fail "Esc did not end the program:"$'\n'"$(capture)"

  # F10 opens the help screen; F10 leaves it, taken whole: no error line.
  run_in_pane "clear && $PROGRAM; echo status=\$?"
  wait_until main_screen_shown || fail "the program did not start again"
  tm send-keys -t "$PANE" F10
  if wait_for_text "Help Screen"; then
    # The digit typed after F10 shows once F10 has been read whole.
    tm send-keys -t "$PANE" F10 7
    wait_for_text "X=    7" || fail "F10 did not leave the help screen for field 1:"$'\n'"$(capture)"
    pane_has "$ERROR_LINE" && fail "the F10 that left the help screen gave an error line" ||
      pass "F10 opens and leaves the help screen, no error line"
    tm send-keys -t "$PANE" BSpace
  else
    fail "F10 shows no help screen:"$'\n'"$(capture)"
  fi

  # The result pages of the enhanced double jump: Down, Up, Ctrl+End, Esc.
  tm send-keys -t "$PANE" -l "1000100010001500"
  wait_for_text "Y= 1500" || fail "the route's fields did not fill"
  tm send-keys -t "$PANE" F6
  if wait_for_text "Intermediate point  1 of"; then
    pages=$(capture | grep -o "Intermediate point  1 of *[0-9]*" | grep -o "[0-9]*$")
    tm send-keys -t "$PANE" Down
    wait_for_text "Intermediate point  2 of" && pass "Down: the next page" || fail "Down did not page:"$'\n'"$(capture)"
    tm send-keys -t "$PANE" Up Up
    wait_for_text "Intermediate point  $pages of" && pass "Up, Up: from page 1 back to page $pages" ||
      fail "Up did not page back:"$'\n'"$(capture)"
    tm send-keys -t "$PANE" C-End
    wait_for_text "Intermediate point  1 of" && pass "Ctrl+End: page 1" || fail "Ctrl+End did not go to page 1:"$'\n'"$(capture)"
    tm send-keys -t "$PANE" Escape
  else
    fail "F6 shows no result pages:"$'\n'"$(capture)"
  fi
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "Esc did not end the program:"$'\n'"$(capture)"
done
finish
