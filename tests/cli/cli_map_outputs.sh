#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli --csv, --png and --apply on the small fixture: the CSV bytes in both
# formats, the colours of the image, the new map with a cap, a malformed or mismatched
# map refused before anything is written, and files kept when a write fails.
# Usage: cli_map_outputs.sh CLI FIXTURE_DIR
source "$(dirname "$0")/common.sh"
cd "$2" || exit 1
grid=(--decimal , --points '2,0;;2,5;3,0;3,5' --ob-max 2000)

# CSV: the table of standard output with ';' and decimal comma, or ',' and decimal point.
"$cli" "${grid[@]}" --csv "$work/kor.csv" fixture_trip.txt >/dev/null 2>&1 || fail "csv run exited $?"
sed 's/\t/;/g; s/$/\r/' expected_kor.txt | cmp -s - "$work/kor.csv" || fail "semicolon CSV of kor"
"$cli" "${grid[@]}" --table benz --csv-format comma --csv "$work/benz.csv" fixture_trip.txt \
    >/dev/null 2>"$work/log.txt" || fail "comma csv run exited $?"
sed 's/,/./g; s/\t/,/g; s/$/\r/' expected_benz.txt | cmp -s - "$work/benz.csv" || fail "comma CSV of benz"
grep -qxF "Таблица сохранена в файл CSV $work/benz.csv" "$work/log.txt" || fail "no CSV log line"

# PNG: a real image holding the correction colours of the map's cells.
if "$cli" --help | grep -q -- '--png'; then
    "$cli" "${grid[@]}" --png "$work/kor.png" fixture_trip.txt >/dev/null 2>&1 || fail "png run exited $?"
    [ "$(head -c 8 "$work/kor.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
        fail "not a PNG"
    if command -v convert >/dev/null; then
        convert "$work/kor.png" -depth 8 -unique-colors txt:- >"$work/colours.txt"
        # 4,37 -> (255, 250, 244) and -3,41 -> (246, 251, 255)
        for c in "255,250,244" "246,251,255"; do
            grep -qF "($c)" "$work/colours.txt" || fail "image lacks the cell colour ($c)"
        done
    fi
fi

# Apply with a cap of 3 %: -2,41 and -2,86 pass, -3,00 sits on the cap, the rest are held;
# the layout, CR LF, «-» and each cell's decimals stay.
printf 'Впр\\Об;500;1000;1500;2000\r\n2,0;10,0;10;10,00;-\r\n2,5;10,0;10,0;10,0;10,0\r\n3,0;10,0;10,0;10,0;10,0\r\n3,5;2,000;10,0;10,0;10,0\r\n' >"$work/current.csv"
printf 'Впр\\Об;500;1000;1500;2000\r\n2,0;9,8;10;10,30;-\r\n2,5;9,7;9,7;10,3;10,3\r\n3,0;9,7;9,7;10,3;10,3\r\n3,5;1,943;9,7;10,3;10,3\r\n' >"$work/expected_new.csv"
"$cli" "${grid[@]}" --apply "$work/current.csv" --apply-out "$work/new.csv" --cap 3 fixture_trip.txt \
    >/dev/null 2>"$work/log.txt" || fail "apply run exited $?"
cmp -s "$work/new.csv" "$work/expected_new.csv" || fail "new map: $(cat -A "$work/new.csv")"
grep -qF "Новая карта газа сохранена в файл $work/new.csv: изменено ячеек 14, ограничено ±3 %: 9" \
    "$work/log.txt" || fail "apply log line: $(tail -1 "$work/log.txt")"

# A malformed map: exit 2 naming line and column, before the run, nothing written.
printf 'x\t500\t1000\t1500\t2000\n2\t1\t1\t1\t1\n2,5\t1\t1\t1,1,\t1\n' >"$work/bad.txt"
"$cli" "${grid[@]}" --apply "$work/bad.txt" --apply-out "$work/out1.txt" --csv "$work/c1.csv" \
    fixture_trip.txt >/dev/null 2>"$work/err.txt"
[ $? -eq 2 ] || fail "malformed map did not exit 2"
grep -qxF "fuelkart-cli: $work/bad.txt: строка 3, столбец 4: «1,1,» - не число" "$work/err.txt" ||
    fail "malformed map message: $(cat "$work/err.txt")"
[ ! -e "$work/out1.txt" ] && [ ! -e "$work/c1.csv" ] || fail "files written for a malformed map"
"$cli" "${grid[@]}" --apply "$work/missing.txt" --apply-out "$work/out1.txt" fixture_trip.txt \
    >/dev/null 2>"$work/err.txt"
[ $? -eq 2 ] || fail "unreadable map did not exit 2"
grep -qF "$work/missing.txt" "$work/err.txt" || fail "unreadable map message"

# A map on other points: exit 2 naming the first point that differs, no new map.
sed 's/;2000\r/;2500\r/' "$work/current.csv" >"$work/other.csv"
"$cli" "${grid[@]}" --apply "$work/other.csv" --apply-out "$work/out2.csv" fixture_trip.txt \
    >/dev/null 2>"$work/err.txt"
[ $? -eq 2 ] || fail "mismatched map did not exit 2"
grep -qF "столбец 5: в карте 2500, в расчёте 2000" "$work/err.txt" ||
    fail "mismatch message: $(cat "$work/err.txt")"
[ ! -e "$work/out2.csv" ] || fail "new map written for mismatched points"

# Option errors.
for args in "--apply $work/current.csv" "--apply-out $work/x" "--cap 5" "--cap 120 --apply $work/current.csv --apply-out $work/x" "--csv-format tab"; do
    # shellcheck disable=SC2086
    "$cli" "${grid[@]}" $args fixture_trip.txt >/dev/null 2>&1
    [ $? -eq 2 ] || fail "usage error expected for: $args"
done

# A write that fails (no room for a single byte): exit 3, the old file kept, nothing beside it.
mkdir "$work/keep"
for opt in --csv --png --apply-out; do
    extra=()
    [ "$opt" = --apply-out ] && extra=(--apply "$work/current.csv")
    [ "$opt" = --png ] && ! "$cli" --help | grep -q -- '--png' && continue
    echo old >"$work/keep/file"
    err=$( (trap '' XFSZ; ulimit -f 0; exec "$cli" "${grid[@]}" "${extra[@]}" "$opt" "$work/keep/file" \
        fixture_trip.txt 2>&1 >/dev/null); echo "status $?")
    case "$err" in *"status 3") ;; *) fail "$opt: failed write did not exit 3: $err" ;; esac
    [ "$(cat "$work/keep/file")" = old ] || fail "$opt: the old file was not kept"
    [ "$(ls "$work/keep")" = file ] || fail "$opt: left $(ls "$work/keep")"
done

finish
