# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix: the two programs and, on Linux, the desktop
# entry, icons, AppStream metainfo, man pages, the README and the example logs. The .deb of
# CPack is configured in Package.cmake from the same rules.
include(GNUInstallDirs)

# On Windows everything goes into the one program folder.
set(_bindir ${CMAKE_INSTALL_BINDIR})
set(_moduledir lib/fuelkart)
if(WIN32)
  set(_bindir .)
  set(_moduledir .)
endif()
install(TARGETS fuelkart-cli RUNTIME DESTINATION ${_bindir})
# The PDF and PNG outputs of the command line: it looks for them in ../lib/fuelkart from
# its own folder (beside it on Windows).
if(TARGET fuelkart_qt_outputs)
  install(TARGETS fuelkart_qt_outputs LIBRARY DESTINATION ${_moduledir})
endif()
if(TARGET fuelkart)
  install(TARGETS fuelkart RUNTIME DESTINATION ${_bindir})
endif()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackageWindows.cmake)
  return()
endif()

set(FUELKART_APP_ID org.fuelkart.Fuelkart)
# The date of the release named by project(VERSION), for the metainfo and the man pages;
# change both together.
set(FUELKART_RELEASE_DATE 2026-12-22)
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET fuelkart)
  install(FILES ${_pkg}/${FUELKART_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${_pkg}/${FUELKART_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${FUELKART_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${FUELKART_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  configure_file(${_pkg}/fuelkart.1.in ${PROJECT_BINARY_DIR}/packaging/fuelkart.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/fuelkart.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The icon: the drawing itself, and the usual bitmap sizes rendered from it.
  install(FILES ${_pkg}/${FUELKART_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(_pngs)
  foreach(_size 48 64 128 256)
    set(_png ${PROJECT_BINARY_DIR}/packaging/icons/${_size}x${_size}/${FUELKART_APP_ID}.png)
    add_custom_command(OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${_size}x${_size}
      COMMAND ${RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${_pkg}/${FUELKART_APP_ID}.svg
      DEPENDS ${_pkg}/${FUELKART_APP_ID}.svg
      COMMENT "Rendering the ${_size}x${_size} icon")
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
    list(APPEND _pngs ${_png})
  endforeach()
  add_custom_target(fuelkart_icons ALL DEPENDS ${_pngs})
  # Building only the programs (the `app` preset) still leaves everything to install.
  add_dependencies(fuelkart fuelkart_icons)
endif()

# The man pages carry the version and date of the release.
configure_file(${_pkg}/fuelkart-cli.1.in ${PROJECT_BINARY_DIR}/packaging/fuelkart-cli.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/fuelkart-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The user guide the About window names.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/readme.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
