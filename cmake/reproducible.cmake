# The same source gives the same bytes, wherever and whenever it is built.
#
# ZORVAN_SOURCE_DATE_EPOCH is the one moment every time stamp of a build
# takes: SOURCE_DATE_EPOCH when the caller sets it, otherwise the time of the
# last commit, otherwise, in a source tree without git, the date of the
# newest entry of packaging/changelog.
#   - The resource compiler and every other generator step run with
#     SOURCE_DATE_EPOCH set to it (the resource compiler stores it as the
#     modification time of each resource).
#   - The package's archives take it as the time of every file.
# The folders of the sources and of the build are mapped to fixed names in
# the optimised builds, so that no build path lands in a program file; the
# debug builds keep the real paths for the debugger.

include(${CMAKE_CURRENT_LIST_DIR}/git_checkout.cmake)

function(zorvan_changelog_epoch changelog result)
  set(epoch "")
  file(STRINGS ${changelog} trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
  if(date)
    execute_process(COMMAND date -u -d "${date}" +%s
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(epoch "")
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP ${changelog} epoch "%s" UTC)
  endif()
  set(${result} ${epoch} PARENT_SCOPE)
endfunction()

function(zorvan_find_source_date_epoch result)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a number of seconds")
    endif()
    set(${result} $ENV{SOURCE_DATE_EPOCH} "SOURCE_DATE_EPOCH" PARENT_SCOPE)
    return()
  endif()
  find_package(Git QUIET)
  # Only a repository of these sources counts, not one they were unpacked into.
  zorvan_own_git_checkout("${GIT_EXECUTABLE}" ${PROJECT_SOURCE_DIR} own_checkout)
  if(own_checkout)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(NOT failed AND epoch MATCHES "^[0-9]+$")
      # A new commit or checkout moves the moment, so it configures anew.
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --git-path logs/HEAD
        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      get_filename_component(head_log "${head_log}" ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
      if(EXISTS "${head_log}")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
      endif()
      set(${result} ${epoch} "the last commit" PARENT_SCOPE)
      return()
    endif()
  endif()
  zorvan_changelog_epoch(${PROJECT_SOURCE_DIR}/packaging/changelog epoch)
  set(${result} ${epoch} "packaging/changelog" PARENT_SCOPE)
endfunction()

zorvan_find_source_date_epoch(found)
list(GET found 0 ZORVAN_SOURCE_DATE_EPOCH)
list(GET found 1 source)
message(STATUS "Build time stamps: ${ZORVAN_SOURCE_DATE_EPOCH}, from ${source}")

set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "\"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=${ZORVAN_SOURCE_DATE_EPOCH}")

# A generated file that takes the moment is made anew when the moment moves;
# this file changes only then.
set(ZORVAN_SOURCE_DATE_FILE ${CMAKE_BINARY_DIR}/source_date_epoch)
file(CONFIGURE OUTPUT ${ZORVAN_SOURCE_DATE_FILE} CONTENT "${ZORVAN_SOURCE_DATE_EPOCH}\n")

# The resource compiler's outputs of TARGETS follow the moment. Call it in the
# folder that added the resources.
function(zorvan_resources_follow_source_date)
  foreach(target IN LISTS ARGN)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(source MATCHES "/\\.rcc/qrc_[^/]*\\.cpp$")
        add_custom_command(OUTPUT ${source} APPEND DEPENDS ${ZORVAN_SOURCE_DATE_FILE})
        set(found TRUE)
      endif()
    endforeach()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "zorvan_resources_follow_source_date: no resource compiler output in ${ARGN}")
  endif()
endfunction()

# The compiler's own date and time macros would differ from build to build.
add_compile_options(-Wdate-time)

# When two maps match, the compiler takes the last: the build folder may lie
# inside the sources.
add_compile_options(
  "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
  "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>")
