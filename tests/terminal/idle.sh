# Waiting for a key blocks: the program uses no CPU while it waits, on the
# field entry (GetKey) and after the route (the wait that leaves its key).
source "$(dirname "$0")/tmux_lib.bash"

# CPU clock ticks (user + system) the process $1 has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Measures the CPU the foreground program uses over two seconds of waiting.
check_idle() {
  local pid first second
  pid=$(foreground_pid)
  [[ -n $pid && -r /proc/$pid/stat ]] || { fail "no foreground process to measure"; return; }
  first=$(cpu_ticks "$pid")
  sleep 2  # the measuring interval, not a wait for the program
  second=$(cpu_ticks "$pid")
  if (( second - first <= 5 )); then
    pass "$((second - first)) clock ticks of CPU in 2 s of waiting"
  else
    fail "$((second - first)) clock ticks of CPU in 2 s of waiting: the wait spins"
  fi
}

if [[ ! -d /proc/self ]]; then
  echo "SKIP: no /proc to read CPU times from"
  exit $SKIP_STATUS
fi

CASE="probe waiting for a key"
start_pane tmux-256color
run_in_pane "clear; $PROBE $WORK/idle.log; echo status=\$?"
wait_for_text KEYPROBE || fail "the probe did not start"
check_idle
# An Esc on its own (the escape delay is over at once) leaves no busy wait.
tm send-keys -t "$PANE" Escape
wait_for_text "Codes: 27" || fail "Esc did not arrive"
check_idle
tm send-keys -t "$PANE" Q
wait_for_text "status=0" || fail "the probe did not end"

need_data_folder
CASE="program after the route"
start_pane tmux-256color
if run_program_in_pane; then
  check_idle
  tm send-keys -t "$PANE" -l "1000100010001500"
  wait_for_text "X= 1500" || wait_for_text "Y= 1500" || fail "the route's fields did not fill"
  check_idle
  tm send-keys -t "$PANE" Escape
  wait_for_text "status=0" || fail "Esc did not end the program"
else
  fail "the program shows no main screen:"$'\n'"$(capture)"
fi
finish
