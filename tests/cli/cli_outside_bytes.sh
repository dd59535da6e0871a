#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli writes outside text that is no UTF-8 (a file name in Windows-1251) to
# standard error escaped, byte by byte, as it does control characters.
# Usage: cli_outside_bytes.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
dir=$2
name=$work/$'\xcf\xf3\xf2\xfc'.txt # «Путь» in Windows-1251
cp "$dir/fixture_trip.txt" "$name"

run_cli log 0 "$work/log.out" "$work/log.err" --color never "$name"
run_cli usage 2 "$work/usage.out" "$work/usage.err" --color never "$name" "$name.none"
for f in log usage; do
    iconv -f UTF-8 -t UTF-8 "$work/$f.err" >/dev/null 2>&1 || fail "$f: standard error is no UTF-8"
done
expect_err log 'Загрузка "'"$work"'/\xcf\xf3\xf2\xfc.txt"'
expect_err usage 'нет такого файла: '"$work"'/\xcf\xf3\xf2\xfc.txt.none'

finish
