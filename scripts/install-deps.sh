#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Fuelkart builds and tests with, only those missing.
set -euo pipefail
# Every package is named here: a recommendation is never installed, and scripts/check-packages.sh
# fails the tests when the build reads a file from a package that this list does not bring in.
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev llvm
  poppler-utils imagemagick xvfb xauth openbox xdotool x11-utils fonts-dejavu-core
  dpkg-dev file librsvg2-bin appstream desktop-file-utils man-db lintian mmdebstrap
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev googletest wine wine64 nsis
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
