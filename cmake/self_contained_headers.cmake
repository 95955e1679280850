# A header compiles on its own: it includes what it uses instead of leaning
# on what its includer happened to include first, and it guards against being
# included twice. zorvan_self_contained_headers(<name> FOLDERS <folder>...
# [LIBRARIES <library>...] [DEFINITIONS <definition>...]) builds the object
# library <name>, one source file per header of the folders that includes it
# twice and nothing else, compiled with the libraries' include folders and
# definitions. The folders are listed, not their headers, so a new header is
# checked without being named anywhere.
function(zorvan_self_contained_headers name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LIBRARIES;DEFINITIONS")
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
    if(NOT headers)
      message(FATAL_ERROR "${name}: no headers in ${folder}")
    endif()
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
      string(MAKE_C_IDENTIFIER ${relative} stem)
      set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}/${stem}.cpp)
      file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  add_library(${name} OBJECT ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
endfunction()
