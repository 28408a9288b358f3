# The Windows zip and installer: make package-windows makes
# build-windows/catsclaw-<version>-windows-x86_64.zip (CPack ZIP) with one folder of
#   catsclaw.exe, catsclaw-table.exe, catsclaw-universe.exe, catsclaw-map.exe
#   catsclaw.dat      the jump-vector table, to be copied into the game folder
#   make-demo.cmd     makes the demo universe in demo\ beside it
#   README.txt        the player's guide for Windows, text with CR LF line ends
#   copyright.txt     the copyright notice
# and build-windows/catsclaw-<version>-setup.exe (target windows_installer,
# makensis): the same files, the demo universe and the game folder starter,
# installed per user (packaging/windows/installer.nsi).
# Every program is linked statically: nothing else needs to be installed.
install(TARGETS catsclaw catsclaw-table catsclaw-universe catsclaw-map RUNTIME DESTINATION .)
install(FILES ${DEMO_DIR}/catsclaw.dat DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/make-demo.cmd DESTINATION .)

# Text files with the line ends every Windows editor shows.
set(WINDOWS_TEXT_DIR ${CMAKE_BINARY_DIR}/windows-text)
foreach(pair "packaging/windows/README.txt|README.txt" "packaging/copyright|copyright.txt")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  configure_file(${CMAKE_SOURCE_DIR}/${from} ${WINDOWS_TEXT_DIR}/${to} COPYONLY)
  file(READ ${WINDOWS_TEXT_DIR}/${to} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${WINDOWS_TEXT_DIR}/${to} "${text}")
  install(FILES ${WINDOWS_TEXT_DIR}/${to} DESTINATION .)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME catsclaw)
set(CPACK_PACKAGE_VERSION ${CATSCLAW_VERSION})
set(CPACK_PACKAGE_FILE_NAME catsclaw-${CATSCLAW_VERSION}-windows-x86_64)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive hyperjump calculator for a space game")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installer, from the zip's files installed stripped into a folder of
# the build (cmake/WindowsInstaller.cmake).
find_program(CATSCLAW_MAKENSIS makensis)
set(WINDOWS_SETUP ${CMAKE_BINARY_DIR}/catsclaw-${CATSCLAW_VERSION}-setup.exe)
if(CATSCLAW_MAKENSIS)
  add_custom_command(
    OUTPUT ${WINDOWS_SETUP}
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
            -DMAKENSIS=${CATSCLAW_MAKENSIS} -DVERSION=${CATSCLAW_VERSION} -DDEMO=${DEMO_DIR}
            -DOUTFILE=${WINDOWS_SETUP} -P ${CMAKE_SOURCE_DIR}/cmake/WindowsInstaller.cmake
    DEPENDS catsclaw catsclaw-table catsclaw-universe catsclaw-map demo
            ${CMAKE_SOURCE_DIR}/cmake/WindowsInstaller.cmake
            ${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi
            ${CMAKE_SOURCE_DIR}/packaging/windows/folder-starter.nsi
            ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt
            ${CMAKE_SOURCE_DIR}/packaging/windows/make-demo.cmd
            ${CMAKE_SOURCE_DIR}/packaging/copyright
    COMMENT "Making the installer ${WINDOWS_SETUP}"
    VERBATIM)
  add_custom_target(windows_installer DEPENDS ${WINDOWS_SETUP})
else()
  add_custom_target(windows_installer
    COMMAND ${CMAKE_COMMAND} -E echo "makensis (Debian package nsis) is needed for the installer"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
