#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built .deb with apt and --no-install-recommends into a minimal Debian root made
# afresh, and runs the installed command line and the window there, so that a package missing
# from Depends shows: the root has nothing but Debian's minbase and what the package pulls in.
#
#   scripts/check-root-install.sh DEB BUILD_DIR
#
# The root is made by mmdebstrap (bookworm, variant minbase) from the Debian mirrors this
# machine's apt uses, once a day: the base is kept as a tar under ~/.cache/fuelkart/debian-root/,
# named by the day, the suite, the variant and the mirrors, and each run unpacks it into a new
# folder. Downloaded packages are kept beside it for the next run. Needs root (chroot and
# mounts, in namespaces of their own that end with the check). The window runs on an Xvfb of
# this machine, reached through the X socket bound into the root, and must map its main window
# (FUELKART_ROOT_SCREENSHOT=FILE.png keeps a screenshot of it).
set -euo pipefail
fail() { echo "check-root-install: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root (chroot, mounts)"

# ---- inside the namespaces: the root is unpacked, $root $cache $scratch $build are set
if [ "${1:-}" = --inside ]; then
  examples=/usr/share/doc/fuelkart/examples
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives"
  for f in /etc/resolv.conf /etc/hosts; do
    if [ -f "$f" ]; then cp "$f" "$root$f"; fi
  done
  root_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)
  in_root() { chroot "$root" "${root_env[@]}" "$@"; }

  # apt installs the package and what it depends on, nothing it only recommends. The lists in
  # the base are from the day it was made; should the mirror have moved on since, update them.
  install() {
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      /tmp/fuelkart.deb >"$scratch/apt.log" 2>&1
  }
  start=$SECONDS
  install || { in_root apt-get update -q >>"$scratch/apt.log" 2>&1 && install; } ||
    { cat "$scratch/apt.log" >&2; fail "apt could not install the package"; }
  echo "installed with $(grep -c "^Setting up " "$scratch/apt.log") packages in $((SECONDS - start)) s"
  in_root apt-get autoclean -q >/dev/null # the kept packages: only those still on the mirror
  # The window's own dialogs speak Russian only with Qt's translations.
  [ -f "$root/usr/share/qt6/translations/qtbase_ru.qm" ] || fail "Qt's Russian translations are missing"

  # The command line: the map of the examples is the build's, method 5 reads the two-controller
  # example, and the PDF and PNG outputs load their Qt module.
  "$build/src/cli/fuelkart-cli" --color never "$root$examples/trip1.txt" "$root$examples/trip2.txt" \
    >"$scratch/built.txt" 2>/dev/null || fail "the build's fuelkart-cli failed on the examples"
  in_root fuelkart-cli --version >/dev/null || fail "fuelkart-cli --version failed in the root"
  in_root fuelkart-cli --color never $examples/trip1.txt $examples/trip2.txt \
    >"$scratch/installed.txt" 2>"$scratch/cli.log" || { cat "$scratch/cli.log" >&2; fail "fuelkart-cli failed in the root"; }
  cmp -s "$scratch/installed.txt" "$scratch/built.txt" || fail "fuelkart-cli in the root wrote another map than the build's"
  in_root fuelkart-cli --method 5 --color never $examples/drive3_gas.txt $examples/drive3_ecu.csv \
    >/dev/null 2>"$scratch/cli.log" || { cat "$scratch/cli.log" >&2; fail "fuelkart-cli --method 5 failed in the root"; }
  in_root fuelkart-cli --color never --pdf /tmp/map.pdf --png /tmp/map.png $examples/trip1.txt \
    >/dev/null 2>"$scratch/cli.log" || { cat "$scratch/cli.log" >&2; fail "the PDF and PNG outputs failed in the root"; }
  [ "$(head -c 5 "$root/tmp/map.pdf")" = "%PDF-" ] || fail "no PDF written in the root"
  [ "$(head -c 4 "$root/tmp/map.png" | tail -c 3)" = "PNG" ] || fail "no PNG written in the root"

  # The window, on an Xvfb of this machine through its socket: its main window must map.
  mkdir -p "$root/tmp/.X11-unix"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1366x768x24 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  [ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; fail "Xvfb did not start"; }
  display=:$(cat "$scratch/display")
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  chroot "$root" "${root_env[@]}" DISPLAY=$display QT_QPA_PLATFORM=xcb fuelkart $examples/trip1.txt \
    >"$scratch/window.log" 2>&1 &
  window_pid=$!
  wid=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name "^Настройка карты ГБО" | head -n 1) || true
  if [ -z "$wid" ] || ! kill -0 $window_pid 2>/dev/null; then
    cat "$scratch/window.log" >&2
    fail "the window did not map in the root"
  fi
  DISPLAY=$display xwininfo -id "$wid" | grep -q "Map State: IsViewable" || fail "the window is not viewable"
  geometry=$(DISPLAY=$display xwininfo -id "$wid" | awk "/Width:/ { w = \$2 } /Height:/ { h = \$2 } END { print w \"x\" h }")
  if [ -n "${FUELKART_ROOT_SCREENSHOT:-}" ]; then
    DISPLAY=$display import -window root "$FUELKART_ROOT_SCREENSHOT"
  fi
  kill $window_pid
  wait $window_pid 2>/dev/null || true
  echo "the window mapped in the root ($geometry)"
  exit 0
fi


deb=$(realpath "${1:?usage: $0 DEB BUILD_DIR}")
build=$(cd "${2:?usage: $0 DEB BUILD_DIR}" && pwd)
suite=bookworm
variant=minbase
cache=${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/fuelkart/debian-root
mkdir -p "$cache/apt-archives/partial"

scratch=$(mktemp -d)
# The mounts live in the namespace of the inner part only, so removing the folder here never
# reaches through a bound /dev or socket folder.
trap 'rm -rf "$scratch"' EXIT

# The Debian entries of this machine's apt sources (one-line and deb822), main only.
debian_sources() {
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      if [ -f "$f" ]; then sed -e 's/#.*//' "$f"; fi
    done | awk '$1 == "deb" {
        opts = ""; i = 2
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
        print $i, $(i + 1), opts }'
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'function flush() {
             if (types ~ /(^| )deb( |$)/) {
               n = split(uris, u, " "); m = split(suites, s, " ")
               for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                 print u[i], s[j], (key != "" ? "[signed-by=" key "]" : "")
             }
             types = uris = suites = key = ""
           }
           /^#/ { next }
           /^[ \t]*$/ { flush(); next }
           { field = tolower($1); sub(/^[^:]*:[ \t]*/, "") }
           field == "types:" { types = $0 } field == "uris:" { uris = $0 }
           field == "suites:" { suites = $0 } field == "signed-by:" { key = $0 }
           END { flush() }' "$f"
    done
  } | awk -v suite="$suite" '$2 == suite || $2 == suite "-updates" || $2 == suite "-security" {
        opts = $3; for (i = 4; i <= NF; i++) opts = opts " " $i
        print "deb " (opts != "" ? opts " " : "") $1 " " $2 " main" }' | sort -u
}
debian_sources >"$scratch/sources.list"
grep -q " $suite main\$" "$scratch/sources.list" ||
  fail "no Debian $suite entry in this machine's apt sources"

# The base root of today, made once.
key=$( (echo "$suite $variant"; cat "$scratch/sources.list") | sha256sum | cut -c1-12)
base=$cache/root-$suite-$variant-$(date -u +%Y%m%d)-$key.tar
if [ ! -f "$base" ]; then
  echo "making the base root $(basename "$base")"
  # A name of this run's own, which the clean-up below leaves alone: two runs at once each
  # make one, and the second to finish replaces the first's.
  part=$cache/part-$$-$(basename "$base")
  start=$SECONDS
  # The lists stay in the base, so that a run installs without fetching them again; the sources
  # name their keys already (or the keyring of the root has them).
  mmdebstrap --quiet --variant="$variant" --mode=root --skip=cleanup/apt/lists,check/signed-by \
    "$suite" "$part" "$scratch/sources.list" >"$scratch/mmdebstrap.log" 2>&1 ||
    { cat "$scratch/mmdebstrap.log" >&2; rm -f "$part"; fail "mmdebstrap failed"; }
  mv "$part" "$base"
  echo "base root made in $((SECONDS - start)) s"
  # Bases of other days or mirrors, and what a run that was stopped left half made.
  find "$cache" -maxdepth 1 \( -name 'root-*.tar' ! -name "$(basename "$base")" \
    -o -name 'part-*.tar' -mmin +120 \) -delete
fi

root=$scratch/root
mkdir "$root"
tar -xf "$base" -C "$root"
cp "$deb" "$root/tmp/fuelkart.deb"

# The rest runs in mount and process namespaces of its own: every mount and every process
# started there (the window, Xvfb) ends with it.
export root cache scratch build
unshare --mount --pid --fork --kill-child --propagation private "$0" --inside
echo "check-root-install: the package installs into a fresh $suite $variant root and runs there"
