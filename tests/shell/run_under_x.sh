#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on a virtual X server, first without and then with a window
# manager (openbox). Exit 77 (skipped) when there is no Xvfb.
set -euo pipefail
test_program=$1
command -v Xvfb >/dev/null && command -v xvfb-run >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
if [ "${FUELKART_IN_XVFB:-}" != 1 ]; then
  FUELKART_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
echo "== without a window manager"
FUELKART_TEST_WM=0 "$test_program"
command -v openbox >/dev/null || { echo "no openbox: the run with a window manager is skipped"; exit 0; }
. "$(dirname "$0")/../../scripts/start-openbox.sh"
echo "== under openbox"
FUELKART_TEST_WM=1 "$test_program"
