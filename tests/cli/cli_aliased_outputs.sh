#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli refuses two outputs that name one file, also a file not made yet whose
# names differ in "./", "..", or the links of their folders; outputs that are two
# files are both written.
# Usage: cli_aliased_outputs.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
dir=$2
cp "$dir/fixture_trip.txt" "$work/trip.txt"
mkdir -p "$work/sub" "$work/deep/inner"
ln -s deep/inner "$work/jump"

# name STATUS OUTPUT1 OUTPUT2: --export OUTPUT1 --csv OUTPUT2, run in $work
check() {
    local name=$1 want=$2
    (cd "$work" && exec "$cli" --color never --export "$3" --csv "$4" trip.txt) \
        >"$work/$name.out" 2>"$work/$name.err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$name: exit status $got, expected $want"
}

check dot 2 same.txt ./same.txt
expect_err dot "--export и --csv указывают один файл ./same.txt"
check dotdot 2 x.txt sub/../x.txt
check absolute 2 "$work/abs.txt" abs.txt
check folder_link 2 deep/inner/in.txt jump/in.txt
# ".." after a link leaves the folder the link points into.
check link_then_up 2 deep/up.txt jump/../up.txt
[ -z "$(ls "$work" | grep -v -x -e trip.txt -e sub -e deep -e jump -e '.*\.out' -e '.*\.err')" ] ||
    fail "a refused run wrote: $(ls "$work")"

check two_files 0 jump/../one.txt one.txt
[ -s "$work/deep/one.txt" ] && [ -s "$work/one.txt" ] || fail "two_files: not both written"

finish
