# Helpers of the terminal tests, sourced by each tests/terminal/*.sh:
#   bash <test>.sh <catsclaw-binary> <build-dir>
# On a cross build the first argument is the program's launcher (it runs
# the program through the emulator) and CATSCLAW_LAUNCHERS names the folder
# of the launchers of the key probe and the data tools.
# Every test runs its own tmux server (own socket, no configuration file)
# with one 80x25 window whose pane runs a plain bash with the prompt
# "PROMPT$ ". Waits poll the pane with a timeout instead of sleeping.

set -u

PROGRAM=${1:?usage: $0 <catsclaw-binary> <build-dir>}
BUILD=${2:?usage: $0 <catsclaw-binary> <build-dir>}
BUILD=$(cd "$BUILD" && pwd)
[[ $PROGRAM == /* ]] || PROGRAM=$PWD/$PROGRAM
PROBE=$BUILD/tests/catsclaw-keyprobe
# The data tools are started as $TOOLS/catsclaw-table and so on.
TOOLS=$BUILD
TEST_NAME=$(basename "$0" .sh)

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed; the terminal tests need it"
  exit 0
fi
if [[ ! -x $PROBE ]]; then
  echo "FAIL: the key probe $PROBE is not built"
  exit 1
fi
if [[ -n ${CATSCLAW_LAUNCHERS:-} ]]; then
  PROBE=$CATSCLAW_LAUNCHERS/catsclaw-keyprobe
  TOOLS=$CATSCLAW_LAUNCHERS
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/catsclaw-$TEST_NAME.XXXXXX")
SOCKET_BASE="catsclaw-$TEST_NAME-$$-$RANDOM"
SOCKET=$SOCKET_BASE-0
SERVERS=0
FAILURES=0
PANE=t:0.0

SOCKET_DIR=${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)
# Ends the current server and removes its socket file.
end_server() {
  tmux -L "$SOCKET" kill-server >/dev/null 2>&1
  rm -f "$SOCKET_DIR/$SOCKET"
}
cleanup() {
  end_server
  rm -rf "$WORK"
}
trap cleanup EXIT

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

fail() {
  echo "FAIL [$CASE]: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok   [$CASE]: $*"; }

# The pane's text, one line per row (-e: with SGR attributes).
capture() { tm capture-pane -p -t "$PANE"; }
capture_sgr() { tm capture-pane -p -e -t "$PANE"; }
# Row n (1-based) of the pane.
pane_row() { capture | sed -n "${1}p"; }

# Polls until `"$@"` succeeds; 10 s unless TIMEOUT is set. Returns 1 on time-out.
wait_until() {
  local tries=$(( ${TIMEOUT:-10} * 20 ))
  while (( tries-- > 0 )); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
pane_has() { capture | grep -q -F -- "$1"; }
wait_for_text() { wait_until pane_has "$1"; }
file_lines_at_least() { [[ -f $1 ]] && (( $(wc -l <"$1") >= $2 )); }

# The sanitizer settings of a sanitizer build's test run, passed on to the
# pane's shell (whose environment is otherwise empty).
sanitizer_settings() {
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -n ${!name:-} ]] && printf '%s=%q ' "$name" "${!name}"
  done
}

# A fresh server whose 80x25 pane runs bash with TERM=$1 and the locale $2
# (default C.UTF-8); nothing of the caller's environment leaks in. Each
# call ends the previous server and starts one on a new socket (a server
# that is still going away would take the new session with it).
start_pane() {
  local term=$1 locale=${2:-C.UTF-8}
  end_server
  SERVERS=$((SERVERS + 1))
  SOCKET=$SOCKET_BASE-$SERVERS
  tm new-session -d -s t -x 80 -y 25 \
    "env -i PATH=$PATH HOME=$WORK TERM=$term LANG=$locale LC_ALL=$locale PS1='PROMPT\$ ' $(sanitizer_settings) bash --norc --noprofile -i" ||
    { echo "FAIL: tmux could not start a session"; exit 1; }
  tm set-option -g escape-time 0
  tm set-option -g status off
  tm resize-window -t t -x 80 -y 25 >/dev/null 2>&1
  wait_for_text 'PROMPT$' || { echo "FAIL: the shell prompt never appeared"; exit 1; }
  local size
  size=$(tm display-message -p -t "$PANE" '#{pane_width}x#{pane_height}')
  [[ $size == 80x25 ]] || { echo "FAIL: the pane is $size, not 80x25"; exit 1; }
}

# Types a command line into the pane's shell.
run_in_pane() {
  tm send-keys -t "$PANE" -l -- "$1"
  tm send-keys -t "$PANE" Enter
}

# Clears the pane and its history, so that later captures see only what
# comes next.
clear_pane() {
  run_in_pane "clear"
  wait_until pane_is_prompt_only
  tm clear-history -t "$PANE"
}
pane_is_prompt_only() { [[ $(capture | grep -c .) == 1 ]] && pane_has 'PROMPT$'; }

# The pid of the program the pane's shell runs in the foreground (read
# from /proc, so no process tools are needed).
foreground_pid() {
  local shell stat pid comm state ppid rest
  shell=$(tm display-message -p -t "$PANE" '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm state ppid rest 2>/dev/null <"$stat" || continue
    if [[ $ppid == "$shell" ]]; then
      echo "$pid"
      return
    fi
  done
}

# Checks the terminal the shell got back: stty settings of a sane line and
# a prompt that takes a command and shows its output.
check_terminal_usable() {
  run_in_pane "stty -a > $WORK/stty.txt; echo usable-\$((6 * 7))"
  if wait_for_text "usable-42"; then
    pass "the shell takes commands again"
  else
    fail "the shell did not run a typed command:"$'\n'"$(capture)"
    return
  fi
  local flag missing=""
  for flag in icanon echo isig icrnl ixon onlcr opost; do
    grep -q -w -e "$flag" "$WORK/stty.txt" && ! grep -q -w -e "-$flag" "$WORK/stty.txt" || missing+=" $flag"
  done
  if [[ -z $missing ]]; then pass "stty: icanon echo isig icrnl ixon onlcr opost are on"; else fail "stty flags off:$missing"; fi
}

# Ends the pane's foreground program by $1 ("key NAME" sends that key,
# "kill SIG" that signal) and waits for the shell's "status=$2" line.
end_by() {
  local how=$1 status=$2
  if [[ $how == key* ]]; then
    tm send-keys -t "$PANE" "${how#key }"
  else
    local pid
    pid=$(foreground_pid)
    [[ -n $pid ]] || { fail "no foreground process found"; return 1; }
    kill -s "${how#kill }" "$pid"
  fi
  if wait_for_text "status=$status"; then
    pass "ended with status $status"
  else
    fail "expected status=$status:"$'\n'"$(capture)"
    return 1
  fi
}

# The key codes logged by the probe so far, space-separated.
logged_codes() { tr '\n' ' ' <"$1" | sed 's/ $//'; }

# Makes a folder with the three data files (the demo universe of the build,
# or made anew with the data tools); prints it, or returns 1 when neither
# is there.
make_data_folder() {
  local folder=$WORK/data
  mkdir -p "$folder"
  if [[ -f $BUILD/demo/catsclaw.dat && -f $BUILD/demo/xyplan.dat && -f $BUILD/demo/planet.nm ]]; then
    cp "$BUILD/demo/catsclaw.dat" "$BUILD/demo/xyplan.dat" "$BUILD/demo/planet.nm" "$folder/"
  elif [[ -x $TOOLS/catsclaw-table && -x $TOOLS/catsclaw-universe ]]; then
    "$TOOLS/catsclaw-table" "$folder/catsclaw.dat" >/dev/null 2>&1 &&
      "$TOOLS/catsclaw-universe" --out "$folder" >/dev/null 2>&1 || return 1
  else
    return 1
  fi
  [[ -f $folder/catsclaw.dat && -f $folder/xyplan.dat && -f $folder/planet.nm ]] || return 1
  echo "$folder"
}

# True when the full program shows its main screen (the shell's part).
main_screen_shown() { pane_has 'Current Location'; }

# Starts the program in the data folder $folder on a cleared pane, the
# shell's "status=N" line to follow its end; fails when no main screen
# comes within 5 s.
run_program_in_pane() {
  run_in_pane "cd $folder && clear && $PROGRAM; echo status=\$?"
  TIMEOUT=5 wait_until main_screen_shown
}

# Key lists, for type_keys (sent to the pane) and stream_codes (the same
# keys as stream-mode bytes): digit strings, the names F1..F10, Enter,
# Escape, Up, Down, C-End, C-Up; type_keys also takes any tmux key name
# with modifiers (C-F5, M-x, KP1, ...) and "hex:1b4f6b" for raw bytes.
declare -A SCAN=([F1]=59 [F2]=60 [F3]=61 [F4]=62 [F5]=63 [F6]=64 [F7]=65 [F8]=66 [F9]=67 [F10]=68
  [Up]=72 [Down]=80 [C-End]=117 [C-Up]=141)
stream_codes() {
  local key out=""
  for key in $1; do
    case $key in
      Enter) out+='\r' ;;
      Escape) out+='\0033' ;;
      F* | Up | Down | C-End | C-Up) out+="\\0000\\0$(printf '%03o' "${SCAN[$key]}")" ;;
      *) out+=$key ;;
    esac
  done
  printf '%s' "$out"
}
type_keys() {
  local key
  for key in $1; do
    case $key in
      hex:*) tm send-keys -t "$PANE" -H $(sed 's/../& /g' <<<"${key#hex:}") ;;
      [0-9]*) tm send-keys -t "$PANE" -l -- "$key" ;;
      *) tm send-keys -t "$PANE" "$key" ;;
    esac
    sleep 0.05
  done
}
# The final screen of the stream mode for a key list, run in $folder.
stream_picture() { (cd "$folder" && printf '%b' "$(stream_codes "$1")" | "$PROGRAM"); }

# The colours in force at the first occurrence of $2 in the SGR capture
# text $1, as "fg=<F> bg=<B> bold=<0|1>": F and B are the SGR numbers
# (33, 93, 44, ...), "38:5:N" / "48:5:N" for 256-colour indices, empty for
# the terminal's default.
sgr_before() {
  local text=$1 marker=$2
  local prefix=${text%%"$marker"*}
  local fg="" bg="" bold=0 list p i
  while [[ $prefix =~ $'\e'\[([0-9\;]*)m ]]; do
    IFS=';' read -r -a list <<<"${BASH_REMATCH[1]:-0}"
    prefix=${prefix#*"${BASH_REMATCH[0]}"}
    for ((i = 0; i < ${#list[@]}; i++)); do
      p=$((10#${list[i]:-0}))
      case $p in
        0) fg="" bg="" bold=0 ;;
        1) bold=1 ;;
        22) bold=0 ;;
        3[0-7] | 9[0-7]) fg=$p ;;
        39) fg="" ;;
        4[0-7] | 10[0-7]) bg=$p ;;
        49) bg="" ;;
        38) fg="38:${list[i+1]}:${list[i+2]}"; i=$((i + 2)) ;;
        48) bg="48:${list[i+1]}:${list[i+2]}"; i=$((i + 2)) ;;
      esac
    done
  done
  echo "fg=$fg bg=$bg bold=$bold"
}

# Colour checks on what sgr_before gives: yellow text is bright yellow (93,
# 38:5:11) or yellow (33) drawn bold; blue background is 44 or 48:5:4.
is_yellow_text() { [[ $1 == *"fg=93 "* || $1 == *"fg=38:5:11 "* || ($1 == *"fg=33 "* && $1 == *"bold=1"*) ]]; }
is_blue_background() { [[ $1 == *"bg=44 "* || $1 == *"bg=48:5:4 "* ]]; }
is_grey_on_black() { [[ $1 == *"fg=37 bg=40 bold=0"* ]]; }

finish() {
  if (( FAILURES > 0 )); then
    echo "$TEST_NAME: $FAILURES check(s) failed"
    exit 1
  fi
  echo "$TEST_NAME: all checks passed"
  exit 0
}
