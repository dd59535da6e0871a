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
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)

# The release comes from the top entry of the package's changelog: its version must be the one
# of project(VERSION), its revision numbers the package, its date goes into the metainfo and the
# man pages. A new version gets its changelog entry first.
file(STRINGS ${_pkg}/changelog _changelog)
list(GET _changelog 0 _top)
if(NOT _top MATCHES "^fuelkart \\(([^()-]+)-([^()-]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line is not an entry of fuelkart: ${_top}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the top entry is of ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}: add the entry of the new version")
endif()
set(FUELKART_DEB_REVISION ${CMAKE_MATCH_2})
list(FILTER _changelog INCLUDE REGEX "^ -- ")
list(GET _changelog 0 _trailer)
if(NOT _trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in the top entry's trailer: ${_trailer}")
endif()
set(_year ${CMAKE_MATCH_3})
set(_day ${CMAKE_MATCH_1})
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months ${CMAKE_MATCH_2} _month)
if(_month LESS 0)
  message(FATAL_ERROR "packaging/changelog: no month ${CMAKE_MATCH_2} in the top entry's trailer")
endif()
math(EXPR _month "${_month} + 1")
foreach(_part _month _day)
  string(LENGTH "${${_part}}" _len)
  if(_len EQUAL 1)
    set(${_part} 0${${_part}})
  endif()
endforeach()
set(FUELKART_RELEASE_DATE ${_year}-${_month}-${_day})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pkg}/changelog)

# Man pages and the changelog are installed compressed, as Debian has them: gzip -9n keeps no
# name or time, so the same text gives the same bytes.
find_program(GZIP gzip REQUIRED)
set(_gzipped)
function(fuelkart_install_gzipped source name destination)
  set(_gz ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${_gz}
    COMMAND ${GZIP} -9nc ${source} > ${_gz}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  install(FILES ${_gz} DESTINATION ${destination})
  set(_gzipped ${_gzipped} ${_gz} PARENT_SCOPE)
endfunction()

if(TARGET fuelkart)
  install(FILES ${_pkg}/${FUELKART_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${_pkg}/${FUELKART_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${FUELKART_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${FUELKART_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  configure_file(${_pkg}/fuelkart.1.in ${PROJECT_BINARY_DIR}/packaging/fuelkart.1 @ONLY)
  fuelkart_install_gzipped(${PROJECT_BINARY_DIR}/packaging/fuelkart.1 fuelkart.1
                           ${CMAKE_INSTALL_MANDIR}/man1)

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
fuelkart_install_gzipped(${PROJECT_BINARY_DIR}/packaging/fuelkart-cli.1 fuelkart-cli.1
                         ${CMAKE_INSTALL_MANDIR}/man1)
# The package's changelog, its copyright in the machine-readable format and what lintian need
# not say of it.
fuelkart_install_gzipped(${_pkg}/changelog changelog.Debian ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_pkg}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME fuelkart)
add_custom_target(fuelkart_compressed ALL DEPENDS ${_gzipped})
if(TARGET fuelkart-cli)
  add_dependencies(fuelkart-cli fuelkart_compressed)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The reference pages the README links to, beside it so that its links resolve.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# The user guide the About window names.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/readme.txt ${PROJECT_SOURCE_DIR}/packaging/readme_en.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
