#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli --dropped: the log ends with what each log gave and, per reason, what was
# thrown away, also after a failed run; the tables and the rest of the log stay as they are.
# Usage: cli_dropped.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
examples=$2/../../examples

# --- a log whose every line's fate is known --------------------------------------------
log=$work/known.txt
{
    printf 'Fuelkart test log\n'
    printf 'TIME\tGIRI\tGAS\tBENZ\tMAP\tT_RID\n'
    printf '0\t1000\t0\t3,0\t0,40\t50\n'   # petrol
    printf '0\t1000\t0\t3,0\t0,40\t50\n'   # petrol, past the limit
    printf '0\t1000\t3,5\t3,0\t0,40\t50\n' # gas
    printf '0\t1000\t3,5\t3,0\t0,40\t50\n' # gas, past the limit
    printf '0\t1000\t3,5\t3,0\t0,40\t20\n' # the filter drops it
    printf '\n'                            # empty
    printf '0\t1000\n'                     # too short for the filter's column
    printf '0\t1000\t0\t0\t0,40\t50\n'     # fuel cut off
} >"$log"
# Too few records: the run fails, and the account says why.
run_cli "known" 1 "$work/known.out" "$work/known.err" --dropped --max-records 1 \
    --where 'T_RID >= 40' "$log"
expect_err known "Ошибка: Недостаточно данных!"
tail -n 2 "$work/known.err" >"$work/known.tail"
cat >"$work/known.want" <<WANT
Журнал $log: строк данных 8, записей на бензине 1, на газе 1
  отброшено: фильтр T_RID >= 40 - 2; пустые строки - 1; отсечка топлива (время впрыска бензина 0) - 1; сверх предела записей - 2
WANT
cmp -s "$work/known.tail" "$work/known.want" ||
    fail "known log: account differs: $(diff "$work/known.want" "$work/known.tail")"

# --- every method: the table as without it, the log only longer ----------------------
# METHOD|FILES|LOGS READ|OPTIONS
while IFS='|' read -r method files logs options; do
    read -r -a args <<<"$files"
    for i in "${!args[@]}"; do args[$i]=$examples/${args[$i]}; done
    read -r -a more <<<"$options"
    base=(--method "$method" --decimal , --color never "${more[@]}")
    run_cli "m$method plain" 0 "$work/plain.out" "$work/plain.err" "${base[@]}" "${args[@]}"
    run_cli "m$method dropped" 0 "$work/dropped.out" "$work/dropped.err" "${base[@]}" --dropped \
        "${args[@]}"
    cmp -s "$work/plain.out" "$work/dropped.out" || fail "m$method: --dropped changed the table"
    lines=$((2 * logs))
    cmp -s <(grep -v '^Начало: \|^Завершение: ' "$work/plain.err") \
        <(head -n -"$lines" "$work/dropped.err" | grep -v '^Начало: \|^Завершение: ') ||
        fail "m$method: --dropped changed the log before its account"
    [ "$(tail -n "$lines" "$work/dropped.err" | grep -c '^Журнал ')" -eq "$logs" ] ||
        fail "m$method: not one account per log"
    [ "$(tail -n "$lines" "$work/dropped.err" | grep -c '^  отброшено: ')" -eq "$logs" ] ||
        fail "m$method: not one list of reasons per log"
    grep -q 'Журнал ' "$work/plain.err" && fail "m$method: an account without --dropped"
done <<'CASES'
0|trip1.txt trip2.txt|2|
0|trip1.txt trip2.txt|2|--max-records 3000
2|trip1.txt trip2.txt|2|--where T_RID>=40
4|drive3_ecu.csv|1|--max-records 500
5|drive3_gas.txt drive3_ecu.csv|2|
CASES

run_cli "compare" 2 "$work/cmp.out" "$work/cmp.err" --dropped --compare \
    "$examples/current_gas_map.txt" "$examples/current_gas_map.txt"
expect_err cmp "--dropped несовместим с --compare"

finish
