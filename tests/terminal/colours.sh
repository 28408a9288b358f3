# Colours as a terminal shows them: yellow (14) looks yellow on blue (1),
# light grey (7) on black, on terminals with 8 and with 256 colours.
source "$(dirname "$0")/tmux_lib.bash"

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

for term in tmux-256color xterm-256color xterm; do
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
  # The picture left on the normal screen keeps its colours.
  check_colours KEYPROBE "the label of the kept picture"
done

CASE=program
need_data_folder
for term in tmux-256color xterm-256color; do
  CASE="program $term"
  start_pane "$term"
  if ! run_program_in_pane; then
    fail "the program shows no main screen:"$'\n'"$(capture)"
    continue
  fi
  check_colours "╔═" "the main panel's top border"
  check_colours "Current Location" "the main panel's text"
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "Esc on field 1 did not end the program with status 0"
done
finish
