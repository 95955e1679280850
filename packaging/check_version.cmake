# cmake -DVERSION=V -DSOURCE_DIR=DIR [-DMAN_PAGE=FILE] -P check_version.cmake
# The changelog's top entry and the metainfo's newest release are of the
# project's version V and of one date; the manual page FILE (as built, or
# gzip-compressed as installed), when given, names V and that date in its header.
include(${CMAKE_CURRENT_LIST_DIR}/version.cmake)

set(failures "")
zorvan_changelog_top(${SOURCE_DIR}/packaging/changelog changelog_version changelog_date)
if(NOT changelog_version STREQUAL VERSION)
  list(APPEND failures "packaging/changelog: the top entry is of version \"${changelog_version}\", not ${VERSION}")
endif()
if(NOT changelog_date MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
  list(APPEND failures "packaging/changelog: the top entry has no date")
endif()

file(GLOB metainfo ${SOURCE_DIR}/packaging/*.metainfo.xml)
zorvan_metainfo_newest_release(${metainfo} release_version release_date)
if(NOT release_version STREQUAL VERSION)
  list(APPEND failures "metainfo: the newest release is \"${release_version}\", not ${VERSION}")
endif()
if(NOT release_date STREQUAL changelog_date)
  list(APPEND failures
    "metainfo: the newest release is dated \"${release_date}\", the changelog's top entry ${changelog_date}")
endif()

if(MAN_PAGE MATCHES "\\.gz$")
  execute_process(COMMAND gzip -dc ${MAN_PAGE} OUTPUT_VARIABLE page COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\\.TH [^\n]*" header "${page}")
elseif(MAN_PAGE)
  file(STRINGS ${MAN_PAGE} header REGEX "^\\.TH " LIMIT_COUNT 1)
endif()
if(MAN_PAGE)
  if(NOT header STREQUAL ".TH ZORVAN 6 \"${changelog_date}\" \"zorvan ${VERSION}\" \"Games\"")
    list(APPEND failures "manual page: the header is \"${header}\", not of ${VERSION} and ${changelog_date}")
  endif()
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The version ${VERSION} of project() is not the one everywhere:\n  ${text}")
endif()
message(STATUS "Version ${VERSION} of ${changelog_date} everywhere")
