# The program in a VTE terminal, xfce4-terminal, as it comes
# (tests/xterm/terminal_checks.bash). It keeps F1 and F10 for itself, which
# is why Alt+1 and Alt+0 are there; started with NumLock on, it sends the
# keypad's operators as the main keyboard's characters.
TERMINAL=xfce4-terminal
TERMINAL_TOOLS="xfce4-terminal dbus-run-session script"
OPERATORS=""
GROW_ARGS="--geometry=40x15"
source "$(dirname "$0")/terminal_checks.bash"
