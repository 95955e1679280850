# Precompiled headers for the targets that compile several sources against Qt
# Widgets or GoogleTest, whose headers cost most of each source's compile
# time. zorvan_precompile_headers(<folder>...) looks at every target defined
# in the folders and below them, once they are all defined, and gives each
# one with at least ZORVAN_PCH_MIN_SOURCES sources of its own a precompiled
# header of what it can include: the standard headers the sources use most,
# Qt's where it links Qt Widgets, QTest where it links Qt Test, GoogleTest's
# where it links GoogleTest. Each target precompiles its own: the compile
# definitions differ from folder to folder (Qt Test's QT_TESTCASE_BUILDDIR
# among them), and GCC takes a precompiled header only where they are the
# same.
#
# A precompiled header is included before every source, so a source that
# leans on it still compiles: the self-contained header checks (tests/headers)
# are left out, and scripts/names reads every source without it.
set(ZORVAN_PCH_MIN_SOURCES 4)
set(ZORVAN_PCH_STANDARD <algorithm> <cstdint> <functional> <memory> <string> <vector>)
set(ZORVAN_PCH_QT <QApplication> <QImage> <QObject> <QPainter> <QPointer> <QScreen> <QString> <QWidget> <QWindow>)

# The targets that target links, directly or through the interfaces of those.
function(zorvan_linked_closure target out)
  set(seen "")
  get_target_property(pending ${target} LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending current)
    # $<LINK_ONLY:...> links a library without its headers.
    if(current IN_LIST seen OR current MATCHES "^\\$<" OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(zorvan_precompile_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS ZORVAN_PCH_MIN_SOURCES)
    return()
  endif()
  zorvan_linked_closure(${target} linked)
  set(headers ${ZORVAN_PCH_STANDARD})
  if("Qt6::Widgets" IN_LIST linked)
    list(APPEND headers ${ZORVAN_PCH_QT})
  endif()
  if("Qt6::Test" IN_LIST linked)
    list(APPEND headers <QTest>)
  endif()
  if("GTest::gtest" IN_LIST linked OR "GTest::gtest_main" IN_LIST linked)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(zorvan_precompile_headers)
  set(folders ${ARGN})
  while(folders)
    list(POP_FRONT folders folder)
    if(folder MATCHES "/tests/headers$")
      continue()
    endif()
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      zorvan_precompile_target(${target})
    endforeach()
    get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${below})
  endwhile()
endfunction()
