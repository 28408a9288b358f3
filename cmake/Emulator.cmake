# How the build's own programs are started by other programs: the build steps,
# the tests and the scripts. Natively a program is started as itself. On a
# cross build (CMAKE_CROSSCOMPILING_EMULATOR set by the toolchain file) it
# runs through the emulator: CMake itself does that for build steps and tests
# that name a target; the programs the tests start get a launcher script in
# emulated/ that execs the emulator with the program, so a shell script, the
# pane of a terminal test or a test's exec needs to know nothing more.

# Sets `out` to the command file that starts `target`: the launcher on a cross
# build, the program itself otherwise.
function(catsclaw_started_as out target)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(words "")
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      string(APPEND words " '${word}'")
    endforeach()
    set(launcher ${CMAKE_BINARY_DIR}/emulated/${target})
    file(GENERATE OUTPUT ${launcher}
         CONTENT "#!/bin/sh\n# ${target} of this cross build, run through the emulator.\nexec${words} '$<TARGET_FILE:${target}>' \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set(${out} ${launcher} PARENT_SCOPE)
  else()
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()
