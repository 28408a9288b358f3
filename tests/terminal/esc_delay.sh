# Esc pressed alone on the main screen ends the program once the Esc delay
# has passed: 25 ms unless ESCDELAY says otherwise (docs/GUIDE.md, Terminal notes).
# Under tmux with escape-time 0, so that tmux adds no delay of its own. The
# time runs from the key sent until the program's process has ended; the
# best of three presses counts, so a busy machine does not decide.
source "$(dirname "$0")/tmux_lib.bash"

need_data_folder

# True while the process $1 runs (a zombie has ended).
process_runs() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  [[ $(cut -d' ' -f3 <<<"${stat##*)}") != Z ]]
}

# Milliseconds from Esc to the end of the program; empty when it did not end.
esc_to_end_ms() {
  local pid start now
  pid=$(foreground_pid)
  [[ -n $pid ]] || return
  start=$EPOCHREALTIME
  tm send-keys -t "$PANE" Escape
  while process_runs "$pid"; do
    now=$EPOCHREALTIME
    (( ${now/./} - ${start/./} > 5000000 )) && return
  done
  now=$EPOCHREALTIME
  echo $(( (${now/./} - ${start/./}) / 1000 ))
}

# $1: ESCDELAY's value ("" for unset); $2, $3: the bounds in ms.
check_delay() {
  local setting=$1 low=$2 high=$3 best="" ms try
  local plain=$PROGRAM
  [[ -n $setting ]] && PROGRAM="ESCDELAY=$setting $plain"
  for try in 1 2 3; do
    clear_pane
    if ! run_program_in_pane; then
      fail "no main screen"
      break
    fi
    ms=$(esc_to_end_ms)
    wait_for_text "status=0" || fail "Esc did not end the program with status 0"
    [[ -n $ms ]] || { fail "Esc did not end the program within 5 s"; continue; }
    [[ -z $best || $ms -lt $best ]] && best=$ms
  done
  PROGRAM=$plain
  [[ -n $best ]] || return
  if (( best >= low && best < high )); then
    pass "Esc ended the program after $best ms (expected $low to $high)"
  else
    fail "Esc ended the program after $best ms, expected $low to $high"
  fi
}

start_pane tmux-256color
[[ $(tm show-options -g -v escape-time) == 0 ]] || fail "tmux's escape-time is not 0"
CASE="default delay"
check_delay "" 25 100
CASE="ESCDELAY=300"
check_delay 300 300 800
finish
