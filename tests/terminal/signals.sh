# Ctrl+C, Ctrl+\, SIGTERM and SIGHUP end the program through its normal
# shutdown: status 128 + signal number, the terminal usable again (line
# editing and echo on), the picture kept with the prompt below.
source "$(dirname "$0")/tmux_lib.bash"

# $1: a label; $2: how to send the signal ("key NAME" or "kill SIG");
# $3: the expected status; $4: the command to run; $5: text that shows it runs.
check_signal() {
  local how=$2 status=$3 command=$4 shown=$5
  CASE="$1"
  start_pane tmux-256color
  run_in_pane "clear; $command; echo status=\$?"
  wait_for_text "$shown" || { fail "it did not start"; return; }
  end_by "$how" "$status" || return
  [[ $(pane_row 1) == *"$shown"* ]] && pass "the picture is kept" || fail "the picture is gone: $(pane_row 1)"
  check_terminal_usable
}

check_signal "probe SIGTERM" "kill TERM" 143 "$PROBE $WORK/sig.log" KEYPROBE
check_signal "probe SIGHUP" "kill HUP" 129 "$PROBE $WORK/sig.log" KEYPROBE
check_signal "probe Ctrl+C" "key C-c" 130 "$PROBE $WORK/sig.log" KEYPROBE
check_signal "probe Ctrl+\\" 'key C-\' 131 "$PROBE $WORK/sig.log" KEYPROBE

# Ctrl+Z stops the program with the terminal handed back; fg brings the
# picture back and the keys work again.
CASE="probe Ctrl+Z"
start_pane tmux-256color
run_in_pane "clear; $PROBE $WORK/stop.log"
wait_for_text KEYPROBE || fail "the probe did not start"
tm send-keys -t "$PANE" a
wait_for_text "Codes: 97" || fail "the probe did not show its key"
before=$(capture)
tm send-keys -t "$PANE" C-z
if wait_for_text "Stopped"; then pass "Ctrl+Z stops it"; else fail "no job stop:"$'\n'"$(capture)"; fi
check_terminal_usable
run_in_pane "fg"
if wait_until test "$(capture)" == "$before"; then pass "fg shows the picture again"; else fail "after fg:"$'\n'"$(capture)"; fi
tm send-keys -t "$PANE" b
wait_for_text "Codes: 97 98" && pass "keys work after fg" || fail "no key after fg"
tm send-keys -t "$PANE" Q
prompt_below_codes() { [[ $(capture | grep . | tail -2 | tr '\n' '|') == 'Codes: 97 98|PROMPT$|' ]]; }
if wait_until prompt_below_codes; then pass "Q ends it, the prompt below the picture"; else fail "after Q:"$'\n'"$(capture)"; fi

if ! folder=$(make_data_folder); then
  echo "SKIP [program]: no data files (the data tools are not built)"
  finish
fi
CASE=program
start_pane tmux-256color
run_in_pane "cd $folder"
if ! { run_in_pane "$PROGRAM; echo status=\$?"; TIMEOUT=5 wait_until main_screen_shown; }; then
  echo "SKIP [program]: the program shows no main screen yet"
  finish
fi
tm send-keys -t "$PANE" Escape
wait_for_text "status=0"
check_signal "program SIGTERM" "kill TERM" 143 "cd $folder && $PROGRAM" "╔═"
check_signal "program Ctrl+C" "key C-c" 130 "cd $folder && $PROGRAM" "╔═"

# Ctrl+C during a long calculation: a table of 24 million records makes each
# lookup of a flat route last about a second; the program must end at once,
# the route unfinished on the picture it leaves.
CASE="program Ctrl+C during a long lookup"
big=$WORK/big
mkdir -p "$big"
cp "$folder/xyplan.dat" "$folder/planet.nm" "$big/"
python3 -c 'import struct, sys
sys.stdout.buffer.write(bytes(6) + struct.pack("<BBhh", 1, 1, 1, 32767) * 24000000 + struct.pack("<BBhh", 50, 0, 350, 0))' >"$big/catsclaw.dat"
table_open() { ls -l "/proc/$1/fd" 2>/dev/null | grep -q 'catsclaw.dat$'; }
start_pane tmux-256color
run_in_pane "cd $big && clear && $PROGRAM; echo status=\$?"
if TIMEOUT=5 wait_until main_screen_shown; then
  pid=$(foreground_pid)
  tm send-keys -t "$PANE" 1000100016001000
  if TIMEOUT=5 wait_until table_open "$pid"; then
    sent=$(date +%s%N)
    tm send-keys -t "$PANE" C-c
    if TIMEOUT=5 wait_for_text "status=130"; then
      ms=$(( ($(date +%s%N) - sent) / 1000000 ))
      (( ms < 500 )) && pass "ended with status 130 after $ms ms" || fail "status 130 only after $ms ms"
      pane_has "Distance to 1st Jump Point:       LY" && pass "the route was left unfinished" ||
        fail "the route was finished:"$'\n'"$(capture)"
      check_terminal_usable
    else
      fail "expected status=130:"$'\n'"$(capture)"
    fi
  else
    fail "the lookup never opened the table"
  fi
else
  fail "no main screen"
fi
rm -rf "$big"
finish
