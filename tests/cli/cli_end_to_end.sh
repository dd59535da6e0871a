#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli end to end on a small fixture: the table on stdout, the log on stderr
# (less its two clock lines) and the exit status of each kind of ending.
source "$(dirname "$0")/common.sh"
cd "$2" || exit 1
out=$work

check() { # name, condition result
    [ "$2" = 0 ] || fail "$1"
}

run() { # expected status, name, args...
    local want=$1 name=$2
    shift 2
    run_cli "$name" "$want" "$out/stdout" "$out/stderr" "$@"
}

grid=(--decimal , --points '2,0;;2,5;3,0;3,5' --ob-max 2000)

run 0 "method 0" "${grid[@]}" fixture_trip.txt
cmp -s "$out/stdout" expected_kor.txt
check "method 0: correction table" $?
grep -v -E '^(Начало|Завершение): ' "$out/stderr" | cmp -s - expected_log.txt
check "method 0: progress log" $?
grep -q -E '^Начало: [0-2][0-9]:[0-5][0-9]\.[0-5][0-9]$' "$out/stderr"
check "method 0: start line" $?
tail -n 1 "$out/stderr" | grep -q -E '^Завершение: [0-2][0-9]:[0-5][0-9]\.[0-5][0-9] \( [0-5][0-9]\.[0-5][0-9] \)$'
check "method 0: end line" $?

run 0 "petrol table" "${grid[@]}" --table benz fixture_trip.txt
cmp -s "$out/stdout" expected_benz.txt
check "petrol table: contents" $?

run 0 "point separator" --decimal . --points '2,0;;2,5;3,0;3,5' --ob-max 2000 fixture_trip.txt
sed 's/,/./g' expected_kor.txt | cmp -s - "$out/stdout"
check "point separator: same table with points" $?

run 0 "colour" "${grid[@]}" --color always fixture_trip.txt
grep -q $'\x1b\\[48;2;255;' "$out/stdout"
check "colour: painted cells" $?
run 0 "no colour on a pipe" "${grid[@]}" fixture_trip.txt
! grep -q $'\x1b' "$out/stdout"
check "no colour on a pipe: plain text" $?

run 1 "bad axes" --points '3,0;2,0' fixture_trip.txt
grep -q '^Ошибка: Ошибка в данных времени впрыска!$' "$out/stderr"
check "bad axes: error line" $?
! grep -q '^Завершение' "$out/stderr"
check "bad axes: no end line" $?

run 1 "too little data" "${grid[@]}" expected_log.txt
grep -q '^Ошибка: Недостаточно данных!$' "$out/stderr"
check "too little data: error line" $?

run 0 "default record limit" "${grid[@]}" --max-records 131072 fixture_trip.txt
cmp -s "$out/stdout" expected_kor.txt
check "default record limit: same table" $?
run 0 "no record limit" "${grid[@]}" --max-records all fixture_trip.txt
grep -v -E '^(Начало|Завершение): ' "$out/stderr" | cmp -s - expected_log.txt
check "no record limit: same log" $?
run 0 "record limit" "${grid[@]}" --max-records 5 fixture_trip.txt
grep -q '^Записей движения на газе: 5 (!максимум!)$' "$out/stderr"
check "record limit: full set in the log" $?
for bad in 0 -1 x 4294967296 ''; do
    run 2 "record limit '$bad'" --max-records "$bad" fixture_trip.txt
done

run 2 "unknown option" --frobnicate fixture_trip.txt
grep -q -- '--frobnicate' "$out/stderr"
check "unknown option: named" $?
run 2 "missing file" fixture_trip.txt no-such-file.txt
grep -q 'no-such-file.txt' "$out/stderr"
check "missing file: named" $?
run 2 "bad method" --method 9 fixture_trip.txt
run 2 "bad table" --table foo fixture_trip.txt
run 2 "no files"
run 2 "option without value" fixture_trip.txt --ob-min

run 0 "help" --help
grep -q 'Usage: fuelkart-cli' "$out/stdout"
check "help: usage" $?
run 0 "version" --version
grep -q '^Fuelkart v. 0.4.1 (сборка 2019/01/02)$' "$out/stdout"
check "version: banner" $?

finish
