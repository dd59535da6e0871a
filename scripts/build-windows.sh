#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows release in OUTDIR: the 64-bit installer fuelkart-VERSION-win64-setup.exe and
# the portable fuelkart-VERSION-win64.zip (settings beside the program).
#   scripts/build-windows.sh OUTDIR
# Qt comes from scripts/build-qt-mingw.sh (built once per machine and cached); the window, the
# command line and its Qt outputs module are cross-built against it with MinGW-w64 into
# $FUELKART_WINDOWS_BUILD (build/windows), and the runtime they need is gathered beside them.
# FUELKART_JOBS: parallel build jobs (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
mkdir -p "$1"
outdir=$(cd "$1" && pwd)
jobs=${FUELKART_JOBS:-$(nproc)}
export FUELKART_JOBS=$jobs
triple=x86_64-w64-mingw32

qt=$(scripts/build-qt-mingw.sh)
build=$root/${FUELKART_WINDOWS_BUILD:-build/windows}
runtime=$build/runtime
cmake --no-warn-unused-cli -S . -B "$build" -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DFUELKART_WERROR=ON -DFUELKART_TESTS=OFF -DFUELKART_BENCH=OFF \
  -DFUELKART_QT_MINGW="$qt" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DFUELKART_SHELL=ON -DFUELKART_QTPRINT=ON -DFUELKART_WINDOWS_RUNTIME="$runtime" >/dev/null
cmake --build "$build" -j "$jobs"

# The runtime: Qt's plugins for the screen, the styles and printing, Qt's own translations of
# its dialogs (the same files as on Linux: they do not depend on the system), a qt.conf that
# makes Qt look for them here, and every DLL that the programs and these need, found among
# Qt's and MinGW's; Windows' own DLLs are left out.
rm -rf "$runtime"
mkdir -p "$runtime/translations"
for dir in platforms styles printsupport; do
  if [ -d "$qt/plugins/$dir" ]; then
    mkdir -p "$runtime/$dir"
    cp "$qt/plugins/$dir"/*.dll "$runtime/$dir/"
  fi
done
[ -f "$runtime/platforms/qwindows.dll" ] || { echo "build-windows: no qwindows.dll in $qt" >&2; exit 1; }
rm -f "$runtime/platforms/qdirect2d.dll" # the plain Windows platform is the one used
cp /usr/share/qt6/translations/qtbase_*.qm "$runtime/translations/"
printf '[Paths]\r\nPrefix=.\r\nPlugins=.\r\nTranslations=translations\r\n' >"$runtime/qt.conf"

gcc_dir=$(dirname "$($triple-g++-posix -print-libgcc-file-name)")
search=("$qt/bin" "$gcc_dir" "/usr/$triple/lib")
needs() { # PE file: the DLLs it imports, lower-case
  $triple-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'
}
todo=("$build/src/cli/fuelkart-cli.exe" "$build/src/cli/fuelkart-qt-outputs.dll"
  "$build/src/shell/fuelkart.exe")
for f in "${todo[@]}"; do
  [ -f "$f" ] || { echo "build-windows: $f was not built" >&2; exit 1; }
done
while IFS= read -r -d '' f; do todo+=("$f"); done < <(find "$runtime" -name '*.dll' -print0)
declare -A seen=()
while [ ${#todo[@]} -gt 0 ]; do
  pe=${todo[0]}
  todo=("${todo[@]:1}")
  for dll in $(needs "$pe"); do
    [ -z "${seen[$dll]:-}" ] || continue
    seen[$dll]=1
    for d in "${search[@]}"; do
      found=$(find "$d" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
      if [ -n "$found" ]; then
        cp "$found" "$runtime/"
        todo+=("$found")
        break
      fi
    done
  done
done
# The Qt DLLs that the programs must find (a missing one would only show on Windows).
for dll in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll; do
  [ -f "$runtime/$dll" ] || { echo "build-windows: $dll was not gathered" >&2; exit 1; }
done

# The installer and the zip; CPack's work folder stays in the build folder.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
(cd "$build" && cpack -G NSIS -B "$build/cpack" >/dev/null && cpack -G ZIP -B "$build/cpack" >/dev/null) ||
  { echo "build-windows: cpack failed (see $build/cpack/_CPack_Packages)" >&2; exit 1; }
for f in "fuelkart-$version-win64-setup.exe" "fuelkart-$version-win64.zip"; do
  cp "$build/cpack/$f" "$outdir/$f"
  echo "$outdir/$f"
done
