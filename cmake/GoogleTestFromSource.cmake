# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest for a cross-build: Debian's libgtest-dev holds only native libraries, so build the
# sources of the googletest package (/usr/src/googletest) with the cross compiler. Provides the
# same GTest::gtest and GTest::gtest_main targets as find_package(GTest).
set(FUELKART_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross-builds")
if(NOT EXISTS ${FUELKART_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${FUELKART_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${FUELKART_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
