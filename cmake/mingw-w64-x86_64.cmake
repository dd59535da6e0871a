# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/mingw -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
#         -DFUELKART_SHELL=OFF -DFUELKART_QTPRINT=OFF -DFUELKART_BENCH=OFF
# With Qt cross-built for MinGW (scripts/build-qt-mingw.sh), -DFUELKART_QT_MINGW=PREFIX finds
# it; scripts/build-windows.sh builds the window and the installer so.
# The posix flavour gives std::thread; the runtime is linked in statically, so the .exe files
# run (under Wine too) without MinGW's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_triple} ${FUELKART_QT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Test discovery and CTest run the programs through Wine.
find_program(FUELKART_WINE NAMES wine wine64)
if(FUELKART_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FUELKART_WINE})
endif()
