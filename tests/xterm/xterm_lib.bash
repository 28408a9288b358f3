# Helpers of the xterm tests, sourced by each tests/xterm/*.sh:
#   bash <test>.sh <catsclaw-binary> <build-dir>
# Every test runs its own X server (Xvfb on a free display it picks itself,
# so parallel runs never meet) and starts the program in a real xterm, 80
# columns by 25 rows unless asked otherwise, with xterm's default resources
# (no resource file, no resource database, a fresh HOME) and the TERM the
# case names. Keys are X key events (xdotool through the XTEST extension,
# as a keyboard makes them); what the program shows is read back from
# xterm's own log of the bytes it was sent (xterm -l), replayed on a grid
# (catsclaw-screentext), and colours from a screenshot of the window (xwd,
# read by catsclaw-xwdcells). Waits poll for a positive marker with a
# timeout. A missing Xvfb, xterm, xdotool or xwd ends the test with status
# 77, which ctest reports as skipped. With STOP_AT_FIRST_FAILURE set, the
# first failed check ends the test.

set -u

PROGRAM=${1:?usage: $0 <catsclaw-binary> <build-dir>}
BUILD=${2:?usage: $0 <catsclaw-binary> <build-dir>}
BUILD=$(cd "$BUILD" && pwd)
[[ $PROGRAM == /* ]] || PROGRAM=$PWD/$PROGRAM
SCREENTEXT=$BUILD/tests/catsclaw-screentext
XWDCELLS=$BUILD/tests/catsclaw-xwdcells
# The data tools are started as $TOOLS/catsclaw-table and so on; on a cross
# build everything through its launcher (the emulator).
TOOLS=$BUILD
if [[ -n ${CATSCLAW_LAUNCHERS:-} ]]; then
  SCREENTEXT=$CATSCLAW_LAUNCHERS/catsclaw-screentext
  XWDCELLS=$CATSCLAW_LAUNCHERS/catsclaw-xwdcells
  TOOLS=$CATSCLAW_LAUNCHERS
fi
TEST_NAME=$(basename "$0" .sh)

SKIP_STATUS=77
# TERMINAL_TOOLS, set before this is sourced: the terminal programs a test
# starts instead of xterm (and what they need).
for tool in Xvfb xdotool xwd ${TERMINAL_TOOLS:-xterm}; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed; the xterm tests need Xvfb, xdotool, xwd (x11-apps) and ${TERMINAL_TOOLS:-xterm}"
    exit $SKIP_STATUS
  fi
done
for tool in "$SCREENTEXT" "$XWDCELLS"; do
  [[ -x $tool ]] || { echo "FAIL: $tool is not built"; exit 1; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/catsclaw-xterm-$TEST_NAME.XXXXXX")
FAILURES=0
XVFB_PID=""
XTERM_PID=""
XTERM_GROUP=""
WINDOW=""
COLUMNS_NOW=80
ROWS_NOW=25

end_xterm() {
  if [[ -n $XTERM_GROUP ]]; then
    kill -- "-$XTERM_GROUP" 2>/dev/null
    XTERM_GROUP=""
  fi
  if [[ -n $XTERM_PID ]]; then
    kill "$XTERM_PID" 2>/dev/null
    wait "$XTERM_PID" 2>/dev/null
  fi
  XTERM_PID=""
  WINDOW=""
}
cleanup() {
  end_xterm
  [[ -n $XVFB_PID ]] && { kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; }
  rm -rf "$WORK"
}
trap cleanup EXIT
# Ended from outside (Ctrl+C): the X server and xterm go too.
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL [$CASE]: $*"
  FAILURES=$((FAILURES + 1))
  [[ -z ${STOP_AT_FIRST_FAILURE:-} ]] || finish
}
pass() { echo "ok   [$CASE]: $*"; }
finish() {
  if ((FAILURES > 0)); then
    echo "$TEST_NAME: $FAILURES check(s) failed"
    exit 1
  fi
  echo "$TEST_NAME: all checks passed"
  exit 0
}

# Polls until `"$@"` succeeds; 10 s unless TIMEOUT is set. Returns 1 on time-out.
wait_until() {
  local tries=$((${TIMEOUT:-10} * 20))
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# The X server: Xvfb writes the display number it found free to a pipe.
start_x() {
  local fifo=$WORK/displayfd display=""
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  read -r -t 10 display <"$fifo"
  rm -f "$fifo"
  [[ -n $display ]] || { echo "FAIL: Xvfb did not start:"; cat "$WORK/xvfb.log"; exit 1; }
  export DISPLAY=:$display
}

# NumLock as X keeps it for the keyboard (its LED).
numlock_is() {
  local state
  state=$(xset q 2>/dev/null | sed -n 's/.*Num Lock: *\([a-z]*\).*/\1/p')
  [[ $state == "$1" ]]
}
# Presses NumLock until it is $1 (on or off).
set_numlock() {
  numlock_is "$1" && return 0
  xdotool key Num_Lock
  wait_until numlock_is "$1"
}

# Makes a folder with the three data files (the demo universe of the build,
# or made anew with the data tools) into `folder`; without one the test
# fails and ends, since the data tools are part of every build.
need_data_folder() {
  folder=$WORK/data
  mkdir -p "$folder"
  if [[ -f $BUILD/demo/catsclaw.dat && -f $BUILD/demo/xyplan.dat && -f $BUILD/demo/planet.nm ]]; then
    cp "$BUILD/demo/catsclaw.dat" "$BUILD/demo/xyplan.dat" "$BUILD/demo/planet.nm" "$folder/"
  else
    "$TOOLS/catsclaw-table" "$folder/catsclaw.dat" >/dev/null 2>&1 &&
      "$TOOLS/catsclaw-universe" --out "$folder" >/dev/null 2>&1
  fi
  if [[ ! -f $folder/catsclaw.dat || ! -f $folder/xyplan.dat || ! -f $folder/planet.nm ]]; then
    CASE=${CASE:-data}
    fail "no data files: the data tools did not make them"
    finish
  fi
}

# The xterm window (the one with the largest area of those of its process).
xterm_window() {
  local w best="" area best_area=0 geometry
  for w in $(xdotool search --pid "$XTERM_PID" 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    [[ -n $geometry ]] || continue
    area=$((${geometry% *} * ${geometry#* }))
    ((area > best_area)) && { best=$w; best_area=$area; }
  done
  [[ -n $best ]] && WINDOW=$best
}

# A sanitizer build's settings, the one part of the caller's environment
# that the program in a terminal is given: added to the caller's local
# array settings.
sanitizer_settings() {
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -n ${!name:-} ]] && settings+=("$name=${!name}")
  done
}

# Once the terminal's window $WINDOW is there: points at it (keys go where
# the pointer is: there is no window manager), waits for the prelude
# (PRELUDE_DONE) and then for the main screen within 10 s; $1 names the
# terminal in the failure.
await_first_screen() {
  xdotool mousemove --window "$WINDOW" 5 5
  xdotool windowfocus "$WINDOW" 2>/dev/null
  if [[ -n ${PRELUDE_DONE:-} ]]; then $PRELUDE_DONE || { fail "the prelude did not end"; return 1; }; fi
  if ! wait_until screen_has "Current Location"; then
    fail "the program shows no main screen in $1:"$'\n'"$(screen)"
    return 1
  fi
}

# Starts the program in the data folder in a fresh xterm: TERM $1, size $2
# (COLUMNSxROWS, default 80x25), after the shell commands of PRELUDE when
# set. The program's status goes to $WORK/status when it ends and the time
# it ended (ns) to $WORK/ended. Fails when no main screen comes within 10 s
# (after the prelude: PRELUDE_DONE, a command that waits until it is over).
start_program() {
  local term=$1 size=${2:-80x25}
  end_xterm
  COLUMNS_NOW=${size%x*}
  ROWS_NOW=${size#*x}
  rm -f "$WORK/xterm.log" "$WORK/status" "$WORK/ended"
  cat >"$WORK/run.sh" <<EOF
${PRELUDE:-}
cd "$folder" || exit 1
"$PROGRAM"
echo \$? >"$WORK/status.new"
date +%s%N >"$WORK/ended"
mv "$WORK/status.new" "$WORK/status"
sleep 60
EOF
  # Nothing of the caller's environment (but a sanitizer build's settings)
  # and no resource file: xterm's defaults (XENVIRONMENT names an empty file
  # in place of ~/.Xdefaults-host).
  : >"$WORK/no-resources"
  local settings=()
  sanitizer_settings
  env -i PATH="$PATH" HOME="$WORK" DISPLAY="$DISPLAY" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    XENVIRONMENT="$WORK/no-resources" "${settings[@]}" \
    xterm -tn "$term" -geometry "$size+0+0" -l -lf "$WORK/xterm.log" -e bash "$WORK/run.sh" \
    >"$WORK/xterm.out" 2>&1 &
  XTERM_PID=$!
  wait_until xterm_window || { fail "no xterm window:"$'\n'"$(cat "$WORK/xterm.out")"; return 1; }
  await_first_screen "xterm ($term)"
}

# Starts the program in the data folder in a fresh terminal $1 (xterm,
# urxvt, st, mlterm or xfce4-terminal) as it comes: its default size and settings,
# the TERM it sets itself, no resource or configuration file of the
# caller's. What the program writes is logged by `script` between the
# terminal and the program; the terminal's size when the program starts
# goes to COLUMNS_NOW and ROWS_NOW. The rest as start_program (PRELUDE, the
# status, the main screen within 10 s). ENVIRONMENT: NAME=value words for the program's environment;
# START_ARGS: options for the terminal (a size); REPLAY_SIZE: the size the
# log is read at, where not the starting one; PROGRAM_ARGS: the program's
# parameters.
start_in() {
  local terminal=$1
  end_xterm
  rm -rf "$WORK/xterm.log" "$WORK/status" "$WORK/ended" "$WORK/size" "$WORK/config"
  mkdir -p "$WORK/config"
  cat >"$WORK/run.sh" <<EOF
${PRELUDE:-}
cd "$folder" || exit 1
stty size >"$WORK/size.new" && mv "$WORK/size.new" "$WORK/size"
export CATSCLAW_TEST=1 ${ENVIRONMENT:-}
script -q -f -e -c "$PROGRAM ${PROGRAM_ARGS:-}" "$WORK/xterm.log"
echo \$? >"$WORK/status.new"
date +%s%N >"$WORK/ended"
mv "$WORK/status.new" "$WORK/status"
sleep 60
EOF
  : >"$WORK/no-resources"
  local command=()
  case $terminal in
    xterm) command=(xterm ${START_ARGS:-} -e bash "$WORK/run.sh"); TERMINAL_CLASS=XTerm ;;
    urxvt) command=(urxvt ${START_ARGS:-} -e bash "$WORK/run.sh"); TERMINAL_CLASS=URxvt ;;
    st) command=(st ${START_ARGS:-} -e bash "$WORK/run.sh"); TERMINAL_CLASS=st ;;
    mlterm) command=(mlterm ${START_ARGS:-} -e bash "$WORK/run.sh"); TERMINAL_CLASS=mlterm ;;
    # VTE terminals want a session bus; each start has its own.
    xfce4-terminal)
      command=(dbus-run-session -- xfce4-terminal --disable-server ${START_ARGS:-} -x bash "$WORK/run.sh")
      TERMINAL_CLASS=Xfce4-terminal ;;
    *) fail "no such terminal: $terminal"; return 1 ;;
  esac
  local settings=()
  sanitizer_settings
  # A process group of its own, ended whole by end_xterm.
  setsid env -i PATH="$PATH" HOME="$WORK" DISPLAY="$DISPLAY" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    XENVIRONMENT="$WORK/no-resources" XDG_CONFIG_HOME="$WORK/config" \
    XDG_RUNTIME_DIR="$WORK/config" "${settings[@]}" \
    "${command[@]}" >"$WORK/xterm.out" 2>&1 &
  XTERM_PID=$!
  XTERM_GROUP=$XTERM_PID
  wait_until test -f "$WORK/size" || { fail "$terminal did not start:"$'\n'"$(cat "$WORK/xterm.out")"; return 1; }
  read -r ROWS_NOW COLUMNS_NOW <"$WORK/size"
  # A window that grows at once is read at the size it grows to.
  if [[ -n ${REPLAY_SIZE:-} ]]; then COLUMNS_NOW=${REPLAY_SIZE%x*}; ROWS_NOW=${REPLAY_SIZE#*x}; fi
  wait_until terminal_window || { fail "no $terminal window"; return 1; }
  await_first_screen "$terminal ($COLUMNS_NOW x $ROWS_NOW)"
}

# The window of the terminal started last: the largest window of its class
# shown (a VTE terminal's process is not the one started).
terminal_window() {
  local w best="" area best_area=0 geometry
  for w in $(xdotool search --onlyvisible --class "$TERMINAL_CLASS" 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    [[ -n $geometry ]] || continue
    area=$((${geometry% *} * ${geometry#* }))
    ((area > best_area)) && { best=$w; best_area=$area; }
  done
  [[ -n $best ]] && WINDOW=$best
}

# The screen in view, as text (rows without trailing blanks).
screen() { [[ -f $WORK/xterm.log ]] && "$SCREENTEXT" --size "${COLUMNS_NOW}x$ROWS_NOW" "$WORK/xterm.log"; }
screen_has() { screen | grep -q -F -- "$1"; }
screen_is() { [[ $(screen) == "$1" ]]; }

# X key events, one after another (xdotool key names: 1, alt+x, KP_Add,
# F1, Return, Escape, ...); digit strings are typed digit by digit.
press() {
  local key
  for key in $1; do
    if [[ $key =~ ^[0-9]+$ ]]; then
      xdotool type --delay 20 "$key"
    else
      xdotool key "$key"
    fi
    sleep 0.03
  done
}

# The final screen of the stream mode for stream-mode bytes (printf %b).
stream_picture() { (cd "$folder" && printf '%b' "$1" | "$PROGRAM"); }

# Waits until the screen is the stream picture of $2; $1 names the check.
expect_screen() {
  local expected
  expected=$(stream_picture "$2")
  if wait_until screen_is "$expected"; then
    pass "$1"
  else
    fail "$1:"$'\n'"$(diff <(echo "$expected") <(screen))"
  fi
}

# Mouse button $3 clicked $4 times (default 1) in the middle of the cell at
# column $1, row $2 (0-based); the cell size comes from the window's (inside
# xterm's internal border of 2 pixels).
click_cell() {
  local geometry width height
  geometry=$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  width=$(((${geometry% *} - 4) / COLUMNS_NOW))
  height=$(((${geometry#* } - 4) / ROWS_NOW))
  xdotool mousemove --window "$WINDOW" $((2 + width * $1 + width / 2)) $((2 + height * $2 + height / 2)) \
    click --repeat "${4:-1}" --delay 80 "$3"
}

# The program still runs (no status written).
program_runs() { [[ ! -f $WORK/status ]]; }
program_ended() { [[ -f $WORK/status ]]; }

# A screenshot of the xterm window into $1 (XWD), without the window's own
# border: the cells and xterm's internal border of 2 pixels.
screenshot() { xwd -silent -nobdrs -id "$WINDOW" -out "$1"; }
