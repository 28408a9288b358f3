# The program in mlterm as it comes (tests/xterm/terminal_checks.bash). Its
# terminal description names the keypad's corners of another layout, so the
# keypad is read by its name there; started with NumLock on, it sends the
# keypad's operators as the main keyboard's characters.
TERMINAL=mlterm
TERMINAL_TOOLS="mlterm script"
OPERATORS=""
GROW_ARGS="-g 40x15"
source "$(dirname "$0")/terminal_checks.bash"
