# Cross build for aarch64 Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu) against the arm64 libraries of the multiarch system
# (libncurses-dev:arm64, libgtest-dev:arm64 under /usr/lib/aarch64-linux-gnu).
# Every program of the build (the tests, the data tools, the build-time
# generators) is run through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries live in the multiarch folders of the host's own root;
# the cross compiler searches them itself. Programs come from the host,
# libraries and headers only from the target's folders.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# pkg-config (GNU MPFR) reads the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# The target's dynamic loader and C library come from the multiarch system
# (libc6:arm64, /lib/ld-linux-aarch64.so.1), not from an -L prefix: qemu-user
# 7.2 with -L hangs in the child of every fork of a dynamically linked
# program, and the end-to-end tests fork.
find_program(CATSCLAW_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CATSCLAW_QEMU_AARCH64})
