# The program in st as it comes (tests/xterm/terminal_checks.bash); st sends
# the keypad's operators with NumLock on as the main keyboard's characters.
TERMINAL=st
TERMINAL_TOOLS="st script"
OPERATORS=""
source "$(dirname "$0")/terminal_checks.bash"
