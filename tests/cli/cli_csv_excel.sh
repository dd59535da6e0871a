#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli --csv-format excel: the table of standard output with ';', decimal commas, CR LF
# and a UTF-8 byte-order mark before the first field, for Excel on Windows; --csv-format without
# --csv is a usage error that reads and writes nothing.
# Usage: cli_csv_excel.sh CLI FIXTURE_DIR
source "$(dirname "$0")/common.sh"
cd "$2" || exit 1
grid=(--decimal , --points '2,0;;2,5;3,0;3,5' --ob-max 2000)

run_cli "excel" 0 "$work/out" "$work/err" "${grid[@]}" --csv-format excel --csv "$work/kor.csv" \
    fixture_trip.txt
{ printf '\357\273\277'; sed 's/\t/;/g; s/$/\r/' expected_kor.txt; } | cmp - "$work/kor.csv" >&2 ||
    fail "excel CSV of kor: $(head -c 40 "$work/kor.csv" | od -An -c | head -n 2)"
grep -qxF "Таблица сохранена в файл CSV $work/kor.csv" "$work/err" || fail "excel: no CSV log line"

for format in excel semicolon comma; do
    run_cli "--csv-format $format without --csv" 2 "$work/out" "$work/err" "${grid[@]}" \
        --csv-format "$format" fixture_trip.txt
    grep -qF -- "--csv-format требует --csv" "$work/err" ||
        fail "--csv-format $format without --csv: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "--csv-format $format without --csv wrote a table"
done
run_cli "--csv-format xls" 2 "$work/out" "$work/err" "${grid[@]}" --csv-format xls \
    --csv "$work/x.csv" fixture_trip.txt
grep -qF "semicolon, comma или excel" "$work/err" || fail "--csv-format xls: $(cat "$work/err")"
[ ! -e "$work/x.csv" ] || fail "--csv-format xls wrote a CSV"

finish
