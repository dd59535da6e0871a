#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line reaches Qt only through the outputs module: it links no Qt library,
# finds the module in the installed layout (bin/ and lib/fuelkart/) and beside itself,
# and without it every other output is still written while --pdf and --png fail with
# status 3, naming their files.
# usage: cli_qt_module.sh CLI MODULE EXAMPLES_DIR
source "$(dirname "$0")/common.sh"
module=$2
log=$3/trip1.txt

if ldd "$cli" | grep -qi 'libQt'; then
    fail "the command line links Qt: $(ldd "$cli" | grep -i qt | head -n 1)"
fi

mkdir -p "$work/inst/bin" "$work/inst/lib/fuelkart" "$work/bare"
cp "$cli" "$work/inst/bin/"
cp "$module" "$work/inst/lib/fuelkart/"
cp "$cli" "$work/bare/"

run_cli "installed layout" 0 "$work/out" "$work/err" --pdf "$work/a.pdf" --png "$work/a.png" "$log"
cli=$work/inst/bin/$(basename "$1")
run_cli "installed layout" 0 "$work/out" "$work/err" --pdf "$work/b.pdf" --png "$work/b.png" "$log"
head -c 5 "$work/b.pdf" | grep -q '%PDF-' || fail "installed layout: no PDF"
[ -s "$work/b.png" ] || fail "installed layout: no PNG"

cli=$work/bare/$(basename "$1")
run_cli "no module" 3 "$work/out" "$work/err" --export "$work/c.txt" --pdf "$work/c.pdf" \
    --png "$work/c.png" "$log"
[ -s "$work/c.txt" ] || fail "no module: the text export is missing"
[ ! -e "$work/c.pdf" ] && [ ! -e "$work/c.png" ] || fail "no module: a PDF or PNG was written"
grep -q "c.pdf" "$work/err" && grep -q "c.png" "$work/err" ||
    fail "no module: the failures do not name the files: $(cat "$work/err")"
run_cli "no module, no PDF asked" 0 "$work/out" "$work/err" "$log"

finish
