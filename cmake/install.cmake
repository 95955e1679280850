# Installed layout, under any prefix:
#   lib/zorvan/        the program, its ten pictures and bmpdecode, side by side:
#                      the program looks for its pictures in the folder of its
#                      own (symlink-resolved) program file
#   bin/zorvan         relative link to ../lib/zorvan/zorvan, the command on the PATH
#                      (games/zorvan instead in the Debian package, see below)
#   share/applications/org.example.zorvan.desktop
#   share/metainfo/org.example.zorvan.metainfo.xml
#   share/icons/hicolor/NxN/apps/org.example.zorvan.png
#   share/man/man6/zorvan.6.gz
#   share/doc/zorvan/  copyright, changelog.gz
# The folders are fixed rather than taken from GNUInstallDirs: the command link
# is relative, and Debian's multiarch libdir is not a place for a program's files.
#
# Components: everything but the command is "game"; the command is "command"
# (bin/) for `cmake --install`, and "games_command" (games/) for the Debian
# package, where games keep their commands in /usr/games. The package takes
# "game", "games_command" and "package_notes", the package checker's notes
# (packaging/debian_package.cmake).

if(NOT TARGET zorvan)
  return()
endif()

set(ZORVAN_INSTALL_PROGRAM_DIR lib/zorvan)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

# Our own libraries are static and Qt comes from the system, so the installed
# program needs no run path into the build tree; a Qt outside the system's
# library folders keeps its folder on the run path.
set_target_properties(zorvan PROPERTIES
  INSTALL_RPATH ""
  INSTALL_RPATH_USE_LINK_PATH TRUE
)
install(TARGETS zorvan RUNTIME DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})
install(TARGETS bmpdecode RUNTIME DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})

install(FILES ${ZORVAN_PICTURE_FILES} DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})

# The link is made in the build tree and installed as a link, so that it lands
# in the install manifest and in packages like any other file. bin/ and games/
# lie side by side, so one link serves both.
set(zorvan_command_link ${CMAKE_BINARY_DIR}/packaging/zorvan)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../${ZORVAN_INSTALL_PROGRAM_DIR}/zorvan ${zorvan_command_link} SYMBOLIC)
install(FILES ${zorvan_command_link} DESTINATION bin COMPONENT command)
install(FILES ${zorvan_command_link} DESTINATION games COMPONENT games_command EXCLUDE_FROM_ALL)

# A stripped install (the package) keeps no compiler notes either: strip
# alone leaves the .comment and .note sections, which nothing reads at run time.
if(CMAKE_STRIP)
  foreach(program zorvan bmpdecode)
    if(TARGET ${program})
      install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
          execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZORVAN_INSTALL_PROGRAM_DIR}/${program}\"
            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
    endif()
  endforeach()
endif()

# What the package's checker is told about the package; only the package has it.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zorvan.lintian-overrides DESTINATION share/lintian/overrides
  RENAME zorvan COMPONENT package_notes EXCLUDE_FROM_ALL)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ZORVAN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ZORVAN_APP_ID}.metainfo.xml DESTINATION share/metainfo)

include(${PROJECT_SOURCE_DIR}/packaging/icons.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/documents.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/debian_package.cmake)
