# The manual page, its header made from the project's version and the date of
# its release (packaging/version.cmake), and the changelog, both compressed as
# Debian keeps them (gzip -9n: no name or time stamp in the file), and the
# copyright file. The page names the folders of the install
# (packaging/man_page.cmake), so the install writes it for the prefix it
# installs to, which `cmake --install --prefix` and cpack choose only then;
# the build's copy is for the prefix configured.
find_program(ZORVAN_GZIP gzip REQUIRED)
include(${PROJECT_SOURCE_DIR}/packaging/version.cmake)
include(${PROJECT_SOURCE_DIR}/packaging/man_page.cmake)

zorvan_changelog_top(${PROJECT_SOURCE_DIR}/packaging/changelog changelog_version ZORVAN_RELEASE_DATE)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/packaging/changelog)

set(documents_dir ${CMAKE_BINARY_DIR}/packaging/documents)
set(ZORVAN_MAN_PAGE ${documents_dir}/zorvan.6)
zorvan_man_page(OUTPUT ${ZORVAN_MAN_PAGE} PREFIX "${CMAKE_INSTALL_PREFIX}" BINDIR "${CMAKE_INSTALL_BINDIR}"
  LIBDIR "${CMAKE_INSTALL_LIBDIR}" DATADIR "${CMAKE_INSTALL_DATADIR}" VERSION "${PROJECT_VERSION}"
  DATE "${ZORVAN_RELEASE_DATE}" GZIP "${ZORVAN_GZIP}")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/packaging/zorvan.6.in)

set(compressed_documents)
foreach(document ${PROJECT_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${document} NAME)
  set(copy ${documents_dir}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${document} ${copy}
    COMMAND ${ZORVAN_GZIP} -9nkf ${copy}
    DEPENDS ${document}
    VERBATIM)
  list(APPEND compressed_documents ${copy}.gz)
endforeach()
add_custom_target(zorvan_documents ALL DEPENDS ${compressed_documents})

# Written in a folder of the install's own, as installs to other prefixes may
# run side by side.
if(IS_ABSOLUTE "${CMAKE_INSTALL_MANDIR}")
  set(man_folder "${CMAKE_INSTALL_MANDIR}/man6")
else()
  set(man_folder "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6")
endif()
install(CODE "
  include(\"${PROJECT_SOURCE_DIR}/packaging/man_page.cmake\")
  string(SHA1 install_key \"\$ENV{DESTDIR}|\${CMAKE_INSTALL_PREFIX}\")
  set(page \"${documents_dir}/install-\${install_key}/zorvan.6\")
  zorvan_man_page(OUTPUT \"\${page}\" PREFIX \"\${CMAKE_INSTALL_PREFIX}\" BINDIR \"${CMAKE_INSTALL_BINDIR}\"
    LIBDIR \"${CMAKE_INSTALL_LIBDIR}\" DATADIR \"${CMAKE_INSTALL_DATADIR}\" VERSION \"${PROJECT_VERSION}\"
    DATE \"${ZORVAN_RELEASE_DATE}\" GZIP \"${ZORVAN_GZIP}\")
  file(INSTALL DESTINATION \"${man_folder}\" TYPE FILE FILES \"\${page}.gz\")
  file(REMOVE_RECURSE \"${documents_dir}/install-\${install_key}\")
")
install(FILES ${documents_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
