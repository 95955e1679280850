# zorvan_own_git_checkout(GIT DIR RESULT): RESULT is TRUE when DIR is the top of
# a git checkout of its own, FALSE when it is none or lies inside another one
# (sources unpacked into someone's repository). GIT is git's path, if found.
function(zorvan_own_git_checkout git dir result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT git OR git MATCHES "NOTFOUND$")
    return()
  endif()
  execute_process(COMMAND ${git} -C ${dir} rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    return()
  endif()
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${dir}" dir)
  if(top STREQUAL dir)
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()
