# A paste in xterm while bracketed paste is on from before the program
# started (printf '\033[?2004h' in the shell): a route pasted with the
# middle button is typed, and stays on the screen (the paste's marks are no
# keys; the program switches bracketed paste off for the run).
source "$(dirname "$0")/xterm_lib.bash"

start_x
need_data_folder
ROUTE=1000100016001000

# The shell shows the route's digits and waits for a key: the test selects
# them with a double click and then presses the key, which xterm handles
# after the click, so the selection is made before the program starts.
PRELUDE="printf '\\033[?2004h'; clear; printf '$ROUTE\\r\\n'; read -r -s -n 1"
prelude_shows_route() { wait_until screen_has "$ROUTE"; }
select_and_go() {
  prelude_shows_route || return 1
  click_cell 3 0 1 2
  xdotool key space
}
PRELUDE_DONE=select_and_go

for term in xterm xterm-256color; do
  CASE="$term: a pasted route"
  start_program "$term" || continue
  click_cell 60 20 2
  expect_screen "the route pasted with bracketed paste on is shown" "$ROUTE"
  program_runs && pass "still running" || fail "the program ended"
done
finish
