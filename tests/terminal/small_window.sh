# A window too small for the picture (some cell that shows something would
# be cut) shows a short message instead of it, naming the size the picture
# needs; once it is large enough again the screen comes back and keys work.
# A window that holds the picture shows it whole, however much smaller
# than 80x25 it is. A resize while the screen is shown redraws it.
source "$(dirname "$0")/tmux_lib.bash"

# The key probe's picture takes 64 x 11 cells.
MESSAGE="of at least 64 x 11."
resize() { tm resize-window -t t -x "$1" -y "$2"; }
pane_size_is() { [[ $(tm display-message -p -t "$PANE" '#{pane_width}x#{pane_height}') == "$1" ]]; }

for size in "60 25" "80 10" "30 5"; do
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
  # Not a wait for a result: the pause lets x arrive while the window is
  # small. Nothing shows that it was dropped; a program that read it late
  # would log it after the resize and fail below, never pass.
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
NARROW=$'Cat\'s-Claw needs a\nwindow of at least\n64 x 11. Please make\nit larger\n(now 20 x 10). In\ntmux, the status\nline takes a row:\ntmux set status off.'
message_is_narrow() { [[ $(capture | head -8) == "$NARROW" ]]; }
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
resize 60 25
wait_for_text "$MESSAGE" || fail "no message at 60x25"
resize 80 25
wait_until pane_size_is 80x25
if wait_for_text KEYPROBE && wait_until test "$(capture)" == "$before"; then
  pass "the screen is redrawn whole after the resizes"
else
  fail "the screen after the resizes differs:"$'\n'"$(diff <(echo "$before") <(capture))"
fi
tm send-keys -t "$PANE" Q
wait_for_text "status=0" || fail "the probe did not end with status 0"

# The program's screens draw in columns 1-49 and rows 1-18 (the main screen
# in rows 1-17): a window of 80x24 (an 80x25 one less tmux's status line) or
# 49x18 shows them whole; 48x18 and 49x16 show the message naming 49 x 17.
need_data_folder
CASE="program at 80x24, tmux's pane in an 80x25 terminal beside its status line"
start_pane tmux-256color
resize 80 24
wait_until pane_size_is 80x24 || fail "tmux did not resize the window to 80x24"
run_in_pane "cd $folder && clear && $PROGRAM; echo status=\$?"
expected=$(stream_picture "")
screen_is() { [[ $(capture) == "$1" ]]; }
if wait_until screen_is "$expected"; then pass "the main screen whole at 80x24"; else
  fail "at 80x24:"$'\n'"$(diff <(echo "$expected") <(capture))"; fi
tm send-keys -t "$PANE" Escape
wait_for_text "status=0" || fail "Esc did not end the program with status 0"

CASE="program"
start_pane tmux-256color
resize 49 18
wait_until pane_size_is 49x18 || fail "tmux did not resize the window to 49x18"
run_in_pane "cd $folder && clear && $PROGRAM; echo status=\$?"
if wait_until screen_is "$(stream_picture "" | head -18)"; then pass "the main screen whole at 49x18"; else
  fail "at 49x18:"$'\n'"$(diff <(stream_picture "" | head -18) <(capture))"; fi
for size in "48 18" "49 16"; do
  resize $size
  wait_until pane_size_is "${size/ /x}" || fail "tmux did not resize the window to ${size/ /x}"
  if wait_for_text "of at least 49 x 17."; then pass "the message at ${size/ /x}"; else
    fail "no message at ${size/ /x}:"$'\n'"$(capture)"; fi
done
resize 80 25
if TIMEOUT=5 wait_until main_screen_shown; then
  pass "the main screen comes back at 80x25"
  tm send-keys -t "$PANE" 7
  wait_for_text "X=    7" && pass "field 1 takes digits" || fail "the digit did not show:"$'\n'"$(capture)"
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "Esc did not end the program with status 0"
else
  fail "the program shows no main screen:"$'\n'"$(capture)"
fi
finish
