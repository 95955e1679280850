# `cpack -G DEB` in the build folder makes zorvan_<version>_<arch>.deb with the
# layout of cmake/install.cmake under /usr (the DEB generator's own prefix),
# with the command in /usr/games, where Debian keeps the commands of games:
# packaging/package_layout.cmake moves it there from bin/ (a build configured
# with -DCMAKE_INSTALL_BINDIR=games has it there already) and adds the notes
# for the package's checker, which only the package has.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvan)
set(CPACK_PACKAGE_VENDOR "The Zorvan team")
set(CPACK_PACKAGE_CONTACT "The Zorvan team <team@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding picture puzzle of the fifteen kind")
set(CPACK_PACKAGE_DESCRIPTION
  "Zorvan cuts a picture into a 4 x 4 grid of squares, scrambles fifteen of them\n\
and lets you slide them back into place, one click at a time. It comes with a\n\
numbered classic board and nine pictures, and plays on any Windows bitmap file.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME zorvan)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zorvan team <team@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The library dependencies come from the program file itself; Qt loads its
# window system plugin and its translations for the user's language at run
# time, which no linker record shows.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# Qt's Wayland plugin: on a Wayland session without XWayland the game runs on
# Wayland itself with it, and cannot start without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
find_program(ZORVAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZORVAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", libqt6widgets6 (>= 6.2), libqt6gui6 (>= 6.2), libqt6core6 (>= 6.2), libstdc++6, libc6")
endif()

# The archives in the package give every file the build's one moment
# (cmake/reproducible.cmake), unless the caller of cpack sets another.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/package_epoch.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @ZORVAN_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)

# The lintian notes name the program where this build installs it.
set(ZORVAN_PACKAGED_PROGRAM ${CMAKE_INSTALL_FULL_LIBDIR}/zorvan/zorvan)
string(REGEX REPLACE "^${CMAKE_INSTALL_PREFIX}/" "usr/" ZORVAN_PACKAGED_PROGRAM "${ZORVAN_PACKAGED_PROGRAM}")
string(REGEX REPLACE "^/" "" ZORVAN_PACKAGED_PROGRAM "${ZORVAN_PACKAGED_PROGRAM}")
set(ZORVAN_LINTIAN_OVERRIDES ${CMAKE_BINARY_DIR}/packaging/zorvan.lintian-overrides)
configure_file(${PROJECT_SOURCE_DIR}/packaging/zorvan.lintian-overrides.in ${ZORVAN_LINTIAN_OVERRIDES} @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/packaging/package_layout.cmake)
configure_file(${PROJECT_SOURCE_DIR}/packaging/package_layout.cmake.in ${CPACK_PRE_BUILD_SCRIPTS} @ONLY)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
