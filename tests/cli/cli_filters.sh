#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli line filters: bad values are usage errors; at their defaults, or set so
# that they drop nothing, they leave every method's table as it was.
# Usage: cli_filters.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
examples=$2/../../examples
trips=("$examples/trip1.txt" "$examples/trip2.txt")
gas=$examples/drive3_gas.txt
ecu=$examples/drive3_ecu.csv

# The progress log without its two clock lines.
log_of() {
    grep -v -e '^Начало: ' -e '^Завершение: ' "$1"
}

# --- bad values: exit status 2 and one line naming the option -------------------------
while IFS='|' read -r option value; do
    label="bad $option '$value'"
    run_cli "$label" 2 "$work/bad.out" "$work/bad.err" "$option" "$value" "${trips[0]}"
    grep -qF -- "недопустимое значение $option" "$work/bad.err" || fail "$label: no usage error"
    [ -s "$work/bad.out" ] && fail "$label: wrote a table"
done <<'CASES'
--where|T_RID => 40
--where|T_RID ~ 40
--where|T_RID >= warm
--where|T_RID >=
--where| >= 40
--max-step|GIRI -300
--max-step|GIRI fast
--max-step|GIRI
--max-step| 300
--settle|-1
--settle|2,5
--settle|
CASES

# --- a column no log has fails the run, naming it --------------------------------------
run_cli "unknown column" 1 "$work/nocol.out" "$work/nocol.err" --where 'T_OIL >= 80' "${trips[@]}"
grep -qF 'Ошибка: Столбец "T_OIL" фильтра не найден ни в одном журнале.' "$work/nocol.err" ||
    fail "unknown column: error line"

# --- every method: the default and a filter that drops nothing change no table --------
# METHOD|FILES|FILTER THAT DROPS NOTHING
while IFS='|' read -r method files filter step; do
    read -r -a args <<<"$files"
    for i in "${!args[@]}"; do args[$i]=$examples/${args[$i]}; done
    base=(--method "$method" --decimal , --color never)
    for table in kor benz gaz; do
        run_cli "m$method $table" 0 "$work/plain.out" "$work/plain.err" "${base[@]}" --table "$table" "${args[@]}"
        run_cli "m$method $table settle 0" 0 "$work/zero.out" "$work/zero.err" "${base[@]}" --table "$table" --settle 0 "${args[@]}"
        cmp -s "$work/plain.out" "$work/zero.out" || fail "m$method $table: --settle 0 changed the table"
        cmp -s <(log_of "$work/plain.err") <(log_of "$work/zero.err") || fail "m$method $table: --settle 0 changed the log"
        run_cli "m$method $table no-op" 0 "$work/noop.out" "$work/noop.err" "${base[@]}" --table "$table" --where "$filter" --max-step "$step" "${args[@]}"
        cmp -s "$work/plain.out" "$work/noop.out" || fail "m$method $table: a filter that drops nothing changed the table"
        [ "$(grep -c ': отброшено 0 строк$' "$work/noop.err")" -eq 2 ] || fail "m$method $table: filter log lines"
    done
done <<'CASES'
0|trip1.txt trip2.txt|T_RID > -40|GIRI 100000
1|trip1.txt trip2.txt|gas >= 0|MAP 1000
2|trip1.txt trip2.txt|T_GAS != 1000|GIRI 100000
3|trip1.txt trip2.txt|T_RID < 1000|BENZ 1000
4|drive3_ecu.csv|Engine RPM >= 0|Fuel PW (ms) 1000
5|drive3_gas.txt drive3_ecu.csv|GIRI >= 0|Engine RPM 100000
CASES

# --- engine-computer logs do not tell the fuel: the settle count says it did nothing ---
run_cli "m4 plain" 0 "$work/m4.out" "$work/m4.err" --method 4 --color never "$ecu"
run_cli "m4 settle" 0 "$work/m4s.out" "$work/m4s.err" --method 4 --color never --settle 3 "$ecu"
cmp -s "$work/m4.out" "$work/m4s.out" || fail "m4 settle: the table changed"
grep -qxF 'Фильтр 3 строки после смены топлива: не применяется к журналам контроллера двигателя' \
    "$work/m4s.err" || fail "m4 settle: no line saying it does not apply"

# --- an example run with filters and its log lines -------------------------------------
run_cli "filtered run" 0 "$work/f.out" "$work/f.err" --where 'T_RID >= 40' --max-step 'GIRI 300' --settle 5 "${trips[@]}"
for line in 'Фильтр T_RID >= 40: отброшено 0 строк' 'Фильтр шаг GIRI <= 300: отброшено ' \
    'Фильтр 5 строк после смены топлива: отброшен'; do
    grep -qF -- "$line" "$work/f.err" || fail "filtered run: log lacks '$line'"
done

finish
