# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack` in a build folder makes a Debian package of what the install rules put under /usr.
# The shared libraries' packages come from dpkg-shlibdeps; Qt's own translations are loaded
# at run time, so that dependency is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fuelkart)
set(CPACK_PACKAGE_VENDOR "Fuelkart")
set(CPACK_PACKAGE_CONTACT "Fuelkart developers <dev@fuelkart.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gas map correction from LPG/CNG controller trip logs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The revision of the package's changelog: the package of 0.4.1 is 0.4.1-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${FUELKART_DEB_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# CPack puts one space before each line and turns an empty one into " .": lines that start with
# a space would be shown as they are instead of filled, and apt shows 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fuelkart reads the trip logs of a fourth-generation LPG/CNG injection
controller and the logs of the engine computer, and computes the correction of
the gas map for every cell of petrol injection time and engine speed.

It comes as a Qt window (in Russian) and a command line, fuelkart-cli, that
writes the maps as text, CSV, PNG or PDF.")
# CPack calls ldconfig from a postinst and postrm of its own when a shared object lies in any
# folder under usr/lib, though only a library on the search path needs it: the one shared object
# here is the command line's private PDF and PNG module in usr/lib/fuelkart. It writes those
# scripts only when none is named here; the names lead to no file, so that the package has no
# maintainer scripts (cpack notes each missing file in its log).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/no-maintainer-scripts/postinst
                                       ${PROJECT_BINARY_DIR}/packaging/no-maintainer-scripts/postrm)
include(CPack)
