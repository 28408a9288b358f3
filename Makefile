# Cat's-Claw: build, run and test.
#   make                build everything into build/
#   make run            build, make the demo universe in build/demo/ and start there
#   make test           build and run every test
#   make test-sanitize  every test again on an AddressSanitizer/UBSan build
#   make test-aarch64   cross-build for aarch64 and run every test under qemu-user
#   make test-windows   cross-build for 64-bit Windows (mingw-w64), every test under wine
#   make package-windows  the Windows zip build-windows/catsclaw-<version>-windows-x86_64.zip
#                       and installer build-windows/catsclaw-<version>-setup.exe (makensis)
#   make bench          build and run the benchmarks
#   make bench-web      the page's figures beside the native program's (headless chromium),
#                       its opening times and Lighthouse scores beside today's page (bench/RESULTS.md)
#   make package        build the Debian package build-package/catsclaw_<version>_<arch>.deb
#   make pictures       draw the player's guide's screen pictures and the page's picture anew
#   make fuzz           build the fuzz targets (clang 14) and run each for a while
#   make web            build the browser page build-web/catsclaw.html and the site
#                       build-web/site/ for a static host (emscripten)
#   make release        every file of a release, checked, in dist/ with SHA256SUMS (packaging/release.sh)
#   make test-web       build them and run the web build's tests (node; chromium, firefox, webkit)

# Test jobs: one per core of this machine (make test JOBS=4 for fewer).
# CTEST runs them; CI sets it to .ci/ctest-leg with the leg's allowed skips.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST ?= ctest

.PHONY: all build run test release test-sanitize test-aarch64 test-windows package-windows bench bench-web package pictures fuzz web test-web clean

all: build

build/build.ninja:
	cmake --preset default

build: build/build.ninja
	cmake --build build

# Only the program, the route map and the demo universe (with the two data
# tools that make it), not the tests. Both first check the Debian packages
# they need (packaging/debian-packages.txt): installed as root, named
# otherwise.
run:
	@bash packaging/check-packages.sh run
	@[ -f build/build.ninja ] || cmake --preset default
	cmake --build build --target catsclaw catsclaw-map demo
	cd build/demo && ../catsclaw $(ARGS)

# A build configured before GoogleTest was installed has no tests: it is
# configured again.
test:
	@bash packaging/check-packages.sh run test
	@[ -f build/build.ninja ] && [ -d build/tests ] || cmake --preset default
	cmake --build build
	$(CTEST) --preset default -j $(JOBS)

build-sanitize/build.ninja:
	cmake --preset sanitize

test-sanitize: build-sanitize/build.ninja
	cmake --build build-sanitize
	$(CTEST) --preset sanitize -j $(JOBS)

# The package is built apart, in build-package/, with the flags of
# dpkg-buildflags and without the tests.
build-package/build.ninja:
	cmake --preset package

package: build-package/build.ninja
	cmake --build build-package --target package

# The screen pictures and the route map by the program, the page's picture
# by headless chromium.
pictures: build web
	cmake --build build --target pictures
	cmake --build --preset web --target page_picture

build-aarch64/build.ninja:
	cmake --preset aarch64

# Most emulated tests are CPU-bound: one job per core.
test-aarch64: build-aarch64/build.ninja
	cmake --build build-aarch64
	$(CTEST) --preset aarch64 -j $(JOBS)

build-windows/build.ninja:
	cmake --preset windows

# The tests run under wine, in the wine prefix of build-windows/.
test-windows: build-windows/build.ninja
	cmake --build build-windows
	$(CTEST) --preset windows -j $(JOBS)

# strip writes a time into every program: SOURCE_DATE_EPOCH's, by default
# the last commit's, so that the zip and the installer hold the same bytes.
package-windows: build-windows/build.ninja
	SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct 2>/dev/null || echo 0)} \
	  cmake --build build-windows --target package windows_installer

build-bench/build.ninja:
	cmake --preset bench

bench: build-bench/build.ninja
	cmake --build build-bench --target catsclaw_bench
	cd build-bench && ./bench/catsclaw_bench

fuzz:
	.ci/fuzz

# The page's opening time, its F6 search against the native program's and
# its size (bench/web/page_bench.js; puppeteer-core from tests/web).
# Then the opening times and Lighthouse's scores of the page and the site,
# beside today's page (the one file of main at $(WEB_TODAY), built once into
# build-web-today/), written into bench/RESULTS.md (bench/web/site_bench.js).
WEB_TODAY := caa56a4
WEB_TODAY_PAGE := build-web-today/src/build-web/catsclaw.html
bench-web: build web $(WEB_TODAY_PAGE)
	NODE_PATH=tests/web/node_modules node bench/web/page_bench.js build-web/catsclaw.html \
	  build/catsclaw build/catsclaw-universe build/catsclaw-table 21
	NODE_PATH=tests/web/node_modules node bench/web/site_bench.js $(WEB_TODAY_PAGE) \
	  build-web/catsclaw.html build-web/site bench/RESULTS.md 20

$(WEB_TODAY_PAGE):
	rm -rf build-web-today
	mkdir -p build-web-today/src
	git archive $(WEB_TODAY) | tar -x -C build-web-today/src
	cd build-web-today/src && cmake --preset web && cmake --build --preset web --target web_page

# The web build: emscripten's CMake toolchain; its programs run under node.
build-web/build.ninja:
	cmake --preset web

web: build-web/build.ninja
	cmake --build --preset web

test-web: web
	$(CTEST) --preset web -j $(JOBS)

# Every edition, the source and the checksums in dist/, the same bytes from
# the same commit anywhere (packaging/release.sh). The arm64 package needs
# the arm64 architecture's libraries, added first as root.
release:
	@dpkg --print-foreign-architectures 2>/dev/null | grep -qx arm64 || [ "$$(id -u)" != 0 ] || dpkg --add-architecture arm64
	@bash packaging/check-packages.sh run test ci release
	bash packaging/release.sh

clean:
	rm -rf build build-bench build-sanitize build-fuzz build-aarch64 build-package build-package-aarch64 build-web build-windows dist \
	  build-web-today
