#!/usr/bin/env bash
# Makes sure the Debian packages of packaging/debian-packages.txt that the
# given needs name (run, test, ci) are installed: as root it installs the
# missing ones with apt-get, otherwise it names them with the one command
# that installs them and fails. On a system without dpkg it checks nothing.
#
# Usage: check-packages.sh NEED...    (for example: check-packages.sh run test)
set -euo pipefail
list="$(dirname "$0")/debian-packages.txt"
[[ $# -gt 0 ]] || { echo "usage: $0 NEED..." >&2; exit 2; }
command -v dpkg-query >/dev/null || exit 0

wanted=()
while read -r package need _; do
  [[ -z $package || $package == \#* ]] && continue
  for n in "$@"; do
    if [[ $need == "$n" ]]; then
      wanted+=("$package")
      break
    fi
  done
done <"$list"

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing the missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -q
  apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
  exit 0
fi
echo "Cat's-Claw needs these Debian packages ($*): ${missing[*]}" >&2
echo "Install them with:" >&2
echo "    sudo apt-get install ${missing[*]}" >&2
exit 1
