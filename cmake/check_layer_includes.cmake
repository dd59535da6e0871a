# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a layer includes from a layer above it (or the printing from a front end).
# The layers, bottom up:
#   core <- methods <- output <- qtprint <- shell, cli
# and the three lowest include no Qt header.
# Usage: cmake -DSRC=<dir holding core/, methods/, output/> -P check_layer_includes.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT SRC)
  message(FATAL_ERROR "check_layer_includes: pass -DSRC=<source dir>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(_above_core methods output qtprint shell cli)
set(_above_methods output qtprint shell cli)
set(_above_output qtprint shell cli)
set(_above_qtprint shell cli)
set(_no_qt core methods output)

set(_violations "")
foreach(_layer IN ITEMS core methods output qtprint)
  file(GLOB_RECURSE _files "${SRC}/${_layer}/*.h" "${SRC}/${_layer}/*.cpp")
  foreach(_file IN LISTS _files)
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" _path "${_line}")
      set(_bad FALSE)
      foreach(_upper IN LISTS _above_${_layer})
        if(_path MATCHES "^${_upper}/")
          set(_bad TRUE)
        endif()
      endforeach()
      if(_layer IN_LIST _no_qt AND (_path MATCHES "^Q[A-Za-z]*$" OR _path MATCHES "^Qt[A-Za-z]*/"))
        set(_bad TRUE)
      endif()
      if(_bad)
        file(RELATIVE_PATH _rel "${SRC}" "${_file}")
        list(APPEND _violations "${_rel}: ${_line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_violations)
  list(JOIN _violations "\n  " _text)
  message(FATAL_ERROR "Includes against the layer order:\n  ${_text}")
endif()
