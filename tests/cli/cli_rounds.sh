#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli between two rounds of tuning: --compare of two maps (the table, its CSV,
# maps on other points refused), --lock and --limit-from on --apply, and the usage
# errors of the options.
# Usage: cli_rounds.sh CLI FIXTURE_DIR
source "$(dirname "$0")/common.sh"
cd "$2" || exit 1
w=$work

# Two maps of one grid in different layouts, and one on another RPM point.
printf 'Впр\\Об;500;1000;1500\r\n2,0;10,0;10;-\r\n2,5;0;10,0;8\r\n' >"$w/a.csv"
printf 'Впр\\Об\t500\t1000\t1500\n2.0\t10.5\t9.37\t5\n2.5\t3\t-\t10\n' >"$w/b.txt"
printf 'Впр\\Об\t500\t1000\t2000\n2.0\t1\t1\t1\n2.5\t1\t1\t1\n' >"$w/other.txt"
printf 'x\t500\t1000\t1500\n2,0\t1\t1\t1,1,\n' >"$w/bad.txt"
printf 'Впр\\Об\t500\t1000\t1500\n2,0\t5,00\t-6,30\t-\n2,5\t-\t-\t25,00\n' >"$w/change.txt"

# check NAME WANT STDERR_TEXT ARGS...: the exit status and a line of standard error
# ("" for none to look for); standard output is left in $w/NAME.out.
check() {
    local name=$1 want=$2 text=$3
    shift 3
    run_cli "$name" "$want" "$w/$name.out" "$w/$name.err" "$@"
    [ -z "$text" ] || expect_err "$name" "$text"
}

# The change table on standard output, then as CSV; no log is read.
check compare 0 "" --decimal , --compare "$w/a.csv" "$w/b.txt"
cmp -s "$w/compare.out" "$w/change.txt" || fail "compare table: $(cat -A "$w/compare.out")"
check compare_csv 0 "Таблица сохранена в файл CSV $w/change.csv" \
    --compare "$w/a.csv" "$w/b.txt" --csv "$w/change.csv"
sed 's/\t/;/g; s/$/\r/' "$w/change.txt" | cmp -s - "$w/change.csv" || fail "compare CSV: $(cat -A "$w/change.csv")"

# Refusals: exit 2, nothing on standard output, no file written.
refusals=(
    "points|Точки оборотов карт $w/a.csv и $w/other.txt не совпадают: столбец 4: в $w/a.csv 1500, в $w/other.txt 2000|--compare|$w/a.csv|$w/other.txt"
    "malformed|$w/bad.txt: строка 2, столбец 4: «1,1,» - не число|--compare|$w/a.csv|$w/bad.txt"
    "missing|Не удалось прочитать файл $w/none.txt|--compare|$w/none.txt|$w/a.csv"
    "one_map|параметр --compare требует два файла карт|--compare|$w/a.csv"
    "with_log|параметр --compare не читает журналы поездок: fixture_trip.txt|--compare|$w/a.csv|$w/b.txt|fixture_trip.txt"
    "with_method|параметр --method несовместим с --compare|--method|1|--compare|$w/a.csv|$w/b.txt"
    "with_apply|параметр --apply несовместим с --compare|--apply|$w/a.csv|--compare|$w/a.csv|$w/b.txt"
    "with_pdf_colour|параметр --pdf-colour несовместим с --compare|--compare|$w/a.csv|$w/b.txt|--pdf-colour"
    "onto_input|файл --csv $w/b.txt - это входной файл $w/b.txt|--compare|$w/a.csv|$w/b.txt|--csv|$w/b.txt"
)
for row in "${refusals[@]}"; do
    IFS='|' read -r -a f <<<"$row"
    csv=(--csv "$w/${f[0]}.csv")
    [ "${f[0]}" = onto_input ] && csv=()
    check "${f[0]}" 2 "${f[1]}" "${f[@]:2}" "${csv[@]}"
    [ ! -s "$w/${f[0]}.out" ] || fail "${f[0]}: a table was written"
    [ "${f[0]}" = onto_input ] || [ ! -e "$w/${f[0]}.csv" ] || fail "${f[0]}: the CSV was written"
done

# --lock on the fixture's run with a cap of 3 %: the two locked cells keep 10,0 and 2,000
# (the same pair twice is one cell), every other cell as without locks.
grid=(--decimal , --points '2,0;;2,5;3,0;3,5' --ob-max 2000)
printf 'Впр\\Об;500;1000;1500;2000\r\n2,0;10,0;10;10,00;-\r\n2,5;10,0;10,0;10,0;10,0\r\n3,0;10,0;10,0;10,0;10,0\r\n3,5;2,000;10,0;10,0;10,0\r\n' >"$w/current.csv"
printf 'Впр\\Об;500;1000;1500;2000\r\n2,0;10,0;10;10,30;-\r\n2,5;9,7;9,7;10,3;10,3\r\n3,0;9,7;9,7;10,3;10,3\r\n3,5;2,000;9,7;10,3;10,3\r\n' >"$w/locked.csv"
apply=(--apply "$w/current.csv" --apply-out "$w/new.csv")
check lock 0 "Новая карта газа сохранена в файл $w/new.csv: изменено ячеек 12, ограничено ±3 %: 9, закреплено ячеек: 2" \
    "${grid[@]}" "${apply[@]}" --cap 3 --lock '2,0@500; 3.5@500;2@500' fixture_trip.txt
cmp -s "$w/new.csv" "$w/locked.csv" || fail "locked map: $(cat -A "$w/new.csv")"

# --limit-from within 2 % of the original, one cell locked: the cap's 9,7 and 10,3 are held
# at 9,8 and 10,2 (a «10» stays, its held 9,8 reads 10 too); 10,3 is held at 9,9, not at
# 10,0 beyond 9,8 + 2 %; the original's «-» holds nothing; 10,0 at 3,0@500 is locked.
printf 'Впр\\Об\t500\t1000\t1500\t2000\n2,0\t10\t10\t10\t10\n2,5\t10\t10\t10\t10\n3,0\t10\t10\t10\t10\n3,5\t2\t-\t10,2\t9,8\n' >"$w/original.txt"
printf 'Впр\\Об;500;1000;1500;2000\r\n2,0;9,8;10;10,20;-\r\n2,5;9,8;9,8;10,2;10,2\r\n3,0;10,0;9,8;10,2;10,2\r\n3,5;1,960;9,7;10,3;9,9\r\n' >"$w/limited.csv"
check limit 0 "изменено ячеек 13, ограничено ±3 %: 9, закреплено ячеек: 1, удержано в пределах ±2 % исходной карты: 10" \
    "${grid[@]}" "${apply[@]}" --cap 3 --limit-from "$w/original.txt" --limit 2 --lock 3,0@500 fixture_trip.txt
cmp -s "$w/new.csv" "$w/limited.csv" || fail "limited map: $(cat -A "$w/new.csv")"

# An original map on other points, or malformed: exit 2 naming the point or the place.
sed 's/^3,5/3,6/' "$w/original.txt" >"$w/original_other.txt"
rm -f "$w/new.csv"
check limit_points 2 "Точки времени впрыска исходной карты $w/original_other.txt не совпадают с картой $w/current.csv: строка 5: в $w/original_other.txt 3,6, в $w/current.csv 3,5" \
    "${grid[@]}" "${apply[@]}" --limit-from "$w/original_other.txt" --limit 2 fixture_trip.txt
check limit_malformed 2 "$w/bad.txt: строка 2, столбец 4: «1,1,» - не число" \
    "${grid[@]}" "${apply[@]}" --limit-from "$w/bad.txt" --limit 2 fixture_trip.txt
check limit_onto 2 "файл --apply-out $w/original.txt - это входной файл $w/original.txt" \
    "${grid[@]}" --apply "$w/current.csv" --apply-out "$w/original.txt" --limit-from "$w/original.txt" --limit 2 fixture_trip.txt
[ ! -e "$w/new.csv" ] || fail "a new map was written against a refused original"

# Usage errors of the new options: exit 2 before the run, no new map.
usage=(
    "lock_no_apply|параметр --lock требует --apply|--lock|2,0@500"
    "lock_unknown_inj|неизвестная точка в --lock: 2,7@500 (в $w/current.csv нет точки времени впрыска 2.7)|${apply[*]}|--lock|2,7@500"
    "lock_unknown_rpm|неизвестная точка в --lock: 2,0@600 (в $w/current.csv нет точки оборотов 600)|${apply[*]}|--lock|2,0@600"
    "lock_syntax|недопустимое значение --lock: 2,0|${apply[*]}|--lock|2,0"
    "lock_empty|недопустимое значение --lock: ;|${apply[*]}|--lock|;"
    "limit_alone|параметр --limit требует --limit-from ИСХОДНАЯ_КАРТА|${apply[*]}|--limit|2"
    "limit_from_alone|параметр --limit-from требует --limit P|${apply[*]}|--limit-from|$w/original.txt"
    "limit_no_apply|параметр --limit-from требует --apply|--limit-from|$w/original.txt|--limit|2"
    "limit_range|недопустимое значение --limit: 101 (процент от 0 до 100)|${apply[*]}|--limit-from|$w/original.txt|--limit|101"
)
rm -f "$w/new.csv"
for row in "${usage[@]}"; do
    IFS='|' read -r -a f <<<"$row"
    # The scratch paths hold no blanks: the options split at them.
    # shellcheck disable=SC2046
    check "${f[0]}" 2 "${f[1]}" "${grid[@]}" $(printf '%s\n' "${f[@]:2}" | tr '\n' ' ') fixture_trip.txt
    expect_err "${f[0]}" "Подробнее: fuelkart-cli --help"
    [ ! -e "$w/new.csv" ] || fail "${f[0]}: a new map was written"
done

finish
