# The compiler cache: every compilation goes through ccache where it is
# installed (Debian package ccache), unless the build sets its own launcher
# or CATSCLAW_CCACHE is OFF. Paths under the source folder are hashed
# relative to the build folder and the build folder itself is left out of
# the hash, so that the builds of one clone (build/, build-portable/, ...)
# and clones at other paths share the cached objects: an object compiled
# with the same flags from the same sources is compiled once.
# (The debug information of an object taken from the cache names the
# folder it was first compiled in.)
option(CATSCLAW_CCACHE "Compile through ccache where it is installed" ON)
if(CATSCLAW_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(CATSCLAW_CCACHE_PROGRAM ccache)
  find_program(CATSCLAW_ENV_PROGRAM env)
  if(CATSCLAW_CCACHE_PROGRAM AND CATSCLAW_ENV_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CATSCLAW_ENV_PROGRAM} CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1 ${CATSCLAW_CCACHE_PROGRAM})
    message(STATUS "Compiler cache: ${CATSCLAW_CCACHE_PROGRAM}")
  endif()
endif()
