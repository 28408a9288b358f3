#!/usr/bin/env bash
# The manual page renders without a single warning, and its NAME line gives
# the index an entry for the program and each data tool.
#   docs/check-manpage.sh PAGE
# Exits with 77 (skipped) where man is not installed (Debian packages man-db
# and groff-base).
set -euo pipefail
page=$1

if ! command -v man >/dev/null; then
  echo "man is not installed: skipped"
  exit 77
fi

status=0
for width in 80 60; do
  # Only the warnings are kept; a failed rendering ends the script here.
  warnings=$(MANWIDTH=$width man --warnings -l "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then
    echo "man --warnings at $width columns:"
    echo "$warnings"
    status=1
  fi
done

if command -v lexgrog >/dev/null; then
  entries=$(lexgrog "$page" || true)
  for name in catsclaw catsclaw-table catsclaw-universe catsclaw-map; do
    if ! grep -q "\"$name - " <<<"$entries"; then
      echo "no index entry for $name in the NAME line:"
      echo "$entries"
      status=1
    fi
  done
fi

[[ $status -eq 0 ]] && echo "$page: renders without warnings"
exit $status
