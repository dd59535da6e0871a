# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced on an X display: starts openbox, stops it on exit, and returns once it
# manages the screen.
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill $openbox_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
sleep 0.5 # the property comes a moment before the manager handles new windows
