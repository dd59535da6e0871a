# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the tests or the fuzz targets is missing from the explicit
# list that builds it, so that a new test cannot be left out of the build unnoticed.
# Usage: cmake -DROOT=<project source dir> -P check_sources_listed.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_sources_listed: pass -DROOT=<project source dir>")
endif()

# Each pair: the files of a folder, and the list file that must name each of them
# (by file name, without .cpp for the fuzz targets).
set(_missing "")
foreach(_pair IN ITEMS "tests/test_*.cpp|tests/CMakeLists.txt"
                       "tests/support/*.cpp|tests/CMakeLists.txt"
                       "tests/oracle/*.cpp|tests/oracle/sources.cmake"
                       "fuzz/fuzz_*.cpp|fuzz/CMakeLists.txt")
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _pattern)
  list(GET _pair 1 _list_file)
  file(READ "${ROOT}/${_list_file}" _text)
  file(GLOB _files RELATIVE "${ROOT}" "${ROOT}/${_pattern}")
  foreach(_file IN LISTS _files)
    get_filename_component(_name "${_file}" NAME_WE)
    string(REGEX MATCH "[ /\n]${_name}(\\.cpp)?[ \n)]" _found "${_text}")
    if(NOT _found)
      list(APPEND _missing "${_file} (not in ${_list_file})")
    endif()
  endforeach()
endforeach()
if(_missing)
  list(JOIN _missing "\n  " _report)
  message(FATAL_ERROR "sources not listed:\n  ${_report}")
endif()
