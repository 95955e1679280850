# `cmake --build BUILD --target dist` makes the release tarball
# BUILD/zorvan-VERSION.tar.xz and its checksum BUILD/zorvan-VERSION.tar.xz.sha256
# (packaging/make_dist.cmake), once check_version has found the version the
# same everywhere (packaging/check_version.cmake, also a test).
add_custom_target(check_version
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DMAN_PAGE=${ZORVAN_MAN_PAGE} -P ${PROJECT_SOURCE_DIR}/packaging/check_version.cmake
  VERBATIM)

find_package(Git QUIET)
add_custom_target(dist
  COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DOUTPUT_DIR=${CMAKE_BINARY_DIR} -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
    -P ${PROJECT_SOURCE_DIR}/packaging/make_dist.cmake
  COMMENT "Making ${PROJECT_NAME}-${PROJECT_VERSION}.tar.xz"
  VERBATIM)
add_dependencies(dist check_version)
