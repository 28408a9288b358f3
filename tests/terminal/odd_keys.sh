# Keys the program's keyboard does not have (modified keys, Alt keys, the
# keypad's operators, sequences no key sends) on every screen that reads
# keys, under every common TERM: the program keeps running, the typed digits
# stay and no error line appears. Each check compares the pane with the
# stream mode's final screen of the same keys without the odd ones (on the
# result pages and at prompts an odd key counts as any other key: Down).
source "$(dirname "$0")/tmux_lib.bash"

need_data_folder

ROUTE=1000100010001500
# Keys that mean nothing on the main screen and in the forms. The hex keys
# are the keypad's + - * / in application mode, a paste start and a
# focus report.
ODD_NAMES="C-Down S-Up M-Up C-Left C-Right S-Left M-Right C-Home S-Home S-End C-PPage S-NPage M-Home
  S-F1 C-F5 S-F10 M-F2 C-F10 M-x M-Enter M-BSpace"
ODD_BYTES="1b4f6b 1b4f6d 1b4f6a 1b4f6f 1b5b3230307e 1b5b49"
# A few of them, each of which turns a result page (any other key).
PAGE_ODD="S-Up M-x hex:1b4f6b C-F5"

screen_is() { [[ $(capture) == "$1" ]]; }

# type_keys, with "ODD" for all the odd keys sent at once, as typed ahead,
# and "ODD-SLOWLY" for the named ones one by one.
send_keys() {
  local key
  for key in $1; do
    if [[ $key == ODD ]]; then
      tm send-keys -t "$PANE" $ODD_NAMES
      tm send-keys -t "$PANE" -H $(tr -d " " <<<"$ODD_BYTES" | sed 's/../& /g')
    elif [[ $key == ODD-SLOWLY ]]; then
      type_keys "$ODD_NAMES"
    else
      type_keys "$key"
    fi
  done
}

# $1: the case; $2: the keys sent; $3: the keys of the stream run that must
# give the same screen.
expect_screen() {
  local expected
  expected=$(stream_picture "$3")
  if wait_until screen_is "$expected"; then
    pass "$1"
  else
    fail "$1:"$'\n'"$(diff <(echo "$expected") <(capture))"
  fi
}

# Starts the program, sends $2 and checks the screen against the stream
# run of $3; then sends $4 and checks against $5 (when given).
check() {
  local what=$1
  run_program_in_pane || { fail "$what: no main screen"; return; }
  send_keys "$2"
  expect_screen "$what" "$2" "$3"
  if [[ -n ${4:-} ]]; then
    send_keys "$4"
    expect_screen "$what, then $4" "$4" "$5"
  fi
  [[ -n $(foreground_pid) ]] && pass "$what: still running" || fail "$what: the program ended"
  tm send-keys -t "$PANE" C-c
  wait_for_text "status=130" || fail "$what: Ctrl+C did not end the program"
}

for term in tmux-256color tmux screen-256color screen xterm-256color xterm linux vt100; do
  if ! infocmp "$term" >/dev/null 2>&1; then
    echo "SKIP [$term]: no terminal description installed"
    continue
  fi
  CASE=$term
  start_pane "$term"
  # The keypad's digits where they are digits (under tmux and screen the
  # keypad's digit keys are the keys below them: the main keyboard's then).
  case $term in tmux* | screen*) KP="" ;; *) KP=KP ;; esac
  check "main screen: 12, odd keys, ${KP:+keypad }4" "12 ODD ODD-SLOWLY ${KP}4" "124"
  check "planet selection" "$ROUTE F1 1 ODD ${KP}2" "$ROUTE F1 12" "KPEnter" "$ROUTE F1 12 Enter"
  check "direct jump form" "$ROUTE F3 5 ODD" "$ROUTE F3 5" "KPEnter" "$ROUTE F3 5 Enter"
  check "towards target form" "$ROUTE F4 1 ODD ${KP}0" "$ROUTE F4 10"
  check "reverse check prompt" "$ROUTE F5 M-x" "$ROUTE F5 Down" "7" "$ROUTE F5 Down 7"
  check "result pages" "$ROUTE F6 $PAGE_ODD" "$ROUTE F6 Down Down Down Down" \
    "C-Up" "$ROUTE F6 Down Down Down Down C-End"
done
finish
