# zorvan_man_page(OUTPUT FILE PREFIX DIR BINDIR DIR LIBDIR DIR DATADIR DIR
#                 VERSION V DATE D GZIP PROGRAM)
# Writes the manual page FILE from packaging/zorvan.6.in, and FILE.gz beside it
# as Debian keeps it (gzip -9n: no name or time stamp), for an install under
# PREFIX with the folders of GNUInstallDirs given, each relative to PREFIX or
# absolute: the page names the command, the program's folder and the pictures'
# folder where that install puts them. The build calls it for its configured
# prefix, the install for the prefix it installs to (cmake --install --prefix,
# cpack), and the package's layout once it has moved the command.
function(zorvan_man_page)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;PREFIX;BINDIR;LIBDIR;DATADIR;VERSION;DATE;GZIP" "")
  foreach(name BINDIR LIBDIR DATADIR)
    if(IS_ABSOLUTE "${arg_${name}}")
      set(full "${arg_${name}}")
    else()
      set(full "${arg_PREFIX}/${arg_${name}}")
    endif()
    cmake_path(NORMAL_PATH full)
    string(REGEX REPLACE "(.)/$" "\\1" full "${full}")
    # A hyphen in a file name is typed as one, not as a minus sign.
    string(REPLACE "-" "\\-" full_${name} "${full}")
  endforeach()
  set(ZORVAN_COMMAND "${full_BINDIR}/zorvan")
  set(ZORVAN_PROGRAM_DIR "${full_LIBDIR}/zorvan")
  set(ZORVAN_PICTURE_DIR "${full_DATADIR}/zorvan")
  set(PROJECT_VERSION "${arg_VERSION}")
  set(ZORVAN_RELEASE_DATE "${arg_DATE}")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/zorvan.6.in" "${arg_OUTPUT}" @ONLY)
  execute_process(COMMAND "${arg_GZIP}" -9nkf "${arg_OUTPUT}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()
