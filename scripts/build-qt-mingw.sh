#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Debian's own Qt base (the qt6-base source package, with Debian's patches) for
# 64-bit Windows with MinGW-w64, at the version of the host's Qt tools, and prints the folder it
# is installed in. The build is cached in a folder named by that version and this script's hash
# ($FUELKART_QT_MINGW_CACHE, default ~/.cache/fuelkart/), so it is made once per machine.
#   scripts/build-qt-mingw.sh   (FUELKART_JOBS: parallel jobs, default the number of cores)
# The machine's apt configuration is never changed: the source package comes through an apt
# state of this script's own, with a deb-src entry for the release and mirror the machine uses.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
upstream=${version%%+*}
upstream=${upstream%%-*}
hash=$(sha256sum "$here/build-qt-mingw.sh" | cut -c1-12)
cache_root=${FUELKART_QT_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fuelkart}
prefix=$cache_root/qt-$version-mingw64-$hash
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
jobs=${FUELKART_JOBS:-$(nproc)}
mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/qt-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/build.log
echo "build-qt-mingw: building Qt $version for MinGW-w64 into $prefix (once; log: $log)" >&2

# The private apt state: the machine's own Debian mirrors for its release (with its updates
# and security suites, where a newer Qt may come from), sources only.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror_of() { # suite: the URI the machine's apt sources give it, if any
  local f
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case $f in
    *.sources) awk -v s="$1" '
        /^URIs:/ { u = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s && u != "") { print u; exit } }
        /^$/ { u = "" }' "$f" ;;
    *) awk -v s="$1" '$1 == "deb" && $2 !~ /^\[/ && $3 == s { print $2; exit }' "$f" ;;
    esac
  done | head -n 1
}
apt=$work/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
for suite in "$codename" "$codename-updates" "$codename-security"; do
  uri=$(mirror_of "$suite")
  [ -z "$uri" ] || echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main"
done >"$apt/sources.list"
[ -s "$apt/sources.list" ] || { echo "build-qt-mingw: no Debian mirror for $codename in /etc/apt" >&2; exit 1; }
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
apt-get "${aptopts[@]}" update -qq >>"$log" 2>&1 || { tail "$log" >&2; exit 1; }
(cd "$work" && apt-get "${aptopts[@]}" source --download-only -qq "qt6-base=$version") >>"$log" 2>&1 ||
  { tail "$log" >&2; exit 1; }
(cd "$work" && dpkg-source -x qt6-base_*.dsc src) >>"$log" 2>&1 || { tail "$log" >&2; exit 1; }

# The smallest Qt that the window and printing need: no SQL, network, OpenGL or D-Bus; the
# image and text libraries built in, so nothing outside Windows is needed at run time.
# The compilers are named here rather than through the project's toolchain file, so that this
# script alone decides what is built (its hash names the cache).
triple=x86_64-w64-mingw32
cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
  -DCMAKE_C_COMPILER=$triple-gcc-posix -DCMAKE_CXX_COMPILER=$triple-g++-posix \
  -DCMAKE_RC_COMPILER=$triple-windres -DCMAKE_FIND_ROOT_PATH=/usr/$triple \
  -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
  -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF \
  -DINPUT_libjpeg=qt -DFEATURE_jpeg=ON -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON \
  -DFEATURE_printsupport=ON -DFEATURE_widgets=ON >>"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
cmake --build "$work/build" -j "$jobs" >>"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
cmake --install "$work/build" >>"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
touch "$prefix/.complete"
echo "$prefix"
