# The Windows zip: make package-windows (CPack ZIP) makes
# build-windows/catsclaw-<version>-windows-x86_64.zip with one folder of
#   catsclaw.exe, catsclaw-table.exe, catsclaw-universe.exe, catsclaw-map.exe
#   catsclaw.dat      the jump-vector table, to be copied into the game folder
#   make-demo.cmd     makes the demo universe in demo\ beside it
#   README.txt        the player's guide docs/GUIDE.md, as text with CR LF line ends
#   copyright.txt     the copyright notice
# Every program is linked statically: nothing else needs to be installed.
install(TARGETS catsclaw catsclaw-table catsclaw-universe catsclaw-map RUNTIME DESTINATION .)
install(FILES ${DEMO_DIR}/catsclaw.dat DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/make-demo.cmd DESTINATION .)

# Text files with the line ends every Windows editor shows.
set(WINDOWS_TEXT_DIR ${CMAKE_BINARY_DIR}/windows-text)
foreach(pair "docs/GUIDE.md|README.txt" "packaging/copyright|copyright.txt")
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
