# The links of the parts' targets for check_layers.py, written one way for the
# build and for the check's own test (sample/).

# The targets of the parts, read from the table of docs/architecture.md as
# check_layers.py reads it, so that a part added there is checked at once.
function(zorvan_part_targets table result)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^\\|[ \t]*[A-Za-z0-9_]+[ \t]*\\|[ \t]*`[^`]+`[ \t]*\\|[ \t]*`[^`]+`[ \t]*\\|")
  set(targets "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\|[^|]*\\|[^|]*\\|[ \t]*`([^`]+)`.*" "\\1" target "${row}")
    list(APPEND targets ${target})
  endforeach()
  if(NOT targets)
    message(FATAL_ERROR "${table}: no table of parts found")
  endif()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Writes OUTPUT at generation: one line per target, "target: " and its direct
# links as CMake holds them, what it links itself (LINK_LIBRARIES) and then
# what it passes on to its users (INTERFACE_LINK_LIBRARIES), generator
# expressions left as they are.
function(zorvan_write_links_file output)
  set(links "")
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "docs/architecture.md names the target ${target}, which the build does not make")
    endif()
    string(APPEND links "${target}: $<TARGET_PROPERTY:${target},LINK_LIBRARIES>;"
                        "$<TARGET_PROPERTY:${target},INTERFACE_LINK_LIBRARIES>\n")
  endforeach()
  file(GENERATE OUTPUT ${output} CONTENT "${links}")
endfunction()
