#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and opens Fuelkart with the example trip logs;
# without a display, computes their correction map in the terminal instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset app
examples=(examples/trip1.txt examples/trip2.txt)
if [ -x build/release/src/shell/fuelkart ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/release/src/shell/fuelkart "${examples[@]}"
fi
echo "No display: the correction map of the example logs (method 0, default grid)."
exec build/release/src/cli/fuelkart-cli --color always "${examples[@]}"
