# After the end the last picture stays on the normal screen and the shell
# prompt comes below it, not over it.
source "$(dirname "$0")/tmux_lib.bash"

alternate_screen_off() { [[ $(tm display-message -p -t "$PANE" '#{alternate_on}') == 0 ]]; }

# $1: the final picture as text; $2: the number of its rows; checks that
# the pane shows those rows after the end and that the status line and the
# prompt follow right below them.
check_kept_picture() {
  local before=$1 rows=$2 after
  wait_for_text "status=0" || { fail "the program did not end with status 0"; return; }
  wait_until alternate_screen_off || fail "the terminal stayed on the alternate screen"
  after=$(capture)
  if [[ $(head -n "$rows" <<<"$after") == "$(head -n "$rows" <<<"$before" | sed 's/ *$//')" ]]; then
    pass "the $rows rows of the final picture are kept"
  else
    fail "the kept picture differs:"$'\n'"$(diff <(head -n "$rows" <<<"$before" | sed 's/ *$//') <(head -n "$rows" <<<"$after"))"
  fi
  if [[ $(sed -n "$((rows + 1))p" <<<"$after") == "status=0" &&
        $(sed -n "$((rows + 2))p" <<<"$after") == 'PROMPT$' ]]; then
    pass "the prompt is on row $((rows + 2)), below the picture"
  else
    fail "expected status=0 and the prompt on rows $((rows + 1))-$((rows + 2)):"$'\n'"$after"
  fi
}

for term in tmux-256color xterm-256color; do
  CASE="probe $term"
  start_pane "$term"
  run_in_pane "clear; $PROBE $WORK/exit.log; echo status=\$?"
  wait_for_text KEYPROBE || { fail "the probe did not start"; continue; }
  tm send-keys -t "$PANE" a
  wait_for_text "Codes: 97" || fail "the probe did not show its key"
  before=$(capture)
  tm send-keys -t "$PANE" Q
  # The probe's picture ends with its "Codes:" line on row 13.
  check_kept_picture "$before" 13
done

need_data_folder
for term in tmux-256color xterm-256color; do
  CASE="program $term"
  start_pane "$term"
  if ! run_program_in_pane; then
    fail "the program shows no main screen:"$'\n'"$(capture)"
    continue
  fi
  tm send-keys -t "$PANE" 1 2 3 4
  wait_for_text "X= 1234" || fail "the typed 1234 did not show in field 1"
  tm send-keys -t "$PANE" Escape
  # The final screen of the same keys in stream mode is the picture to keep:
  # the main panel, rows 1-17 (Esc on field 2 wrote its old value anew).
  expected=$(cd "$folder" && printf '1234\033' | "$PROGRAM")
  check_kept_picture "$expected" 17
done

# Started below earlier output, the picture comes below it and pushes it
# up; the prompt again follows the picture.
CASE="program below earlier output"
start_pane tmux-256color
run_in_pane "cd $folder && for i in 1 2 3 4 5 6 7 8 9 10 11 12; do echo line-\$i; done; $PROGRAM; echo status=\$?"
if TIMEOUT=5 wait_until main_screen_shown; then
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "the program did not end"
  after=$(capture)
  top=$(grep -n '╔═' <<<"$after" | head -1 | cut -d: -f1)
  bottom=$(grep -n '╚═' <<<"$after" | tail -1 | cut -d: -f1)
  last_line=$(grep -n 'line-12' <<<"$after" | cut -d: -f1)
  if [[ -n $top && -n $bottom && -n $last_line ]] && (( last_line < top && bottom - top == 16 )) &&
     [[ $(sed -n "$((bottom + 1))p" <<<"$after") == "status=0" && $(sed -n "$((bottom + 2))p" <<<"$after") == 'PROMPT$' ]]; then
    pass "earlier output, then the panel (rows $top-$bottom), then the prompt"
  else
    fail "unexpected order on the screen:"$'\n'"$after"
  fi
else
  fail "the program shows no main screen:"$'\n'"$(capture)"
fi
# A fatal I/O error (a planet file too short) hands the terminal back too:
# its one line on standard error, then the prompt; status 100.
CASE="fatal I/O error"
broken=$WORK/broken
mkdir -p "$broken"
cp "$folder"/* "$broken"/
head -c 100 "$folder/xyplan.dat" >"$broken/xyplan.dat"
start_pane tmux-256color
run_in_pane "cd $broken && clear && $PROGRAM; echo status=\$?"
if wait_for_text "status=100"; then
  pass "ended with status 100"
  after=$(capture | grep .)
  error_row=$(grep -n "100" <<<"$after" | grep -v status= | head -1 | cut -d: -f1)
  [[ -n $error_row && $(grep -c "xyplan.dat" <<<"$after") -ge 1 ]] && pass "the error line names the number and the file" ||
    fail "no error line:"$'\n'"$after"
  [[ $(tail -1 <<<"$after") == 'PROMPT$' ]] && pass "the prompt comes last" || fail "the prompt is not last:"$'\n'"$after"
  wait_until alternate_screen_off || fail "the terminal stayed on the alternate screen"
  run_in_pane "stty -a | tr ' ;' '\\n\\n' | grep -c -x -e icanon -e echo; echo done"
  wait_for_text "done" && [[ $(capture | grep -x -e 2 | head -1) == 2 ]] && pass "line editing and echo are back" ||
    fail "stty after the error:"$'\n'"$(capture)"
else
  fail "expected status=100:"$'\n'"$(capture)"
fi
finish
