# zorvan_discover_tests(TARGET [TEST_SUFFIX SUFFIX] [TEST_FILTER PATTERN] [DISCOVERY_TIMEOUT SECONDS]
#                       [ENVIRONMENT VAR=VALUE...] [PROPERTIES NAME VALUE...])
# The GoogleTest cases of TARGET as CTest tests, each run with ENVIRONMENT and,
# in the sanitized build, with ZORVAN_SANITIZER_TEST_PROPERTIES.
#
# gtest_discover_tests writes each property's value out word by word, so a
# value that is a list (two environment variables) keeps only its first
# word and the rest is lost. The environment is therefore set after the
# discovery, by a script of this folder's that CTest reads next.
function(zorvan_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_SUFFIX;TEST_FILTER;DISCOVERY_TIMEOUT" "ENVIRONMENT;PROPERTIES")
  string(MAKE_C_IDENTIFIER "zorvan_tests_${target}${arg_TEST_SUFFIX}" test_list)
  set(options TEST_LIST ${test_list})
  foreach(option TEST_SUFFIX TEST_FILTER DISCOVERY_TIMEOUT)
    if(DEFINED arg_${option})
      list(APPEND options ${option} ${arg_${option}})
    endif()
  endforeach()
  if(arg_PROPERTIES)
    list(APPEND options PROPERTIES ${arg_PROPERTIES})
  endif()
  gtest_discover_tests(${target} ${options})

  set(properties "")
  if(arg_ENVIRONMENT)
    string(APPEND properties " ENVIRONMENT [==[${arg_ENVIRONMENT}]==]")
  endif()
  if(ZORVAN_SANITIZER_TEST_PROPERTIES)
    list(GET ZORVAN_SANITIZER_TEST_PROPERTIES 0 name)
    list(GET ZORVAN_SANITIZER_TEST_PROPERTIES 1 value)
    string(APPEND properties " ${name} [==[${value}]==]")
  endif()
  if(properties)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${test_list}_properties.cmake)
    file(WRITE ${script} "if(${test_list})\n  set_tests_properties(\${${test_list}} PROPERTIES${properties})\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()
