# The manual page, its header made from the project's version and the date of
# its release (packaging/version.cmake), and the changelog, both compressed as
# Debian keeps them (gzip -9n: no name or time stamp in the file), and the
# copyright file.
find_program(ZORVAN_GZIP gzip REQUIRED)
include(${PROJECT_SOURCE_DIR}/packaging/version.cmake)

zorvan_changelog_top(${PROJECT_SOURCE_DIR}/packaging/changelog changelog_version ZORVAN_RELEASE_DATE)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/packaging/changelog)

set(documents_dir ${CMAKE_BINARY_DIR}/packaging/documents)
set(ZORVAN_MAN_PAGE ${documents_dir}/zorvan.6)
configure_file(${PROJECT_SOURCE_DIR}/packaging/zorvan.6.in ${ZORVAN_MAN_PAGE} @ONLY)

set(compressed_documents)
foreach(document ${ZORVAN_MAN_PAGE} ${PROJECT_SOURCE_DIR}/packaging/changelog)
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

install(FILES ${documents_dir}/zorvan.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${documents_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
