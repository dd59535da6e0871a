#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli sample counts and the minimum count: the count tables in the layout of
# the maps (also as CSV), a minimum of 0 or 1 that changes nothing for any method, a
# minimum that blanks exactly the cells counted below it, and bad values.
# Usage: cli_evidence.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
examples=$2/../../examples
trips=("$examples/trip1.txt" "$examples/trip2.txt")

log_of() {
    grep -v -e '^Начало: ' -e '^Завершение: ' "$1"
}

# --- bad values: exit status 2 and one line naming the option -------------------------
for value in -1 2,5 many ''; do
    run_cli "bad --min-hits '$value'" 2 "$work/bad.out" "$work/bad.err" --min-hits "$value" "${trips[0]}"
    grep -qF -- "недопустимое значение --min-hits" "$work/bad.err" || fail "--min-hits '$value': no usage error"
    [ -s "$work/bad.out" ] && fail "--min-hits '$value': wrote a table"
done
run_cli "bad --table" 2 "$work/bad.out" "$work/bad.err" --table benz-count "${trips[0]}"
expect_err bad "(kor, benz, gaz, benz-n, gaz-n или kor-ci)"

# --- the count tables: the maps' heading row and column, one decimal integer a cell ----
base=(--decimal , --color never)
for t in benz benz-n gaz-n; do
    run_cli "table $t" 0 "$work/$t.out" "$work/$t.err" "${base[@]}" --table "$t" "${trips[@]}"
done
for t in benz-n gaz-n; do
    cmp -s <(cut -f1 "$work/benz.out") <(cut -f1 "$work/$t.out") || fail "$t: heading column differs"
    cmp -s <(head -n1 "$work/benz.out") <(head -n1 "$work/$t.out") || fail "$t: heading row differs"
    tail -n +2 "$work/$t.out" | cut -f2- | tr '\t' '\n' | grep -qvE '^[0-9]+$' && fail "$t: a cell is not a count"
    grep -q $'\r' "$work/$t.out" && fail "$t: CR in the table"
done
# A cell has a petrol value exactly where its petrol count is not 0.
paste <(tail -n +2 "$work/benz.out" | cut -f2- | tr '\t' '\n') \
    <(tail -n +2 "$work/benz-n.out" | cut -f2- | tr '\t' '\n') |
    awk -F'\t' '($1 == "-") != ($2 == 0) { bad = 1 } END { exit bad }' ||
    fail "benz-n: counts and «-» cells disagree"
run_cli "csv gaz-n" 0 "$work/csv.out" "$work/csv.err" "${base[@]}" --table gaz-n --csv "$work/gaz-n.csv" "${trips[@]}"
cmp -s <(tr ';' '\t' <"$work/gaz-n.csv" | tr -d '\r') "$work/gaz-n.out" || fail "csv gaz-n: not the printed counts"

# --- every method: a minimum of 0 or 1 changes no table and no log line ---------------
while IFS='|' read -r method files; do
    read -r -a args <<<"$files"
    for i in "${!args[@]}"; do args[$i]=$examples/${args[$i]}; done
    for table in kor benz gaz; do
        run_cli "m$method $table" 0 "$work/plain.out" "$work/plain.err" "${base[@]}" --method "$method" --table "$table" "${args[@]}"
        for n in 0 1; do
            run_cli "m$method $table min $n" 0 "$work/min.out" "$work/min.err" "${base[@]}" --method "$method" --table "$table" --min-hits "$n" "${args[@]}"
            cmp -s "$work/plain.out" "$work/min.out" || fail "m$method $table: --min-hits $n changed the table"
            cmp -s <(log_of "$work/plain.err") <(log_of "$work/min.err") || fail "m$method $table: --min-hits $n changed the log"
        done
    done
done <<'CASES'
0|trip1.txt trip2.txt
1|trip1.txt trip2.txt
2|trip1.txt trip2.txt
3|trip1.txt trip2.txt
4|drive3_ecu.csv
5|drive3_gas.txt drive3_ecu.csv
CASES

# --- method 0: a minimum blanks the correction where either count is below it ----------
run_cli "min 10" 0 "$work/kor10.out" "$work/kor10.err" "${base[@]}" --min-hits 10 "${trips[@]}"
run_cli "min 10 counts" 0 "$work/gaz-n10.out" "$work/gaz-n10.err" "${base[@]}" --min-hits 10 --table gaz-n "${trips[@]}"
run_cli "kor" 0 "$work/kor.out" "$work/kor.err" "${base[@]}" "${trips[@]}"
paste <(tail -n +2 "$work/kor.out" | cut -f2- | tr '\t' '\n') \
    <(tail -n +2 "$work/kor10.out" | cut -f2- | tr '\t' '\n') \
    <(tail -n +2 "$work/benz-n.out" | cut -f2- | tr '\t' '\n') \
    <(tail -n +2 "$work/gaz-n10.out" | cut -f2- | tr '\t' '\n') |
    awk -F'\t' '{ want = ($3 < 10 || $4 < 10) ? "-" : $1; if ($2 != want) bad = 1; if ($2 == "-" && $1 != "-") blanked++ }
                END { exit bad || blanked == 0 }' ||
    fail "min 10: the correction is not blanked exactly below the counts"
grep -qE '^Минимум записей в ячейке: 10, ячеек с меньшим числом записей: [1-9][0-9]*$' "$work/kor10.err" ||
    fail "min 10: no log line naming the minimum and the cells below it"

# --- the interval table: the correction map's layout, a half-width only where the map has
# a value, and the run's log as without it ---------------------------------------------
for m in 0 1 2 3; do
    run_cli "kor m$m" 0 "$work/k.out" "$work/k.err" "${base[@]}" --method $m "${trips[@]}"
    run_cli "kor-ci m$m" 0 "$work/ci.out" "$work/ci.err" "${base[@]}" --method $m --table kor-ci \
        "${trips[@]}"
    cmp -s <(cut -f1 "$work/k.out") <(cut -f1 "$work/ci.out") || fail "kor-ci m$m: heading column differs"
    cmp -s <(head -n1 "$work/k.out") <(head -n1 "$work/ci.out") || fail "kor-ci m$m: heading row differs"
    paste <(tail -n +2 "$work/k.out" | cut -f2- | tr '\t' '\n') \
        <(tail -n +2 "$work/ci.out" | cut -f2- | tr '\t' '\n') |
        awk -F'\t' '$2 != "-" { n++; if ($1 == "-" || $2 !~ /^[0-9]+,[0-9][0-9]$/) bad = 1 }
                    END { exit bad || n < 10 }' ||
        fail "kor-ci m$m: a half-width without a correction, one not a number, or too few"
    cmp -s <(log_of "$work/k.err") <(log_of "$work/ci.err") || fail "kor-ci m$m: the log differs"
done
# The CSV save writes the same cells.
run_cli "kor-ci csv" 0 "$work/ci.out" "$work/ci.err" "${base[@]}" --table kor-ci --csv "$work/ci.csv" "${trips[@]}"
cmp -s <(tail -n +2 "$work/ci.out" | cut -f2- | tr '\t' '\n') \
    <(tail -n +2 "$work/ci.csv" | tr -d '\r' | cut -d';' -f2- | tr ';' '\n') ||
    fail "kor-ci csv: other cells than the table's"

# --- the report: the same table and log (and the line that names it), a JSON file -------
run_cli "kor" 0 "$work/k.out" "$work/k.err" "${base[@]}" "${trips[@]}"
run_cli "report" 0 "$work/r.out" "$work/r.err" "${base[@]}" --report "$work/r.json" "${trips[@]}"
cmp -s "$work/k.out" "$work/r.out" || fail "report: the table differs"
cmp -s <(log_of "$work/k.err") <(log_of "$work/r.err" | grep -v '^Отчёт сохранён в файл ') ||
    fail "report: the log differs"
grep -qxF "Отчёт сохранён в файл $work/r.json" "$work/r.err" || fail "report: not logged"
head -c 1 "$work/r.json" | grep -qF '{' || fail "report: no JSON object"
grep -qF '"drive_next": [' "$work/r.json" || fail "report: no drive_next"
run_cli "report into a folder" 3 "$work/rd.out" "$work/rd.err" "${base[@]}" --report "$work" "${trips[@]}"

finish
