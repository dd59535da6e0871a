#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package check passes on this build and fails, naming the package, once a package the
# build needs is dropped from the install list (Qt's development files, which no other listed
# package brings in).
#   check_packages_catches_drop.sh SOURCE_DIR BUILD_DIR PACKAGE
set -euo pipefail
src=$1 build=$2 pkg=$3
check="$src/scripts/check-packages.sh"
"$check" "$build" >/dev/null
list=$(mktemp)
out=$(mktemp)
trap 'rm -f "$list" "$out"' EXIT
sed "/^packages=(/,/^)/s/\(^\| \)$pkg\( \|$\)/\1\2/" "$src/scripts/install-deps.sh" >"$list"
! grep -qw -- "$pkg" <(sed -n '/^packages=(/,/^)/p' "$list") || { echo "could not drop $pkg" >&2; exit 1; }
if "$check" --list "$list" "$build" 2>"$out"; then
  echo "the check passed without $pkg in the list" >&2
  exit 1
fi
grep -q "^  $pkg " "$out" || { echo "the check failed without naming $pkg:" >&2; cat "$out" >&2; exit 1; }
