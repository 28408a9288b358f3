# The program in rxvt-unicode as it comes (tests/xterm/terminal_checks.bash).
# Started with NumLock on, urxvt sends the keypad's operators as the main
# keyboard's characters.
TERMINAL=urxvt
TERMINAL_TOOLS="urxvt script"
OPERATORS=""
GROW_ARGS="-geometry 40x15"
source "$(dirname "$0")/terminal_checks.bash"
