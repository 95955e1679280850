# The hardening a Debian package gets (dpkg-buildflags with hardening=+all),
# for everything this project compiles and links. The program reads bitmap
# files from anyone, so its stack, its libc calls and its relocations are
# guarded as the distribution guards its own programs. Position independence
# is the compiler's default and stays so.
#
# A distribution builds with flags of its own (Debian's None build gets
# dpkg-buildflags' CXXFLAGS, with its CPPFLAGS folded in by debhelper, since
# CMake reads no CPPFLAGS, and LDFLAGS). Those choose; this file only fills in
# what they leave out. Each guard below is added to a configuration only where
# neither CMAKE_CXX_FLAGS nor that configuration's CMAKE_CXX_FLAGS_<CONFIG>
# (for the linker's, nor CMAKE_<KIND>_LINKER_FLAGS[_<CONFIG>]) names it in any
# form, on or off: the project's options come after those flags on the
# command line, where the last one wins, so one added beside the
# distribution's would override its choice (-fstack-protector-strong after its
# -fstack-protector-all, -Wformat after its -Wformat=2).
include(CheckCXXCompilerFlag)

if(CMAKE_CONFIGURATION_TYPES)
  set(zorvan_configs ${CMAKE_CONFIGURATION_TYPES})
else()
  set(zorvan_configs ${CMAKE_BUILD_TYPE})
endif()

# zorvan_configs_choosing(OUT REGEX PREFIXES...): the configurations whose
# flags of the given prefixes (CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS, ...),
# common or the configuration's own, match REGEX; all of them when the common
# ones do.
function(zorvan_configs_choosing out regex)
  set(common "")
  foreach(prefix ${ARGN})
    string(APPEND common " ${${prefix}}")
  endforeach()
  set(choosing "")
  foreach(config ${zorvan_configs})
    string(TOUPPER "${config}" upper)
    set(flags "${common}")
    foreach(prefix ${ARGN})
      string(APPEND flags " ${${prefix}_${upper}}")
    endforeach()
    if(flags MATCHES "${regex}")
      list(APPEND choosing ${config})
    endif()
  endforeach()
  set(${out} "${choosing}" PARENT_SCOPE)
endfunction()

# zorvan_unless_chosen(COMPILE|LINK REGEX OPTIONS...): OPTIONS for the
# configurations whose flags do not match REGEX.
function(zorvan_unless_chosen kind regex)
  if(kind STREQUAL LINK)
    zorvan_configs_choosing(chosen "${regex}" CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS
                            CMAKE_MODULE_LINKER_FLAGS)
  else()
    zorvan_configs_choosing(chosen "${regex}" CMAKE_CXX_FLAGS)
  endif()
  set(options ${ARGN})
  if(chosen)
    string(REPLACE ";" "," chosen "${chosen}")
    string(REPLACE ";" "$<SEMICOLON>" options "${options}")
    set(options "$<$<NOT:$<CONFIG:${chosen}>>:${options}>")
  endif()
  if(kind STREQUAL LINK)
    add_link_options(${options})
  else()
    add_compile_options(${options})
  endif()
endfunction()

# Where a word of the flags starts and ends: an option matches whole.
set(zorvan_option_start "(^|[ \t])")
set(zorvan_option_end "([ \t]|$)")

zorvan_unless_chosen(COMPILE "${zorvan_option_start}-f(no-)?stack-protector" -fstack-protector-strong)
zorvan_unless_chosen(COMPILE "${zorvan_option_start}-W(no-)?format(=[^ \t]*)?${zorvan_option_end}" -Wformat)
zorvan_unless_chosen(COMPILE "${zorvan_option_start}-W(no-)?(error=)?format-security" -Werror=format-security)

# Stack clash probes and control flow protection exist on some targets only.
foreach(flag stack-clash-protection cf-protection)
  string(MAKE_C_IDENTIFIER "ZORVAN_HAS_${flag}" result)
  check_cxx_compiler_flag(-f${flag} ${result})
  if(${result})
    zorvan_unless_chosen(COMPILE "${zorvan_option_start}-f(no-)?${flag}" -f${flag})
  endif()
endforeach()

# Relocations are resolved at start-up and then made read-only: -z relro and
# -z now, however the flags spell them (-Wl,-z,relro,-z,now, -Wl,-zrelro,
# -Xlinker -z -Xlinker relro).
set(zorvan_z "-z[ \t,]*(-Wl,|-Xlinker[ \t]+)?")
zorvan_unless_chosen(LINK "${zorvan_z}(no)?relro" LINKER:-z,relro)
zorvan_unless_chosen(LINK "${zorvan_z}(now|lazy)" LINKER:-z,now)

# The checked libc calls need the optimiser to know the sizes. Level 2 checks
# only sizes known when compiling, and the program has no such call: every
# buffer it hands to libc is sized at run time. Level 3 checks those too; C
# libraries without it take it as level 2. Whether a configuration has a level
# already, from its flags in any spelling (-D, -Wp,-D) or from the compiler's
# own default, and whether it optimises, is what the compiler's preprocessor
# says with that configuration's flags. A level set is kept, whatever it is;
# an unoptimised configuration gets none, as the C library would ignore it.
# AddressSanitizer checks the same calls itself, better, so the sanitized
# build adds none.
if(NOT ZORVAN_SANITIZE)
  set(unfortified "")
  foreach(config ${zorvan_configs})
    string(TOUPPER "${config}" upper)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} ${flags} -dM -E -x c++ -
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE macros
      RESULT_VARIABLE failed
      ERROR_QUIET)
    if(failed)
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot preprocess with the ${config} flags: ${flags}")
    endif()
    if(macros MATCHES "#define __OPTIMIZE__ " AND NOT macros MATCHES "#define _FORTIFY_SOURCE ")
      list(APPEND unfortified ${config})
    endif()
  endforeach()
  if(unfortified)
    string(REPLACE ";" "," unfortified "${unfortified}")
    add_compile_options("$<$<CONFIG:${unfortified}>:-D_FORTIFY_SOURCE=3>")
  endif()
endif()
