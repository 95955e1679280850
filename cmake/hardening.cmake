# The hardening a Debian package gets (dpkg-buildflags with hardening=+all),
# for everything this project compiles and links. The program reads bitmap
# files from anyone, so its stack, its libc calls and its relocations are
# guarded as the distribution guards its own programs. Position independence
# is the compiler's default and stays so.
include(CheckCXXCompilerFlag)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)

# Stack clash probes and control flow protection exist on some targets only.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ZORVAN_HAS${flag}" result)
  check_cxx_compiler_flag(${flag} ${result})
  if(${result})
    add_compile_options(${flag})
  endif()
endforeach()

# The checked libc calls need the optimiser to know the sizes. Level 2 checks
# only sizes known when compiling, and the program has no such call: every
# buffer it hands to libc is sized at run time. Level 3 checks those too;
# compilers or C libraries without it take it as level 2. AddressSanitizer
# checks the same calls itself, better, so the sanitized build leaves them
# out. A compiler that defines the macro already is overridden rather than
# warned about.
if(NOT ZORVAN_SANITIZE)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
endif()

# Relocations are resolved at start-up and then made read-only.
add_link_options(LINKER:-z,relro LINKER:-z,now)
