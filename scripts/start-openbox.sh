# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced on an X display: starts openbox, stops it on exit, and returns once it
# manages the screen.
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill $openbox_pid 2>/dev/null || true' EXIT
# A busy machine (a parallel build and test run) can take seconds to start it.
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  echo "start-openbox: openbox does not manage the screen after 30 s" >&2
sleep 0.5 # the property comes a moment before the manager handles new windows
