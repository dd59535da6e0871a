#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# fuelkart-cli and the engine computer's learning (methods 4 and 5): --log-trims ends the
# log with the trims on each fuel and the cells near the adaptation limit, leaving every
# line before them and the table as they were; --trim-limit sets the limit; the report
# carries the same; bad values are usage errors.
# Usage: cli_trims.sh CLI TESTS_CLI_DIR
source "$(dirname "$0")/common.sh"
examples=$2/../../examples
pair=("$examples/drive3_gas.txt" "$examples/drive3_ecu.csv")
base=(--decimal , --color never --method 5)

log_of() {
    grep -v -e '^Начало: ' -e '^Завершение: ' "$1"
}

for value in 0 -3 101 много ''; do
    run_cli "bad --trim-limit '$value'" 2 "$work/bad.out" "$work/bad.err" "${base[@]}" \
        --trim-limit "$value" "${pair[@]}"
    expect_err bad "недопустимое значение --trim-limit"
    [ -s "$work/bad.out" ] && fail "--trim-limit '$value': wrote a table"
done

run_cli "plain" 0 "$work/p.out" "$work/p.err" "${base[@]}" "${pair[@]}"
run_cli "log-trims" 0 "$work/t.out" "$work/t.err" "${base[@]}" --log-trims "${pair[@]}"
cmp -s "$work/p.out" "$work/t.out" || fail "log-trims: the table differs"
# The plain log, then three lines.
plain_lines=$(log_of "$work/p.err" | wc -l)
cmp -s <(log_of "$work/p.err") <(log_of "$work/t.err" | head -n "$plain_lines") ||
    fail "log-trims: a line of the plain log differs"
log_of "$work/t.err" | tail -n +$((plain_lines + 1)) >"$work/extra"
[ "$(wc -l <"$work/extra")" -eq 3 ] || fail "log-trims: not three more lines"
grep -qE '^LTFT ЭБУ: на бензине -?[0-9]+,[0-9] %, на газе -?[0-9]+,[0-9] % \(разница [-+]?[0-9]+,[0-9]\)$' \
    "$work/extra" || fail "log-trims: no LTFT line by fuel"
grep -qE '^STFT ЭБУ: на бензине ' "$work/extra" || fail "log-trims: no STFT line by fuel"
grep -qxF 'Ячеек у предела адаптации ±15 %: нет' "$work/extra" || fail "log-trims: near the limit at 15"

# A limit of 1 % puts cells near it, each named as T@R: trim.
run_cli "trim-limit 1" 0 "$work/l.out" "$work/l.err" "${base[@]}" --log-trims --trim-limit 1 "${pair[@]}"
cmp -s "$work/p.out" "$work/l.out" || fail "trim-limit: the table differs"
grep -qE '^Ячеек у предела адаптации ±1 %: [1-9][0-9]*, их число занижает ошибку: [0-9,]+@[0-9]+: ' \
    "$work/l.err" || fail "trim-limit 1: no cells near the limit"

# Method 4 reads logs without the fuel.
run_cli "method 4" 0 "$work/m4.out" "$work/m4.err" --decimal , --color never --method 4 --log-trims \
    "$examples/drive3_ecu.csv"
grep -qE '^LTFT ЭБУ -?[0-9]+,[0-9] %, STFT ЭБУ -?[0-9]+,[0-9] % \(топливо в журнале не записано\)$' \
    "$work/m4.err" || fail "method 4: no line of both trims"

# The report: the learning for a trim method, null for a gas-controller method.
run_cli "report 5" 0 "$work/r.out" "$work/r.err" "${base[@]}" --trim-limit 1 --report "$work/r.json" "${pair[@]}"
grep -qE '"ecu_learning": \{"limit": 1, "by_fuel": true, "all": \{"n": [0-9]+' "$work/r.json" ||
    fail "report: no learning of method 5"
grep -qE '"near_limit": \[\{"rpm": [0-9]+, "inj": ' "$work/r.json" || fail "report: no cell near the limit"
run_cli "report 0" 0 "$work/r0.out" "$work/r0.err" --method 0 --report "$work/r0.json" \
    "$examples/trip1.txt" "$examples/trip2.txt"
grep -qF '"ecu_learning": null' "$work/r0.json" || fail "report: learning of a gas-controller method"

finish
