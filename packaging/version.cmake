# The version is stated once, in project(VERSION). What else names it is made
# from it or checked against it:
#   - the manual page's header is made from it and the date of its release;
#   - the changelog's top entry and the metainfo's newest release, which hold
#     what a release brings, are checked by check_version.cmake (a test, and the
#     first step of the tarball); the date of that entry is the release's date.

# zorvan_changelog_top(CHANGELOG VERSION_VAR DATE_VAR): the version and the
# date (YYYY-MM-DD) of the top entry of a Debian-format changelog; empty where
# the entry does not have them.
function(zorvan_changelog_top changelog version_var date_var)
  file(STRINGS ${changelog} heading REGEX "^[a-z0-9][a-z0-9.+-]* \\(" LIMIT_COUNT 1)
  string(REGEX REPLACE "^[^(]*\\(([^)]*)\\).*$" "\\1" version "${heading}")
  file(STRINGS ${changelog} trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  set(date "")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
    if(month GREATER_EQUAL 0)
      math(EXPR month "${month} + 1")
      string(LENGTH "${day}" day_length)
      if(day_length EQUAL 1)
        set(day 0${day})
      endif()
      if(month LESS 10)
        set(month 0${month})
      endif()
      set(date ${year}-${month}-${day})
    endif()
  endif()
  set(${version_var} "${version}" PARENT_SCOPE)
  set(${date_var} "${date}" PARENT_SCOPE)
endfunction()

# zorvan_metainfo_newest_release(METAINFO VERSION_VAR DATE_VAR): the version
# and date of the first <release> (AppStream lists the newest first).
function(zorvan_metainfo_newest_release metainfo version_var date_var)
  file(READ ${metainfo} text)
  set(version "")
  set(date "")
  if(text MATCHES "<release( [^>]*)>")
    set(attributes "${CMAKE_MATCH_1}")
    if(attributes MATCHES " version=\"([^\"]*)\"")
      set(version "${CMAKE_MATCH_1}")
    endif()
    if(attributes MATCHES " date=\"([^\"]*)\"")
      set(date "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${version_var} "${version}" PARENT_SCOPE)
  set(${date_var} "${date}" PARENT_SCOPE)
endfunction()
