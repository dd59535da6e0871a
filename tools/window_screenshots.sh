#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the window as a user sees it: a virtual 1366 x 768 screen with the
# openbox window manager, the main tabs at the default size and maximised, before and
# after a run of the methods 0 and 5. FUELKART_SCREEN=WxH sets another screen size.
#   tools/window_screenshots.sh [BUILD_DIR] [OUTDIR]     (defaults: build/release, screenshots)
# FUELKART_LANG=en: the windows in English.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
out=$(realpath -m "${2:-$root/screenshots}")
tool="$build/tools/shell_screenshots"
[ -x "$tool" ] || { echo "no $tool: build the shell_screenshots target first" >&2; exit 1; }
for program in xvfb-run openbox import xprop; do
  command -v "$program" >/dev/null || { echo "$program is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
mkdir -p "$out"
if [ "${FUELKART_IN_XVFB:-}" != 1 ]; then
  FUELKART_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${FUELKART_SCREEN:-1366x768}x24 -nolisten tcp" "$0" "$build" "$out"
fi
. "$root/scripts/start-openbox.sh"
QT_QPA_PLATFORM=xcb "$tool" --screen "$out" "$root/examples"
echo "screenshots in $out"
