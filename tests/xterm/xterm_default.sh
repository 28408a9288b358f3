# The program in xterm as it comes: its default size (80x24), resources
# and TERM (tests/xterm/terminal_checks.bash). xterm sends the keypad's
# operators with NumLock on as sequences of their own (the program asks for
# them), which are ignored keys.
TERMINAL=xterm
TERMINAL_TOOLS="xterm script"
OPERATORS="KP_Add KP_Subtract KP_Multiply KP_Divide KP_Decimal"
# Told it takes direct colour, it shows the DOS blue; its own is 0000ee.
DIRECT_COLOUR=COLORTERM=truecolor
THEME_BLUE=0000ee
source "$(dirname "$0")/terminal_checks.bash"
