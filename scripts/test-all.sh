#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test: the `ci` preset (warnings
# are errors), the whole suite again under the `asan` preset (AddressSanitizer + UBSan),
# the core's tests under the `tsan` preset (ThreadSanitizer: the readings on several
# threads, the methods' worker threads), the packaging checks and a short run of every fuzz target. Each phase's own runner
# prints its report; the script runs every phase and exits non-zero when any failed.
# FUELKART_JOBS: parallel jobs (all cores); FUELKART_FUZZ_SECONDS: per fuzz target (30).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${FUELKART_JOBS:-$(nproc)} # parallel build and test jobs

# configure, build and test one preset; stops at the first step that fails
preset() {
  cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs" &&
    ctest --preset "$1" -j "$jobs"
}

failed=()
phase() { # title, command...
  local title=$1
  shift
  echo "== $title"
  "$@" || failed+=("$title")
}

phase "build and test (warnings are errors)" preset ci
phase "build and test under AddressSanitizer + UndefinedBehaviorSanitizer" preset asan
phase "the core's tests under ThreadSanitizer" preset tsan
# ---- package: the .deb of the ci build, checked by lintian, unpacked into a scratch root and run
# from there; then installed by apt into a fresh minimal Debian root and run there
phase "the Debian package installs and runs" scripts/check-install.sh build/ci build/package
phase "the package installs with its Depends into a fresh Debian root" \
  scripts/check-root-install.sh build/package/fuelkart_*.deb build/ci
# ---- end package
phase "fuzz every reader for a short while on its corpus" scripts/fuzz.sh "${FUELKART_FUZZ_SECONDS:-30}"

# ---- windows: the core, the command line and the core's tests cross-built, run under Wine
phase "Windows: cross-build with MinGW-w64, core tests under Wine" scripts/test-windows.sh build/ci
# ---- end windows

# ---- packages: every system file the builds above read comes from a listed package
phase "every package the builds read is in scripts/install-deps.sh" \
  scripts/check-packages.sh build/ci build/asan build/tsan build/fuzz build/mingw --tool wine --tool wineserver --tool x86_64-w64-mingw32-objdump \
  --tool makensis --tool dpkg-source --tool openbox \
  --tool pdftotext --tool pdftoppm --tool convert --tool compare --tool xvfb-run --tool xauth \
  --tool dpkg-shlibdeps --tool file --tool iconv --tool appstreamcli --tool desktop-file-validate --tool man \
  --tool lintian --tool mmdebstrap --tool Xvfb --tool xdotool --tool xwininfo --tool import
# ---- end packages

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}" >&2
  exit 1
fi
