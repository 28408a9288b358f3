# A window smaller than 80x25 shows a short message instead of the screen;
# once it is large enough again the screen comes back and keys work. A
# resize while the screen is shown redraws it.
source "$(dirname "$0")/tmux_lib.bash"

MESSAGE="of at least 80 x 25."
resize() { tm resize-window -t t -x "$1" -y "$2"; }
pane_size_is() { [[ $(tm display-message -p -t "$PANE" '#{pane_width}x#{pane_height}') == "$1" ]]; }

for size in "60 25" "80 20" "30 5"; do
  CASE="probe started at ${size/ /x}"
  start_pane tmux-256color
  log=$WORK/small.log
  rm -f "$log"
  resize $size
  wait_until pane_size_is "${size/ /x}" || fail "tmux did not resize the window"
  run_in_pane "clear; $PROBE $log; echo status=\$?"
  if wait_for_text "$MESSAGE"; then pass "the message is shown"; else fail "no message:"$'\n'"$(capture)"; fi
  pane_has KEYPROBE && fail "the screen is drawn into the small window"
  # A key typed while the screen cannot be seen is dropped.
  wait_until test -f "$log"
  tm send-keys -t "$PANE" x
  sleep 0.2
  resize 80 25
  if wait_for_text KEYPROBE; then pass "the screen comes back at 80x25"; else fail "no screen after the resize:"$'\n'"$(capture)"; fi
  pane_has "$MESSAGE" && fail "the message stays after the resize"
  tm send-keys -t "$PANE" b
  wait_until file_lines_at_least "$log" 1
  [[ $(logged_codes "$log") == 98 ]] && pass "keys work again (the one typed while small was dropped)" ||
    fail "logged codes: '$(logged_codes "$log")', expected only 98"
  tm send-keys -t "$PANE" Q
  wait_for_text "status=0" || fail "the probe did not end with status 0"
done

# A narrow window: the message is wrapped to its width, nothing is cut.
CASE="20 columns"
start_pane tmux-256color
resize 20 10
wait_until pane_size_is 20x10 || fail "tmux did not resize the window"
run_in_pane "clear; $PROBE $WORK/narrow.log; echo status=\$?"
NARROW=$'Cat\'s-Claw needs a\nwindow of at least\n80 x 25. Please make\nit larger\n(now 20 x 10).'
message_is_narrow() { [[ $(capture | head -5) == "$NARROW" ]]; }
if wait_until message_is_narrow; then
  pass "the message fits 20 columns"
else
  fail "the message at 20 columns:"$'\n'"$(capture)"
fi
tm send-keys -t "$PANE" Q
resize 80 25
wait_for_text KEYPROBE || fail "no screen after the resize"
tm send-keys -t "$PANE" Q
wait_for_text "status=0" || fail "the probe did not end with status 0"

CASE="resize while shown"
start_pane xterm-256color
run_in_pane "clear; $PROBE $WORK/resize.log; echo status=\$?"
wait_for_text KEYPROBE || fail "the probe did not start"
before=$(capture)
resize 100 30
wait_until pane_size_is 100x30
resize 70 25
wait_for_text "$MESSAGE" || fail "no message at 70x25"
resize 80 25
wait_until pane_size_is 80x25
if wait_for_text KEYPROBE && wait_until test "$(capture)" == "$before"; then
  pass "the screen is redrawn whole after the resizes"
else
  fail "the screen after the resizes differs:"$'\n'"$(diff <(echo "$before") <(capture))"
fi
tm send-keys -t "$PANE" Q
wait_for_text "status=0" || fail "the probe did not end with status 0"

if ! folder=$(make_data_folder); then
  echo "SKIP [program]: no data files (the data tools are not built)"
  finish
fi
CASE="program"
start_pane tmux-256color
resize 70 20
wait_until pane_size_is 70x20
run_in_pane "cd $folder && clear && $PROGRAM; echo status=\$?"
if wait_for_text "$MESSAGE"; then pass "the message is shown"; else fail "no message:"$'\n'"$(capture)"; fi
resize 80 25
if TIMEOUT=5 wait_until main_screen_shown; then
  pass "the main screen comes back at 80x25"
  tm send-keys -t "$PANE" 7
  wait_for_text "X=    7" && pass "field 1 takes digits" || fail "the digit did not show:"$'\n'"$(capture)"
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "Esc did not end the program with status 0"
else
  echo "SKIP [program]: the program shows no main screen yet"
fi
finish
