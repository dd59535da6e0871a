#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test: the normal build with
# warnings as errors, and the whole suite again under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build and test (warnings are errors)"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUELKART_WERROR=ON >/dev/null
cmake --build build/ci -j "$jobs"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir build/ci --output-on-failure -j "$jobs" | tee "$log"
normal=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")

echo "== build and test under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFUELKART_WERROR=ON -DFUELKART_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" | tee "$log"
sanitized=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")

echo "== fuzz every reader for a short while on its corpus"
scripts/fuzz.sh "${FUELKART_FUZZ_SECONDS:-30}"
fuzzed=$(find build/fuzz/fuzz -maxdepth 1 -name 'fuzz_*' -type f -perm -u+x | wc -l)
echo "total: $((normal + sanitized + fuzzed)) passed, 0 failed"
