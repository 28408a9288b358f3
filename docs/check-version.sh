#!/usr/bin/env bash
# The version is written once, in the file VERSION; everything that names
# it must agree: NEWS.md has its section first, every release file name of
# the documents (the Windows guide too) and the manual page's title are it,
# and the built program says it with --version and in the main screen's
# title. (The help screen and
# F6 have their own titles, which name no release: their pictures in the
# guide are checked by docs.guide_pictures.)
#   docs/check-version.sh SOURCE_DIR CATSCLAW DEMO_DIR
set -euo pipefail
source_dir=$1
catsclaw=$(realpath "$2")
demo=$3
faults=0
fail() { echo "version: $*"; faults=$((faults + 1)); }

mapfile -t lines <"$source_dir/VERSION"
version=${lines[0]:-}
[[ ${#lines[@]} -eq 1 && $version =~ ^[0-9]+(\.[0-9]+)+[a-z]*[0-9]*$ ]] ||
  fail "VERSION must hold one line with the version, not '${lines[*]}'"

first=$(grep -m1 '^## ' "$source_dir/NEWS.md" || true)
[[ $first == "## $version" || $first == "## $version "* ]] ||
  fail "NEWS.md's first section is '$first', not the version $version"

# Release file names: catsclaw_2.2a-1_amd64.deb, catsclaw-2.2a.tar.gz, ...
documents=("$source_dir/README.md" "$source_dir"/docs/*.md "$source_dir/man/catsclaw.1"
           "$source_dir/packaging/windows/README.txt")
while IFS= read -r hit; do
  found=${hit##*:}
  named=${found#catsclaw[-_]}
  [[ $named == "$version" ]] || fail "${hit%:*} names $found, the version is $version"
done < <(grep -o -H -n -E "catsclaw[-_][0-9]+(\.[0-9]+)+[a-z]*[0-9]*" \
           "${documents[@]}" | sed "s|^$source_dir/||")

grep -q "^\.TH CATSCLAW 1 [0-9-]* \"Cat's-Claw $version\"" "$source_dir/man/catsclaw.1" ||
  fail "the manual page's title is '$(grep -m1 '^\.TH' "$source_dir/man/catsclaw.1")'"

said=$("$catsclaw" --version)
[[ $said == "catsclaw (Cat's-Claw) $version" ]] || fail "catsclaw --version says '$said'"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$demo/xyplan.dat" "$demo/planet.nm" "$demo/catsclaw.dat" "$work/"
title=$(cd "$work" && printf '\033' | "$catsclaw" | sed -n 2p)
[[ $title == *"Cat's-Claw $version "* ]] || fail "the main screen's title is '$title'"

if [[ $faults -gt 0 ]]; then
  echo "version: $faults place(s) disagree with VERSION ($version)"
  exit 1
fi
echo "version: $version in VERSION, NEWS.md, the documents, the manual page, --version and the main screen"
