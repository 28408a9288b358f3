# The package build (preset "package") compiles and links with the flags
# dpkg-buildflags gives for a Debian package: stack protector, fortified
# functions, RELRO, immediate binding and the rest of its hardening
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all). Included before the first
# target, so every target gets them.
option(CATSCLAW_DEB_BUILD_FLAGS "Compile and link with the flags of dpkg-buildflags" OFF)
if(CATSCLAW_DEB_BUILD_FLAGS)
  find_program(CATSCLAW_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT CATSCLAW_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "CATSCLAW_DEB_BUILD_FLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
  endif()
  # A cross build takes the flags of the architecture it builds for (the
  # x86-only ones, such as -fcf-protection, stay out of an arm64 build).
  set(host_arch)
  if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(host_arch DEB_HOST_ARCH=arm64)
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${host_arch}
              ${CATSCLAW_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(CATSCLAW_DEB_${kind} ${flags})
  endforeach()
  message(STATUS "dpkg-buildflags: ${CATSCLAW_DEB_CPPFLAGS} ${CATSCLAW_DEB_CXXFLAGS} / ${CATSCLAW_DEB_LDFLAGS}")
  add_compile_options(${CATSCLAW_DEB_CPPFLAGS} ${CATSCLAW_DEB_CXXFLAGS})
  add_link_options(${CATSCLAW_DEB_LDFLAGS})
endif()
