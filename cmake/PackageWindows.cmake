# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows release, made by scripts/build-windows.sh: `cpack -G NSIS` gives the 64-bit
# installer fuelkart-VERSION-win64-setup.exe, `cpack -G ZIP` the portable fuelkart-VERSION-win64.zip.
# Everything lies in the one program folder: the programs, the Qt outputs module, the runtime
# gathered by the script into FUELKART_WINDOWS_RUNTIME (Qt and MinGW DLLs, plugins, Qt's
# translations, qt.conf), the user guide, the example logs and the licence.
set(FUELKART_WINDOWS_RUNTIME "" CACHE PATH "Folder of the DLLs and plugins the programs need")
if(FUELKART_WINDOWS_RUNTIME)
  install(DIRECTORY ${FUELKART_WINDOWS_RUNTIME}/ DESTINATION .)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/readme.txt ${PROJECT_SOURCE_DIR}/packaging/readme_en.txt
        DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
# The licence the sources are under (SPDX GPL-3.0-or-later), in its Debian copy.
set(FUELKART_LICENSE_FILE /usr/share/common-licenses/GPL-3)
configure_file(${FUELKART_LICENSE_FILE} ${PROJECT_BINARY_DIR}/packaging/COPYING.txt COPYONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/COPYING.txt DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
# The NSIS commands below reach the script as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME fuelkart)
set(CPACK_PACKAGE_VENDOR "Fuelkart")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gas map correction from LPG/CNG controller trip logs")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Fuelkart")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Fuelkart")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/packaging/COPYING.txt)
set(CPACK_STRIP_FILES ON)
# The per-generator file names are set in PackageWindowsGenerators.cmake.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageWindowsGenerators.cmake)

# The installer is a 64-bit program (this is what runs where no 32-bit Windows layer is).
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/makensis-amd64.sh)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Fuelkart ${PROJECT_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "Fuelkart ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "fuelkart.exe")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
if(TARGET fuelkart)
  # The Start-menu shortcut starts the window in a folder of the user's own: fuelkart.bcfg and
  # fuelkart.ini are kept in the working folder, and the program folder is not writable. That
  # folder is the user's and stays when the program is uninstalled.
  set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
    SetShellVarContext current
    CreateDirectory "$APPDATA\Fuelkart"
    SetOutPath "$APPDATA\Fuelkart"
    StrCmp $SV_ALLUSERS "AllUsers" 0 +2
      SetShellVarContext all
    CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Fuelkart.lnk" "$INSTDIR\fuelkart.exe"
    CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Руководство.lnk" "$INSTDIR\readme.txt"
    SetOutPath "$INSTDIR"
  ]])
  set(CPACK_NSIS_DELETE_ICONS_EXTRA [[
    Delete "$SMPROGRAMS\$MUI_TEMP\Fuelkart.lnk"
    Delete "$SMPROGRAMS\$MUI_TEMP\Руководство.lnk"
  ]])
  # The trip logs (.txt of the gas controller, .csv of the engine computer) get Fuelkart in
  # their "Open with" list; the program they open with by default stays as it was.
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [[
    WriteRegStr SHCTX "Software\Classes\Fuelkart.TripLog" "" "Лог поездки"
    WriteRegStr SHCTX "Software\Classes\Fuelkart.TripLog\DefaultIcon" "" "$INSTDIR\fuelkart.exe,0"
    WriteRegStr SHCTX "Software\Classes\Fuelkart.TripLog\shell\open\command" "" '"$INSTDIR\fuelkart.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\.txt\OpenWithProgids" "Fuelkart.TripLog" ""
    WriteRegStr SHCTX "Software\Classes\.csv\OpenWithProgids" "Fuelkart.TripLog" ""
    WriteRegStr SHCTX "Software\Classes\Applications\fuelkart.exe\shell\open\command" "" '"$INSTDIR\fuelkart.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\Applications\fuelkart.exe\SupportedTypes" ".txt" ""
    WriteRegStr SHCTX "Software\Classes\Applications\fuelkart.exe\SupportedTypes" ".csv" ""
  ]])
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[
    DeleteRegValue SHCTX "Software\Classes\.txt\OpenWithProgids" "Fuelkart.TripLog"
    DeleteRegValue SHCTX "Software\Classes\.csv\OpenWithProgids" "Fuelkart.TripLog"
    DeleteRegKey SHCTX "Software\Classes\Fuelkart.TripLog"
    DeleteRegKey SHCTX "Software\Classes\Applications\fuelkart.exe"
  ]])
endif()
include(CPack)
