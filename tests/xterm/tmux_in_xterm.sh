# tmux as it comes (its status line on) inside an xterm of 80x25: the
# program gets the 80x24 beside the status line, and shows the main screen
# whole there, with no size message. (Alt keys through tmux depend on the
# outer xterm's own metaSendsEscape: the player's guide says so.)
TERMINAL_TOOLS="xterm script tmux"
source "$(dirname "$0")/xterm_lib.bash"

start_x
need_data_folder

# The program inside a tmux of its own (own socket, no configuration file).
SOCKET_NAME="catsclaw-xterm-$$-$RANDOM"
cat >"$WORK/in-tmux.sh" <<INNER
#!/bin/bash
exec tmux -L "$SOCKET_NAME" -f /dev/null new-session "$PROGRAM"
INNER
chmod +x "$WORK/in-tmux.sh"
end_tmux() { tmux -L "$SOCKET_NAME" kill-server >/dev/null 2>&1; }
trap 'end_tmux; cleanup' EXIT
REAL_PROGRAM=$PROGRAM
PROGRAM=$WORK/in-tmux.sh

# The rows of the stream picture (of keys $1) that a pane of 24 rows holds.
pane_rows_are() { [[ $(screen | head -24) == "$(PROGRAM=$REAL_PROGRAM stream_picture "$1" | head -24)" ]]; }

CASE="tmux in xterm 80x25"
if START_ARGS="-geometry 80x25" start_in xterm; then
  pane=$(tmux -L "$SOCKET_NAME" display-message -p '#{pane_width}x#{pane_height}' 2>/dev/null)
  [[ $pane == 80x24 ]] && pass "the program's pane is 80x24" || fail "the pane is $pane"
  if wait_until pane_rows_are ""; then pass "the main screen whole beside tmux's status line"; else
    fail "the screen:"$'\n'"$(diff <(PROGRAM=$REAL_PROGRAM stream_picture "" | head -24) <(screen | head -24))"; fi
  screen_has "needs a window" && fail "the size message is shown"
fi
finish
