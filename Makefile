# Cat's-Claw: build, run and test.
#   make        build everything into build/
#   make run    build, make the demo universe in build/demo/ and start there
#   make test   build and run every test
#   make bench  build and run the benchmarks
#   make fuzz   build the fuzz targets (clang 14) and run each for a while

.PHONY: all build run test bench fuzz clean

all: build

build/build.ninja:
	cmake --preset default

build: build/build.ninja
	cmake --build build

run: build
	cd build/demo && ../catsclaw $(ARGS)

test: build
	ctest --preset default

build-bench/build.ninja:
	cmake --preset bench

bench: build-bench/build.ninja
	cmake --build build-bench --target catsclaw_bench
	cd build-bench && ./bench/catsclaw_bench

fuzz:
	.ci/fuzz

clean:
	rm -rf build build-bench build-sanitize build-fuzz
