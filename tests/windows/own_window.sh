#!/usr/bin/env bash
# The wait of a console window of the program's own, as Explorer starts it
# (WindowsEndToEnd.AWindowOfItsOwnWaitsForAKeyAfterAMessage of test_e2e):
# wine makes console windows only on a display, so the test runs on one of
# Xvfb's, in a wine prefix of its own that no other test's wine shares.
#   bash own_window.sh <wine> <test_e2e.exe>
set -u
WINE=${1:?usage: $0 <wine> <test_e2e.exe>}
TEST=${2:?usage: $0 <wine> <test_e2e.exe>}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run (Debian package xvfb) is not installed; wine makes no console window without a display"
  exit 77
fi
prefix=$(mktemp -d "${TMPDIR:-/tmp}/catsclaw-own-window.XXXXXX")
wineserver=$(dirname "$WINE")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
trap 'WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null; rm -rf "$prefix"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
export XDG_DATA_HOME=$prefix/xdg-data XDG_CONFIG_HOME=$prefix/xdg-config CATSCLAW_CONSOLE_WINDOWS=1
xvfb-run -a sh -c '"$0" wineboot --init >/dev/null 2>&1 </dev/null; "$0" "$1" --gtest_filter=WindowsEndToEnd.AWindowOfItsOwnWaitsForAKeyAfterAMessage' \
  "$WINE" "$TEST" </dev/null
