# Installed layout, under any prefix:
#   lib/zorvan/        the program, its ten pictures and bmpdecode, side by side:
#                      the program looks for its pictures in the folder of its
#                      own (symlink-resolved) program file
#   bin/zorvan         relative link to ../lib/zorvan/zorvan, the launcher on the PATH
#   share/applications/zorvan.desktop
#   share/icons/hicolor/NxN/apps/zorvan.png
# The folders are fixed rather than taken from GNUInstallDirs: the launcher link
# is relative, and Debian's multiarch libdir is not a place for a program's files.

if(NOT TARGET zorvan)
  return()
endif()

set(ZORVAN_INSTALL_PROGRAM_DIR lib/zorvan)
set(ZORVAN_INSTALL_BIN_DIR bin)

# Our own libraries are static and Qt comes from the system, so the installed
# program needs no run path into the build tree; a Qt outside the system's
# library folders keeps its folder on the run path.
set_target_properties(zorvan PROPERTIES
  INSTALL_RPATH ""
  INSTALL_RPATH_USE_LINK_PATH TRUE
)
install(TARGETS zorvan RUNTIME DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})
if(TARGET bmpdecode)
  install(TARGETS bmpdecode RUNTIME DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})
endif()

install(FILES ${ZORVAN_PICTURE_FILES} DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})

# The link is made in the build tree and installed as a link, so that it lands
# in the install manifest and in packages like any other file.
set(zorvan_launcher_link ${CMAKE_BINARY_DIR}/packaging/zorvan)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../${ZORVAN_INSTALL_PROGRAM_DIR}/zorvan ${zorvan_launcher_link} SYMBOLIC)
install(FILES ${zorvan_launcher_link} DESTINATION ${ZORVAN_INSTALL_BIN_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/zorvan.desktop DESTINATION share/applications)

include(${PROJECT_SOURCE_DIR}/packaging/icons.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/debian_package.cmake)
