# Every byte 0..255 is shown as its code page 437 glyph (the same text the
# stream backend writes), never sent raw; without a UTF-8 locale the screen
# falls back to plain ASCII stand-ins.
source "$(dirname "$0")/tmux_lib.bash"

# The probe's screen in stream mode: the reference text of every glyph.
stream=$(printf 'Q' | "$PROBE" "$WORK/stream.log")

for term in tmux-256color xterm-256color; do
  CASE="UTF-8 $term"
  start_pane "$term"
  run_in_pane "clear; $PROBE $WORK/glyphs.log; echo status=\$?"
  wait_for_text KEYPROBE || { fail "the probe did not start"; continue; }
  screen=$(capture)
  for row in 4 5 6 7 9 10 11; do
    expected=$(sed -n "${row}p" <<<"$stream")
    actual=$(sed -n "${row}p" <<<"$screen")
    if [[ $actual == "$expected" ]]; then
      pass "row $row: ${actual:0:24}..."
    else
      fail "row $row: expected '$expected', shown '$actual'"
    fi
  done
  # Rows 1..3 and 8 are untouched by control bytes (no raw line feed,
  # carriage return or backspace reached the terminal).
  [[ $(sed -n 1p <<<"$screen") == KEYPROBE && $(sed -n 8p <<<"$screen") == "" ]] &&
    pass "no control byte moved the cursor" || fail "the screen around the glyphs changed:"$'\n'"$screen"
  tm send-keys -t "$PANE" Q
  wait_for_text "status=0" || fail "the probe did not end"
done

CASE="ASCII fallback"
start_pane tmux-256color C
run_in_pane "clear; $PROBE $WORK/ascii.log; echo status=\$?"
wait_for_text KEYPROBE || fail "the probe did not start"
screen=$(capture)
expected_rows=(
  ' ??????????????????????????????? !"#$%&'"'"'()*+,-./0123456789:;<=>?'
  '@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~?'
  'CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>###|++++++|+++++'
  '++++-++++++++=+++++++++++++#####aBGpSsmtFTOd8peU=+><()/=o..Vn2#'
  '' '+==+' '|  |' '+==+'
)
for i in "${!expected_rows[@]}"; do
  row=$((i + 4))
  actual=$(sed -n "${row}p" <<<"$screen")
  [[ $actual == "${expected_rows[i]}" ]] && pass "row $row: $actual" || fail "row $row: expected '${expected_rows[i]}', shown '$actual'"
done
if LC_ALL=C grep -q $'[\x80-\xff]' <<<"$screen"; then fail "non-ASCII bytes on an ASCII terminal"; else pass "only ASCII on the screen"; fi
tm send-keys -t "$PANE" Q
wait_for_text "status=0" || fail "the probe did not end"
finish
