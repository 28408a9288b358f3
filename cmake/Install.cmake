# Installation and the Debian package.
#   cmake --install build [--prefix DIR]   bin/, share/catsclaw/, share/man/man1/,
#                                          share/doc/catsclaw/
#   make package                           build-package/catsclaw_<version>_<arch>.deb
#   make package-windows                   the Windows zip (cmake/InstallWindows.cmake)
if(CATSCLAW_PLATFORM STREQUAL "windows")
  include(${CMAKE_CURRENT_LIST_DIR}/InstallWindows.cmake)
  return()
endif()
include(GNUInstallDirs)

set(CATSCLAW_PACKAGE_VERSION "${CATSCLAW_VERSION}" CACHE STRING "Version of the Debian package")
set(CATSCLAW_PACKAGE_MAINTAINER
    "Cat's-Claw maintainers <maintainers@users.noreply.c-seed-3635acc1.example>"
    CACHE STRING "Maintainer field of the Debian package")

# The manual page is installed gzipped (-n: no name or time stamp, so the
# same page always gives the same bytes). The data tools are described on the
# same page; their pages are links to it.
find_program(CATSCLAW_GZIP gzip REQUIRED)
set(MAN_SOURCE ${CMAKE_SOURCE_DIR}/man/catsclaw.1)
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(MAN_TOOL_LINKS ${MAN_DIR}/catsclaw-table.1.gz ${MAN_DIR}/catsclaw-universe.1.gz
    ${MAN_DIR}/catsclaw-map.1.gz)
add_custom_command(
  OUTPUT ${MAN_DIR}/catsclaw.1.gz ${MAN_TOOL_LINKS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MAN_DIR}
  COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${CATSCLAW_GZIP} ${MAN_SOURCE} ${MAN_DIR}/catsclaw.1.gz
  COMMAND ${CMAKE_COMMAND} -E create_symlink catsclaw.1.gz ${MAN_DIR}/catsclaw-table.1.gz
  COMMAND ${CMAKE_COMMAND} -E create_symlink catsclaw.1.gz ${MAN_DIR}/catsclaw-universe.1.gz
  COMMAND ${CMAKE_COMMAND} -E create_symlink catsclaw.1.gz ${MAN_DIR}/catsclaw-map.1.gz
  DEPENDS ${MAN_SOURCE}
  VERBATIM
  COMMENT "Compressing the manual page")
add_custom_target(manpage ALL DEPENDS ${MAN_DIR}/catsclaw.1.gz ${MAN_TOOL_LINKS})

install(TARGETS catsclaw catsclaw-table catsclaw-universe catsclaw-map
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The table the program reads from the game folder; the user copies it there.
install(FILES ${DEMO_DIR}/catsclaw.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/catsclaw)
install(FILES ${MAN_DIR}/catsclaw.1.gz ${MAN_TOOL_LINKS}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file and the changelog (gzipped, as Debian keeps them) in
# share/doc/catsclaw. No licence is chosen yet: packaging/copyright says so.
set(DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${DOC_DIR}/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${DOC_DIR}/changelog.Debian.gz
  COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" ${CATSCLAW_GZIP} ${DOC_DIR}/changelog.Debian
          ${DOC_DIR}/changelog.Debian.gz
  DEPENDS ${DOC_DIR}/changelog.Debian
  VERBATIM
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${DOC_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${DOC_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/catsclaw)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME catsclaw)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME catsclaw)
set(CPACK_PACKAGE_VERSION ${CATSCLAW_PACKAGE_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The architecture the programs are built for (CPack would take the build
# machine's): arm64 for the aarch64 cross build.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CATSCLAW_PACKAGE_MAINTAINER})
# Section utils: the programs live in /usr/bin (section games would want them
# in /usr/games, and the package holds no game).
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive hyperjump calculator for a space game")
set(CPACK_PACKAGE_DESCRIPTION
    "Cat's-Claw finds the waypoints with which a hyperjump lands exactly on a
given point of a 500-planet universe on a grid of whole light-years: the
main route of up to three exact jumps, double jumps over an intermediate
point, direct jumps, jumps towards a target, the planets one exact jump
away, and an enhanced double-jump search. It runs on an 80x25 colour text
screen (ncursesw) driven by the keyboard, can append every result to a
report file, and has a stream mode for scripts.

The package holds the program, its jump-vector table catsclaw.dat (to be
copied into the game folder), a tool that writes and checks that table, a
generator of synthetic universes, catsclaw-map, which draws the planets and
a report's routes into an SVG map, and the manual page catsclaw(1).")
# Installed binaries lose their debug information.
set(CPACK_STRIP_FILES ON)
# Dependencies from the libraries the binaries link, when dpkg-shlibdeps can
# tell (Debian packages dpkg-dev and file); otherwise the libraries by name.
find_program(CATSCLAW_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(CATSCLAW_FILE file)
if(CATSCLAW_DPKG_SHLIBDEPS AND CATSCLAW_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps or file missing: the package lists its dependencies by name")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libncursesw6, libstdc++6, libtinfo6")
endif()
include(CPack)
