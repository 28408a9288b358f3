#!/usr/bin/env bash
# The Win32 console backend under wine's console, driven from tmux: the main
# screen in its colours with the frame glyphs, keys (digits, F10, Esc) as the
# program's keys, and Ctrl+C ending it with status 130, the console given
# back with the last picture kept below what was there; in a console below
# 80x25 the short message instead of the screen, dropping the keys typed.
#   bash console.sh <catsclaw launcher> <build-dir>
set -u
PROGRAM=${1:?usage: $0 <catsclaw launcher> <build-dir>}
BUILD=${2:?usage: $0 <catsclaw launcher> <build-dir>}
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed; the console test needs it"
  exit 77
fi
# One tmux server per session of the test: a server just told to end may
# still be going when the next session would start on its socket.
SOCKET_BASE="catsclaw-winconsole-$$-$RANDOM"
SOCKET=$SOCKET_BASE-1
# An empty configuration file of our own: no user's settings, and nothing
# that depends on a device node.
CONF=$(mktemp "${TMPDIR:-/tmp}/catsclaw-winconsole.XXXXXX")
T() { tmux -L "$SOCKET" -f "$CONF" "$@"; }
next_server() {
  T kill-server 2>/dev/null
  SOCKET=$SOCKET_BASE-$1
}
trap 'T kill-server 2>/dev/null; rm -f "$CONF"' EXIT
# Starts the program in a new session of `columns` x `rows`; a server that
# does not come up under load is tried again.
start() {
  local columns=$1 rows=$2
  for attempt in 1 2 3; do
    T new-session -d -s w -x "$columns" -y "$rows" \
      "cd '$BUILD/demo' && echo BEFORE && '$PROGRAM'; echo STATUS=\$?; sleep 60" 2>/dev/null &&
      T has-session -t w 2>/dev/null && return 0
    SOCKET=$SOCKET_BASE-retry-$attempt-$columns
  done
  fail "tmux did not start"
}
faults=0
fail() { echo "FAIL: $1"; faults=$((faults + 1)); }
pane() { T capture-pane -p -t w "$@"; }
# Waits up to 20 s for `text` in the pane.
wait_for() {
  for _ in $(seq 200); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

start 100 30
wait_for "Press ESC to exit" || fail "no main screen: $(pane)"
pane | grep -qF "╔═══" || fail "no double frame"
# The panel yellow (bright, 93) on blue (44).
pane -e | grep -q $'\e\\[93m\e\\[44m╔' || fail "the panel is not yellow on blue: $(pane -e | head -2 | cat -v)"
T send-keys -t w 1000100010001500
wait_for "Way Point 1 :   X= 1000   Y= 1200" || fail "the route was not computed: $(pane)"
T send-keys -t w F10
wait_for "<F1> Select Planet" || fail "F10 gave no help screen"
T send-keys -t w Escape
for _ in $(seq 200); do
  pane | grep -qF "<F1> Select Planet" || break
  sleep 0.1
done
pane | grep -qF "<F1> Select Planet" && fail "Esc did not leave the help: $(pane)"
pane | grep -qF "Press ESC to exit" || fail "no main screen after the help"
T send-keys -t w C-c
wait_for "STATUS=" || fail "Ctrl+C did not end the program"
pane | grep -qF "STATUS=130" || fail "Ctrl+C: $(pane | grep STATUS=), not 130"
# The last picture stays, with the line of the status below it.
pane | grep -B30 "STATUS=" | grep -qF "Press ESC to exit" || fail "the last picture is gone"
pane -S -100 | grep -qF "BEFORE" || fail "what the console showed before is gone"
next_server 2

# A console smaller than 80x25 shows the short message instead, as on Linux.
start 60 20
wait_for "(now 60 x 20)." || fail "no small-window message in a 60x20 console: $(pane)"
pane | grep -qF "Cat's-Claw needs a window" || fail "the small-window message is not whole"
pane | grep -qF "Press ESC to exit" && fail "the screen shows in a window too small for it"
# Keys typed while the screen cannot be seen are dropped: Esc ends nothing.
T send-keys -t w Escape
sleep 1  # not a wait for a result: a program that took the Esc ends within it
pane | grep -qF "STATUS=" && fail "a key typed into the small window was taken: $(pane | grep STATUS=)"
T send-keys -t w C-c
wait_for "STATUS=130" || fail "Ctrl+C did not end the program in the small window"
next_server 3

# Esc on the main screen ends the program with status 0.
start 100 30
wait_for "Press ESC to exit" || fail "no main screen: $(pane)"
T send-keys -t w Escape
wait_for "STATUS=" || fail "Esc did not end the program"
pane | grep -qF "STATUS=0" || fail "Esc: $(pane | grep STATUS=), not 0"
if [ "$faults" -gt 0 ]; then exit 1; fi
echo "the Win32 console backend under wine: screen, keys, Ctrl+C and the small window hold"
