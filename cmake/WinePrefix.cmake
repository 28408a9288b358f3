# The wine prefix of a Windows cross build: made once, at configure time, in
# the build folder (build-windows/wine-prefix), so that the build steps and
# the tests that run side by side never race to make it on their first run.
# Nothing else of the machine's wine is used or changed.
set(CATSCLAW_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
if(NOT EXISTS ${CATSCLAW_WINE_PREFIX}/system.reg)
  message(STATUS "Making the wine prefix ${CATSCLAW_WINE_PREFIX}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CATSCLAW_WINE_PREFIX} WINEDEBUG=-all
            ${CATSCLAW_WINE} wineboot --init
    INPUT_FILE /dev/null
    OUTPUT_QUIET ERROR_QUIET
    RESULT_VARIABLE wineboot_status)
  if(NOT EXISTS ${CATSCLAW_WINE_PREFIX}/system.reg)
    message(FATAL_ERROR "wineboot could not make the wine prefix ${CATSCLAW_WINE_PREFIX} "
                        "(status ${wineboot_status})")
  endif()
endif()
