# Cat's-Claw: build, run and test.
#   make                build everything into build/
#   make run            build, make the demo universe in build/demo/ and start there
#   make test           build and run every test
#   make test-sanitize  every test again on an AddressSanitizer/UBSan build
#   make test-aarch64   cross-build for aarch64 and run every test under qemu-user
#   make bench          build and run the benchmarks
#   make package        build the Debian package build-package/catsclaw_<version>_<arch>.deb
#   make pictures       draw the README's screen pictures anew
#   make fuzz           build the fuzz targets (clang 14) and run each for a while
#   make web            build the browser page build-web/catsclaw.html (emscripten)
#   make test-web       build it and run the web build's tests (node, headless chromium)

# Test jobs: one per core of this machine (make test JOBS=4 for fewer).
# CTEST runs them; CI sets it to .ci/ctest-leg with the leg's allowed skips.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST ?= ctest

.PHONY: all build run test test-sanitize test-aarch64 bench package pictures fuzz web test-web clean

all: build

build/build.ninja:
	cmake --preset default

build: build/build.ninja
	cmake --build build

# Only the program and the demo universe (with the two data tools that make
# it), not the tests.
run: build/build.ninja
	cmake --build build --target catsclaw demo
	cd build/demo && ../catsclaw $(ARGS)

test: build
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

pictures: build
	cmake --build build --target pictures

build-aarch64/build.ninja:
	cmake --preset aarch64

# Most emulated tests are CPU-bound: one job per core.
test-aarch64: build-aarch64/build.ninja
	cmake --build build-aarch64
	$(CTEST) --preset aarch64 -j $(JOBS)

build-bench/build.ninja:
	cmake --preset bench

bench: build-bench/build.ninja
	cmake --build build-bench --target catsclaw_bench
	cd build-bench && ./bench/catsclaw_bench

fuzz:
	.ci/fuzz

# The web build: emscripten's CMake toolchain; its programs run under node.
build-web/build.ninja:
	cmake --preset web

web: build-web/build.ninja
	cmake --build --preset web

test-web: web
	$(CTEST) --preset web -j $(JOBS)

clean:
	rm -rf build build-bench build-sanitize build-fuzz build-aarch64 build-package build-web
