# The manual page and the changelog, compressed as Debian keeps them
# (gzip -9n: no name or time stamp in the file), and the copyright file.
find_program(ZORVAN_GZIP gzip REQUIRED)

set(documents_dir ${CMAKE_BINARY_DIR}/packaging/documents)
set(compressed_documents)
foreach(document zorvan.6 changelog)
  set(copy ${documents_dir}/${document})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${documents_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${document} ${copy}
    COMMAND ${ZORVAN_GZIP} -9nf ${copy}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${document}
    VERBATIM)
  list(APPEND compressed_documents ${copy}.gz)
endforeach()
add_custom_target(zorvan_documents ALL DEPENDS ${compressed_documents})

install(FILES ${documents_dir}/zorvan.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${documents_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
