# Every key the program knows reaches it as its code, and every key it
# does not know (modified keys, Alt keys, keypad operators) as one extended
# key 0 255, under the common terminal descriptions (tmux sends the same
# bytes whatever TERM says; the description decides what the program looks
# up and whether the keypad is in application mode).
source "$(dirname "$0")/tmux_lib.bash"

# tmux key name : the codes the program must read.
KEYS=(
  "F1:0 59" "F2:0 60" "F3:0 61" "F4:0 62" "F5:0 63" "F6:0 64"
  "F7:0 65" "F8:0 66" "F9:0 67" "F10:0 68"
  "Home:0 71" "Up:0 72" "PPage:0 73" "Left:0 75" "Right:0 77"
  "End:0 79" "Down:0 80" "NPage:0 81" "C-End:0 117"
  "BSpace:8" "C-h:8" "Tab:9" "Enter:13" "Escape:27"
  "C-Space:0 3" "C-s:19" "C-q:17" "0:48" "9:57" "a:97" "Space:32"
  "C-Up:0 141" "C-Down:0 255" "S-Up:0 255" "M-Up:0 255" "C-Left:0 255" "S-Right:0 255"
  "C-Home:0 255" "S-End:0 255" "C-PPage:0 255" "M-NPage:0 255" "C-DC:0 255"
  "S-F1:0 255" "C-F5:0 255" "S-F10:0 255" "M-F6:0 255" "C-S-Up:0 255"
  "M-x:0 255" "M-Enter:0 255" "M-BSpace:0 255"
  # Alt with a digit: the function key of that number, Alt+0 F10.
  "M-1:0 59" "M-6:0 64" "M-0:0 68"
  # Alt+Esc sends the bytes of Esc pressed twice: two Esc keys.
  "M-Escape:27 27"
  "KPEnter:13"
)
# The keypad's digit keys (ESC O p..y in application mode): xterm's digits,
# and where tmux and screen pass them on from a terminal that sends them
# with NumLock off, the keys below the digits.
KEYPAD_DIGITS=( "KP0:48" "KP1:49" "KP5:53" "KP9:57" )
KEYPAD_POSITIONS=( "KP0:0 82" "KP1:0 79" "KP5:0 76" "KP9:0 73" "KP8:0 72" )
# The keypad's operators: one extended key in application mode, the
# character where the description switches no application mode on (linux);
# the point as the digits (Delete below it).
KEYPAD_OPERATORS=( "KP+:0 255:43" "KP-:0 255:45" "KP*:0 255:42" "KP/:0 255:47" )
# Typed text (UTF-8) : the codes. A character code page 437 has arrives as
# its byte; one it lacks as a single "?".
TEXTS=( "é:130" "ü:129" "€:63" "✓:63" )

# Typed after each key once its codes are logged: the marker's code closes
# the key's codes, so any extra code the key gave shows up before it.
MARKER=m
MARKER_CODE=109
log_ends_with_marker() { [[ $(tail -n 1 "$1") == "$MARKER_CODE" ]] && (($(wc -l <"$1") > $2)); }

# Sends one key, waits until the probe has logged its codes, then the marker.
check_key() {
  local how=$1 key=$2 expected=$3 log=$4
  local before after count
  before=$(wc -l <"$log")
  count=$(wc -w <<<"$expected")
  if [[ $how == text ]]; then tm send-keys -t "$PANE" -l -- "$key"; else tm send-keys -t "$PANE" "$key"; fi
  if ! wait_until file_lines_at_least "$log" $((before + count)); then
    fail "$key: expected codes '$expected', got '$(tail -n +$((before + 1)) "$log" | tr '\n' ' ')'"
    return
  fi
  tm send-keys -t "$PANE" -l -- "$MARKER"
  if ! wait_until log_ends_with_marker "$log" $((before + count)); then
    fail "$key: the marker after it was not logged: '$(tail -n +$((before + 1)) "$log" | tr '\n' ' ')'"
    return
  fi
  after=$(tail -n +$((before + 1)) "$log" | head -n -1 | tr '\n' ' ' | sed 's/ $//')
  if [[ $after == "$expected" ]]; then pass "$key -> $expected"; else fail "$key: expected '$expected', got '$after'"; fi
}

for term in tmux-256color tmux screen-256color screen xterm-256color xterm linux vt100; do
  CASE=$term
  if ! infocmp "$term" >/dev/null 2>&1; then
    echo "SKIP [$term]: no terminal description installed"
    continue
  fi
  start_pane "$term"
  log=$WORK/keys-$term.log
  run_in_pane "$PROBE $log; echo status=\$?"
  wait_for_text KEYPROBE || { fail "the probe did not start"; continue; }
  wait_until test -f "$log"
  for entry in "${KEYS[@]}"; do check_key key "${entry%%:*}" "${entry#*:}" "$log"; done
  case $term in
    tmux* | screen*) keypad=("${KEYPAD_POSITIONS[@]}" "KP.:0 83") ;;
    linux) keypad=("${KEYPAD_DIGITS[@]}" "KP.:46") ;;
    *) keypad=("${KEYPAD_DIGITS[@]}" "KP.:0 255") ;;
  esac
  for entry in "${keypad[@]}"; do check_key key "${entry%%:*}" "${entry#*:}" "$log"; done
  for entry in "${TEXTS[@]}"; do check_key text "${entry%%:*}" "${entry#*:}" "$log"; done
  for entry in "${KEYPAD_OPERATORS[@]}"; do
    IFS=: read -r key application character <<<"$entry"
    if infocmp -1 "$term" | grep -q "smkx="; then codes=$application; else codes=$character; fi
    check_key key "$key" "$codes" "$log"
  done
  tm send-keys -t "$PANE" Q
  wait_for_text "status=0" || fail "the probe did not end with status 0 on Q"
done
finish
