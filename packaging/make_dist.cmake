# cmake -DGIT=git -DSOURCE_DIR=DIR -DOUTPUT_DIR=DIR -DNAME=N -DVERSION=V -P make_dist.cmake
# The release tarball OUTPUT_DIR/N-V.tar.xz: the files of the commit checked
# out in SOURCE_DIR, as git holds them (nothing untracked, nothing changed
# since the commit), under the folder N-V/, and beside it N-V.tar.xz.sha256,
# which `sha256sum -c` reads. The same commit gives the same bytes: git takes
# every time stamp from the commit, and xz compresses in one thread.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/git_checkout.cmake)
if(NOT GIT OR GIT MATCHES "NOTFOUND$")
  message(FATAL_ERROR "dist: git not found; the tarball is made from the sources' git repository")
endif()
zorvan_own_git_checkout(${GIT} ${SOURCE_DIR} own_checkout)
if(NOT own_checkout)
  message(FATAL_ERROR "dist: ${SOURCE_DIR} is no git checkout of its own; the tarball is made from its commit")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
  OUTPUT_VARIABLE changed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(changed)
  message(WARNING "dist: the tree has changes since commit ${commit}; the tarball holds the commit without them")
endif()

find_program(XZ xz REQUIRED)
set(tarball ${NAME}-${VERSION}.tar.xz)
# The umask gives the files and folders the modes of an ordinary checkout
# (644, 755) whatever the packer's own tar.umask says.
execute_process(
  COMMAND ${GIT} -C ${SOURCE_DIR} -c tar.umask=022 archive --format=tar --prefix=${NAME}-${VERSION}/ ${commit}
  COMMAND ${XZ} -6 --threads=1 -c
  OUTPUT_FILE ${OUTPUT_DIR}/${tarball}.part
  RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0")
  file(REMOVE ${OUTPUT_DIR}/${tarball}.part)
  message(FATAL_ERROR "dist: git archive | xz failed (${results})")
endif()
file(RENAME ${OUTPUT_DIR}/${tarball}.part ${OUTPUT_DIR}/${tarball})
file(SHA256 ${OUTPUT_DIR}/${tarball} sum)
file(WRITE ${OUTPUT_DIR}/${tarball}.sha256 "${sum}  ${tarball}\n")
message(STATUS "dist: ${OUTPUT_DIR}/${tarball} of commit ${commit}")
message(STATUS "dist: sha256 ${sum}")
