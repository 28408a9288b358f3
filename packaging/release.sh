#!/usr/bin/env bash
# make release: every file of a release in dist/, made from the commit
# checked out, then checked.
#
#   catsclaw_<version>-1_amd64.deb       the Debian package (build-package/)
#   catsclaw_<version>-1_arm64.deb       the same, cross-built (build-package-aarch64/)
#   catsclaw-<version>-windows-x86_64.zip the Windows zip (build-windows/)
#   catsclaw-<version>-setup.exe         the Windows installer, where the build makes one
#   catsclaw.html                        the one-file page (build-web/)
#   site/                                the page's folder for a static host, where the build makes one
#   catsclaw-<version>-site.tar.gz       the same folder as one download
#   catsclaw-<version>.tar.gz            the source: git archive of HEAD
#   RELEASE-NOTES.md                     the version's section of NEWS.md
#   SHA256SUMS                           the checksums of all of them
#
# The same commit gives the same bytes wherever and whenever it is built:
# every time stamp is SOURCE_DATE_EPOCH (the last commit's time unless it is
# set), the compilers map the source folder to "." (dpkg-buildflags'
# -ffile-prefix-map; a path-free build for the others), archives hold fixed
# owners, modes and order, and gzip writes no name or time. .ci/release
# shows it by building twice in two clones.
#
# The check: lintian on both packages (an error or a warning fails), the
# arm64 package's programs run under qemu-user against the amd64 package's,
# the zip's and the tarball's lists of files.
#
# Environment: JOBS (build jobs, default one per core), RELEASE_DIRTY=1 to
# build from a tree with uncommitted changes (the tarball is still HEAD's).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

step() { echo "== release: $*"; }
fail() {
  echo "release: FAILED: $*" >&2
  exit 1
}

version=$(head -n 1 VERSION)
[[ -n $version ]] || fail "VERSION is empty"
git rev-parse --verify -q HEAD >/dev/null || fail "not a git checkout: the release is made from a commit"
if ! git diff --quiet HEAD -- && [[ ${RELEASE_DIRTY:-} != 1 ]]; then
  git status --short --untracked-files=no >&2
  fail "the tree has uncommitted changes (commit them, or RELEASE_DIRTY=1 for a trial)"
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
# Nothing of the builder's environment reaches the files: their modes, the
# time zone and the locale's order and messages.
umask 022
export TZ=UTC LC_ALL=C.UTF-8
unset CDPATH GZIP
jobs=${JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
dist=$root/dist
rm -rf "$dist"
mkdir -p "$dist"
echo "Cat's-Claw $version from $(git rev-parse --short HEAD), SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH" \
     "($(date -u -d "@$SOURCE_DATE_EPOCH" +%FT%TZ))"

step "the source: catsclaw-$version.tar.gz"
# git archive of a commit: its files in the tree's order, owner root, every
# time the commit's; the umask and line ends fixed against local settings.
git -c tar.umask=022 -c core.autocrlf=false archive --format=tar --prefix="catsclaw-$version/" HEAD |
  gzip -9n >"$dist/catsclaw-$version.tar.gz"

configured() { [[ -f $1/build.ninja ]] || cmake --preset "$2"; }

step "the Debian package for amd64"
configured build-package package
rm -f build-package/catsclaw_*.deb
cmake --build build-package -j "$jobs" --target package
cp "build-package/catsclaw_$version-1_amd64.deb" "$dist/"

step "the Debian package for arm64 (cross-built)"
configured build-package-aarch64 package-aarch64
rm -f build-package-aarch64/catsclaw_*.deb
cmake --build build-package-aarch64 -j "$jobs" --target package
cp "build-package-aarch64/catsclaw_$version-1_arm64.deb" "$dist/"

step "the Windows zip and installer"
configured build-windows windows
rm -f build-windows/catsclaw-*-windows-x86_64.zip build-windows/catsclaw-*-setup.exe
make --no-print-directory package-windows
cp "build-windows/catsclaw-$version-windows-x86_64.zip" "$dist/"
if [[ -f build-windows/catsclaw-$version-setup.exe ]]; then
  cp "build-windows/catsclaw-$version-setup.exe" "$dist/"
else
  echo "no installer: this build makes none"
fi

step "the page"
configured build-web web
rm -rf build-web/site build-web/catsclaw.html
cmake --build --preset web -j "$jobs"
cp build-web/catsclaw.html "$dist/"
if [[ -d build-web/site ]]; then
  cp -r build-web/site "$dist/site"
  # The folder as one file to download: names in order, the release's
  # time, owner root, no write bits for others.
  tar --create --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
      --mode=u+rw,go=rX --format=gnu -C "$dist" site | gzip -9n >"$dist/catsclaw-$version-site.tar.gz"
else
  echo "no site folder: this build makes none"
fi

step "the release notes from NEWS.md"
awk -v want="## $version" '
  index($0, "## ") == 1 { inside = ($0 == want || index($0, want " ") == 1); if (inside) found = 1 }
  inside' NEWS.md >"$dist/notes.body"
[[ -s $dist/notes.body ]] || fail "NEWS.md has no section '## $version'"
{
  echo "# Cat's-Claw $version"
  echo
  tail -n +2 "$dist/notes.body"
  echo
  echo "## Checking a download"
  echo
  echo "Each file's SHA-256 is in SHA256SUMS. With the file beside it:"
  echo "\`sha256sum -c --ignore-missing SHA256SUMS\` on Linux; on Windows"
  echo "\`certutil -hashfile FILE SHA256\` in cmd or \`Get-FileHash FILE\` in"
  echo "PowerShell, compared with its line of SHA256SUMS."
} >"$dist/RELEASE-NOTES.md"
rm "$dist/notes.body"

step "check: lintian"
for deb in "$dist"/catsclaw_*.deb; do
  lintian --fail-on error,warning "$deb" || fail "lintian: errors or warnings in $(basename "$deb")"
done
for arch in amd64 arm64; do
  deb=$dist/catsclaw_$version-1_$arch.deb
  [[ $(dpkg-deb --field "$deb" Architecture) == "$arch" ]] || fail "$(basename "$deb") is not for $arch"
  [[ $(dpkg-deb --field "$deb" Version) == "$version-1" ]] || fail "$(basename "$deb") is not version $version-1"
done

step "check: the arm64 programs under qemu-user against the amd64 ones"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for arch in amd64 arm64; do
  dpkg-deb -x "$dist/catsclaw_$version-1_$arch.deb" "$work/$arch"
done
run() { # ARCH PROGRAM ARGS...
  local arch=$1 program=$2
  shift 2
  if [[ $arch == arm64 ]]; then
    qemu-aarch64 "$work/arm64/usr/bin/$program" "$@"
  else
    "$work/amd64/usr/bin/$program" "$@"
  fi
}
file "$work/arm64/usr/bin/catsclaw" | grep -q 'ARM aarch64' || fail "the arm64 package's catsclaw is no aarch64 program"
# Planet 500's route with its reverse check, a direct jump, a double jump and
# a route of three jumps, into a report.
keys='1474242717742607\0?\033\0=2000200020302040\0331000100016001000\0<\0331000100019001700'
for arch in amd64 arm64; do
  game=$work/game-$arch
  mkdir "$game"
  for program in catsclaw catsclaw-table catsclaw-universe catsclaw-map; do
    run "$arch" "$program" --version >>"$work/version-$arch"
  done
  (cd "$game" && run "$arch" catsclaw-universe --out . >/dev/null)
  cp "$work/$arch/usr/share/catsclaw/catsclaw.dat" "$game/"
  # shellcheck disable=SC2059  # the keys are a printf format
  (cd "$game" && printf "$keys" | run "$arch" catsclaw -f >screen.txt && run "$arch" catsclaw-map >/dev/null)
done
grep -q "^catsclaw (Cat's-Claw) $version$" "$work/version-arm64" || fail "the arm64 catsclaw --version: $(cat "$work/version-arm64")"
cmp "$work/version-amd64" "$work/version-arm64" || fail "--version differs between amd64 and arm64"
for f in xyplan.dat planet.nm catsclaw.dat screen.txt Catsclaw.txt catsclaw-map.svg; do
  cmp "$work/game-amd64/$f" "$work/game-arm64/$f" || fail "$f differs between the amd64 and the arm64 programs"
done
grep -q "Number of Jumps: 3" "$work/game-arm64/screen.txt" || fail "the arm64 program shows no route"
echo "arm64: the four programs under qemu-user give the amd64 programs' universe, screen, report and map"

step "check: the zip, the page and the tarball"
zip=$dist/catsclaw-$version-windows-x86_64.zip
for f in catsclaw.exe catsclaw-table.exe catsclaw-universe.exe catsclaw-map.exe catsclaw.dat make-demo.cmd \
         README.txt copyright.txt; do
  unzip -l "$zip" "catsclaw-$version-windows-x86_64/$f" >/dev/null || fail "the zip has no $f"
done
head -c 200 "$dist/catsclaw.html" | grep -qi '<!doctype html>' || fail "catsclaw.html is no HTML page"
if [[ -d $dist/site ]]; then
  [[ -f $dist/site/index.html ]] || fail "the site has no index.html"
  diff <(tar -tzf "$dist/catsclaw-$version-site.tar.gz" | grep -v '/$') \
       <(cd "$dist" && find site -type f | LC_ALL=C sort) >/dev/null || fail "the site's tarball is not the site's folder"
fi
tar -tzf "$dist/catsclaw-$version.tar.gz" | sed "s|^catsclaw-$version/||" | grep -v '/$' | grep -v '^$' |
  LC_ALL=C sort >"$work/tarball.list"
git ls-files | LC_ALL=C sort >"$work/tree.list"
cmp -s "$work/tarball.list" "$work/tree.list" || fail "the tarball's files are not the commit's"

step "SHA256SUMS"
(cd "$dist" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum) >"$work/SHA256SUMS"
mv "$work/SHA256SUMS" "$dist/SHA256SUMS"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
cat "$dist/SHA256SUMS"
echo "release: dist/ holds $(wc -l <"$dist/SHA256SUMS") files of Cat's-Claw $version ($((SECONDS - started)) s)"
