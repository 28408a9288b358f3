# Makes the Windows installer (cmake -P, from the target windows_installer):
# the zip's files installed stripped into BUILD/installer/files, the game
# folder starter made by makensis beside them, then the installer itself.
#   -DBUILD= -DSOURCE= -DMAKENSIS= -DVERSION= -DDEMO= -DOUTFILE=
set(stage ${BUILD}/installer/files)
# strip writes the time into each program's header: the one of
# SOURCE_DATE_EPOCH, by default the last commit's, so that the same sources
# give the same installer.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct OUTPUT_VARIABLE epoch
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_status)
  if(git_status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
endif()
file(REMOVE_RECURSE ${BUILD}/installer)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${stage} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(starter ${BUILD}/installer/catsclaw-folder.exe)
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DOUTFILE=${starter}
                        ${SOURCE}/packaging/windows/folder-starter.nsi
                COMMAND_ERROR_IS_FATAL ANY)
# The size the list of installed programs shows, in KiB.
set(bytes 0)
file(GLOB files ${stage}/* ${DEMO}/catsclaw.dat ${DEMO}/xyplan.dat ${DEMO}/planet.nm)
foreach(f ${files} ${starter})
  file(SIZE ${f} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kib "(${bytes} + 1023) / 1024")
execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${stage} -DDEMO=${DEMO}
                        -DFOLDER_STARTER=${starter} -DSIZE_KB=${kib} -DOUTFILE=${OUTFILE}
                        ${SOURCE}/packaging/windows/installer.nsi
                COMMAND_ERROR_IS_FATAL ANY)
