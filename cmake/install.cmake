# Installed layout, in the folders of GNUInstallDirs (defaults under the prefix):
#   LIBDIR/zorvan/      the program and bmpdecode, and a link to each of the ten
#                       pictures: the program looks for its pictures in the folder
#                       of its own (symlink-resolved) program file
#   DATADIR/zorvan/     the ten pictures, which are the same on every machine
#   BINDIR/zorvan       link to the program, the command on the PATH
#                       (-DCMAKE_INSTALL_BINDIR=games gives Debian's /usr/games)
#   DATAROOTDIR/applications/org.example.zorvan.desktop
#   DATAROOTDIR/metainfo/org.example.zorvan.metainfo.xml
#   DATAROOTDIR/icons/hicolor/{NxN,scalable}/apps/org.example.zorvan.{png,svg}
#   MANDIR/man6/zorvan.6.gz
#   DOCDIR/             copyright, changelog.gz
# Links between folders of the prefix are relative, so that the tree works
# wherever it is unpacked or installed with --prefix or DESTDIR; a link into a
# folder given as an absolute path names it as it is.

if(NOT TARGET zorvan)
  return()
endif()

include(GNUInstallDirs)
set(ZORVAN_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/zorvan)
set(ZORVAN_INSTALL_PICTURE_DIR ${CMAKE_INSTALL_DATADIR}/zorvan)

# Our own libraries are static and Qt comes from the system, so the installed
# program needs no run path into the build tree; a Qt outside the system's
# library folders keeps its folder on the run path.
set_target_properties(zorvan PROPERTIES
  INSTALL_RPATH ""
  INSTALL_RPATH_USE_LINK_PATH TRUE
)
install(TARGETS zorvan bmpdecode RUNTIME DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})
get_target_property(picture_files zorvan_pictures ZORVAN_PICTURE_FILES)
install(FILES ${picture_files} DESTINATION ${ZORVAN_INSTALL_PICTURE_DIR})

# zorvan_link_target(FROM_FOLDER TO_FILE RESULT): what a link in FROM_FOLDER
# holds to reach TO_FILE, both install folders as GNUInstallDirs gives them.
function(zorvan_link_target from to result)
  if(IS_ABSOLUTE "${to}")
    set(${result} "${to}" PARENT_SCOPE)
  elseif(IS_ABSOLUTE "${from}")
    set(${result} "${CMAKE_INSTALL_PREFIX}/${to}" PARENT_SCOPE)
  else()
    # Any root will do: both lie under the prefix.
    file(RELATIVE_PATH relative "/prefix/${from}" "/prefix/${to}")
    set(${result} "${relative}" PARENT_SCOPE)
  endif()
endfunction()

# The links are made in the build tree and installed as links, so that they
# land in the install manifest and in packages like any other file.
set(links_dir ${CMAKE_BINARY_DIR}/packaging/links)
file(REMOVE_RECURSE ${links_dir})
file(MAKE_DIRECTORY ${links_dir}/program ${links_dir}/command)
set(picture_links)
foreach(picture IN LISTS picture_files)
  get_filename_component(name ${picture} NAME)
  zorvan_link_target(${ZORVAN_INSTALL_PROGRAM_DIR} ${ZORVAN_INSTALL_PICTURE_DIR}/${name} target)
  file(CREATE_LINK ${target} ${links_dir}/program/${name} SYMBOLIC)
  list(APPEND picture_links ${links_dir}/program/${name})
endforeach()
install(FILES ${picture_links} DESTINATION ${ZORVAN_INSTALL_PROGRAM_DIR})
zorvan_link_target(${CMAKE_INSTALL_BINDIR} ${ZORVAN_INSTALL_PROGRAM_DIR}/zorvan target)
file(CREATE_LINK ${target} ${links_dir}/command/zorvan SYMBOLIC)
install(FILES ${links_dir}/command/zorvan DESTINATION ${CMAKE_INSTALL_BINDIR})

# A stripped install (the package) keeps no compiler notes either: strip
# alone leaves the .comment and .note sections, which nothing reads at run time.
if(CMAKE_STRIP)
  set(installed_program_dir "\${CMAKE_INSTALL_PREFIX}/${ZORVAN_INSTALL_PROGRAM_DIR}")
  if(IS_ABSOLUTE "${ZORVAN_INSTALL_PROGRAM_DIR}")
    set(installed_program_dir "${ZORVAN_INSTALL_PROGRAM_DIR}")
  endif()
  foreach(program zorvan bmpdecode)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}${installed_program_dir}/${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endforeach()
endif()

# The folders, for the install tests (tests/install/check_install_layout.sh).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/packaging/install_dirs.sh CONTENT [[
BINDIR='@CMAKE_INSTALL_BINDIR@' LIBDIR='@CMAKE_INSTALL_LIBDIR@' DATADIR='@CMAKE_INSTALL_DATADIR@'
DATAROOTDIR='@CMAKE_INSTALL_DATAROOTDIR@' MANDIR='@CMAKE_INSTALL_MANDIR@' DOCDIR='@CMAKE_INSTALL_DOCDIR@'
]] @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ZORVAN_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ZORVAN_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

include(${PROJECT_SOURCE_DIR}/packaging/icons.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/documents.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/debian_package.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/dist.cmake)
