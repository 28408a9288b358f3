# The keyboard modes the program asks the terminal for while it runs
# (xterm's metaSendsEscape on, its numLock off and bracketed paste off,
# each saved first) are given back on every way out: Esc, a signal, a
# fatal error. tmux saves and restores no modes, so the check reads the
# bytes the program wrote (pipe-pane).
source "$(dirname "$0")/tmux_lib.bash"

need_data_folder
SAVE=$'\e[?1035;1036;2004s'
SET=$'\e[?1035l\e[?1036h\e[?2004l'
RESTORE=$'\e[?1035;1036;2004r'

# $1: a label; $2: the command; $3: how it ends ("key NAME", "kill SIG",
# or "route" for a route whose report file has vanished); $4: the status
# it ends with.
check_modes() {
  local command=$2 how=$3 status=$4 log=$WORK/modes.log text
  CASE=$1
  start_pane xterm-256color
  clear_pane
  rm -f "$log"
  tm pipe-pane -t "$PANE" -o "cat >>$log"
  run_in_pane "$command; echo status=\$?"
  TIMEOUT=5 wait_until main_screen_shown || { fail "no main screen:"$'\n'"$(capture)"; return; }
  if [[ $how == route ]]; then
    rm -f "$folder/route.txt"
    type_keys 1000100010001500
    wait_for_text "status=$status" || { fail "no fatal error:"$'\n'"$(capture)"; return; }
    pass "ended with status $status"
  else
    end_by "$how" "$status" || return
  fi
  tm pipe-pane -t "$PANE"
  text=$(cat -v "$log")
  # Saved, then set, before the first picture; restored once, after the last.
  local before=${text%%"$(cat -v <<<"$SAVE$SET")"*}
  if [[ $before == "$text" ]]; then
    fail "the modes were not saved and set"
  elif [[ $before == *"Current Location"* ]]; then
    fail "the modes were set only after the main screen was drawn"
  else
    pass "the modes are saved and set before the first picture"
  fi
  local after=${text##*"$(cat -v <<<"$RESTORE")"}
  if [[ $after == "$text" ]]; then
    fail "the modes were not restored"
  elif [[ $after == *"$(cat -v <<<"$SET")"* ]]; then
    fail "the modes were set again after their restore"
  else
    pass "the modes are restored at the end"
  fi
}

check_modes "Esc" "cd $folder && $PROGRAM" "key Escape" 0
check_modes "SIGTERM" "cd $folder && $PROGRAM" "kill TERM" 143
check_modes "Ctrl+C" "cd $folder && $PROGRAM" "key C-c" 130
# A fatal error: a route reported into a report file that has vanished
# since the start ends the program with the error number (2).
check_modes "fatal error" "cd $folder && $PROGRAM -f route.txt" route 2

# Ctrl+Z: the modes are given back for the shell while the program is
# stopped, asked for again after fg, and given back at the end.
# $1: the log so far (cat -v); true when $2 came last of SET and RESTORE.
last_of_modes_is() {
  local text=$1 last=$2 other
  [[ $last == "$SET" ]] && other=$RESTORE || other=$SET
  local after=${text##*"$(cat -v <<<"$last")"}
  [[ $after != "$text" && $after != *"$(cat -v <<<"$other")"* ]]
}
# True when the log so far ends with $1 (SET or RESTORE) of the two.
modes_end_with() { last_of_modes_is "$(cat -v "$WORK/modes.log")" "$1"; }
CASE="Ctrl+Z"
start_pane xterm-256color
clear_pane
rm -f "$WORK/modes.log"
tm pipe-pane -t "$PANE" -o "cat >>$WORK/modes.log"
run_in_pane "cd $folder && $PROGRAM; echo status=\$?"
if TIMEOUT=5 wait_until main_screen_shown; then
  tm send-keys -t "$PANE" C-z
  if wait_for_text "Stopped"; then
    modes_end_with "$RESTORE" && pass "stopped: the modes are given back" ||
      fail "stopped with the modes still set"
    run_in_pane "fg"
    if wait_until modes_end_with "$SET"; then
      pass "after fg: the modes are set again"
    else
      fail "after fg the modes were not set again"
    fi
    # (The shell's status line went with the stop: the end shows as the
    # program leaving the foreground.)
    tm send-keys -t "$PANE" Escape
    program_gone() { [[ -z $(foreground_pid) ]]; }
    if wait_until program_gone; then
      modes_end_with "$RESTORE" && pass "Esc ends it, the modes restored at the end" ||
        fail "the modes were not restored at the end"
    else
      fail "Esc did not end the program after fg"
    fi
  else
    fail "Ctrl+Z did not stop the program:"$'\n'"$(capture)"
  fi
else
  fail "no main screen:"$'\n'"$(capture)"
fi
tm pipe-pane -t "$PANE"
finish
