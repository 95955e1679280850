# What the tests, the benchmarks and the fuzz target need beyond the game's own
# dependencies, looked for only when they are asked for. A missing one stops
# the configure with one line naming it, its Debian package and the option
# that asked for it.

function(zorvan_require found what package option)
  if(NOT ${found})
    # The leading space keeps the message on one line: CMake wraps the others.
    message(FATAL_ERROR " ${option}=ON needs ${what} (Debian: ${package}): "
      "install it (scripts/deps test) or configure with -D${option}=OFF")
  endif()
endfunction()

if(ZORVAN_TESTS)
  find_package(GTest QUIET)
  zorvan_require(GTest_FOUND GoogleTest "googletest libgtest-dev" ZORVAN_TESTS)
  find_package(Qt6 6.2 QUIET COMPONENTS Test)
  zorvan_require(Qt6Test_FOUND "Qt 6 Test" qt6-base-dev ZORVAN_TESTS)
  find_package(X11 QUIET)
  zorvan_require(X11_FOUND "the X11 client library" libx11-dev ZORVAN_TESTS)
  find_package(Python3 QUIET COMPONENTS Interpreter)
  zorvan_require(Python3_Interpreter_FOUND "Python 3" python3 ZORVAN_TESTS)
endif()
if(ZORVAN_BENCH)
  find_package(benchmark QUIET)
  zorvan_require(benchmark_FOUND "Google Benchmark" libbenchmark-dev ZORVAN_BENCH)
  find_package(X11 QUIET)
  zorvan_require(X11_FOUND "the X11 client library" libx11-dev ZORVAN_BENCH)
endif()
if(ZORVAN_FUZZ)
  find_program(ZORVAN_CLANGXX NAMES clang++)
  zorvan_require(ZORVAN_CLANGXX "clang++ with libFuzzer" "clang libclang-rt-dev" ZORVAN_FUZZ)
endif()
