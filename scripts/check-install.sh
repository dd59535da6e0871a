#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder, checks it with lintian (no error; warnings are
# printed), unpacks it into a scratch root and checks what a user would get: its dependencies,
# its description, changelog and copyright, the installed command line on an installed example
# (the same map as the build's own), the window starting from its installed path, the desktop
# entry, the AppStream metainfo, the icons and the man page (every option of --help described).
# The package's own Depends are tried in a fresh Debian root by scripts/check-root-install.sh.
#   scripts/check-install.sh BUILD_DIR [DEB_OUT_DIR]   (the .deb is left in DEB_OUT_DIR if given)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

out=${2:-$scratch/out}
mkdir -p "$out"
rm -f "$out"/fuelkart_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$out"/fuelkart_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $out"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# lintian: an error fails the check, warnings and notes are shown. (As root it says that it is
# not recommended, which is how CI runs it.)
status=0
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$scratch/lintian.log" || true
[ $status -eq 0 ] || fail "lintian reports errors (exit $status)"

# apt fills the lines of the long description: none may start with a space of its own
# (it would be shown as it is) and none is longer than the 80 columns of a terminal.
dpkg-deb -f "$deb" Description | tail -n +2 >"$scratch/description"
! grep -n '^  ' "$scratch/description" >&2 || fail "the description has lines apt shows verbatim"
! grep -n '^.\{81,\}' "$scratch/description" >&2 || fail "the description has lines over 80 columns"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for need in qt6-translations-l10n libqt6widgets6 libqt6printsupport6 libstdc++6; do
  grep -qxF "$need" <<<"$names" || fail "the package does not depend on $need"
done
# The chart is drawn by the program itself: Qt Charts is no dependency.
! grep -qxF libqt6charts6 <<<"$names" || fail "the package depends on libqt6charts6"

root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr
for f in bin/fuelkart bin/fuelkart-cli share/doc/fuelkart/README.md share/doc/fuelkart/readme.txt \
  share/doc/fuelkart/readme_en.txt \
  share/doc/fuelkart/copyright share/doc/fuelkart/changelog.Debian.gz share/doc/fuelkart/docs/window.png \
  share/man/man1/fuelkart.1.gz share/man/man1/fuelkart-cli.1.gz \
  share/applications/org.fuelkart.Fuelkart.desktop \
  share/metainfo/org.fuelkart.Fuelkart.metainfo.xml \
  share/icons/hicolor/scalable/apps/org.fuelkart.Fuelkart.svg; do
  [ -e "$usr/$f" ] || fail "the package lacks /usr/$f"
done
for size in 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/org.fuelkart.Fuelkart.png
  file "$png" | grep -q "PNG image data, $size x $size," || fail "no ${size}x$size icon: $(file "$png")"
done

# The package's version is that of its changelog's top entry.
version=$(dpkg-deb -f "$deb" Version)
top=$(gzip -dc "$usr/share/doc/fuelkart/changelog.Debian.gz" | head -n 1)
[[ $top == "fuelkart ($version) "* ]] || fail "the changelog's top entry is not of version $version: $top"

# A maintainer script calls ldconfig only for a library on its search path; the PDF and PNG
# module in /usr/lib/fuelkart is private.
dpkg-deb -e "$deb" "$scratch/control"
if grep -qw ldconfig "$scratch"/control/{pre,post}{inst,rm} 2>/dev/null; then
  arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  for d in usr/lib lib "usr/lib/$arch" "lib/$arch"; do
    if [ -d "$root/$d" ]; then find "$root/$d" -maxdepth 1 -name '*.so*'; fi
  done | grep -q . || fail "a maintainer script calls ldconfig, but no library is on its search path"
fi

# The installed command line computes from an installed example what the build's computes.
cli=$usr/bin/fuelkart-cli
examples=$usr/share/doc/fuelkart/examples
"$cli" --version >/dev/null
"$cli" --color never "$examples/trip1.txt" "$examples/trip2.txt" >"$scratch/installed.txt" 2>/dev/null ||
  fail "the installed fuelkart-cli failed on the installed examples"
"$build/src/cli/fuelkart-cli" --color never "$examples/trip1.txt" "$examples/trip2.txt" \
  >"$scratch/built.txt" 2>/dev/null
[ -s "$scratch/installed.txt" ] && cmp -s "$scratch/installed.txt" "$scratch/built.txt" ||
  fail "the installed fuelkart-cli wrote another map than the build's"
"$cli" --method 5 --color never "$examples/drive3_gas.txt" "$examples/drive3_ecu.csv" >/dev/null 2>&1 ||
  fail "the installed fuelkart-cli failed on the two-controller example"

# The window starts from its installed path and keeps running until stopped.
set +e
QT_QPA_PLATFORM=offscreen timeout 3 "$usr/bin/fuelkart" "$examples/trip1.txt" >"$scratch/window.log" 2>&1
status=$?
set -e
[ $status -eq 124 ] || { cat "$scratch/window.log" >&2; fail "the installed fuelkart ended with $status at start-up"; }

desktop-file-validate "$usr/share/applications/org.fuelkart.Fuelkart.desktop"
appstreamcli validate --no-net --explain "$usr/share/metainfo/org.fuelkart.Fuelkart.metainfo.xml" >"$scratch/as.log" ||
  { cat "$scratch/as.log" >&2; fail "appstreamcli rejects the metainfo"; }

# Every option that --help names has its entry in the installed man page.
gzip -dc "$usr/share/man/man1/fuelkart-cli.1.gz" >"$scratch/fuelkart-cli.1"
"$(dirname "$0")/../tests/packaging/man_page_options.sh" "$cli" "$scratch/fuelkart-cli.1" ||
  fail "the man page is incomplete"
echo "check-install: the package installs and runs"
