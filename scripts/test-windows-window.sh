#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed Windows window under Wine, on a virtual X display with a window manager; run by
# scripts/test-windows.sh in the Wine prefix it installed into.
#   scripts/test-windows-window.sh PROGRAM_FOLDER SETTINGS_FOLDER WINDOW_RUN_EXE OUT_DIR LOGS_DIR
# 1. fuelkart.exe, started as its Start-menu shortcut starts it (in the settings folder, with a
#    trip log named on its command line), shows its main window: a screenshot of the screen goes
#    to OUT_DIR/window.png. Closed as a user closes it, it writes its settings there.
# 2. window_run.exe (tools/window_run.cpp), put beside it for the run so that it uses the
#    installed Qt, computes method 0 on the two trip logs of LOGS_DIR (Cyrillic names: they
#    reach the window only through the wide-character APIs) through the window's dialog hooks:
#    its output goes to OUT_DIR/window_run.txt (line ends as written).
set -euo pipefail
pf=$1 settings=$2 window_run=$3 out=$4 logs=$5
if [ "${FUELKART_IN_XVFB:-}" != 1 ]; then
  FUELKART_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" "$0" "$@"
fi
fail() { echo "test-windows-window: $*" >&2; exit 1; }
. "$(dirname "$0")/start-openbox.sh"

# The main window: Wine names its X windows' class after the program.
(cd "$settings" && exec wine "$pf/fuelkart.exe" 'C:\Program Files\Fuelkart\examples\trip1.txt') \
  >"$out/window.log" 2>&1 &
pid=$!
win=""
for _ in $(seq 120); do
  win=$(xdotool search --onlyvisible --class fuelkart.exe 2>/dev/null | head -n 1 || true)
  [ -z "$win" ] || break
  kill -0 $pid 2>/dev/null || break
  sleep 0.5
done
[ -n "$win" ] || { cat "$out/window.log" >&2; fail "the main window did not appear in 60 s"; }
title=$(xdotool getwindowname "$win")
[ "$title" = "Настройка карты ГБО 4 поколения" ] || fail "the main window is titled \"$title\""
sleep 2 # the first paint
import -window root "$out/window.png"
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
for _ in $(seq 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.5
done
! kill -0 $pid 2>/dev/null || fail "the window did not close on Alt+F4"
wait $pid || fail "the window exited with status $?"
[ -s "$settings/fuelkart.bcfg" ] || fail "closing the window wrote no fuelkart.bcfg in $settings"

# A run of method 0 in the window, with the installed runtime.
cp "$window_run" "$pf/window_run.exe"
status=0
(cd "$logs" && wine "$pf/window_run.exe" --method 0 "поездка 1.txt" "поездка 2.txt") \
  >"$out/window_run.txt" 2>"$out/window_run.err" || status=$?
rm -f "$pf/window_run.exe"
[ $status -eq 0 ] || { cat "$out/window_run.err" >&2; fail "window_run failed ($status)"; }
