# Colours as a terminal shows them: yellow (14) looks yellow on blue (1),
# light grey (7) on black, on terminals with 8 and with 256 colours; every
# cell, the ones outside the panel too, in explicit colours, never in the
# terminal's default ones (which need not be light grey on black).
source "$(dirname "$0")/tmux_lib.bash"
PAINTCHECK=$BUILD/tests/catsclaw-paintcheck
# On a cross build, through its launcher (the emulator).
[[ -n ${CATSCLAW_LAUNCHERS:-} ]] && PAINTCHECK=$CATSCLAW_LAUNCHERS/catsclaw-paintcheck

check_colours() {
  local marker=$1 what=$2 sgr params
  sgr=$(capture_sgr)
  params=$(sgr_before "$sgr" "$marker")
  if is_yellow_text "$params" && is_blue_background "$params"; then
    pass "$what is yellow on blue ($params)"
  else
    fail "$what: expected yellow on blue, in force: $params"
  fi
}

for term in tmux-256color xterm-256color xterm linux; do
  CASE="probe $term"
  start_pane "$term"
  run_in_pane "clear; $PROBE $WORK/colours.log; echo status=\$?"
  wait_for_text KEYPROBE || { fail "the probe did not start"; continue; }
  check_colours KEYPROBE "the probe's label"
  params=$(sgr_before "$(capture_sgr)" "Type keys")
  if is_grey_on_black "$params"; then
    pass "light grey on black is plain 37/40"
  else
    fail "light grey on black: in force: $params"
  fi
  tm send-keys -t "$PANE" Q
  wait_for_text "status=0" || fail "the probe did not end"
  # The picture written again on the normal screen keeps its colours
  # (without an alternate screen, as on linux, the picture stays in place
  # and the shell's lines scroll its top away).
  if infocmp -1 "$term" | grep -q "smcup="; then check_colours KEYPROBE "the label of the kept picture"; fi
done

CASE=program
need_data_folder
for term in tmux-256color xterm-256color xterm linux; do
  CASE="program $term"
  start_pane "$term"
  clear_pane
  rm -f "$WORK/paint.log"
  tm pipe-pane -t "$PANE" -o "cat >>$WORK/paint.log"
  if ! run_program_in_pane; then
    fail "the program shows no main screen:"$'\n'"$(capture)"
    continue
  fi
  check_colours "╔═" "the main panel's top border"
  check_colours "Current Location" "the main panel's text"
  # What the program wrote up to its main screen (it is still running).
  # Not a check that nothing came: a log cut short leaves cells unpainted,
  # which the paint check counts as default colours, so a slow program fails
  # here and never passes.
  sleep 0.3
  cp "$WORK/paint.log" "$WORK/paint-$term.log"
  if findings=$("$PAINTCHECK" "$WORK/paint-$term.log"); then
    pass "every cell is painted in explicit colours (outside the panel black)"
  else
    fail "cells in the terminal's default colours:"$'\n'"$findings"
  fi
  tm pipe-pane -t "$PANE"
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "Esc on field 1 did not end the program with status 0"
done

# A window larger than 80x25: the margins right of and below the picture
# are painted black as well, on every TERM.
pane_is_100x40() { [[ $(tm display-message -p -t "$PANE" '#{pane_width}x#{pane_height}') == 100x40 ]]; }
for term in tmux-256color xterm-256color xterm linux screen; do
  CASE="program $term, 100x40"
  start_pane "$term"
  tm resize-window -t t -x 100 -y 40
  wait_until pane_is_100x40 || { fail "the pane did not become 100x40"; continue; }
  clear_pane
  rm -f "$WORK/paint.log"
  tm pipe-pane -t "$PANE" -o "cat >>$WORK/paint.log"
  if ! run_program_in_pane; then
    fail "the program shows no main screen:"$'\n'"$(capture)"
    continue
  fi
  sleep 0.3
  cp "$WORK/paint.log" "$WORK/paint-$term-100x40.log"
  if findings=$("$PAINTCHECK" --size 100x40 "$WORK/paint-$term-100x40.log"); then
    pass "every cell of the 100x40 window is painted in explicit colours"
  else
    fail "cells in the terminal's default colours:"$'\n'"$findings"
  fi
  tm pipe-pane -t "$PANE"
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "Esc on field 1 did not end the program with status 0"
done
finish
