# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack for each generator of PackageWindows.cmake: the file names of the release.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "fuelkart-${CPACK_PACKAGE_VERSION}-win64-setup")
else()
  set(CPACK_PACKAGE_FILE_NAME "fuelkart-${CPACK_PACKAGE_VERSION}-win64")
endif()
# The zip unpacks into one folder of its own.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
